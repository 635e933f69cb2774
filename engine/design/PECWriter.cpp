#include "engine/design/PECWriter.h"

#include "engine/core/GUI_Log.h"
#include "engine/design/PECStitchCodec.h"
#include "engine/design/PES.h"
#include "engine/design/PESData.h"
#include "engine/design/MachineStitchWalk.h"
#include "engine/design/PESPalette.h"
#include "engine/design/PESWriter.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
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

// A thumbnail packed as written: bit k of byte j of a row is column 8j + k.
struct PackedImage {
    uint8_t bytes[kPecThumbnailSize];

    void set(int col, int row) {
        if (col < 0 || col >= kPecThumbnailWidth || row < 0 || row >= kPecThumbnailHeight) return;
        bytes[row * kPecThumbnailRowBytes + (col >> 3)] |= uint8_t(1u << (col & 7));
    }

    // Every pixel of the line from (c0, r0) to (c1, r1), both ends included.
    void line(int c0, int r0, int c1, int r1) {
        const int dc = std::abs(c1 - c0), dr = -std::abs(r1 - r0);
        const int sc = c0 < c1 ? 1 : -1, sr = r0 < r1 ? 1 : -1;
        int error = dc + dr;
        for (;;) {
            set(c0, r0);
            if (c0 == c1 && r0 == r1) return;
            const int e2 = 2 * error;
            if (e2 >= dr) {
                error += dr;
                c0 += sc;
            }
            if (e2 <= dc) {
                error += dc;
                r0 += sr;
            }
        }
    }
};

PackedImage startImage(bool border) {
    PECImage pixels;
    if (border)
        PES_createPecImageBorder(pixels);
    else
        PES_clearImage(pixels);
    PackedImage image;
    for (int row = 0; row < kPecThumbnailHeight; row++)
        for (int j = 0; j < kPecThumbnailRowBytes; j++) {
            uint8_t byte = 0;
            for (int k = 0; k < 8; k++)
                if (pixels[row][8 * j + k]) byte |= uint8_t(1 << k);
            image.bytes[row * kPecThumbnailRowBytes + j] = byte;
        }
    return image;
}

// Design units to thumbnail pixels, in integers: the design's bounds fill
// the drawing box, each position rounded to the nearest pixel.
class ThumbnailMap {
public:
    explicit ThumbnailMap(const PESData& data)
        : left(data.left),
          top(data.top),
          spanX(int64_t(data.right) - data.left),
          spanY(int64_t(data.bottom) - data.top) {
        const float W = float(data.textureWidth), H = float(data.textureHeight);
        const float sx = W > kThumbDrawWidth ? kThumbDrawWidth / W : 1;
        const float sy = H > kThumbDrawHeight ? kThumbDrawHeight / H : 1;
        const float s = std::min(sx, sy);
        w = int(W * s - 1);
        h = int(H * s - 1);
        x0 = int((kPecThumbnailWidth - w) / 2.0);
        y0 = int((kPecThumbnailHeight - h) / 2.0);
        scaleX = factor(w, spanX);
        scaleY = factor(h, spanY);
    }

    int column(int64_t x) const { return x0 + scaled(x - left, spanX, scaleX); }
    int row(int64_t y) const { return y0 + scaled(y - top, spanY, scaleY); }

private:
    static constexpr int kFractionBits = 32;

    // offset * size / span rounded, as one multiplication: the factor
    // size * 2^32 / span is taken once per picture. Offsets outside the
    // bounds are held at the edge (the bounds normally hold every stitch).
    static int64_t factor(int size, int64_t span) {
        return span > 0 && size > 0 ? (int64_t(size) << kFractionBits) / span : 0;
    }
    static int scaled(int64_t offset, int64_t span, int64_t factor) {
        offset = offset < 0 ? 0 : offset > span ? span : offset;
        return int((offset * factor + (int64_t(1) << (kFractionBits - 1))) >> kFractionBits);
    }

    int64_t left, top, spanX, spanY;
    int x0 = 0, y0 = 0, w = 0, h = 0;
    int64_t scaleX = 0, scaleY = 0;
};

// The thumbnails, drawn while the stitches are written: every needle
// position as the stitch bytes hold it (each piece of a split move too), so
// a design and the design read back draw the same pictures. The whole
// design joins every position to the one before in its block; a block's
// own picture joins only sewn stitches.
class ThumbnailPainter {
public:
    ThumbnailPainter(const PESData& data, bool border)
        : map(data), whole(startImage(border)), blocks(data.blocks.size(), whole) {}

    // A needle position of block `block` (design units); joined says
    // whether a line from the position before is drawn in the whole image,
    // sewn whether it is drawn in the block's image.
    void add(size_t block, int64_t x, int64_t y, bool joined, bool sewn) {
        const int c = map.column(x), r = map.row(y);
        PackedImage& own = blocks[block];
        joined = joined && started;
        started = true;
        if (joined) {
            whole.line(lastC, lastR, c, r);
        } else {
            whole.set(c, r);
        }
        if (joined && sewn) {
            own.line(lastC, lastR, c, r);
        } else {
            own.set(c, r);
        }
        lastC = c;
        lastR = r;
    }

    void write(wkBuffer& buf) const {
        buf.append(reinterpret_cast<const char*>(whole.bytes), kPecThumbnailSize);
        for (const PackedImage& image : blocks)
            buf.append(reinterpret_cast<const char*>(image.bytes), kPecThumbnailSize);
    }

private:
    ThumbnailMap map;
    PackedImage whole;
    std::vector<PackedImage> blocks;
    int lastC = 0, lastR = 0;
    bool started = false;
};

// One long coordinate with its flags, the way pecEncodeJump writes it.
inline void appendLong(std::vector<uint8_t>& out, int64_t value, int type) {
    uint8_t flags = 0;
    if (type & 2) flags |= kPecLongTrimFlag;
    if (type & 1) flags |= kPecLongJumpFlag;
    uint8_t b[2];
    PEC_longBytes(int(value), flags, b);
    out.push_back(b[0]);
    out.push_back(b[1]);
}

inline bool fitsShortForm(int64_t dx, int64_t dy) {
    return dx >= kPecShortMin && dx <= kPecShortMax && dy >= kPecShortMin && dy <= kPecShortMax;
}

inline void appendColorChange(std::vector<uint8_t>& out, uint8_t& colorChange) {
    out.push_back(kPecColorChangeMark);
    out.push_back(kPecColorChangeSecond);
    out.push_back(colorChange);
    colorChange = colorChange == 2 ? 1 : 2;
}

// A move in long form, in as many pieces as PES_pecPieceCount asks, each
// carrying the move's type: piece(k, toX, toY) runs after piece k of n
// is written, (toX, toY) being where it ends from the move's start.
template <class Piece>
void appendLongMove(std::vector<uint8_t>* out, int64_t dx, int64_t dy, int type, Piece&& piece) {
    const int64_t n = PES_pecPieceCount(dx, dy);
    int64_t doneX = 0, doneY = 0;
    for (int64_t k = 1; k <= n; k++) {
        const int64_t toX = n == 1 ? dx : pes_movePieceEnd(dx, k, n);
        const int64_t toY = n == 1 ? dy : pes_movePieceEnd(dy, k, n);
        if (out) {
            appendLong(*out, toX - doneX, type);
            appendLong(*out, toY - doneY, type);
        }
        piece(k, toX, toY);
        doneX = toX;
        doneY = toY;
    }
}

// The thread the reader gives colour run `run` of the stitch bytes: the
// header's colour list entry, the last one carrying on past its end.
int threadOfRunAsRead(const PESData& data, size_t run) {
    const std::vector<uint8_t>& colours = data.colorList;
    if (colours.empty()) return PES_fileThreadIndex(kFallbackPaletteIndex);
    return PES_fileThreadIndex(colours[std::min(run, colours.size() - 1)]);
}

// Walks the design once: the stitch bytes (when out is set) and the
// thumbnails (when painter is set). Stitches are moved by (dx, dy); the
// pictures use the design's own coordinates. Returns the most move records
// one block gets as the reader joins the runs of one thread: what the
// reader takes for the stitches of its largest block.
size_t encodeStitches(const PESData& data, int64_t dx, int64_t dy, std::vector<uint8_t>* out,
                      ThumbnailPainter* painter) {
    size_t runRecords = 0, run = 0;
    JoinedBlockCount blocksAsRead;
    uint8_t colorChange = kPecFirstColorChangeByte;
    const int64_t trimThreshold = int64_t(PESData::getTrimAtLength()) * 10;
    const bool logMoves = out && (GUI_Log::checkLog(GUI_LOGLEVEL_VERBOSE, "TRIM") ||
                                  GUI_Log::checkLog(GUI_LOGLEVEL_VERBOSE, "JUMP"));
    forEachSewnStep(
        data, dx, dy, BlockTravel::Trim,
        [&](size_t) {
            blocksAsRead.addRun(threadOfRunAsRead(data, run++), runRecords);
            runRecords = 0;
            if (out) appendColorChange(*out, colorChange);
        },
        [&](const SewnStep& step) {
            int t = step.type;
            const bool joined = !step.designStart && !step.blockStart;
            ++runRecords;
            if (t == StitchNormal && fitsShortForm(step.dx, step.dy)) {
                if (out) {
                    out->push_back(PEC_shortByte(int(step.dx)));
                    out->push_back(PEC_shortByte(int(step.dy)));
                }
                if (painter) painter->add(step.block, step.x - dx, step.y - dy, joined, true);
                return;
            }
            // A jump at least as long as the trim length is cut; never
            // before the first needle drop.
            if (t == StitchJump && !step.designStart &&
                step.dx * step.dx + step.dy * step.dy >= trimThreshold * trimThreshold)
                t = StitchTrim;
            runRecords += size_t(PES_pecPieceCount(step.dx, step.dy) - 1);
            appendLongMove(out, step.dx, step.dy, t, [&](int64_t k, int64_t toX, int64_t toY) {
                if (logMoves) {
                    if (t & 2) GUI_LogVerbose("TRIM");
                    if (t & 1) GUI_LogVerbose("JUMP");
                }
                // Every piece is a position of its own as read back: joined
                // to the one before, except while nothing was sewn yet.
                if (painter)
                    painter->add(step.block, step.x - step.dx + toX - dx, step.y - step.dy + toY - dy,
                                 joined || (k > 1 && !step.designStart), t == StitchNormal);
            });
        });
    if (out) out->push_back(kPecEndMark);
    blocksAsRead.addRun(threadOfRunAsRead(data, run), runRecords);
    return blocksAsRead.largest();
}

}  // namespace

int64_t PES_pecPieceCount(int64_t mx, int64_t my) {
    int64_t n = pes_movePieceCount(mx, my, kPecLongMax, kPecMoveLimit);
    // Exact pieces differ by one unit at most: keep every one within 2047.
    const int64_t largest = std::max(mx < 0 ? -mx : mx, my < 0 ? -my : my);
    while ((largest + n - 1) / n > kPecLongMax) n++;
    return n;
}

void pecEncodeStop(wkBuffer& buf, uint8_t value) {
    buf.appendU8(kPecColorChangeMark);
    buf.appendU8(kPecColorChangeSecond);
    buf.appendU8(value);
}

void pecEncodeJump(wkBuffer& buf, int value, int type) {
    uint8_t flags = 0;
    if (type & 2) flags |= kPecLongTrimFlag;
    if (type & 1) flags |= kPecLongJumpFlag;
    PEC_appendLong(buf, value, flags);
}

wkBuffer PES_createPECStitch(PESData* data, int dx, int dy) {
    GUI_LogVerbose("PES_createPECStitch");
    std::vector<uint8_t> bytes;
    encodeStitches(*data, dx, dy, &bytes, nullptr);
    wkBuffer out;
    out.append(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    return out;
}

wkBuffer PES_createPECStitchAsHeld(const PESData& data, int64_t dx, int64_t dy, size_t* largestBlock) {
    std::vector<uint8_t> bytes;
    bytes.reserve(size_t(data.stitchCount) * 2 + 16);
    uint8_t colorChange = kPecFirstColorChangeByte;
    int64_t px = 0, py = 0;
    JoinedBlockCount blocksAsRead;
    for (size_t i = 0; i < data.blocks.size(); ++i) {
        // A block in the thread of the one before continues its run, as
        // the design's colour list counts it.
        if (i > 0 && data.blocks[i].colorIndex != data.blocks[i - 1].colorIndex)
            appendColorChange(bytes, colorChange);
        size_t records = 0;
        for (const Stitch& s : data.blocks[i].stitches) {
            if (isMarkerStitch(s)) continue;
            const int64_t x = int64_t(s.x) + dx, y = int64_t(s.y) + dy;
            const int type = machineStitchType(s.type, s.jump);
            if (type == StitchNormal && fitsShortForm(x - px, y - py)) {
                bytes.push_back(PEC_shortByte(int(x - px)));
                bytes.push_back(PEC_shortByte(int(y - py)));
                ++records;
            } else {
                appendLongMove(&bytes, x - px, y - py, type, [&](int64_t, int64_t, int64_t) { ++records; });
            }
            px = x;
            py = y;
        }
        // The reader joins runs by the thread the file names.
        blocksAsRead.addRun(PES_fileThreadIndex(data.blocks[i].colorIndex), records);
    }
    if (largestBlock != nullptr) *largestBlock = blocksAsRead.largest();
    bytes.push_back(kPecEndMark);
    bytes.push_back(0x00);
    wkBuffer out;
    out.append(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    return out;
}

bool PES_encodePEC(wkBuffer& out, PESData* data, bool centre) {
    const int count = int(data->colorList.size());
    if (count > kPecMaxColorEntries) {
        GUI_LogError("PES_encodePEC", "%i colours: a PEC header holds at most %i", count,
                     kPecMaxColorEntries);
        return false;
    }
    // Written straight into out, taken back should a colour run come out
    // longer than a block keeps.
    const size_t start = out.size();
    wkBuffer& pec = out;
    pec.reserve(out.size() + size_t(kPecLabelBlockSize + kPecGeometrySize) + size_t(data->stitchCount) * 2 +
                size_t(kPecThumbnailSize) * (data->blocks.size() + 1));
    pec.appendString(kPecLabel);
    pec.appendU8(' ', kPecLabelLength);
    pec.appendU8(kPecLabelEnd);
    pec.appendU8(' ', kPecPaddingAfterLabel);
    pec.appendU8(0xFF);
    pec.appendU8(0x00);
    pec.appendU8(kPecThumbnailRowBytes);
    pec.appendU8(kPecThumbnailHeight);
    pec.appendU8(' ', kPecPaddingAfterThumbSize);
    if (count == 0) {
        // A blank design names one thread, as blank files do: a count byte
        // of FF reads as 256 colours.
        pec.appendU8(0);
        pec.appendU8(uint8_t(PES_fileThreadIndex(kFallbackPaletteIndex)));
        pec.appendU8(' ', kPecLabelBlockSize - kPecColorListOffset - 1);
    } else {
        pec.appendU8(uint8_t(count - 1));
        for (uint8_t index : data->colorList) pec.appendU8(uint8_t(PES_fileThreadIndex(index)));
        pec.appendU8(' ', kPecLabelBlockSize - kPecColorListOffset - count);
    }

    const int64_t cx = data->centerX, cy = data->centerY;
    std::vector<uint8_t> stitchBytes;
    stitchBytes.reserve(size_t(data->stitchCount) * 2 + 16);
    ThumbnailPainter painter(*data, true);
    GUI_LogVerbose("PES_createPECStitch");
    const size_t largestBlock = encodeStitches(*data, centre ? -cx : 0, centre ? -cy : 0, &stitchBytes, &painter);
    // Moves too long for one record are split, and the reader joins runs of
    // one thread: a block at the limit can grow past it, and the reader
    // refuses such a file whole.
    if (largestBlock > kMachineStitchLimit) {
        GUI_LogError("PES_encodePEC", "a colour block takes %zu stitches as written: one block keeps at most %zu",
                     largestBlock, kMachineStitchLimit);
        out.resize(start);
        return false;
    }

    // Geometry block. The length is 24 bits wide: readers take three
    // bytes, and a large design's stitch data passes 65,535 bytes.
    const int64_t length = int64_t(stitchBytes.size()) + kLengthFieldExtra;
    pec.appendU8(0x00);
    pec.appendU8(0x00);
    pec.appendU8(uint8_t(length & 0xFF));
    pec.appendU8(uint8_t((length >> 8) & 0xFF));
    pec.appendU8(uint8_t((length >> 16) & 0xFF));
    pec.appendU8(kPecGeometryMark);
    pec.appendU8(0xFF);
    pec.appendU8(0xF0);
    pec.appendU16(uint16_t(int64_t(data->right) - data->left));
    pec.appendU16(uint16_t(int64_t(data->bottom) - data->top));
    pec.appendU16(kPecGeometryFiller1);
    pec.appendU16(kPecGeometryFiller2);
    const int64_t L = data->left - cx, T = data->top - cy;
    pec.appendU8(uint8_t(((-L) >> 8) + kPecOffsetBase));
    pec.appendU8(uint8_t((-L) & 0xFF));
    pec.appendU8(uint8_t(((-T) >> 8) + kPecOffsetBase));
    pec.appendU8(uint8_t((-T) & 0xFF));
    pec.append(reinterpret_cast<const char*>(stitchBytes.data()), stitchBytes.size());

    painter.write(pec);
    return true;
}

size_t PES_pecLargestBlockAsRead(const PESData& data, bool centre) {
    PESData sewnOnly;
    // The design is only read: a copy is made where blocks are left out.
    const PESData* written = PES_designAsSewn(const_cast<PESData*>(&data), sewnOnly);
    return encodeStitches(*written, centre ? -int64_t(written->centerX) : 0, centre ? -int64_t(written->centerY) : 0,
                          nullptr, nullptr);
}

void PES_encodePECGraphics(wkBuffer& buf, PESData* data) {
    ThumbnailPainter painter(*data, true);
    encodeStitches(*data, 0, 0, nullptr, &painter);
    painter.write(buf);
}

void PESData::writePECGraphics(wkBuffer& buf) {
    ThumbnailPainter painter(*this, false);
    encodeStitches(*this, 0, 0, nullptr, &painter);
    painter.write(buf);
}

void PES_createPecImageBorder(PECImage image) {
    PES_clearImage(image);
    const int last = kPecThumbnailHeight - 1;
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
