// Writing the OXPJ project file of the document.
#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/AppState.h"
#include "engine/core/GUI_Log.h"
#include "engine/core/GUI_Utils.h"
#include "engine/design/DesignFileLimit.h"
#include "engine/design/FileReport.h"
#include "engine/design/HoopRange.h"
#include "engine/design/PESDocument.h"
#include "engine/design/PESDocumentHooks.h"
#include "engine/design/PESWriter.h"
#include "engine/core/PES_Config.h"
#include "engine/design/ProjectFile.h"
#include "engine/design/ProjectKeys.h"
#include "engine/design/VornRecord.h"
#include "engine/geometry/guiRectangle.h"
#include "engine/core/wkFile.h"
#include "engine/core/wkFilePath.h"
#include "engine/core/wkFileReplace.h"

namespace {

// PES designs this run read into the document, data-folder resolved: a
// project saved beside one of them must not replace the user's original
// with its copy.
std::vector<std::string>& designInputs() {
    static std::vector<std::string> inputs;
    return inputs;
}

bool isDesignInput(const std::string& path) {
    const std::vector<std::string>& inputs = designInputs();
    return std::any_of(inputs.begin(), inputs.end(), [&](const std::string& input) { return wkSameFile(input, path); });
}

std::string layerBlock(int index, PESData& layer, size_t payloadLength) {
    PESData::Parameter parameter = layer.parameter;
    if (parameter.type == PESData::ObjectStitch) parameter.baselineIndex = 0;
    const int length = static_cast<int>(payloadLength);

    std::string block = formatProjectLine("LayerId", ProjectValue::Int, index);
    for (const ProjectKey& key : projectCommonKeys()) block += formatProjectLine(key, parameter);
    block += formatProjectLine("centerx", ProjectValue::Int, layer.centerX);
    block += formatProjectLine("centery", ProjectValue::Int, layer.centerY);

    switch (parameter.type) {
        case PESData::ObjectStitch:
            block += formatProjectLine("rotateValue", ProjectValue::Float2, kStitchLayerRotateConstant);
            block += formatProjectLine("numColorChange", ProjectValue::Int, layer.numColorChange);
            block += formatProjectLine("byteLength", ProjectValue::Int, length);
            break;
        case PESData::ObjectPicture:
            block += formatProjectLine("byteLength", ProjectValue::Int, length);
            break;
        case PESData::ObjectVector: {
            // The bound lines describe the outline as it is now.
            const guiRectangle box = layer.getSVGBoundingBox();
            parameter.bound = box;
            for (const ProjectKey& key : projectVectorKeys()) {
                block += key.field == nullptr ? formatProjectLine("byteLength", ProjectValue::Int, length)
                                              : formatProjectLine(key, parameter);
            }
            for (const ProjectKey& key : projectMotifFillKeys()) block += formatProjectLine(key, parameter);
            break;
        }
        default:
            break;
    }

    block += formatProjectLine("rotateValue", ProjectValue::Float2, parameter.rotateValue);
    if (parameter.type == PESData::ObjectShape) {
        for (const ProjectKey& key : projectShapeKeys()) block += formatProjectLine(key, parameter);
    }
    block += "Tag=" + projectTextValue(parameter.Tag) + "\n";
    return block + "\n";
}

// Why no stitch record of the layer could be made: its colours (when a
// stitch layer of the document also lies beyond the range, that is said
// first) or else a block longer than the record's reader keeps.
FileFailure recordRefusal(const PESData& layer) {
    const FileFailure refusal = PES_VORNRefusal(layer);
    if (refusal != FileFailure::Refused) return refusal;
    const bool withinRange = std::all_of(pesdataList.begin(), pesdataList.end(), [](const PESData& other) {
        return other.parameter.type != PESData::ObjectStitch || PES_checkHoopRange(other, "saveOXPJ");
    });
    return withinRange ? FileFailure::Refused : FileFailure::OutOfRange;
}

// The payload of a layer; false, with the reason in refusal, when a layer
// that needs one cannot be stored.
bool layerPayload(PESData& layer, int index, wkBuffer& payload, FileFailure& refusal) {
    payload.clear();
    switch (layer.parameter.type) {
        case PESData::ObjectStitch:
            payload = PES_CreateVORNBuffer(&layer, kPESFlagDesignCoordinates);
            if (payload.size() == 0) {
                GUI_LogError("saveOXPJ") << "layer " << index << ": stitches cannot be stored";
                refusal = recordRefusal(layer);
                return false;
            }
            return true;
        case PESData::ObjectPicture:
            // The picture as its texture shows it; the stored bytes otherwise.
            PES_HookEncodePicture(layer);
            payload = layer.parameter.picture;
            return true;
        case PESData::ObjectVector:
            payload = layer.toSVG(false);
            return true;
        default:
            return true;
    }
}

std::string withProjectExtension(const std::string& path) {
    const std::string name = guiToLower(wkFilePath::getFileName(path, true), "");
    GUI_Log("FilePath: %s\n", wkFilePath::getFileName(path, true).c_str());
    GUI_Log("lower: %s\n", name.c_str());
    const std::string extension = kProjectExtension;
    const bool hasExtension = name.size() >= extension.size() &&
                              name.compare(name.size() - extension.size(), extension.size(), extension) == 0;
    return hasExtension ? path : path + extension;
}

// The same path with the file name's ending replaced by ".pes".
std::string pesCopyPath(const std::string& projectPath) {
    const size_t slash = projectPath.find_last_of('/');
    const size_t dot = projectPath.find_last_of('.');
    const bool hasEnding = dot != std::string::npos && (slash == std::string::npos || dot > slash);
    return (hasEnding ? projectPath.substr(0, dot) : projectPath) + ".pes";
}

}  // namespace

bool PES_CreateOXPJBuffer(wkBuffer& out, FileFailure* refusal) {
    std::vector<wkBuffer> payloads(pesdataList.size());
    for (size_t i = 0; i < pesdataList.size(); ++i) {
        FileFailure why = FileFailure::None;
        if (!layerPayload(pesdataList[i], static_cast<int>(i), payloads[i], why)) {
            if (refusal != nullptr) *refusal = why;
            return false;
        }
    }

    const std::pair<int, int> hoop = PESData::getHoopSizeInMM();
    std::string text = projectHeaderLines();
    text += formatProjectLine("numLayer", ProjectValue::Int, static_cast<double>(pesdataList.size()));
    text += formatProjectLine("BackgroundWidth", ProjectValue::Int, hoop.first);
    text += formatProjectLine("BackgroundHeight", ProjectValue::Int, hoop.second) + "\n";
    for (size_t i = 0; i < pesdataList.size(); ++i) {
        text += layerBlock(static_cast<int>(i), pesdataList[i], payloads[i].size());
    }

    out.clear();
    out.append(text);
    out.append(std::string(kProjectDataMarker) + "\n");
    for (const wkBuffer& payload : payloads) out.append(payload.getData(), payload.size());
    appendProjectEndMark(out);
    return true;
}

bool saveOXPJ(std::string path, FileReport* report) {
    if (pesdataList.empty()) return PES_FailFile(report, FileFailure::EmptyDesign, path);
    path = withProjectExtension(path);

    wkBuffer bytes;
    FileFailure refusal = FileFailure::None;
    if (!PES_CreateOXPJBuffer(bytes, &refusal)) return PES_FailFile(report, refusal, path);
    // Large pictures are stored as the texture shows them: a project of
    // several can pass what Open reads, and would never open again.
    if (bytes.size() > kMaxDesignFileBytes) {
        GUI_LogError("saveOXPJ") << path << ": the project would take " << bytes.size() << " bytes, more than "
                                 << kMaxDesignFileBytes;
        return PES_FailFile(report, FileFailure::ProjectTooLarge, path);
    }

    // A failed write must not leave the user's previous project damaged.
    const std::string target = wkToDataPath(path, true);
    int error = 0;
    if (!wkReplaceFile(
            target, [&](const std::string& temporary) { return wkBufferToFile(temporary, bytes, true); }, &error)) {
        GUI_LogError("saveOXPJ") << "cannot write " << target;
        return PES_FailWrite(report, target, error);
    }
    PES_HookSetCurrentOpenFile(path);
    return true;
}

bool saveOXPJWithPESCopy(std::string path, FileReport* report) {
    if (pesdataList.empty()) return PES_FailFile(report, FileFailure::EmptyDesign, path);
    path = withProjectExtension(path);
    const std::string copyPath = wkToDataPath(pesCopyPath(path), true);
    if (isDesignInput(copyPath)) {
        GUI_LogWarning("saveOXPJ") << "PES copy not written: " << copyPath << " is a design this document was read from";
        return PES_FailFile(report, FileFailure::DesignInput, copyPath);
    }
    if (!saveOXPJ(path, report)) return false;
    // A project the user saved is one to open again.
    saveOpenRecent(path);

    // The copy is a convenience beside the project: one that cannot be
    // made or written is reported, and the project stays saved.
    PESData merged;
    merged.parameter.setType(PESData::ObjectStitch);
    for (const PESData& layer : pesdataList) merged.merge(layer);
    wkBuffer pes = PES_CreatePES5Buffer(&merged, 0);
    if (pes.size() == 0) {
        GUI_LogError("saveOXPJ") << "no PES copy of the design for " << copyPath;
        PES_FailPESRefusal(report, merged, copyPath);
        return true;
    }
    int error = 0;
    if (!wkReplaceFile(
            copyPath, [&](const std::string& temporary) { return wkBufferToFile(temporary, pes, true); }, &error)) {
        GUI_LogError("saveOXPJ") << "PES copy not written: cannot write " << copyPath;
        PES_FailWrite(report, copyPath, error);
    }
    return true;
}

void PES_NoteDesignInput(const std::string& path) { designInputs().push_back(wkToDataPath(path, true)); }
