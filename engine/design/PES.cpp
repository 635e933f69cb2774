/*
 * Reads one PES file, from a path or from bytes in memory, into its PEC header, stitch bytes and
 * thumbnails, and decodes the stitches into line records and bounds. readSections runs
 * checkHeader, which sets version and pecOffset, then loadPES, which needs that pecOffset. loadPES
 * closes a stream that ends on a short move with a zero long move and rewrites the length field to
 * match. The line records live in one static vector, so each createLineList of any PES replaces
 * the previous ones. Every failure goes through fail, which clears loaded and keeps the error
 * line.
 */
#include "engine/design/PES.h"

#include "engine/core/GUI_Log.h"
#include "engine/core/GUI_Utils.h"
#include "engine/design/PECStitchCodec.h"
#include "engine/design/HoopRange.h"

#include "engine/core/wkFile.h"
#include "engine/core/wkFilePath.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <utility>

namespace {

// Layout of the 12-byte PES header: magic at 0, four version characters at 4, the little-endian
// PEC offset at 8.
constexpr size_t kPesMagicSize = 4;
constexpr size_t kPesVersionOffset = 4;
constexpr size_t kPesVersionSize = 4;
constexpr size_t kPesPecOffsetOffset = 8;
constexpr uint8_t kNoColors = 0xFF;  // PEC byte 48 of a design without colours

// The closing move the reader puts before FF 00: a zero-length long move,
// so that every stream ends on a long move the list operations can edit.
const uint8_t kZeroLongMove[4] = {0x80, 0x00, 0x80, 0x00};

// Start values of the bounds: any real coordinate replaces them.
constexpr float kBoundsStartMin = 2147483648.0f;
constexpr float kBoundsStartMax = -2147483648.0f;

// Little-endian; the caller must have four readable bytes at p.
uint32_t readU32(const uint8_t* p) {
    return uint32_t(p[0]) | (uint32_t(p[1]) << 8) | (uint32_t(p[2]) << 16) | (uint32_t(p[3]) << 24);
}

// Little-endian 24- and 16-bit reads; the result is never negative.
int readU24(const uint8_t* p) { return int(p[0]) | (int(p[1]) << 8) | (int(p[2]) << 16); }

int readU16(const uint8_t* p) { return int(p[0]) | (int(p[1]) << 8); }

// A copy of [from, to) with to clamped to the size, so slice(b, 10, 5) or a range past the end
// gives an empty or shorter buffer.
wkBuffer slice(const wkBuffer& b, size_t from, size_t to) {
    if (to > b.size()) to = b.size();
    if (from >= to) return wkBuffer();
    return wkBuffer(b.getData() + from, to - from);
}

// Built on first use and shared by every PES object.
std::vector<PESLineRecord>& lineRecords() {
    static std::vector<PESLineRecord> store;
    return store;
}

}  // namespace

PES::PES() = default;

PES::PES(std::string path) {
    sourceKind = 0;
    wkFile file(path, wkFile::ForReading, true);
    if (!file.good()) {
        error = "PES(): file " + path + " not exist.";
        GUI_LogError("PES()") << "file " << path << " not exist.";
        return;
    }
    name = file.getFileName();
    folder = wkFilePath::addTrailingSlash(file.getEnclosingDirectory());
    loadConfig();
    // atoi of the base name, so "065.PES" gives 65 and a name that is not a number gives 0.
    glyphCode = std::atoi(file.getBaseName().c_str());
    readGlyphExtra();

    data = file.readToBuffer();
    fileSize = int(data.size());
    // An empty file returns with loaded false and no error line.
    if (fileSize == 0 || !readSections()) return;
    // Only this constructor builds the line list; the buffer constructors leave lineListDirty set.
    if (!createLineList(PEC_bytes(stitches))) {
        fail("create Line List ERROR");
        return;
    }
}

PES::PES(wkBuffer bytes) { readBytes(std::move(bytes)); }

PES::PES(wkBuffer bytes, std::string folderName, int code) {
    glyphCode = code;
    folder = folderName;
    // Without a folder there is no configuration to read, so the metrics and extra stay at their
    // defaults.
    if (!folder.empty()) {
        loadConfig();
        readGlyphExtra();
    }
    readBytes(std::move(bytes));
}

void PES::readBytes(wkBuffer bytes) {
    sourceKind = 2;
    data = std::move(bytes);
    fileSize = int(data.size());
    // Empty bytes read no sections and set no error.
    if (fileSize > 0) readSections();
}

bool PES::readSections() {
    if (!checkHeader(PEC_bytes(data))) {
        fail("PES Header ERROR");
        return false;
    }
    if (!loadPES(PEC_bytes(data))) {
        fail("Load PES ERROR");
        return false;
    }
    return true;
}

void PES::fail(const std::string& errorLine) {
    loaded = false;
    error = errorLine;
    GUI_LogError log(errorLine);
}

void PES::readGlyphExtra() {
    char key[32];
    // %03i pads to three digits, so glyph 65 looks up "Xtra065".
    std::snprintf(key, sizeof key, "Xtra%03i", glyphCode);
    const std::map<std::string, std::string> entries = getExtraConfig();
    const auto found = entries.find(key);
    if (found == entries.end()) return;
    const std::vector<std::string> parts = guiSplitString(found->second, ",", false, false);
    // Only an entry of exactly four comma-separated parts sets extra; otherwise it keeps its
    // values.
    if (parts.size() != 4) return;
    for (int i = 0; i < 4; i++) extra[i] = std::atoi(parts[i].c_str());
}

bool PES::checkHeader(const uint8_t* bytes) {
    // Bounded by the file held in data: bytes is its first byte.
    const size_t size = size_t(fileSize) < data.size() ? size_t(fileSize) : data.size();
    if (bytes == nullptr || size < kPesHeaderMinSize || std::memcmp(bytes, kPesMagic, kPesMagicSize) != 0)
        return false;
    const std::string versionText(reinterpret_cast<const char*>(bytes) + kPesVersionOffset, kPesVersionSize);
    version = std::atoi(versionText.c_str());
    const uint32_t offset = readU32(bytes + kPesPecOffsetOffset);
    // An offset past the end becomes size + 1, which also keeps a large uint32 out of int.
    pecOffset = offset > size ? int(size) + 1 : int(offset);  // past the end: loadPES refuses
    GUI_LogVerbose("", "Header OK: %.4s", reinterpret_cast<const char*>(bytes));
    GUI_LogVerbose("", "Version: %i (%s)", version, versionText.c_str());
    GUI_LogVerbose("", "PEC offset: %08X (%i)\n", unsigned(pecOffset), pecOffset);
    return true;
}

bool PES::loadPES(const uint8_t* bytes) {
    const size_t size = size_t(fileSize) < data.size() ? size_t(fileSize) : data.size();
    // The PEC part must start after the 12-byte header and inside the file.
    if (bytes == nullptr || pecOffset < int(kPesHeaderMinSize) || size_t(pecOffset) > size) return false;
    const size_t pec = size_t(pecOffset);
    stitchStart = pecOffset + kPecHeaderSize;

    // A design without colours (byte 48 = FF) may stop short of a full
    // PEC header: it is an empty design, not a broken file.
    const bool noColors = pec + kPecColorCountOffset < size && bytes[pec + kPecColorCountOffset] == kNoColors;
    const bool headerComplete = pec + kPecHeaderSize <= size;
    if (!headerComplete && !noColors) return false;

    int lengthField = 0;
    bool lengthFits = false;
    if (headerComplete) {
        lengthField = readU24(bytes + pec + kPecStitchLengthOffset);
        // The field counts from PEC byte 513: pecOffset 100 and field 30 give end 643 against
        // stitchStart 632, so 11 stitch bytes.
        const size_t end = pec + kPecLengthFieldBase + size_t(lengthField);
        lengthFits = end >= size_t(stitchStart) && end <= size;
    }
    if (!lengthFits && !noColors) return false;

    colors.clear();
    if (noColors) {
        colorCount = 0;
    } else {
        // Here byte 48 is at most FE, so at most 255 entries, read from bytes 49 to 303, inside
        // the complete header.
        colorCount = bytes[pec + kPecColorCountOffset] + 1;
        for (int i = 0; i < colorCount; i++) colors.push_back(bytes[pec + kPecColorListOffset + i]);
    }

    // Reached only for a design without colours.
    if (!lengthFits) {
        // Empty design with a short geometry block: no stitch bytes at all.
        pecHeader = slice(data, pec, pec + kPecHeaderSize);
        stitches.clear();
        stitches.appendU8(kPecEndMark);
        stitches.appendU8(0x00);
        graphics.clear();
        graphicsStart = stitchStart;
        pecWidth = pecHeight = 0;
        loaded = true;
        error.clear();
        return true;
    }

    pecHeader = slice(data, pec, pec + kPecHeaderSize);
    graphicsStart = pecOffset + kPecLengthFieldBase + lengthField;
    stitches = slice(data, size_t(stitchStart), size_t(graphicsStart));
    graphics = slice(data, size_t(graphicsStart), size);
    pecWidth = readU16(bytes + pec + kPecWidthOffset);
    pecHeight = readU16(bytes + pec + kPecHeightOffset);

    // Find the last record before the first end mark.
    const uint8_t* s = PEC_bytes(stitches);
    const size_t n = stitches.size();
    size_t pos = 0;
    PECRecord last;
    bool sawRecord = false;
    // Walks moves and colour changes, each record's length advancing pos, until the first record
    // of any other kind.
    PECRecord r = PEC_readRecord(s, n, pos);
    while (r.kind == PECRecord::Move || r.kind == PECRecord::ColorChange) {
        last = r;
        sawRecord = true;
        pos += r.length;
        r = PEC_readRecord(s, n, pos);
    }
    // The stream is valid only when that record is a two-byte end mark filling the last two bytes;
    // otherwise the error is logged but the file still loads as read.
    const bool endsWithEndMark = r.kind == PECRecord::End && r.length == 2 && pos + 2 == n;
    if (!endsWithEndMark) {
        GUI_LogError log("Invalid Stitch Block");
    } else if (sawRecord && last.kind == PECRecord::Move && !last.isLongInBoth()) {
        // Close the stream with a zero long move before FF 00.
        wkBuffer closed(stitches.getData(), n - 2);
        closed.append(reinterpret_cast<const char*>(kZeroLongMove), sizeof kZeroLongMove);
        closed.appendU8(kPecEndMark);
        closed.appendU8(0x00);
        stitches = closed;
        graphicsStart += 4;
        // Only the recorded size grows; data keeps the bytes as read.
        fileSize += 4;
        // Rewrites the length field in pecHeader and sets graphicsStart again from the new stitch
        // size.
        updateStitchLength();
    }
    loaded = true;
    error.clear();
    return true;
}

void PES::updateStitchLength() {
    // The length field counts from PEC byte 512 through the end mark's 00.
    const int field = int(stitches.size()) + kPecHeaderSize - kPecLengthFieldBase;
    if (pecHeader.size() >= size_t(kPecHeaderSize)) {
        uint8_t* h = PEC_bytes(pecHeader);
        h[kPecStitchLengthOffset] = uint8_t(field & 0xFF);
        h[kPecStitchLengthOffset + 1] = uint8_t((field >> 8) & 0xFF);
        h[kPecStitchLengthOffset + 2] = uint8_t((field >> 16) & 0xFF);
    }
    graphicsStart = field + kPecLengthFieldBase + pecOffset;
}

const std::vector<PESLineRecord>& PES::lineStore() { return lineRecords(); }

bool PES::createLineList(const uint8_t* stitchBytes) {
    // A clean list is kept; invalidate or getTotalStitch marks it dirty.
    if (!lineListDirty) return true;
    // Bounded by the stitch bytes this object holds.
    if (stitchBytes == nullptr || stitchBytes != PEC_bytes(stitches)) return false;
    const size_t n = stitches.size();
    std::vector<PESLineRecord>& store = lineRecords();
    store.clear();
    lineCount = 0;
    // Inverted start values, so the first coordinate replaces them; with no plain stitch the
    // centre works out as (2147483648 − 2147483648) / 2 = 0.
    stitchMinX = stitchMinY = minX = minY = kBoundsStartMin;
    stitchMaxX = stitchMaxY = maxX = maxY = kBoundsStartMax;
    centerX = centerY = 0;
    int x = 0, y = 0;
    int blockCounter = 0;
    size_t pos = 0;
    bool complete = true;
    while (true) {
        const PECRecord r = PEC_readRecord(stitchBytes, n, pos);
        // An end mark or a truncated record with no bytes ends the walk; a position that misses
        // graphicsStart is only logged.
        if (r.kind == PECRecord::End || (r.kind == PECRecord::Truncated && r.length == 0)) {
            pos += r.length;
            if (int(pos) != graphicsStart - stitchStart)
                GUI_LogError("PES::createLineList()", "ERROR ERROR %04X %04X %04X (%04X)\n", unsigned(pos),
                             unsigned(graphicsStart), unsigned(stitchStart),
                             unsigned(graphicsStart - stitchStart));
            break;
        }
        // A partial record stops the walk; the lines read so far stay and false is returned.
        if (r.kind == PECRecord::Truncated) {
            complete = false;
            break;
        }
        pos += r.length;
        if (r.kind == PECRecord::ColorChange) {
            // The next move starts a block, so no line joins it to the previous block.
            blockCounter = 0;
            continue;
        }
        // Checked in 64 bits before the int sums below; a point beyond the hoop range stops the
        // walk and returns false.
        if (!isWithinHoopRange(int64_t(x) + r.dx, int64_t(y) + r.dy)) {
            GUI_LogError("PES::createLineList()", "a stitch lies beyond %i units from the origin",
                         kHoopCoordinateLimit);
            complete = false;
            break;
        }
        const int nx = x + r.dx, ny = y + r.dy;
        const bool isLong = r.isLong();
        const bool first = blockCounter == 0;
        bool counts = true;
        // With showJumps off, a long move draws nothing and does not count, so a block's first
        // plain stitch after a jump is still its first point.
        if (isLong && !showJumps) counts = false;
        if (!first && counts) {
            const PESLineRecord line = {x, y, nx, ny, isLong ? kPESLineLongMove : kPESLinePlain};
            // lineCount counts every line while the store keeps at most kPESLineStoreSize, so
            // lineCount can be larger than the store.
            if (lineCount < kPESLineStoreSize) store.push_back(line);
            lineCount++;
        }
        if (counts) blockCounter++;
        x = nx;
        y = ny;
        // The stitch bounds take only plain moves after a block's first point; every point counts
        // for minX to maxY.
        if (!isLong && !first) {
            if (x < stitchMinX) stitchMinX = float(x);
            if (x > stitchMaxX) stitchMaxX = float(x);
            if (y < stitchMinY) stitchMinY = float(y);
            if (y > stitchMaxY) stitchMaxY = float(y);
        }
        if (x < minX) minX = float(x);
        if (x > maxX) maxX = float(x);
        if (y < minY) minY = float(y);
        if (y > maxY) maxY = float(y);
    }
    lastX = float(x);
    lastY = float(y);
    centerX = (stitchMinX + stitchMaxX) / 2;
    centerY = (stitchMinY + stitchMaxY) / 2;
    lineListDirty = false;
    return complete;
}

int PES::getTotalStitch() {
    if (stitches.size() > 0) {
        // Forces a full rebuild on each call; without stitches the last lineCount is returned.
        lineListDirty = true;
        createLineList(PEC_bytes(stitches));
    }
    return lineCount;
}

int PES::readLSB(uint8_t low, uint8_t high) {
    if (high & kPecLongFlag) return PEC_longValue(high, low);
    return low & 0x7F;
}
