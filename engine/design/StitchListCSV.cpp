#include "engine/design/StitchListCSV.h"

#include "engine/core/GUI_Log.h"
#include "engine/design/HoopRange.h"
#include "engine/design/PESData.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace {

constexpr int kFieldsPerLine = 4;  // x, y, type, palette
// More digits than any valid field has: the value is refused, never overflows.
constexpr int64_t kFieldMagnitudeLimit = int64_t(1) << 40;
// Writing: the longest line (four 32-bit numbers with signs and
// separators), the size of a batch of lines, and the text reserved per
// stitch (most lines are shorter; a longer text grows the buffer).
constexpr size_t kLongestLine = 4 * 12;
constexpr size_t kBatchBytes = 16384;
constexpr size_t kReservedBytesPerLine = 16;

const std::string kOverLimitText = "puts more than " + std::to_string(kMachineStitchLimit) +
                                   " stitches in one colour block, the most one block keeps";

bool isBlank(char c) { return c == ' ' || c == '\t'; }

// One integer field from p up to the separator; p ends after it.
bool parseField(const char*& p, const char* end, int64_t& value) {
    while (p < end && isBlank(*p)) p++;
    bool negative = false;
    if (p < end && (*p == '-' || *p == '+')) negative = *p++ == '-';
    if (p >= end || *p < '0' || *p > '9') return false;
    value = 0;
    while (p < end && *p >= '0' && *p <= '9') {
        value = value * 10 + (*p++ - '0');
        if (value > kFieldMagnitudeLimit) return false;
    }
    if (negative) value = -value;
    while (p < end && isBlank(*p)) p++;
    return true;
}

// The four fields of the line [p, end).
bool parseLine(const char* p, const char* end, int64_t fields[kFieldsPerLine]) {
    for (int i = 0; i < kFieldsPerLine; i++) {
        if (!parseField(p, end, fields[i])) return false;
        if (i < kFieldsPerLine - 1) {
            if (p >= end || *p != ',') return false;
            p++;
        }
    }
    return p == end && fields[2] >= 0 && fields[2] <= 255 && fields[3] >= 0 && fields[3] <= 255;
}

bool refuseLine(std::string* error, int lineNumber, const char* what, const char* begin, const char* end) {
    const std::string message =
        "line " + std::to_string(lineNumber) + " " + what + ": " + std::string(begin, end);
    GUI_LogError("PES_ReadStitchCSV") << message;
    if (error) *error = "PES_ReadStitchCSV: " + message;
    return false;
}

}  // namespace

bool PES_ReadStitchCSV(const wkBuffer& text, PESData& target, std::string* error) {
    std::vector<StitchBlock> blocks;
    const char* p = text.getData();
    const char* const end = p + text.size();
    int lineNumber = 0;
    while (p < end) {
        const char* lineEnd = p;
        while (lineEnd < end && *lineEnd != '\n' && *lineEnd != '\r') lineEnd++;
        // Lines end at LF, CR or CR LF.
        const char* next = lineEnd < end ? lineEnd + 1 : end;
        if (lineEnd < end && *lineEnd == '\r' && next < end && *next == '\n') next++;
        lineNumber++;
        const char* begin = p;
        p = next;
        const char* q = begin;
        while (q < lineEnd && isBlank(*q)) q++;
        if (q == lineEnd) continue;
        int64_t f[kFieldsPerLine];
        if (!parseLine(begin, lineEnd, f))
            return refuseLine(error, lineNumber, "is not x,y,type,palette", begin, lineEnd);
        if (!isWithinHoopRange(f[0], f[1]))
            return refuseLine(error, lineNumber, "lies beyond 32767 units from the origin", begin, lineEnd);
        const int type = static_cast<int>(f[2]);
        Stitch s{static_cast<int>(f[0]), static_cast<int>(f[1]), type == StitchJump || type == StitchTrim};
        s.type = uint8_t(type);
        StitchBlock run;
        run.setColorFromIndex(static_cast<int>(f[3]));  // outside 1..64: 0
        if (blocks.empty() || blocks.back().colorIndex != run.colorIndex) blocks.push_back(run);
        if (blocks.back().stitches.size() == kMachineStitchLimit)
            return refuseLine(error, lineNumber, kOverLimitText.c_str(), begin, lineEnd);
        blocks.back().stitches.push_back(s);
    }
    target.clear();
    for (StitchBlock& b : blocks) target.addStitchBlock(std::move(b));
    target.recalculate();
    return true;
}

wkBuffer PES_WriteStitchCSV(const PESData& data) {
    wkBuffer text;
    text.reserve(size_t(data.stitchCount) * kReservedBytesPerLine);
    if (!PES_WriteStitchCSV(data, [&text](const char* piece, size_t length) { text.append(piece, length); }))
        return wkBuffer();
    return text;
}

bool PES_WriteStitchCSV(const PESData& data, const PES_TextSink& sink) {
    // The reader joins blocks of one palette index with nothing between
    // them (an empty block writes no line).
    if (PES_largestJoinedBlock(data.blocks) > kMachineStitchLimit) {
        GUI_LogError("PES_WriteStitchCSV") << "one colour block would read back with more than "
                                           << kMachineStitchLimit << " stitches, the most one block keeps";
        return false;
    }
    // Lines are gathered in a small batch and handed over a batch at a time.
    char batch[kBatchBytes];
    char* p = batch;
    for (const StitchBlock& block : data.blocks) {
        for (const Stitch& s : block.stitches) {
            if (p > batch + sizeof batch - kLongestLine) {
                sink(batch, size_t(p - batch));
                p = batch;
            }
            const int type = (s.type == StitchNormal && s.jump) ? int(StitchJump) : int(s.type);
            const int fields[kFieldsPerLine] = {int(s.x), int(s.y), type, int(block.colorIndex)};
            for (int i = 0; i < kFieldsPerLine; i++) {
                p = std::to_chars(p, batch + sizeof batch, fields[i]).ptr;
                *p++ = i + 1 < kFieldsPerLine ? ',' : '\n';
            }
        }
    }
    if (p > batch) sink(batch, size_t(p - batch));
    return true;
}
