#include "engine/stitch/EMBPatternFile.h"

#include <cctype>
#include <climits>
#include <cstdint>
#include <vector>

#include "engine/core/GUI_Log.h"
#include "engine/core/GUI_Utils.h"
#include "engine/core/wkBuffer.h"
#include "engine/core/wkFile.h"
#include "engine/core/wkFilePath.h"

namespace {

constexpr const char* kLogModule = "LoadPattern";
constexpr const char* kTileHeaderKey = "@TILE";
constexpr const char* kTileLineKey = "@TILELINE";
constexpr const char* kMotifHeaderKey = "@VERSION";
constexpr const char* kMotifLineKey = "@LINE";
// Oldest motif file version that is read.
constexpr long long kMotifMinVersion = 10000;

// The two formats differ only in their keys and in the fields that come
// before the point count.
struct PatternFormat {
    const char* headerKey;
    const char* lineKey;
    const char* headerLogModule;  // verbose log of the header value
    const char* mismatchMessage;
    long long minHeaderValue;
    int fieldsBeforeCount;  // .pas lines begin with a tile index
};

const PatternFormat kTileFormat = {kTileHeaderKey, kTileLineKey, "numTile", "TileLine size miss match", 1, 1};
const PatternFormat kMotifFormat = {kMotifHeaderKey,        kMotifLineKey,    "version",
                                    "Line size miss match", kMotifMinVersion, 0};

bool endsWith(const std::string& text, const std::string& suffix) {
    return text.size() >= suffix.size() &&
           text.compare(text.size() - suffix.size(), suffix.size(), suffix) == 0;
}

bool isAllDigits(const std::string& text) {
    for (char c : text) {
        if (!std::isdigit(static_cast<unsigned char>(c))) {
            return false;
        }
    }
    return true;
}

// Decimal integer the way a stream extraction reads it: white space skipped,
// optional sign, digits; 0 when no number starts the text. Saturates instead
// of overflowing.
long long readInteger(const std::string& text) {
    size_t i = 0;
    while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i]))) {
        ++i;
    }
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    long long value = 0;
    const long long limit = static_cast<long long>(INT_MAX) + 1;
    while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i]))) {
        if (value < limit) {
            value = value * 10 + (text[i] - '0');
        }
        ++i;
    }
    if (value > limit) {
        value = limit;
    }
    return negative ? -value : value;
}

std::string removeAll(std::string text, const std::string& key) {
    guiStringReplace(text, key, "");
    return text;
}

// One polyline line: fields (after the key) -> one open sub-path.
void addPolylineLine(const std::string& joined, const PatternFormat& format, GUI_Path& path) {
    GUI_LogVerbose("") << joined;
    const std::vector<std::string> fields =
        guiSplitString(removeAll(joined, format.lineKey), " ", true, true);
    if (fields.size() <= 2) {
        return;
    }
    const long long count = readInteger(fields[format.fieldsBeforeCount]);
    const long long expected = 2 * count + 1 + format.fieldsBeforeCount;
    if (count < 1 || expected != static_cast<long long>(fields.size())) {
        GUI_LogError(kLogModule) << format.mismatchMessage;
        return;
    }
    const size_t first = static_cast<size_t>(format.fieldsBeforeCount) + 1;
    for (long long i = 0; i < count; ++i) {
        const float x = static_cast<float>(readInteger(fields[first + 2 * i]));
        const float y = static_cast<float>(readInteger(fields[first + 2 * i + 1]));
        GUI_LogVerbose("XY") << x << "," << y;
        if (i == 0) {
            path.moveTo(x, y);
        } else {
            path.lineTo(x, y);
        }
    }
}

GUI_Path loadPatternText(const std::string& filePath, const PatternFormat& format) {
    GUI_Path path;
    const wkBuffer buffer = wkBufferFromFile(filePath, false);
    if (buffer.size() == 0) {
        return path;
    }
    std::vector<std::string> lines;
    for (const std::string& line : buffer.getLines()) {
        lines.push_back(line);
    }

    size_t index = 0;
    bool inBody = false;
    for (; index < lines.size() && !inBody; ++index) {
        const std::string trimmed = guiTrim(lines[index], "");
        if (trimmed.empty()) {
            continue;
        }
        GUI_LogVerbose("") << trimmed;
        if (trimmed.find(format.headerKey) == std::string::npos) {
            continue;
        }
        const std::string rest = guiTrim(removeAll(trimmed, format.headerKey), "");
        if (!isAllDigits(rest)) {
            continue;
        }
        const long long value = readInteger(rest);
        GUI_LogVerbose(format.headerLogModule) << value;
        inBody = value >= format.minHeaderValue;
    }

    while (index < lines.size()) {
        std::string line = lines[index++];
        if (line.find(format.lineKey) == std::string::npos) {
            continue;
        }
        // A trailing backslash continues the line; joining stops at the end of
        // the file.
        bool joinedAny = false;
        while (!line.empty() && line.back() == '\\' && index < lines.size()) {
            line += lines[index++];
            joinedAny = true;
        }
        if (joinedAny) {
            line = removeAll(line, "\\");
        }
        addPolylineLine(line, format, path);
    }
    return path;
}

}  // namespace

GUI_Path LoadPattern(const std::string& path) {
    if (endsWith(path, ".pas") || endsWith(path, ".PAS")) {
        return LoadPAS(path);
    }
    if (endsWith(path, ".pmf") || endsWith(path, ".PMF")) {
        return LoadPMF(path);
    }
    return GUI_Path();
}

GUI_Path LoadPAS(const std::string& path) { return loadPatternText(path, kTileFormat); }

GUI_Path LoadPMF(const std::string& path) { return loadPatternText(path, kMotifFormat); }

GUI_Path LoadNamedPattern(const std::string& name, const std::string& extension) {
    // Names come from project files and the command line: only a plain file
    // name inside the pattern folder is looked up. The bare name is checked
    // too, so that "" or "." cannot become a hidden file name like ".pas".
    const std::string root = wkToDataPath(kPatternFolder, true);
    std::string joined;
    const bool plainName = name.find('/') == std::string::npos && wkFilePath::safeJoin(root, name, joined);
    if (!plainName || !wkFilePath::safeJoin(root, name + "." + extension, joined)) {
        GUI_LogError(kLogModule, "refused pattern name \"%s\"", name.c_str());
        return GUI_Path();
    }
    return LoadPattern(joined);
}
