/*
 * Describes each saved layer parameter as a key: a name, a text format, and an accessor that
 * returns the field's address inside a PESData::Parameter. The keys sit in four tables (common,
 * vector, shape, motif fill), and findProjectKey joins them into one name lookup built on its
 * first call. formatProjectLine turns a key's field into a "key=value" line and readProjectValue
 * parses a value back. Both cast the address to the C++ type that the format names, so each key's
 * format must match its field's type. projectHeaderLines and appendProjectEndMark supply the fixed
 * header lines and the end mark.
 */
#include "PES/ProjectKeys.h"

#include <cstdio>
#include <unordered_map>

#include "AppState.h"
#include "PES/ProjectFile.h"
#include "utility/TextNumbers.h"
#include "wkBuffer.h"

namespace {

// A lambda without captures that returns the address of the named member of p. Int keys must point
// at int32_t, Float1 and Float2 at float, Flag at bool and Text at std::string, because those are
// the types the readers and writers cast to.
#define PROJECT_FIELD(expression) [](PESData::Parameter& p) -> void* { return &(expression); }

// These are reachable only through findProjectKey. "type" is also in the common table, which is
// scanned first, so the lookup returns that entry rather than kTypeKey.
const ProjectKey kRotateKey{"rotateValue", ProjectValue::Float2, PROJECT_FIELD(p.rotateValue)};
const ProjectKey kTypeKey{"type", ProjectValue::Int, PROJECT_FIELD(p.type)};
const ProjectKey kTagKey{"Tag", ProjectValue::Text, PROJECT_FIELD(p.Tag)};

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
            std::snprintf(text, sizeof text, "%i", static_cast<int>(number));
            break;
    }
    return text;
}

}  // namespace

const std::vector<ProjectKey>& projectCommonKeys() {
    // Built once on the first call. findProjectKey keeps pointers into this table and the others,
    // and they stay valid because the vectors never change.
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

const std::vector<ProjectKey>& projectVectorKeys() {
    // shapeIndex also appears in the shape table. byteLength has no accessor, so findProjectKey
    // never returns it, and it can't be passed to formatProjectLine or readProjectValue, which
    // both call the accessor.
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

const std::vector<ProjectKey>& projectShapeKeys() {
    // Shape sizes are written with one decimal, so 12.34 is saved as "12.3".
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

const ProjectKey* findProjectKey(const std::string& key) {
    // The map is filled once, thread-safely, as a function-local static. The tables are read in
    // order and emplace leaves an existing name alone, so for "type" and "shapeIndex" the first
    // table's entry wins.
    static const std::unordered_map<std::string, const ProjectKey*> byName = [] {
        std::unordered_map<std::string, const ProjectKey*> names;
        for (const auto* table :
             {&projectCommonKeys(), &projectVectorKeys(), &projectShapeKeys(), &projectMotifFillKeys()}) {
            for (const ProjectKey& entry : *table) {
                // Keys without an accessor stay out of the map, so any key it returns can be both
                // read and written.
                if (entry.field != nullptr) names.emplace(entry.key, &entry);
            }
        }
        names.emplace(kRotateKey.key, &kRotateKey);
        names.emplace(kTypeKey.key, &kTypeKey);
        names.emplace(kTagKey.key, &kTagKey);
        return names;
    }();
    const auto found = byName.find(key);
    // An unknown name gives nullptr.
    return found == byName.end() ? nullptr : found->second;
}

// Carriage returns and line feeds become spaces so a text value stays on its own "key=value" line;
// "a\r\nb" becomes "a  b". No other character is changed.
std::string projectTextValue(const std::string& text) {
    std::string value = text;
    for (char& c : value) {
        if (c == '\r' || c == '\n') c = ' ';
    }
    return value;
}

// For example, ("width", Float1, 12.34) gives "width=12.3\n".
std::string formatProjectLine(const char* key, ProjectValue format, double number) {
    return std::string(key) + "=" + printNumber(format, number) + "\n";
}

// Widens the field according to its format and reuses the numeric writer. A Flag goes out as Int 0
// or 1, and Text goes out with its line breaks turned into spaces.
std::string formatProjectLine(const ProjectKey& key, PESData::Parameter& parameter) {
    void* field = key.field(parameter);
    switch (key.format) {
        case ProjectValue::Int:
            // The int32_t is passed on as a double, which holds every int32_t exactly.
            return formatProjectLine(key.key, key.format, *static_cast<int32_t*>(field));
        case ProjectValue::Float2:
        case ProjectValue::Float1:
            return formatProjectLine(key.key, key.format, *static_cast<float*>(field));
        case ProjectValue::Flag:
            return formatProjectLine(key.key, ProjectValue::Int, *static_cast<bool*>(field) ? 1 : 0);
        case ProjectValue::Text:
            return std::string(key.key) + "=" + projectTextValue(*static_cast<std::string*>(field)) + "\n";
    }
    // Reached only with a format value outside the cases above.
    return "";
}

// Writes the parsed value straight into the field. Any nonzero integer reads as a true Flag, and
// Text is stored as given, without undoing the spaces put in on writing.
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

std::string projectHeaderLines() {
    // The magic line, then the Appname, Codename and Version lines, each ending in "\n".
    return std::string(kProjectMagic) + "\nAppname=" + kProjectAppName + "\nCodename=" + kProjectCodeName +
           "\nVersion=" + APP_VERSION + "\n";
}

void appendProjectEndMark(wkBuffer& bytes) {
    static const char kEndMark[] = "\xFF\xFF\xFF\xFF";
    // Four 0xFF bytes; the minus one leaves out the array's terminating null.
    bytes.append(kEndMark, sizeof kEndMark - 1);
}
