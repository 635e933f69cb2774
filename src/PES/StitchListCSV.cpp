/*
 * Reads and writes a design's stitches as CSV text, one "x,y,type,palette" line per stitch.
 * Reading parses every non-blank line strictly and starts a new colour block whenever the palette
 * index changes. The target's content is replaced only after the whole text has parsed. Writing
 * emits each block's stitches in order.
 */
#include "PES/StitchListCSV.h"

#include "GUI_Log.h"
#include "PES/PESData.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

constexpr int kFieldsPerLine = 4;  // x, y, type, palette

// Spaces and tabs may surround the number, and errno catches values beyond the range of long; "12
// " parses, while "" and "1x" fail.
bool parseInt(const std::string& field, long& value) {
    const char* begin = field.c_str();
    while (*begin == ' ' || *begin == '\t') begin++;
    if (*begin == '\0') return false;
    char* end = nullptr;
    errno = 0;
    value = std::strtol(begin, &end, 10);
    while (*end == ' ' || *end == '\t') end++;
    return errno == 0 && *end == '\0';
}

bool parseLine(const std::string& line, long fields[kFieldsPerLine]) {
    size_t start = 0;
    for (int i = 0; i < kFieldsPerLine; i++) {
        const size_t comma = line.find(',', start);
        const bool lastField = i == kFieldsPerLine - 1;
        // The first three fields need a comma after them and the last must have none, so "1,2,3"
        // and "1,2,3,4,5" both fail.
        if (lastField != (comma == std::string::npos)) return false;
        const std::string field = line.substr(start, lastField ? std::string::npos : comma - start);
        if (!parseInt(field, fields[i])) return false;
        start = comma + 1;
    }
    // x and y must fit in int32; type and palette must be 0..255.
    return fields[0] >= INT32_MIN && fields[0] <= INT32_MAX && fields[1] >= INT32_MIN &&
           fields[1] <= INT32_MAX && fields[2] >= 0 && fields[2] <= 255 && fields[3] >= 0 && fields[3] <= 255;
}

}  // namespace

bool PES_ReadStitchCSV(const wkBuffer& text, PESData& target, std::string* error) {
    std::vector<StitchBlock> blocks;
    int lineNumber = 0;
    for (const std::string& line : text.getLines()) {
        // Counted before the blank-line test, so messages give the 1-based line in the text.
        lineNumber++;
        if (line.find_first_not_of(" \t") == std::string::npos) continue;
        long f[kFieldsPerLine];
        if (!parseLine(line, f)) {
            const std::string message =
                "line " + std::to_string(lineNumber) + " is not x,y,type,palette: " + line;
            GUI_LogError("PES_ReadStitchCSV") << message;
            if (error) *error = "PES_ReadStitchCSV: " + message;
            return false;
        }
        const int type = static_cast<int>(f[2]);
        Stitch s{static_cast<int>(f[0]), static_cast<int>(f[1]), type == StitchJump || type == StitchTrim};
        s.type = uint8_t(type);
        StitchBlock run;
        run.setColorFromIndex(static_cast<int>(f[3]));  // outside 1..64: 0
        // Two neighbouring runs whose palettes both map to colour index 0 join one block.
        if (blocks.empty() || blocks.back().colorIndex != run.colorIndex) blocks.push_back(run);
        blocks.back().stitches.push_back(s);
    }
    target.clear();
    for (StitchBlock& b : blocks) target.addStitchBlock(b);
    target.recalculate();
    return true;
}

wkBuffer PES_WriteStitchCSV(const PESData& data) {
    wkBuffer out;
    char line[64];
    for (const StitchBlock& block : data.blocks) {
        for (const Stitch& s : block.stitches) {
            // A normal stitch with the jump flag is written as StitchJump, which reading turns
            // back into a flagged jump.
            const int type = (s.type == StitchNormal && s.jump) ? int(StitchJump) : int(s.type);
            const int n = std::snprintf(line, sizeof line, "%d,%d,%d,%d\n", int(s.x), int(s.y), type,
                                        int(block.colorIndex));
            out.append(line, size_t(n));
        }
    }
    return out;
}
