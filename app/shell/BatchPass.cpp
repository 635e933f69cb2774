#include "app/shell/BatchPass.h"

#include <SDL_messagebox.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "app/shell/AppGlobals.h"
#include "app/shell/EnableRules.h"
#include "app/commands/FileCommands.h"
#include "app/commands/SewingRefusal.h"
#include "toolkit/widgets/GUI_LocalAddress.h"
#include "engine/core/GUI_Log.h"
#include "engine/core/GenerationBudget.h"
#include "toolkit/widgets/GUI_MainLoop.h"
#include "engine/geometry/GUI_Math.h"
#include "toolkit/widgets/GUI_MessageBox.h"
#include "engine/core/GUI_Utils.h"
#include "engine/core/LocalizedString.h"
#include "engine/net/NetworkEndpoints.h"
#include "engine/lettering/OXSF_FontList.h"
#include "engine/lettering/OXSF_LayerRebuild.h"
#include "engine/net/PESResource.h"
#include "engine/design/DesignFileLimit.h"
#include "engine/design/FileReport.h"
#include "engine/design/PESDocument.h"
#include "engine/design/PESDocumentHooks.h"
#include "engine/design/PESWriter.h"
#include "engine/design/ProjectFile.h"
#include "engine/design/ProjectKeys.h"
#include "engine/lettering/SatinFrame.h"
#include "engine/lettering/SmartFontPack.h"
#include "app/panels/LayerList.h"
#include "app/canvas/PESView.h"
#include "app/panels/PES_CSVBox.h"
#include "app/panels/PES_ParameterBox.h"
#include "app/panels/PES_ScalableFontBox.h"
#include "app/panels/UnsewnText.h"
#include "app/bars/StatusBar.h"
#include "app/dialogs/PES_ResourceDialog.h"
#include "engine/core/wkFile.h"
#include "engine/core/wkFilePath.h"
#include "engine/core/wkFileReplace.h"

int PES_ExitStatus = 0;

namespace {

namespace fs = std::filesystem;

bool batchPassRunning = false;

constexpr char kModule[] = "Batch";
// The input as the command line named it (the pass clears currentOpenFile
// for a PES input).
std::string batchInput;

constexpr int kEnvelopeMargin = 20;           // design units
constexpr double kAngleDivisor = 180.0;       // degrees to the 0..1 half-angle
constexpr double kRadiusDivisor = 150.0;      // millimetres to the 0..1 radius
constexpr double kRadiusScale = 1500.0;       // design units of radius 1
constexpr double kDefaultHalfAngle = 60.0;    // degrees
constexpr double kArcCircumferenceFactor = 3.0;  // a new arc's circle is 3 text widths round

std::string lowerCase(const std::string& text) { return guiToLower(text, ""); }

bool endsWithNoCase(const std::string& text, const std::string& ending) {
    std::string lower = lowerCase(text);
    return lower.size() >= ending.size() && lower.compare(lower.size() - ending.size(), ending.size(), ending) == 0;
}

struct EndpointOption {
    const char* name;
    std::string* text;
    int* number;
};

std::vector<EndpointOption> endpointOptions() {
    NetworkEndpoints& e = networkEndpoints;
    return {
        {"-content-server", &e.contentServer, nullptr}, {"-content-port", nullptr, &e.contentPort},
        {"-probe-host", &e.probeHost, nullptr},         {"-probe-port", nullptr, &e.probePort},
        {"-stick-address", &e.stickAddress, nullptr},   {"-stick-subnet", &stickSubnetPrefix, nullptr},
        {"-stick-storage-port", nullptr, &e.stickStoragePort}, {"-stick-rpc-port", nullptr, &e.stickRpcPort},
        {"-update-seconds", nullptr, &e.batchUpdateSeconds},
    };
}

// Where the local-address probe aims its UDP socket (nothing is sent).
constexpr const char* kAddressProbeOption = "-address-probe";
constexpr int kAddressProbePort = 53;

void applyEndpoint(const std::string& name, const std::string& value) {
    if (name == kAddressProbeOption) {
        GUI_SetLocalAddressProbeTarget(value, kAddressProbePort);
        return;
    }
    for (const EndpointOption& option : endpointOptions()) {
        if (name != option.name) continue;
        if (option.text != nullptr) *option.text = value;
        if (option.number != nullptr) *option.number = std::atoi(value.c_str());
        return;
    }
}

// An input the program downloads rather than reads: a project's address.
bool isAddress(const std::string& input) { return PES_IsProjectAddress(input) && endsWithNoCase(input, ".oxpj"); }

// A path named on the command line means what it means in the shell that
// ran the program: a relative one is taken from the working folder (the file
// functions would otherwise look for it in the data folder). Only an input
// can be an address; an output is always a file.
std::string fromWorkingFolder(const std::string& path, bool input) {
    if (path.empty() || path[0] == '/' || (input && isAddress(path))) return path;
    return wkFilePath::join(wkFilePath::getCurrentWorkingDirectory(), path);
}

// The message of key with its "%s" replaced by name, logged as an error
// (standard error); the command line's refusals all end here.
void refuse(const char* key, const std::string& name) {
    std::string text = LSTR(key);
    guiStringReplace(text, "%s", name);
    GUI_LogError(kModule) << text;
}

bool isDesignInput(const std::string& path) { return endsWithNoCase(path, ".oxpj") || endsWithNoCase(path, ".pes"); }

// A number field of a tag parameter limited to what the editor can give the
// project key it sets: a value beyond it cannot come from the editor and
// would overflow the arithmetic that places and colours the text.
int limitedField(const std::string& field, const char* key) {
    const double value = static_cast<double>(guiToInt64(field));
    const double limited = projectLimitedValue(key, value);
    if (limited != value) {
        GUI_LogWarning(kModule) << key << " " << field << " outside the editor's range, used as " << limited;
    }
    return static_cast<int>(limited);
}

// The vertical offset moves the object's centre: it keeps within the range
// of a centre.
int offsetField(const std::string& field) { return limitedField(field, "centery"); }

double clampUnit(double value) { return std::min(1.0, std::max(0.0, value)); }

// An arc change as a fraction of the whole 0..1 range: beyond one whole
// range the result is clamped alike, so the number is limited there first.
double arcChange(const std::string& field, double divisor) {
    return std::min(1.0, std::max(-1.0, static_cast<double>(guiToInt64(field)) / divisor));
}

// Moves the object back so that its centre is (cx0, cy0 + yOffset).
void recentre(PESData& object, int cx0, int cy0, int yOffset) {
    object.recalculate();
    int dx = cx0 - object.centerX;
    int dy = cy0 - (object.centerY - yOffset);
    if (dx != 0 || dy != 0) {
        object.disconnectTempPoint();
        object.translate(dx, dy);
        object.recalculate();
    }
}

// The value of a matched parameter is split at "|" only after its tag is
// taken off: a tag may hold "|" itself. unsewn: the characters the layer's
// font cannot sew; the layer is then left as it is. False when the text's
// font is not installed: it would be laid out in another.
bool applyScalableText(PESData& object, const std::string& parameter, size_t tagLength, std::vector<uint32_t>& unsewn) {
    int cx0 = object.centerX, cy0 = object.centerY;
    int yOffset = 0;
    GUI_LogNotice("", "P: %s", parameter.c_str());
    const std::string value = parameter.substr(tagLength);
    std::vector<std::string> fields = guiSplitString(value, "|", false, false);
    GUI_LogNotice("", "%i", static_cast<int>(fields.size()));
    PESData::Parameter& p = object.parameter;
    p.text = fields[0];
    std::printf("Set Text: %s\n", value.c_str());
    if (fields.size() > 1) p.fontIndex = limitedField(fields[1], "fontIndex");
    if (fields.size() > 2) p.fontSizeIndex = limitedField(fields[2], "fontSizeIndex");
    if (fields.size() > 3) yOffset = offsetField(fields[3]);
    if (fields.size() > 4) p.extraSpace = limitedField(fields[4], "extraSpace");
    if (fields.size() > 5) p.extraLetterSpace = limitedField(fields[5], "extraLetterSpace");
    if (fields.size() > 6) p.colorIndex = p.fillColorIndex = limitedField(fields[6], "colorIndex");
    if (object.isOXSF() && !OXSF_FontInstalled(p.fontIndex)) return false;
    if (object.isOXSF()) unsewn = OXSF_UnsewnCharacters(p.fontIndex, p.text);
    if (!unsewn.empty()) return true;
    recentre(object, cx0, cy0, yOffset);
    recalcOXFPath(object, "");
    return true;
}

// Bends a centred text object along a circle (baselineIndex 2: the bottom).
void warpAlongArc(PESData& o, const PESData::Parameter& p, bool baselineChanged, double angleChange, double radiusChange) {
    int x0 = o.left, x1 = o.right;
    double ang = p.angleValue * M_PI;
    double rad = p.radiusValue * kRadiusScale;
    int width = o.right - o.left;
    int height = o.bottom - o.top;
    if (baselineChanged) {
        o.parameter.radiusValue = static_cast<float>(
            clampUnit((width * kArcCircumferenceFactor / (2 * M_PI)) / kRadiusScale + radiusChange));
        rad = o.parameter.radiusValue * kRadiusScale;
        o.parameter.angleValue = static_cast<float>(clampUnit(kDefaultHalfAngle / kAngleDivisor + angleChange));
        ang = o.parameter.angleValue * M_PI;
    }
    double a0 = -ang, a1 = ang;
    if (p.baselineIndex == 2) {
        rad = -(height + rad);
        a0 = ang;
        a1 = -ang;
    }
    double spanLeft = x0 - kEnvelopeMargin;
    double span = (x1 + kEnvelopeMargin) - spanLeft;
    auto bend = [&](Stitch& s) {
        double theta = a0 + (s.x - spanLeft) * (a1 - a0) / span;
        guiVec2f v(0, static_cast<float>(s.y - height / 2.0 - rad));
        v.rotateRad(static_cast<float>(theta));
        s.x = static_cast<int32_t>(v.x);
        s.y = static_cast<int32_t>(v.y);
    };
    for (StitchBlock& block : o.blocks) {
        for (Stitch& s : block.stitches) bend(s);
    }
    for (Stitch& s : o.tempPoints) bend(s);
}

// unsewn: as for applyScalableText.
bool applyStitchText(PESData& o, const std::string& parameter, size_t tagLength, std::vector<uint32_t>& unsewn) {
    int cx0 = o.centerX, cy0 = o.centerY;
    PESData::Parameter p = o.parameter;
    int yOffset = 0;
    bool frame = false, baselineChanged = false;
    double angleChange = 0, radiusChange = 0;
    GUI_LogNotice("", "P: %s", parameter.c_str());
    const std::string value = parameter.substr(tagLength);
    std::vector<std::string> f = guiSplitString(value, "|", false, false);
    GUI_LogNotice("", "%i", static_cast<int>(f.size()));
    size_t n = f.size();
    if (n == 10 || n == 8 || n == 7 || n == 6 || n == 5 || n == 3) {
        p.text = f[0];
        p.fontIndex = limitedField(f[1], "fontIndex");
        p.fontSizeIndex = limitedField(f[2], "fontSizeIndex");
        if (n >= 5) {
            p.extraSpace = limitedField(f[3], "extraSpace");
            p.extraLetterSpace = limitedField(f[4], "extraLetterSpace");
        }
        if (n >= 6) yOffset = offsetField(f[5]);
        if (n == 10 || n == 8) {
            angleChange = arcChange(f[6], kAngleDivisor);
            p.angleValue = static_cast<float>(clampUnit(p.angleValue + angleChange));
            radiusChange = arcChange(f[7], kRadiusDivisor);
            p.radiusValue = static_cast<float>(clampUnit(p.radiusValue + radiusChange));
        }
        if (n == 10) {
            const int baseline = limitedField(f[8], "baselineIndex");
            if (baseline != p.baselineIndex) {
                baselineChanged = true;
                p.baselineIndex = baseline;
            }
            frame = guiToInt64(f[9]) != 0;
        }
        GUI_LogNotice(n == 10 ? "BaseLine&Border-frame" : n == 8 ? "Angle&Radius" : "", "%s", value.c_str());
    } else {
        p.text = value;
    }
    unsewn = StitchGlyph_unsewnCharacters(p.text, p.fontIndex, p.fontSizeIndex);
    if (!unsewn.empty()) return false;
    o.createFont(p.text, p.fontIndex, p.fontSizeIndex, p.extraLetterSpace, p.extraSpace);
    o.recalculate();
    o.parameter.baselineIndex = p.baselineIndex;
    o.parameter.radiusValue = p.radiusValue;
    o.parameter.angleValue = p.angleValue;

    // The frame's envelope: twelve points around the text, kept with it.
    o.tempPoints.clear();
    const float m = kEnvelopeMargin;
    float L = o.left - m, T = o.top - m, R = o.right + m, B = o.bottom + m;
    float Wm = (o.right - o.left) + 2 * m;
    const float points[12][2] = {{L, T},
                                 {L + 0.25f * Wm, T},
                                 {L + 0.5f * Wm, T},
                                 {L + 0.75f * Wm, T},
                                 {R, T},
                                 {R, B},
                                 {R - 0.25f * Wm, B},
                                 {R - 0.5f * Wm, B},
                                 {R - 0.75f * Wm, B},
                                 {L, B},
                                 {static_cast<float>(o.centerX), static_cast<float>(o.centerY)},
                                 {L + 0.5f * Wm, T + 0.5f * Wm}};
    for (const auto& point : points) {
        Stitch s;
        s.x = static_cast<int32_t>(point[0]);
        s.y = static_cast<int32_t>(point[1]);
        o.tempPoints.push_back(s);
    }
    o.connectTempPoint();
    o.translate(-o.centerX, -o.centerY);
    o.recalculate();
    if (!o.blocks.empty()) o.blocks[0].setColorFromIndex(p.colorIndex + 1);
    if (p.baselineIndex != 0) warpAlongArc(o, p, baselineChanged, angleChange, radiusChange);
    recentre(o, cx0, cy0, yOffset);
    return frame;
}

// A parameter carries a tag when it begins with the whole tag and "=".
bool carriesTag(const std::string& parameter, const std::string& tag) {
    return parameter.size() > tag.size() && parameter[tag.size()] == '=' && parameter.compare(0, tag.size(), tag) == 0;
}

const std::string* matchingParameter(const std::vector<std::string>& parameters, const std::string& tag, bool print) {
    for (const std::string& parameter : parameters) {
        if (print) std::printf("P: %s\n", parameter.c_str());
        if (carriesTag(parameter, tag)) {
            if (print) std::printf("Matched: %s\n", parameter.c_str());
            return &parameter;
        }
    }
    return nullptr;
}

bool isTextLayer(const PESData& object) {
    return object.parameter.type == PESData::ObjectVector || object.parameter.type == PESData::ObjectStitchText;
}

// A parameter that no text layer's tag matches would leave the template's
// own text in the output, reported as done.
const std::string* unmatchedParameter(const std::vector<std::string>& parameters) {
    for (const std::string& parameter : parameters) {
        const bool matched = std::any_of(pesdataList.begin(), pesdataList.end(), [&](const PESData& object) {
            return isTextLayer(object) && carriesTag(parameter, object.parameter.Tag);
        });
        if (!matched) return &parameter;
    }
    return nullptr;
}

// Something to sew or show: a stitch, an outline or a picture.
bool holdsDesign(const std::vector<PESData>& objects) {
    return std::any_of(objects.begin(), objects.end(), [](const PESData& object) {
        const bool stitches = std::any_of(object.blocks.begin(), object.blocks.end(),
                                          [](const StitchBlock& block) { return !block.stitches.empty(); });
        return stitches || !object.paths.empty() || object.pictureTexture != nullptr;
    });
}

// The project written beside a PES output: only the final extension
// replaced, and never the output itself.
std::string projectPathBeside(const std::string& output) {
    size_t slash = output.find_last_of('/');
    size_t dot = output.find_last_of('.');
    std::string stem = (dot != std::string::npos && (slash == std::string::npos || dot > slash)) ? output.substr(0, dot)
                                                                                                : output;
    return stem + ".oxpj";
}

// Says that output was not written and then why, so that a script reads
// the cause on the last line; false, for `return`.
bool notWritten(const std::string& output, const FileReport& report) {
    refuse("Cannot write %s", output);
    if (report.failure != FileFailure::None) GUI_LogError(kModule) << PES_FileFailureMessage(report);
    return false;
}

// notWritten with what stands in the way of path (error: the errno of the
// step that failed).
bool notWritten(const std::string& output, const std::string& path, int error) {
    FileReport report;
    PES_FailWrite(&report, path, error);
    return notWritten(output, report);
}

// The PES file and the project beside it (unless that is the output or the
// input): both or, when either cannot be written, neither.
bool writePESAndProject(const std::string& outputPath, PESData& merged) {
    FileReport report;
    wkBuffer pes = PES_CreatePES5Buffer(&merged, 0);
    if (pes.size() == 0) {
        PES_FailPESRefusal(&report, merged, outputPath);
        return notWritten(outputPath, report);
    }
    std::vector<wkFileReplacement> files = {
        {outputPath, [&](const std::string& temporary) { return wkBufferToFile(temporary, pes, true); }}};
    const std::string projectPath = projectPathBeside(outputPath);
    GUI_LogNotice("OXPJ Path", "%s", projectPath.c_str());
    const bool withProject = projectPath != outputPath && !wkSameFile(projectPath, outputPath) &&
                             !wkSameFile(projectPath, batchInput);
    wkBuffer project;
    if (withProject) {
        FileFailure refusal = FileFailure::None;
        if (!PES_CreateOXPJBuffer(project, &refusal)) {
            PES_FailFile(&report, refusal, projectPath);
            return notWritten(outputPath, report);
        }
        files.push_back(
            {projectPath, [&](const std::string& temporary) { return wkBufferToFile(temporary, project, true); }});
    }
    std::string failed;
    int error = 0;
    if (!wkReplaceFiles(files, &failed, &error)) return notWritten(outputPath, failed, error);
    if (withProject) PES_HookSetCurrentOpenFile(projectPath);
    return true;
}

}  // namespace

bool PES_ReadCommandLine(int argc, char** argv) {
    if (argc <= 1 || argv == nullptr) return true;
    for (int i = 1; i < argc; ++i) {
        std::string argument = argv[i];
        if (!argument.empty() && argument[0] == '-') {
            if (i + 1 < argc) applyEndpoint(argument, argv[i + 1]);
            ++i;
            continue;
        }
        if (currentOpenFile.empty()) {
            currentOpenFile = fromWorkingFolder(argument, true);
            size_t slash = currentOpenFile.find_last_of('/');
            currentOpenPath = slash == std::string::npos ? currentOpenFile : currentOpenFile.substr(0, slash);
            std::printf("Source file: %s\n", argument.c_str());
        } else if (currentOutputPath.empty()) {
            currentOutputPath = fromWorkingFolder(argument, false);
            std::printf("Output file: %s\n", argument.c_str());
        } else if (argument.find('=') == std::string::npos) {
            GUI_Log("ERROR: Invalid parameter %s\n", argument.c_str());
            return false;
        } else if (argument[0] == '=') {
            // An empty tag would rewrite every text layer left untagged.
            refuse("A tag parameter needs a tag before its equals sign: %s", argument);
            return false;
        } else {
            currentParameters.push_back(argument);
            std::printf("Parameters %i = %s\n", static_cast<int>(currentParameters.size()), argument.c_str());
        }
    }
    return true;
}

bool PES_CheckCommandLineFiles() {
    if (currentOpenFile.empty()) return true;
    const std::string& input = currentOpenFile;
    if (!isDesignInput(input)) {
        refuse("Only projects (.oxpj) and PES files (.pes) can be read: %s", input);
        return false;
    }
    if (!isAddress(input)) {
        std::error_code error;
        if (!fs::is_regular_file(input, error)) {
            refuse("Cannot read %s", input);
            return false;
        }
        const std::uintmax_t size = fs::file_size(input, error);
        if (error || size > kMaxDesignFileBytes) {
            refuse("%s is larger than any design file (256 MB at most)", input);
            return false;
        }
    }
    const std::string& output = currentOutputPath;
    if (output.empty()) return true;
    std::error_code error;
    const fs::path folder = fs::path(output).parent_path();
    if (!fs::is_directory(folder.empty() ? fs::path(".") : folder, error)) {
        refuse("The folder of %s does not exist", output);
        return false;
    }
    if (!isAddress(input) && wkSameFile(output, input)) {
        refuse("The output %s is the input: name another file", output);
        return false;
    }
    return true;
}

std::vector<std::pair<std::string, std::string>> PES_EndpointOptions() {
    std::vector<std::pair<std::string, std::string>> options;
    for (const EndpointOption& option : endpointOptions()) {
        options.emplace_back(option.name, option.text != nullptr ? *option.text : std::to_string(*option.number));
    }
    return options;
}

bool PES_IsBatchConversion() { return !currentOpenFile.empty() && !currentOutputPath.empty(); }

void PES_LoadResource() {
    GUI_Log("***** Openning Resource Dialog ***\n");
    auto* dialog = new PES_ResourceDialog(topView);
    dialog->closeCallback = PES_BatchPass;
}

bool PES_ApplyTagParameters(const std::vector<std::string>& parameters) {
    if (const std::string* unmatched = unmatchedParameter(parameters)) {
        refuse("No text layer carries the tag of %s", *unmatched);
        return false;
    }
    std::vector<bool> frames(pesdataList.size(), false);
    for (size_t i = 0; i < pesdataList.size(); ++i) {
        frames[i] = false;
        std::printf("Layer %i\n", static_cast<int>(i));
        // Each layer's rebuild counts alone, as the same edit in the window does.
        const GenerationAccountScope account;
        PESData& object = pesdataList[i];
        const std::string& tag = object.parameter.Tag;
        const std::string* p = nullptr;
        std::vector<uint32_t> unsewn;
        if (object.parameter.type == PESData::ObjectVector) {
            std::printf("Tag: %s\n", tag.c_str());
            p = matchingParameter(parameters, tag, true);
            if (p != nullptr && !applyScalableText(object, *p, tag.size() + 1, unsewn)) {
                GUI_LogError(kModule) << PES_FontNotInstalledText(static_cast<int>(i));
                return false;
            }
        } else if (object.parameter.type == PESData::ObjectStitchText) {
            p = matchingParameter(parameters, tag, false);
            if (p != nullptr) frames[i] = applyStitchText(object, *p, tag.size() + 1, unsewn);
        }
        if (!unsewn.empty()) {
            // A name sewn with letters missing is worse than no file.
            std::fprintf(stderr, "%s: %s\n", p->c_str(), PES_UnsewnCharactersText(unsewn).c_str());
            return false;
        }
        if (PES_GenerationBudgetSpent()) {
            GUI_LogError(kModule) << PES_StitchesRefusedText(static_cast<int>(i), PES_DescribeRefusedLayer(object));
            return false;
        }
    }
    size_t count = pesdataList.size();
    for (size_t i = 0; i < count && i < frames.size(); ++i) {
        if (!frames[i]) continue;
        std::string frameTag = pesdataList[i].parameter.Tag + "-frame";
        for (size_t j = 0; j < count; ++j) {
            if (j == i || pesdataList[j].parameter.Tag != frameTag) continue;
            GUI_LogNotice("Create auto border") << "";
            // The frame takes the place of the old one with its colour and
            // tag, so the project reopens in that colour and a later run
            // finds the frame again.
            PESData frame = CreateAutoBorder(static_cast<int>(i));
            frame.parameter.colorIndex = pesdataList[j].parameter.colorIndex;
            frame.parameter.Tag = frameTag;
            if (!frame.blocks.empty()) frame.blocks[0].setColorFromIndex(frame.parameter.colorIndex + 1);
            frame.storeMergedData();
            pesdataList[j] = frame;
            break;
        }
    }
    return true;
}

bool PES_WriteBatchOutput(const std::string& outputPath) {
    PESData merged;
    SDL_Texture* background = nullptr;
    for (const PESData& object : pesdataList) {
        if (object.parameter.type == PESData::ObjectPicture) background = object.pictureTexture.get();
        if (object.parameter.visible) merged.merge(object);
    }
    merged.recalculate();
    // The temporary file keeps the output's ending: the picture writer
    // takes its format from it.
    int error = 0;
    if (endsWithNoCase(outputPath, ".png") || endsWithNoCase(outputPath, ".jpg")) {
        return wkReplaceFile(
                   outputPath,
                   [&](const std::string& temporary) {
                       return merged.saveAsHoopPNG(temporary, currentExportSize, currentExportSize, background, true);
                   },
                   &error) ||
               notWritten(outputPath, outputPath, error);
    }
    if (endsWithNoCase(outputPath, ".json")) {
        return wkReplaceFile(
                   outputPath, [&](const std::string& temporary) { return merged.saveAsJSON(temporary); }, &error) ||
               notWritten(outputPath, outputPath, error);
    }
    if (endsWithNoCase(outputPath, kProjectExtension)) {
        // The project itself, as the window saves it: it opens again.
        FileReport report;
        return saveOXPJ(outputPath, &report) || notWritten(outputPath, report);
    }
    if (endsWithNoCase(outputPath, ".dst")) pesVersion = kFormatDST;
    else if (endsWithNoCase(outputPath, ".exp")) pesVersion = kFormatEXP;
    else if (endsWithNoCase(outputPath, ".jef")) pesVersion = kFormatJEF;
    else if (endsWithNoCase(outputPath, ".xxx")) pesVersion = kFormatXXX;
    else pesVersion = -1;
    if (pesVersion == -1) return writePESAndProject(outputPath, merged);
    // The output ends in its format's ending: the export writes it under exactly that name.
    FileReport report;
    return savePESBuffer(outputPath, &report) || notWritten(outputPath, report);
}

bool PES_BatchPassRunning() { return batchPassRunning; }

namespace {

// Input, tag replacement and output; false (the reason logged) when the
// conversion is refused, with nothing written.
bool convert() {
    // The design is built once as it is read and again as its tags rebuild
    // its text: one budget answers for both.
    const GenerationBudgetScope budget;
    std::printf("Open OXPJ or PES\n");
    bool loaded = true;
    std::string input = currentOpenFile;
    batchInput = input;
    FileReport report;
    if (endsWithNoCase(input, ".oxpj")) {
        loaded = loadOXPJ(input, &report);
        // The project writer never writes an empty project: a file
        // that reads as one is not a project.
        if (loaded && pesdataList.empty()) {
            refuse("%s holds no layer", input);
            return false;
        }
    } else if (endsWithNoCase(input, ".pes")) {
        currentOpenFile = "";
        loaded = importPES(input, &report);
    } else {
        currentOpenFile = "";
        loaded = false;
    }
    if (!loaded) {
        // A script must see the failure, its cause on the last line: the
        // reader's own line may come before it.
        if (report.failure != FileFailure::None && report.failure != FileFailure::Unreadable) {
            GUI_LogError(kModule) << PES_FileFailureMessage(report);
        } else {
            refuse("Cannot read %s", input);
        }
        return false;
    }
    if (!PES_ApplyTagParameters(currentParameters)) {
        std::fprintf(stderr, "%s\n", LSTR("No file was written.").c_str());
        return false;
    }
    if (currentOutputPath.empty()) return true;
    if (!holdsDesign(pesdataList)) {
        refuse("%s holds no design to write", input);
        return false;
    }
    // The status line's warning of more stitches than a machine takes
    // comes now, not on the next frame after a refused output's cause,
    // which a script reads last.
    updatePESInfo();
    return PES_WriteBatchOutput(currentOutputPath);
}

}  // namespace

void PES_BatchPass(GUI_Dialog*) {
    batchPassRunning = true;
    struct EndOfPass {
        ~EndOfPass() { batchPassRunning = false; }
    } endOfPass;
    updatePresetList();
    updateOXSFList();
    std::printf("********* Tag replace **********\n");
    if (!currentOpenFile.empty() && currentOpenFile[0] != '-' && !convert()) {
        PES_ExitStatus = 1;
        GUI_RequestQuit();
        return;
    }
    for (size_t row = 0; row < pesdataList.size(); ++row) PES_HookRenderLayer(static_cast<int>(row));
    updatePESInfo();
    updateGUIEnableState();
    if (!latest_version.empty() && PES_CompareVersions(latest_version, PES_AppVersion) > 0) {
        GUI_ShowMessage(SDL_MESSAGEBOX_INFORMATION, "Maruvel Update",
                        "Vorn Maruvel มีอัพเดทใหม่ (" + latest_version + ") กรุณาอัพเดทโปรแกรมครับ.");
    }
}
