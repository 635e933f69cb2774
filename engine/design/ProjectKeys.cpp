/*
 * Defines the key tables that tie each layer setting of the project text to one field of a
 * PESData::Parameter and its print format. It also holds the helpers that print those keys, read
 * them, look them up and limit them to a range. Each table is a function-local static vector built
 * on its first call. findProjectKey indexes all four tables, plus three standalone keys, into a
 * static map of pointers into those vectors. formatProjectLine and readProjectValue cast a field's
 * address by its key's format, so each format must match its field's real type. The range table
 * clamps numbers a reader takes from a file, and the header lines and end mark frame a written
 * project.
 */
#include "engine/design/ProjectKeys.h"

#include <cstdio>
#include <unordered_map>

#include "engine/core/AppState.h"
#include "engine/core/TextNumbers.h"
#include "engine/core/wkBuffer.h"
#include "engine/design/HoopRange.h"
#include "engine/design/ProjectFile.h"

namespace {

// Yields a captureless lambda, which converts to the ProjectKey field pointer and returns the
// address of the named member of p. The member's type must be the one the format implies (int32_t,
// float, bool or std::string), because every caller casts the address blindly by format.
#define PROJECT_FIELD(expression) [](PESData::Parameter& p) -> void* { return &(expression); }

// Keys kept outside the printed tables, so they reach findProjectKey alone; the writer places
// these lines itself.
const ProjectKey kRotateKey{"rotateValue", ProjectValue::Float2, PROJECT_FIELD(p.rotateValue)};
const ProjectKey kTypeKey{"type", ProjectValue::Int, PROJECT_FIELD(p.type)};
const ProjectKey kTagKey{"Tag", ProjectValue::Text, PROJECT_FIELD(p.Tag)};

// Formats the number into a 64-byte buffer by format: Float2 gives 3.14159 as "3.14" and Float1
// gives it as "3.1". Every other format, including Flag and Text, takes the integer branch.
std::string printNumber(ProjectValue format, double number) {
    char text[64];
    switch (format) {
        case ProjectValue::Float2:
            std::snprintf(text, sizeof text, "%.2f", number);
            break;
        case ProjectValue::Float1:
            std::snprintf(text, sizeof text, "%.1f", number);
            break;
        default:
            // The cast truncates toward zero, so 2.7 prints "2" and -2.7 prints "-2".
            std::snprintf(text, sizeof text, "%i", static_cast<int>(number));
            break;
    }
    return text;
}

}  // namespace

// The vector is built once and returned by reference, so the ProjectKey pointers that
// findProjectKey stores into it stay valid for the program's life.
const std::vector<ProjectKey>& projectCommonKeys() {
    static const std::vector<ProjectKey> keys = {
        {"type", ProjectValue::Int, PROJECT_FIELD(p.type)},
        {"text", ProjectValue::Text, PROJECT_FIELD(p.text)},
        {"fontIndex", ProjectValue::Int, PROJECT_FIELD(p.fontIndex)},
        {"fontSizeIndex", ProjectValue::Int, PROJECT_FIELD(p.fontSizeIndex)},
        {"colorIndex", ProjectValue::Int, PROJECT_FIELD(p.colorIndex)},
        {"baselineIndex", ProjectValue::Int, PROJECT_FIELD(p.baselineIndex)},
        {"radiusValue", ProjectValue::Float2, PROJECT_FIELD(p.radiusValue)},
        {"angleValue", ProjectValue::Float2, PROJECT_FIELD(p.angleValue)},
        {"extraLetterSpace", ProjectValue::Int, PROJECT_FIELD(p.extraLetterSpace)},
        {"extraSpace", ProjectValue::Int, PROJECT_FIELD(p.extraSpace)},
        {"locked", ProjectValue::Flag, PROJECT_FIELD(p.locked)},
        {"visible", ProjectValue::Flag, PROJECT_FIELD(p.visible)},
    };
    return keys;
}

// "byteLength" has a null field, so findProjectKey skips it. Callers must handle it before calling
// formatProjectLine or readProjectValue, both of which call the field pointer unconditionally.
const std::vector<ProjectKey>& projectVectorKeys() {
    static const std::vector<ProjectKey> keys = {
        {"convertToStitch", ProjectValue::Flag, PROJECT_FIELD(p.convertToStitch)},
        {"strokeType", ProjectValue::Int, PROJECT_FIELD(p.strokeType)},
        {"strokeTypeIndex", ProjectValue::Int, PROJECT_FIELD(p.strokeTypeIndex)},
        {"strokeRunPitch", ProjectValue::Float2, PROJECT_FIELD(p.strokeRunPitch)},
        {"strokeWidth", ProjectValue::Float2, PROJECT_FIELD(p.strokeWidth)},
        {"strokeDensity", ProjectValue::Float2, PROJECT_FIELD(p.strokeDensity)},
        {"strokeRunningInset", ProjectValue::Float2, PROJECT_FIELD(p.strokeRunningInset)},
        {"strokeJoinType", ProjectValue::Int, PROJECT_FIELD(p.strokeJoinType)},
        {"strokeJoinTypeIndex", ProjectValue::Int, PROJECT_FIELD(p.strokeJoinTypeIndex)},
        {"isCubicSuperPath", ProjectValue::Flag, PROJECT_FIELD(p.isCubicSuperPath)},
        {"isOXSFPath", ProjectValue::Flag, PROJECT_FIELD(p.isOXSFPath)},
        {"isTTFPath", ProjectValue::Flag, PROJECT_FIELD(p.isTTFPath)},
        {"motif.size", ProjectValue::Float2, PROJECT_FIELD(p.motif.size)},
        {"motif.spacing", ProjectValue::Float2, PROJECT_FIELD(p.motif.spacing)},
        {"motif.runPitch", ProjectValue::Float2, PROJECT_FIELD(p.motif.runPitch)},
        {"motif.patternIndex", ProjectValue::Int, PROJECT_FIELD(p.motif.patternIndex)},
        {"motif.patternName", ProjectValue::Text, PROJECT_FIELD(p.motif.patternName)},
        {"fillType", ProjectValue::Int, PROJECT_FIELD(p.fillType)},
        {"fillTypeIndex", ProjectValue::Int, PROJECT_FIELD(p.fillTypeIndex)},
        {"fillColorIndex", ProjectValue::Int, PROJECT_FIELD(p.fillColorIndex)},
        {"fill.underlay", ProjectValue::Flag, PROJECT_FIELD(p.fill.underlay)},
        {"fill.density", ProjectValue::Float2, PROJECT_FIELD(p.fill.density)},
        {"fill.sewDirection", ProjectValue::Int, PROJECT_FIELD(p.fill.sewDirection)},
        {"fill.presetIndex", ProjectValue::Int, PROJECT_FIELD(p.fill.presetIndex)},
        {"patternFill.underlay", ProjectValue::Flag, PROJECT_FIELD(p.patternFill.underlay)},
        {"patternFill.density", ProjectValue::Float2, PROJECT_FIELD(p.patternFill.density)},
        {"patternFill.sewDirection", ProjectValue::Int, PROJECT_FIELD(p.patternFill.sewDirection)},
        {"patternFill.patternIndex", ProjectValue::Int, PROJECT_FIELD(p.patternFill.patternIndex)},
        {"patternFill.patternName", ProjectValue::Text, PROJECT_FIELD(p.patternFill.patternName)},
        {"patternFill.patternSize", ProjectValue::Float2, PROJECT_FIELD(p.patternFill.patternSize)},
        {"byteLength", ProjectValue::Int, nullptr},
        {"italic", ProjectValue::Flag, PROJECT_FIELD(p.italic)},
        {"border", ProjectValue::Flag, PROJECT_FIELD(p.border)},
        {"pullCompensate", ProjectValue::Float2, PROJECT_FIELD(p.pullCompensate)},
        {"fontWeight", ProjectValue::Int, PROJECT_FIELD(p.fontWeight)},
        {"shapeIndex", ProjectValue::Int, PROJECT_FIELD(p.shapeIndex)},
        {"borderColorIndex", ProjectValue::Int, PROJECT_FIELD(p.borderColorIndex)},
        {"waveMagnitude", ProjectValue::Int, PROJECT_FIELD(p.waveMagnitude)},
        {"slantUpAngle", ProjectValue::Int, PROJECT_FIELD(p.slantUpAngle)},
        {"slantDownAngle", ProjectValue::Int, PROJECT_FIELD(p.slantDownAngle)},
        {"fadeUpSlant", ProjectValue::Int, PROJECT_FIELD(p.fadeUpSlant)},
        {"fadeDownSlant", ProjectValue::Int, PROJECT_FIELD(p.fadeDownSlant)},
        {"oxsfScaleX", ProjectValue::Float2, PROJECT_FIELD(p.oxsfScaleX)},
        {"oxsfScaleY", ProjectValue::Float2, PROJECT_FIELD(p.oxsfScaleY)},
        {"lastFontSizeIndex", ProjectValue::Int, PROJECT_FIELD(p.lastFontSizeIndex)},
        {"oxsfReverseChar", ProjectValue::Flag, PROJECT_FIELD(p.oxsfReverseChar)},
        {"oxsfReverseSegment", ProjectValue::Flag, PROJECT_FIELD(p.oxsfReverseSegment)},
        {"borderGap", ProjectValue::Int, PROJECT_FIELD(p.borderGap)},
        {"borderGapY", ProjectValue::Int, PROJECT_FIELD(p.borderGapY)},
        {"bound.x", ProjectValue::Float2, PROJECT_FIELD(p.bound.x)},
        {"bound.y", ProjectValue::Float2, PROJECT_FIELD(p.bound.y)},
        {"bound.width", ProjectValue::Float2, PROJECT_FIELD(p.bound.width)},
        {"bound.height", ProjectValue::Float2, PROJECT_FIELD(p.bound.height)},
    };
    return keys;
}

// "shapeIndex" also appears in the vector table, and both entries point at p.shapeIndex.
const std::vector<ProjectKey>& projectShapeKeys() {
    static const std::vector<ProjectKey> keys = {
        {"shapeIndex", ProjectValue::Int, PROJECT_FIELD(p.shapeIndex)},
        {"width", ProjectValue::Float1, PROJECT_FIELD(p.width)},
        {"height", ProjectValue::Float1, PROJECT_FIELD(p.height)},
        {"lineWidth", ProjectValue::Float1, PROJECT_FIELD(p.lineWidth)},
        {"density", ProjectValue::Float1, PROJECT_FIELD(p.density)},
    };
    return keys;
}

const std::vector<ProjectKey>& projectMotifFillKeys() {
    static const std::vector<ProjectKey> keys = {
        {"motifFill.size", ProjectValue::Float2, PROJECT_FIELD(p.motifFill.size)},
        {"motifFill.spacing", ProjectValue::Float2, PROJECT_FIELD(p.motifFill.spacing)},
        {"motifFill.rowSpacing", ProjectValue::Float2, PROJECT_FIELD(p.motifFill.rowSpacing)},
        {"motifFill.patternIndex", ProjectValue::Int, PROJECT_FIELD(p.motifFill.patternIndex)},
        {"motifFill.patternName", ProjectValue::Text, PROJECT_FIELD(p.motifFill.patternName)},
    };
    return keys;
}

#undef PROJECT_FIELD

// Looks the key up by its exact name. A key with no range, such as "text" or "locked", gives null.
// The returned pointer refers into a static map that is never changed after it is built, so it
// stays valid.
const ProjectRange* projectKeyRange(const std::string& key) {
    // bound.width and bound.height may reach twice this limit, the width of a box running from
    // -kCoordinate to +kCoordinate.
    constexpr double kCoordinate = kHoopCoordinateLimit;  // design units
    static const std::unordered_map<std::string, ProjectRange> ranges = {
        // Document and layer placement, design units.
        {"BackgroundWidth", {0, 10000}},  // mm
        {"BackgroundHeight", {0, 10000}},
        {"centerx", {-kCoordinate, kCoordinate}},
        {"centery", {-kCoordinate, kCoordinate}},
        {"numColorChange", {-1, 10000}},
        {"bound.x", {-kCoordinate, kCoordinate}},
        {"bound.y", {-kCoordinate, kCoordinate}},
        {"bound.width", {0, 2 * kCoordinate}},
        {"bound.height", {0, 2 * kCoordinate}},
        // Palette rows (the thread is the row plus one, 0..64), list rows and kinds.
        {"colorIndex", {-1, 64}},
        {"fillColorIndex", {-1, 64}},
        {"borderColorIndex", {-1, 64}},
        {"fontIndex", {-1, 100000}},  // a stitch-glyph font row or a scalable font's id
        {"fontSizeIndex", {-1, 100}},
        {"lastFontSizeIndex", {-1, 100}},
        {"baselineIndex", {0, 100}},
        {"shapeIndex", {-1, 100}},
        {"strokeType", {0, 100}},
        {"strokeTypeIndex", {-1, 100}},
        {"strokeJoinType", {0, 100}},
        {"strokeJoinTypeIndex", {-1, 100}},
        {"fillType", {0, 100}},
        {"fillTypeIndex", {-1, 100}},
        {"fill.presetIndex", {-1, 1000}},
        {"motif.patternIndex", {-1, 10000}},
        {"patternFill.patternIndex", {-1, 10000}},
        {"motifFill.patternIndex", {-1, 10000}},
        // Slider positions (0..1), or an arch's angle in degrees and radius in
        // units; -1 lets the arch choose. Rotation in degrees or a slider position.
        {"radiusValue", {-1, 10000}},
        {"angleValue", {-1, 360}},
        {"rotateValue", {-3600, 3600}},
        // Spacing buttons: -50..50 units.
        {"extraLetterSpace", {-50, 50}},
        {"extraSpace", {-50, 50}},
        // Scalable-text effects (the effect panel's steppers) and weight.
        {"waveMagnitude", {-600, 600}},
        {"slantUpAngle", {0, 60}},
        {"slantDownAngle", {0, 60}},
        {"fadeUpSlant", {0, 50}},
        {"fadeDownSlant", {0, 50}},
        {"borderGap", {0, 1000}},
        {"borderGapY", {0, 1000}},
        {"fontWeight", {0, 1000}},
        {"oxsfScaleX", {-100, 100}},
        {"oxsfScaleY", {-100, 100}},
        // Stitch settings, mm or lines per mm (the steppers' ranges, with room).
        {"strokeRunPitch", {0, 10}},
        {"strokeWidth", {0, 20}},
        {"strokeDensity", {0, 20}},
        {"strokeRunningInset", {-10, 10}},
        {"pullCompensate", {-10, 10}},
        {"fill.density", {0, 10}},
        {"fill.sewDirection", {-360, 360}},
        {"patternFill.density", {0, 10}},
        {"patternFill.sewDirection", {-360, 360}},
        {"patternFill.patternSize", {0, 100}},
        {"motif.size", {0, 100}},
        {"motif.spacing", {0, 100}},
        {"motif.runPitch", {0, 100}},
        {"motifFill.size", {0, 100}},
        {"motifFill.spacing", {0, 100}},
        {"motifFill.rowSpacing", {0, 100}},
        // Shapes: width and height in cm (the sliders give 1..20; 1 m is
        // beyond any hoop), line width in cm, density as the row spacing in mm.
        {"width", {0, 100}},
        {"height", {0, 100}},
        {"lineWidth", {0, 5}},
        {"density", {0.1, 10}},
    };
    const auto found = ranges.find(key);
    // Returns null for an unknown key rather than a default range, so callers can leave such
    // values untouched.
    return found == ranges.end() ? nullptr : &found->second;
}

// Clamps the value into the key's inclusive range. For example, "extraSpace" with 75 gives 50,
// with -80 gives -50, and with 20 stays 20; a key without a range returns the value unchanged.
double projectLimitedValue(const std::string& key, double value) {
    const ProjectRange* range = projectKeyRange(key);
    if (range == nullptr) return value;
    return value < range->lowest ? range->lowest : value > range->highest ? range->highest : value;
}

// Maps each key name to its table entry, building the map once on first use.
const ProjectKey* findProjectKey(const std::string& key) {
    // The immediately invoked lambda fills the map inside the static's initialisation, so the
    // build runs once. The tables are added in order (common, vector, shape, motif fill), and
    // emplace keeps the first entry for a repeated name. "shapeIndex" therefore maps to the vector
    // table's entry, which points at the same field.
    static const std::unordered_map<std::string, const ProjectKey*> byName = [] {
        std::unordered_map<std::string, const ProjectKey*> names;
        for (const auto* table :
             {&projectCommonKeys(), &projectVectorKeys(), &projectShapeKeys(), &projectMotifFillKeys()}) {
            for (const ProjectKey& entry : *table) {
                // Entries without a field are left out, so looking up "byteLength" returns null;
                // the reader handles that key before it calls this lookup.
                if (entry.field != nullptr) names.emplace(entry.key, &entry);
            }
        }
        names.emplace(kRotateKey.key, &kRotateKey);
        names.emplace(kTypeKey.key, &kTypeKey);
        names.emplace(kTagKey.key, &kTagKey);
        return names;
    }();
    const auto found = byName.find(key);
    return found == byName.end() ? nullptr : found->second;
}

// Turns each CR and LF into one blank, so "a\r\nb" becomes "a  b". The project reader splits lines
// on line ends and each line at its first '=', so an '=' inside the value survives a round trip
// but a line break would not.
std::string projectTextValue(const std::string& text) {
    std::string value = text;
    for (char& c : value) {
        if (c == '\r' || c == '\n') c = ' ';
    }
    return value;
}

// For example, ("centerx", Int, 12.9) gives "centerx=12\n".
std::string formatProjectLine(const char* key, ProjectValue format, double number) {
    return std::string(key) + "=" + printNumber(format, number) + "\n";
}

// Takes the field's address from the key and reads it as the type its format implies. The final
// return is reached only for a format value outside the enumerators.
std::string formatProjectLine(const ProjectKey& key, PESData::Parameter& parameter) {
    void* field = key.field(parameter);
    switch (key.format) {
        case ProjectValue::Int:
            // A 32-bit integer converts to double exactly, so the printed value equals the field.
            return formatProjectLine(key.key, key.format, *static_cast<int32_t*>(field));
        case ProjectValue::Float2:
        case ProjectValue::Float1:
            // The float is widened to double and rounded only by the format. For example, a Float1
            // width of 12.345f prints "width=12.3\n".
            return formatProjectLine(key.key, key.format, *static_cast<float*>(field));
        case ProjectValue::Flag:
            // A flag is printed through the Int format, so true gives "1" and false gives "0".
            return formatProjectLine(key.key, ProjectValue::Int, *static_cast<bool*>(field) ? 1 : 0);
        case ProjectValue::Text:
            // Text skips printNumber and keeps its characters, apart from the line breaks
            // projectTextValue turns into blanks.
            return std::string(key.key) + "=" + projectTextValue(*static_cast<std::string*>(field)) + "\n";
    }
    return "";
}

// Stores the value with no range check. The project reader calls limitField right after this, and
// it also rejects an unknown "type" before clamping.
void readProjectValue(const ProjectKey& key, PESData::Parameter& parameter, const std::string& value) {
    void* field = key.field(parameter);
    switch (key.format) {
        case ProjectValue::Int:
            *static_cast<int32_t*>(field) = textToInt(value);
            break;
        case ProjectValue::Float2:
        case ProjectValue::Float1:
            *static_cast<float*>(field) = textToFloat(value);
            break;
        case ProjectValue::Flag:
            *static_cast<bool*>(field) = textToInt(value) != 0;
            break;
        case ProjectValue::Text:
            *static_cast<std::string*>(field) = value;
            break;
    }
}

// Gives four LF-ended lines: the magic line, then "Appname=", "Codename=" and "Version=" lines,
// the last taken from APP_VERSION.
std::string projectHeaderLines() {
    return std::string(kProjectMagic) + "\nAppname=" + kProjectAppName + "\nCodename=" + kProjectCodeName +
           "\nVersion=" + APP_VERSION + "\n";
}

// Appends exactly the four 0xFF bytes. kProjectEndMarkSize leaves out the string literal's
// terminating NUL, which is not part of the mark.
void appendProjectEndMark(wkBuffer& bytes) { bytes.append(kProjectEndMark, kProjectEndMarkSize); }
