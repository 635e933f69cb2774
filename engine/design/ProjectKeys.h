#pragma once
// The layer keys of the project file that map onto one Parameter field
// each, shared by the writer (which prints them in table order) and the
// reader (which looks them up by name).
#include <string>
#include <vector>

class wkBuffer;

#include "engine/design/PESData.h"

enum class ProjectValue {
    Int,     // "%i"
    Float2,  // "%.2f"
    Float1,  // "%.1f"
    Flag,    // 0 or 1
    Text,    // as it is, line breaks written as blanks
};

struct ProjectKey {
    const char* key;
    ProjectValue format;
    // The field, as int32_t, float, bool or std::string by format; null
    // for a key whose value does not come from the Parameter.
    void* (*field)(PESData::Parameter& parameter);
};

// The keys every layer block begins with after "LayerId" (text to visible).
const std::vector<ProjectKey>& projectCommonKeys();
// The 53 keys of a vector object, in file order ("byteLength" has no field).
const std::vector<ProjectKey>& projectVectorKeys();
// The keys of a shape layer's tail, after its rotation.
const std::vector<ProjectKey>& projectShapeKeys();
// Motif-fill settings of a vector object: extra keys that older readers skip.
const std::vector<ProjectKey>& projectMotifFillKeys();
// Any key of the tables above, and "rotateValue", "type" and "Tag"; null
// when the key has no Parameter field.
const ProjectKey* findProjectKey(const std::string& key);

// "key=value\n" of one table key.
std::string formatProjectLine(const ProjectKey& key, PESData::Parameter& parameter);
// The values a key may hold: what the editor's controls can produce, with
// room to spare (sizes within the largest hoop and then some). A value read
// from a file outside it is limited to it.
struct ProjectRange {
    double lowest;
    double highest;
};
// The range of a layer or document key; null for a key without one (texts,
// flags, the layer count, which has its own cap).
const ProjectRange* projectKeyRange(const std::string& key);
// The value limited to the key's range; the value itself for a key without one.
double projectLimitedValue(const std::string& key, double value);

// Stores the text of a value into the key's field.
void readProjectValue(const ProjectKey& key, PESData::Parameter& parameter, const std::string& value);
// "key=value\n" with the value printed as the format says.
std::string formatProjectLine(const char* key, ProjectValue format, double number);
// A text value with CR and LF turned into blanks, so it cannot start a key line.
std::string projectTextValue(const std::string& text);

// A plain-stitch layer's first rotation line always holds this constant;
// the layer's own rotation follows before its tag.
constexpr float kStitchLayerRotateConstant = 0.5f;

// The first four lines of every project: magic, application, code name, version.
std::string projectHeaderLines();
// The four FF bytes that end a project.
constexpr char kProjectEndMark[] = "\xFF\xFF\xFF\xFF";
constexpr size_t kProjectEndMarkSize = sizeof kProjectEndMark - 1;  // bytes
void appendProjectEndMark(wkBuffer& bytes);
