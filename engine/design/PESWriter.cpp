#include "engine/design/PESWriter.h"

#include "engine/core/GUI_Log.h"
#include "engine/core/wkFile.h"
#include "engine/design/HoopRange.h"
#include "engine/design/MachineStitchWalk.h"
#include "engine/design/PECWriter.h"
#include "engine/design/PES.h"
#include "engine/design/PESData.h"
#include "engine/design/PESPalette.h"

#include <cmath>
#include <cstdio>
#include <vector>

namespace {

constexpr char kPES1Magic[] = "#PES0001";
constexpr char kPES5Magic[] = "#PES0050";
constexpr size_t kPecOffsetField = 8;  // U32 in the file header
constexpr char kEmbOneName[] = "CEmbOne";
constexpr char kSewSegName[] = "CSewSeg";
constexpr uint32_t kBlockMarker = 0x0000FFFF;  // FF FF 00 00 before a block name
constexpr int kSmallHoopMM = 100;              // version 1 hoop flag 0 up to this size
constexpr int kUnitsPerMM = 10;
constexpr int kEmbOneOrigin = 1000;  // design units
constexpr int kSegmentStitches = 0;  // CSewSeg segment types
constexpr int kSegmentJumps = 1;

// Version 5 colour entry and header constants.
constexpr uint8_t kPES5ColorEntryFlag = 0x0A;
constexpr char kPES5ThreadBrand[] = "EMBROIDERY";
constexpr char kPES5HeaderSubversion[] = "01";
constexpr int kPES5EmptyStrings = 5;
constexpr uint16_t kPES5HeaderValues1[] = {0};                       // after the strings
constexpr uint16_t kPES5HeaderValues2[] = {0, 7, 19, 1, 1, 0, 100};  // after the hoop size
constexpr uint8_t kPES5HeaderByte = 1;
constexpr int kPES5ZerosBeforeMatrix = 4;
constexpr int kPES5ZerosAfterMatrix = 6;
constexpr int kPES5ZerosAfterSegments = 8;

// Version 5 thread block sizes, bytes.
constexpr int kThreadTableSize = 128;
constexpr int kThreadPaddingBefore = 12;
constexpr int kThreadPaddingMiddle = 24;
constexpr int kThreadPaddingAfter = 12;

int hoopWidthUnits() { return PESData::getHoopSizeInMM().first * kUnitsPerMM; }
int hoopHeightUnits() { return PESData::getHoopSizeInMM().second * kUnitsPerMM; }

// Writes the low `bytes` bytes of value, little-endian, over buf from at.
void overwriteLittleEndian(wkBuffer& buf, size_t at, uint32_t value, int bytes) {
    char* p = buf.getData() + at;
    for (int i = 0; i < bytes; i++) p[i] = char((value >> (8 * i)) & 0xFF);
}

void patchPecOffset(wkBuffer& buf) { overwriteLittleEndian(buf, kPecOffsetField, uint32_t(buf.size()), 4); }

struct Point {
    int64_t x, y;
};

struct Segment {
    int type = kSegmentStitches;
    int color = 0;
    int count = 0;
    std::vector<uint8_t> points;  // signed 16-bit x, y of each point, as written

    void push(const Point& p) {
        const uint16_t x = uint16_t(int16_t(p.x)), y = uint16_t(int16_t(p.y));
        points.push_back(uint8_t(x & 0xFF));
        points.push_back(uint8_t(x >> 8));
        points.push_back(uint8_t(y & 0xFF));
        points.push_back(uint8_t(y >> 8));
        count++;
    }
};

class SegmentWriter {
public:
    explicit SegmentWriter(wkBuffer& out) : out(out) {}

    void flush(Segment& s) {
        if (s.count == 0) return;
        if (written > 0) out.appendU16(kPESSegmentSeparator);
        out.appendU16(uint16_t(s.type));
        out.appendU16(uint16_t(s.color));
        out.appendU16(uint16_t(s.count));
        out.append(reinterpret_cast<const char*>(s.points.data()), s.points.size());
        written++;
        s.points.clear();
        s.count = 0;
    }

    int written = 0;

private:
    wkBuffer& out;
};

// Room for the whole file: the PES part's 4-byte points and the PEC part's
// 2-byte moves (a jump takes more of either, a long move a few points),
// the thumbnails and the headers. A design that needs more grows it.
size_t reservedFileSize(const PESData& data) {
    constexpr size_t kBytesPerStitch = 8;
    constexpr size_t kHeaderBytes = 4096;
    return size_t(data.stitchCount) * kBytesPerStitch + (data.blocks.size() + 1) * size_t(kPecThumbnailSize) +
           kHeaderBytes;
}

bool fitsPECHeader(PESData* data) {
    if (!PES_checkHoopRange(*data, "PES writer")) return false;
    if (data->colorList.size() > size_t(kPecMaxColorEntries)) {
        GUI_LogError("PES writer", "the design has %i colours; a PES file holds at most %i",
                     int(data->colorList.size()), kPecMaxColorEntries);
        return false;
    }
    return true;
}

// A design without a single needle position is written as blank files
// are: no object in the PES part.
bool isBlank(const PESData* data) {
    for (const StitchBlock& block : data->blocks)
        for (const Stitch& s : block.stitches)
            if (!isMarkerStitch(s)) return false;
    return true;
}

}  // namespace

int pes_roundDouble(double x) { return int(x < 0 ? std::ceil(x - 0.5) : std::floor(x + 0.5)); }

int PES_getThreadIndex(PESData* data, int paletteIndex) {
    for (size_t i = 0; i < data->colorList.size(); i++)
        if (data->colorList[i] == paletteIndex) return int(i);
    return 0;
}

void PES_encodeMatrix(wkBuffer& buf, float a, float b, float c, float d, float e, float f) {
    for (float v : {a, b, c, d, e, f}) buf.append(v);
}

void PES_encodeIdentityMatrix(wkBuffer& buf) { PES_encodeMatrix(buf, 1, 0, 0, 1, 0, 0); }

void PES_encodeNumString(wkBuffer& buf, int n) {
    char text[16];
    std::snprintf(text, sizeof text, "%i", n);
    buf.appendPESString(text);
}

void PES_encodeHoopSize(wkBuffer& buf, PESData*) {
    const auto hoop = PESData::getHoopSizeInMM();
    buf.appendU16(uint16_t(hoop.first));
    buf.appendU16(uint16_t(hoop.second));
}

void PES_encodeBoundary(wkBuffer& buf, PESData* data, int ox, int oy) {
    buf.appendU16(uint16_t(int64_t(data->left) + ox));
    buf.appendU16(uint16_t(int64_t(data->top) + oy));
    buf.appendU16(uint16_t(int64_t(data->right) + ox));
    buf.appendU16(uint16_t(int64_t(data->bottom) + oy));
}

void PES_encodeBlockGeometry(wkBuffer& buf, PESData* data, int ox, int oy) {
    PES_encodeBoundary(buf, data, ox, oy);
    PES_encodeBoundary(buf, data, ox, oy);
    PES_encodeMatrix(buf, 1, 0, 0, 1, float(-ox), float(-oy));
}

void PES_encodeColor(wkBuffer& buf, PESData* data, int i) {
    const int p = PES_fileThreadIndex(data->colorList[size_t(i)]);
    buf.appendPESString(getEmbroideryCatalogNumber(p));
    const SDL_Color c = getEmbroideryColor(p);
    buf.appendU8(c.r);
    buf.appendU8(c.g);
    buf.appendU8(c.b);
    buf.appendU8(0);
    buf.appendU8(kPES5ColorEntryFlag);
    buf.appendU8(0, 3);
    PES_encodeNumString(buf, p);
    buf.appendPESString(kPES5ThreadBrand);
    buf.appendU8(0);
}

void PES_encodeColorList(wkBuffer& buf, PESData* data, int) {
    buf.appendU16(uint16_t(data->colorList.size()));
    for (size_t i = 0; i < data->colorList.size(); i++) PES_encodeColor(buf, data, int(i));
}

void PES_encodePES1Header(wkBuffer& buf, PESData* data) {
    buf.appendString(kPES1Magic);
    buf.appendU32(0);  // PEC offset, patched when the PES part is complete
    const auto hoop = PESData::getHoopSizeInMM();
    buf.appendU16(hoop.first <= kSmallHoopMM && hoop.second <= kSmallHoopMM ? 0 : 1);
    buf.appendU16(1);
    buf.appendU16(isBlank(data) ? 0 : 1);  // objects
}

void PES_encodePES5Header(wkBuffer& buf, PESData* data) {
    buf.appendString(kPES5Magic);
    buf.appendU32(0);  // PEC offset, patched when the PES part is complete
    buf.appendU16(1);
    buf.appendString(kPES5HeaderSubversion);
    buf.appendU8(0, kPES5EmptyStrings);
    for (uint16_t v : kPES5HeaderValues1) buf.appendU16(v);
    PES_encodeHoopSize(buf, data);
    for (uint16_t v : kPES5HeaderValues2) buf.appendU16(v);
    buf.appendU8(kPES5HeaderByte);
    buf.appendU8(0, kPES5ZerosBeforeMatrix);
    PES_encodeIdentityMatrix(buf);
    buf.appendU8(0, kPES5ZerosAfterMatrix);
    PES_encodeColorList(buf, data, 5);
    buf.appendU16(isBlank(data) ? 0 : 1);  // objects
}

void PES_encodeCSewSegHeader(wkBuffer& buf, PESData* data) {
    const int64_t HW = hoopWidthUnits(), HH = hoopHeightUnits();
    const int64_t cx = data->centerX, cy = data->centerY;
    const int ox = int(HW - kEmbOneOrigin - cx), oy = int(HH - kEmbOneOrigin - cy);
    PES_encodeBlockGeometry(buf, data, ox, oy);
    buf.appendU16(1);
    buf.appendS16(int16_t(data->left - cx + HW));
    buf.appendS16(int16_t(data->bottom - cy + HH));
    buf.appendU16(uint16_t(int64_t(data->right) - data->left));
    buf.appendU16(uint16_t(int64_t(data->bottom) - data->top));
    buf.appendU8(0, 8);
}

void PES_encodeCEmbOne(wkBuffer& buf, PESData* data) {
    buf.appendU32(kBlockMarker);
    buf.appendPESString2(kEmbOneName);
    PES_encodeCSewSegHeader(buf, data);
}

int PES_encodeCSewSegSegmentBlock(wkBuffer& buf, PESData* data, int version) {
    const int64_t sx = hoopWidthUnits() - int64_t(data->centerX),
                  sy = hoopHeightUnits() - int64_t(data->centerY);
    SegmentWriter writer(buf);
    std::vector<std::pair<int, int>> colorTable;
    colorTable.reserve(data->blocks.size());
    Segment open;
    // The design origin comes first: the needle travels from there.
    Point last{sx, sy};
    bool fresh = true;  // the next point opens a segment
    bool firstStep = true;
    bool afterTravel = false;

    auto colorOf = [&](size_t i) {
        const int index = data->blocks[i].colorIndex;
        return version == 1 ? PES_fileThreadIndex(index) : PES_getThreadIndex(data, index);
    };
    // Adds one point, opening a new segment (from the last point) when the
    // type changes, the open one is full, or a block began.
    auto addPoint = [&](int type, Point point) {
        if (fresh || type != open.type || open.count >= kPESMaxSegmentPoints) {
            writer.flush(open);
            open.type = type;
            open.push(last);
            fresh = false;
        }
        open.push(point);
        last = point;
    };

    if (!data->blocks.empty()) {
        colorTable.emplace_back(0, colorOf(0));
        open.color = colorOf(0);
    }
    // The same steps and pieces as the PEC part, so both parts hold the same
    // points and a design read back writes the same file.
    forEachSewnStep(
        *data, 0, 0, BlockTravel::Trim,
        [&](size_t i) {
            writer.flush(open);
            colorTable.emplace_back(writer.written, colorOf(i));
            open.color = colorOf(i);
            fresh = true;
        },
        [&](const SewnStep& step) {
            // A stitch segment's first point is a needle drop already: the
            // drop after a travel adds no point.
            const bool drop = step.type == StitchNormal && step.dx == 0 && step.dy == 0 && afterTravel;
            afterTravel = step.type != StitchNormal;
            if (drop) return;
            // The segments start with the travel from the origin, also to a
            // first stitch that lies on it.
            const int type = step.type == StitchNormal && !firstStep ? kSegmentStitches : kSegmentJumps;
            firstStep = false;
            const int64_t n = PES_pecPieceCount(step.dx, step.dy);
            const Point from = last;
            for (int64_t k = 1; k < n; k++)
                addPoint(type, {from.x + pes_movePieceEnd(step.dx, k, n),
                                from.y + pes_movePieceEnd(step.dy, k, n)});
            addPoint(type, {step.x + sx, step.y + sy});
        });
    writer.flush(open);
    buf.appendU16(uint16_t(data->colorList.size()));
    for (const auto& entry : colorTable) {
        buf.appendU16(uint16_t(entry.first));
        buf.appendU16(uint16_t(entry.second));
    }
    return writer.written;
}

void PES_encodeCSewSeg(wkBuffer& buf, PESData* data, int version) {
    // The segment count comes first: written once the segments are.
    const size_t countAt = buf.size();
    buf.appendU16(0);
    buf.appendU32(kBlockMarker);
    buf.appendPESString2(kSewSegName);
    const int count = PES_encodeCSewSegSegmentBlock(buf, data, version);
    overwriteLittleEndian(buf, countAt, uint16_t(count), 2);
}

void PES_encodePES5Extra(wkBuffer& buf, PESData* data) {
    const int count = int(data->colorList.size());
    buf.appendU8(uint8_t(count - 1));
    for (uint8_t p : data->colorList) buf.appendU8(uint8_t(PES_fileThreadIndex(p)));
    buf.appendU8(' ', kThreadTableSize - 1 - count);
    for (uint8_t p : data->colorList) {
        const uint8_t* record = getPES5ThreadRecord(PES_fileThreadIndex(p));
        buf.appendU8(0, kThreadPaddingBefore);
        buf.append(reinterpret_cast<const char*>(record + kPes5ThreadPictureOffset), kPes5ThreadPictureSize);
        buf.appendU8(0, kThreadPaddingMiddle);
        buf.append(reinterpret_cast<const char*>(pes5extraCode), kPes5ExtraCodeSize);
        buf.appendU8(0, kThreadPaddingAfter);
    }
    for (uint8_t p : data->colorList) {
        const uint8_t* record = getPES5ThreadRecord(PES_fileThreadIndex(p));
        buf.append(reinterpret_cast<const char*>(record + kPes5ThreadColorOffset), 3);
    }
}

wkBuffer PES_CreatePES1Buffer(PESData* data, int flags) {
    PESData sewnOnly;
    data = PES_designAsSewn(data, sewnOnly);
    if (data == nullptr || !fitsPECHeader(data)) return wkBuffer();
    wkBuffer buf;
    buf.reserve(reservedFileSize(*data));
    PES_encodePES1Header(buf, data);
    if (!isBlank(data)) {
        PES_encodeCEmbOne(buf, data);
        PES_encodeCSewSeg(buf, data, 1);
    }
    buf.appendU8(0, 4);
    patchPecOffset(buf);
    if (!PES_encodePEC(buf, data, !(flags & kPESFlagDesignCoordinates))) return wkBuffer();
    return buf;
}

wkBuffer PES_CreatePES5Buffer(PESData* data, int flags) {
    PESData sewnOnly;
    data = PES_designAsSewn(data, sewnOnly);
    if (data == nullptr || !fitsPECHeader(data)) return wkBuffer();
    wkBuffer buf;
    buf.reserve(reservedFileSize(*data));
    PES_encodePES5Header(buf, data);
    if (!isBlank(data)) {
        PES_encodeCEmbOne(buf, data);
        PES_encodeCSewSeg(buf, data, 5);
    }
    buf.appendU8(0, kPES5ZerosAfterSegments);
    for (size_t i = 0; i < data->colorList.size(); i++) {
        buf.appendU32(0);
        buf.appendU32(uint32_t(i));
    }
    patchPecOffset(buf);
    if (!PES_encodePEC(buf, data, !(flags & kPESFlagDesignCoordinates))) return wkBuffer();
    if (!(flags & kPESFlagNoThreadBlock)) {
        if (data->colorList.size() <= size_t(kPES5MaxThreadBlockColors)) {
            PES_encodePES5Extra(buf, data);
        } else {
            // The block's index table has room for 127 colours; without
            // the optional block the file stays valid.
            GUI_LogWarning("PES_CreatePES5Buffer", "%i colours: thread block left out (it holds at most %i)",
                           int(data->colorList.size()), kPES5MaxThreadBlockColors);
        }
    }
    return buf;
}

wkBuffer PESData::toPES(int flags) { return PES_CreatePES1Buffer(this, flags); }

void PESData::saveAsPES(std::string path) {
    const std::string ending = ".pes";
    if (path.size() < ending.size() || path.compare(path.size() - ending.size(), ending.size(), ending) != 0)
        path += ending;
    wkBuffer bytes = toPES(0);
    if (bytes.size() == 0) {
        GUI_LogError("saveAsPES()") << "data empty!";
        return;
    }
    if (!wkBufferToFile(path, bytes, true)) GUI_LogError("saveAsPES()") << "write fail";
}
