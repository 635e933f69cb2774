/*
 * Writes a design's PEC section: a label block with the colour list, a geometry block whose length
 * field covers the stitch data, the stitch stream, and then the thumbnails. The stitch stream
 * encodes moves relative to the previous written position, splits long moves into pieces within
 * the 12-bit range, and marks every block after the first with a colour change and a trim. The
 * thumbnails are drawn from stitchesAsWritten, which applies the same piece splitting and trim
 * rules as the writer.
 */
#include "PES/PECWriter.h"

#include "GUI_Log.h"
#include "PES/PECStitchCodec.h"
#include "PES/PES.h"
#include "PES/PESData.h"
#include "PES/PESWriter.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <vector>

namespace {

constexpr char kPecLabel[] = "LA:";
constexpr int kPecLabelLength = 16;  // spaces: an empty label
constexpr uint8_t kPecLabelEnd = 0x0D;
constexpr int kPecPaddingAfterLabel = 12;  // spaces
constexpr int kPecPaddingAfterThumbSize = 12;
constexpr uint8_t kPecGeometryMark = 0x31;
constexpr uint16_t kPecGeometryFiller1 = 480;  // E0 01
constexpr uint16_t kPecGeometryFiller2 = 432;  // B0 01
constexpr uint8_t kPecOffsetBase = 0x90;
constexpr int kPecGeometrySize = 20;   // bytes from PEC offset 512
constexpr int kLengthFieldExtra = 20;  // the length field counts from byte 512

// Thumbnail drawing box, pixels.
constexpr float kThumbDrawWidth = 42;
constexpr float kThumbDrawHeight = 32;
// Points along a drawn stitch: one every 4 units, or seven per stitch when
// it is shorter than six steps.
constexpr float kThumbLineStep = 4;
constexpr float kThumbShortLineSteps = 6;
constexpr float kThumbShortLineDivisions = 7;

// The type a stitch is written with: 0 sewn, 1 jump, 2 trim. A lead-in
// stitch carries the jump flag with type 0 and is a jump all the same.
int pecTypeOf(const Stitch& s) {
    if (s.type == StitchTrim) return StitchTrim;
    // Stitches of other types are returned unchanged; colour-change and end types are skipped by
    // the writer before any bytes are written.
    if (s.isJumpOrTrim()) return StitchJump;
    return s.type;
}

struct Thumbnail {
    float left, top, right, bottom;
    float x0, y0, w, h;

    void set(PECImage image, float x, float y) const {
        // Maps the design bounding box linearly onto the centred drawing box and rounds to a
        // pixel; points that land outside the image are dropped.
        const int col = int(std::roundf(map(x, left, right, x0, x0 + w)));
        const int row = int(std::roundf(map(y, top, bottom, y0, y0 + h)));
        if (col < 0 || col >= kPecThumbnailWidth || row < 0 || row >= kPecThumbnailHeight) return;
        image[row][col] = 1;
    }

    // Every point of a stitch line, as the satin and zigzag generators
    // sample a segment: from a towards b, a itself left out.
    void line(PECImage image, const Stitch& a, const Stitch& b) const {
        const float dx = float(b.x - a.x), dy = float(b.y - a.y);
        const float length = std::sqrt(dx * dx + dy * dy);
        if (length <= 0) {
            set(image, float(a.x), float(a.y));
            return;
        }
        // A 12-unit stitch is shorter than 24, so the step is 12/7 and six points are drawn; a
        // 100-unit stitch gets points every 4 units, 24 in all. b itself is never reached, because
        // the caller sets it.
        const float step = length < kThumbShortLineSteps * kThumbLineStep ? length / kThumbShortLineDivisions
                                                                          : kThumbLineStep;
        for (int k = 1; float(k) * step < length; k++) {
            const float t = float(k) * step / length;
            set(image, float(a.x) + dx * t, float(a.y) + dy * t);
        }
    }

    static float map(float v, float inMin, float inMax, float outMin, float outMax) {
        // A flat bounding box maps everything to outMin rather than dividing by zero.
        if (std::fabs(inMin - inMax) < FLT_EPSILON) return outMin;
        return (v - inMin) / (inMax - inMin) * (outMax - outMin) + outMin;
    }
};

Thumbnail thumbnailFor(const PESData& data) {
    const float W = float(data.textureWidth), H = float(data.textureHeight);
    const float sx = W > kThumbDrawWidth ? kThumbDrawWidth / W : 1;
    const float sy = H > kThumbDrawHeight ? kThumbDrawHeight / H : 1;
    // The smaller scale keeps the aspect ratio. A design never grows: a 84x40 texture gives sx
    // 0.5, sy 0.8 and s 0.5, so the box is 41x19 pixels.
    const float s = std::min(sx, sy);
    Thumbnail t;
    t.left = float(data.left);
    t.top = float(data.top);
    t.right = float(data.right);
    t.bottom = float(data.bottom);
    t.w = float(int(W * s - 1));
    t.h = float(int(H * s - 1));
    // Centres the drawing box in the thumbnail, truncated to whole pixels.
    t.x0 = float(int((kPecThumbnailWidth - t.w) / 2.0));
    t.y0 = float(int((kPecThumbnailHeight - t.h) / 2.0));
    return t;
}

// The blocks as a reader of the PEC stitches sees them: every move split
// in the PEC part becomes its pieces, each a stitch of the same kind (the
// first move of a later block a trim), so the pictures of a design and of
// the design read back are the same.
std::vector<std::vector<Stitch>> stitchesAsWritten(const PESData& data) {
    std::vector<std::vector<Stitch>> blocks;
    bool first = true;
    Stitch previous;
    for (size_t i = 0; i < data.blocks.size(); i++) {
        blocks.emplace_back();
        std::vector<Stitch>& out = blocks.back();
        const std::vector<Stitch>& stitches = data.blocks[i].stitches;
        out.reserve(stitches.size());
        for (size_t j = 0; j < stitches.size(); j++) {
            const Stitch& s = stitches[j];
            // The design's first stitch has no earlier position to move from and is copied as it
            // stands.
            if (!first) {
                const int dx = s.x - previous.x, dy = s.y - previous.y;
                const int n = PES_pecPieceCount(dx, dy);
                // Matches the writer, which sends the first stitch of every later block as a trim.
                const bool travel = s.isJumpOrTrim() || (i > 0 && j == 0);
                // Pieces 1..n-1 are the intermediate points; the last piece ends at s and is
                // pushed after the loop.
                for (int k = 1; k < n; k++)
                    out.push_back(Stitch(previous.x + pes_movePieceEnd(dx, k, n),
                                         previous.y + pes_movePieceEnd(dy, k, n), travel));
                Stitch last = s;
                if (travel) last.jump = true;
                out.push_back(last);
            } else {
                out.push_back(s);
            }
            first = false;
            previous = s;
        }
    }
    return blocks;
}

// The whole design, then one image per block; border or blank start.
void encodeGraphics(wkBuffer& buf, const PESData& data, bool border) {
    const Thumbnail t = thumbnailFor(data);
    const std::vector<std::vector<Stitch>> blocks = stitchesAsWritten(data);
    PECImage image;
    if (border)
        PES_createPecImageBorder(image);
    else
        PES_clearImage(image);
    // The whole-design image joins every consecutive stitch, travel moves included.
    for (const std::vector<Stitch>& block : blocks) {
        for (size_t j = 0; j < block.size(); j++) {
            const Stitch& s = block[j];
            t.set(image, float(s.x), float(s.y));
            if (j > 0) t.line(image, block[j - 1], s);
        }
    }
    PES_writeImage(buf, image);
    for (const std::vector<Stitch>& block : blocks) {
        if (border)
            PES_createPecImageBorder(image);
        else
            PES_clearImage(image);
        for (size_t j = 0; j < block.size(); j++) {
            const Stitch& s = block[j];
            t.set(image, float(s.x), float(s.y));
            // Per-block images draw only the point of a jump or trim stitch and no line to it.
            if (j > 0 && !s.isJumpOrTrim()) t.line(image, block[j - 1], s);
        }
        PES_writeImage(buf, image);
    }
}

}  // namespace

int PES_pecPieceCount(int mx, int my) {
    const int largest = std::max(std::abs(mx), std::abs(my));
    // n is the ceiling of (largest + 1) / 2048. A largest of 2047 gives 1 and 2048 gives 2. A
    // largest of 4095 gives 2, but halves of 2048 are too long, so the loop raises n to 3.
    int n = (largest + 1 + kPecMoveLimit - 1) / kPecMoveLimit;
    // Exact pieces differ by one unit at most: keep every one within 2047.
    while ((largest + n - 1) / n > kPecLongMax) n++;
    return n;
}

void pecEncodeStop(wkBuffer& buf, uint8_t value) {
    // FE B0 followed by the colour-change byte.
    buf.appendU8(kPecColorChangeMark);
    buf.appendU8(kPecColorChangeSecond);
    buf.appendU8(value);
}

void pecEncodeJump(wkBuffer& buf, int value, int type) {
    uint8_t flags = 0;
    // Bit 2 of the type sets the trim flag and bit 1 the jump flag, on each long coordinate.
    if (type & 2) flags |= kPecLongTrimFlag;
    if (type & 1) flags |= kPecLongJumpFlag;
    PEC_appendLong(buf, value, flags);
}

wkBuffer PES_createPECStitch(PESData* data, int dx, int dy) {
    GUI_LogVerbose log("PES_createPECStitch");
    wkBuffer out;
    double px = 0, py = 0;
    uint8_t colorChange = kPecFirstColorChangeByte;
    // Jumps at least this long are written as trims further down.
    const float trimThreshold = float(PESData::getTrimAtLength() * 10);
    for (size_t i = 0; i < data->blocks.size(); i++) {
        if (i > 0) {
            pecEncodeStop(out, colorChange);
            // The colour-change byte alternates between 2 and 1 from block to block.
            colorChange = colorChange == 2 ? 1 : 2;
        }
        const StitchBlock& block = data->blocks[i];
        for (size_t j = 0; j < block.stitches.size(); j++) {
            const Stitch& s = block.stitches[j];
            int t = pecTypeOf(s);
            const bool designStart = i == 0 && j == 0;
            // The design starts with a jump at most: machines refuse a
            // trim before anything was sewn.
            if (designStart && t == StitchTrim) t = StitchJump;
            // The first stitch of each later block is the travel to the new colour and is always
            // written as a trim.
            if (i > 0 && j == 0) t = StitchTrim;

            // Moves are measured from the sum of moves written so far, so rounding never builds up
            // along the stream.
            const int mx = pes_roundDouble(double(s.x) + dx - px);
            const int my = pes_roundDouble(double(s.y) + dy - py);
            px += mx;
            py += my;

            // Colour-change and end stitches write nothing, but px and py already include their
            // move, so that move is folded into the next record.
            if (t & (StitchColorChange | StitchEnd)) continue;
            // Plain stitches within -63..62 in both axes take two short bytes; everything else is
            // written in long form.
            if ((t & 3) == 0 && mx >= kPecShortMin && mx <= kPecShortMax && my >= kPecShortMin &&
                my <= kPecShortMax) {
                out.appendU8(PEC_shortByte(mx));
                out.appendU8(PEC_shortByte(my));
                continue;
            }
            // Long jumps become trims, except at the very start of the design, where a trim is
            // refused.
            if (t == StitchJump && !designStart &&
                std::sqrt(double(mx) * mx + double(my) * my) >= trimThreshold)
                t = StitchTrim;
            // Pieces add up exactly to the move, so nothing after it shifts.
            const int n = PES_pecPieceCount(mx, my);
            for (int k = 1; k <= n; k++) {
                // Differences of cumulative ends, so the n pieces add up exactly to mx and my.
                const int pieceX = pes_movePieceEnd(mx, k, n) - pes_movePieceEnd(mx, k - 1, n);
                const int pieceY = pes_movePieceEnd(my, k, n) - pes_movePieceEnd(my, k - 1, n);
                pecEncodeJump(out, pieceX, t);
                pecEncodeJump(out, pieceY, t);
                if (t & 2) {
                    GUI_LogVerbose("TRIM");
                    GUI_LogVerbose("TRIM");
                }
                if (t & 1) {
                    GUI_LogVerbose("JUMP");
                    GUI_LogVerbose("JUMP");
                }
            }
        }
    }
    // A single FF; PEC_readRecord accepts a lone FF as the last byte as the end of the stream.
    out.appendU8(kPecEndMark);
    return out;
}

bool PES_encodePEC(wkBuffer& out, PESData* data, bool centre) {
    const int count = int(data->colorList.size());
    // A colour count beyond the header's capacity fails before anything is written to out.
    if (count > kPecMaxColorEntries) {
        GUI_LogError("PES_encodePEC", "%i colours: a PEC header holds at most %i", count,
                     kPecMaxColorEntries);
        return false;
    }
    wkBuffer pec;
    pec.appendString(kPecLabel);
    pec.appendU8(' ', kPecLabelLength);
    pec.appendU8(kPecLabelEnd);
    pec.appendU8(' ', kPecPaddingAfterLabel);
    pec.appendU8(0xFF);
    pec.appendU8(0x00);
    pec.appendU8(kPecThumbnailRowBytes);
    pec.appendU8(kPecThumbnailHeight);
    pec.appendU8(' ', kPecPaddingAfterThumbSize);
    pec.appendU8(uint8_t(count - 1));  // FF: no colours
    for (uint8_t index : data->colorList) pec.appendU8(index);
    // Spaces fill the colour list out to the fixed label block size.
    pec.appendU8(' ', kPecLabelBlockSize - kPecColorListOffset - count);

    const int cx = data->centerX, cy = data->centerY;
    // With centre set, every stitch is shifted by the negated centre so that the design is sewn
    // around the origin.
    const wkBuffer stitchBytes = PES_createPECStitch(data, centre ? -cx : 0, centre ? -cy : 0);

    // Geometry block. The length is 24 bits wide: readers take three
    // bytes, and a large design's stitch data passes 65,535 bytes.
    const int length = int(stitchBytes.size()) + kLengthFieldExtra;
    pec.appendU8(0x00);
    pec.appendU8(0x00);
    // Two zero bytes, then the length in little-endian order: 70,000 stitch bytes give 70,020 =
    // 0x011184, written as 84 11 01.
    pec.appendU8(uint8_t(length & 0xFF));
    pec.appendU8(uint8_t((length >> 8) & 0xFF));
    pec.appendU8(uint8_t((length >> 16) & 0xFF));
    pec.appendU8(kPecGeometryMark);
    pec.appendU8(0xFF);
    pec.appendU8(0xF0);
    // Bounding box width and height.
    pec.appendU16(uint16_t(data->right - data->left));
    pec.appendU16(uint16_t(data->bottom - data->top));
    pec.appendU16(kPecGeometryFiller1);
    pec.appendU16(kPecGeometryFiller2);
    const int L = data->left - cx, T = data->top - cy;
    // Offset of the box from the centre: each value is written high byte plus 0x90, then the low
    // byte. A left of -500 around a centre of 0 gives 500 = 0x1F4, written as 91 F4.
    pec.appendU8(uint8_t(((-L) >> 8) + kPecOffsetBase));
    pec.appendU8(uint8_t((-L) & 0xFF));
    pec.appendU8(uint8_t(((-T) >> 8) + kPecOffsetBase));
    pec.appendU8(uint8_t((-T) & 0xFF));

    pec.append(stitchBytes.getData(), stitchBytes.size());
    // Thumbnails follow the stitches and are drawn with a border.
    PES_encodePECGraphics(pec, data);
    out.append(pec.getData(), pec.size());
    return true;
}

void PES_encodePECGraphics(wkBuffer& buf, PESData* data) { encodeGraphics(buf, *data, true); }

// Same images as PES_encodePECGraphics but with a blank start instead of the border.
void PESData::writePECGraphics(wkBuffer& buf) { encodeGraphics(buf, *this, false); }

void PES_createPecImageBorder(PECImage image) {
    PES_clearImage(image);
    const int last = kPecThumbnailHeight - 1;
    // Horizontal edges on rows 1 and last-1, two-pixel diagonal corners, and vertical edges on
    // columns 1 and 46 make a rounded frame.
    for (int x = 4; x <= 43; x++) image[1][x] = image[last - 1][x] = 1;
    image[2][3] = image[2][44] = image[last - 2][3] = image[last - 2][44] = 1;
    image[3][2] = image[3][45] = image[last - 3][2] = image[last - 3][45] = 1;
    for (int y = 4; y <= last - 4; y++) image[y][1] = image[y][46] = 1;
}

void PES_writeImage(wkBuffer& buf, PECImage image) {
    for (int row = 0; row < kPecThumbnailHeight; row++) {
        for (int j = 0; j < kPecThumbnailRowBytes; j++) {
            uint8_t byte = 0;
            for (int k = 0; k < 8; k++)
                if (image[row][8 * j + k]) byte |= uint8_t(1 << k);
            buf.appendU8(byte);
        }
    }
}

void PES_clearImage(PECImage image) {
    for (int row = 0; row < kPecThumbnailHeight; row++)
        for (int col = 0; col < kPecThumbnailWidth; col++) image[row][col] = 0;
}
