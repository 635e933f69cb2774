// Writing the OXPJ project file of the document.
#include <cstdio>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "engine/core/AppState.h"
#include "engine/core/GUI_Log.h"
#include "engine/core/GUI_Utils.h"
#include "engine/design/FileReport.h"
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

namespace {

// PES designs this run read into the document: a project saved beside one
// of them must not replace the user's original with its copy.
std::set<std::string>& designInputs() {
    static std::set<std::string> inputs;
    return inputs;
}

// One spelling of a path for comparing: data-folder resolved, made absolute
// and free of "." and "..", so "a/./x.pes" and "a/x.pes" are one file.
std::string comparablePath(const std::string& path) {
    std::error_code error;
    const std::filesystem::path absolute = std::filesystem::absolute(wkToDataPath(path, true), error);
    return error ? path : absolute.lexically_normal().string();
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

// The payload of a layer; false when a layer that needs one cannot be stored.
bool layerPayload(PESData& layer, int index, wkBuffer& payload) {
    payload.clear();
    switch (layer.parameter.type) {
        case PESData::ObjectStitch:
            payload = PES_CreateVORNBuffer(&layer, kPESFlagDesignCoordinates);
            if (payload.size() == 0) {
                GUI_LogError("saveOXPJ") << "layer " << index << ": stitches cannot be stored";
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

// The ending of a file being written, until it replaces the real one.
constexpr char kPendingEnding[] = ".saving";

// Writes bytes beside target and renames them over it, so a failed write
// leaves the old file whole; false (logged under module) when either fails.
bool writeThroughTemporary(const std::string& target, wkBuffer& bytes, const char* module) {
    const std::string temporary = target + kPendingEnding;
    if (!wkBufferToFile(temporary, bytes, true)) {
        std::remove(temporary.c_str());
        GUI_LogError(module) << "cannot write " << target;
        return false;
    }
    if (std::rename(temporary.c_str(), target.c_str()) != 0) {
        std::remove(temporary.c_str());
        GUI_LogError(module) << "cannot replace " << target;
        return false;
    }
    return true;
}

// The same path with the file name's ending replaced by ".pes".
std::string pesCopyPath(const std::string& projectPath) {
    const size_t slash = projectPath.find_last_of('/');
    const size_t dot = projectPath.find_last_of('.');
    const bool hasEnding = dot != std::string::npos && (slash == std::string::npos || dot > slash);
    return (hasEnding ? projectPath.substr(0, dot) : projectPath) + ".pes";
}

}  // namespace

bool PES_CreateOXPJBuffer(wkBuffer& out) {
    std::vector<wkBuffer> payloads(pesdataList.size());
    for (size_t i = 0; i < pesdataList.size(); ++i) {
        if (!layerPayload(pesdataList[i], static_cast<int>(i), payloads[i])) return false;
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
    if (!PES_CreateOXPJBuffer(bytes)) return PES_FailFile(report, FileFailure::Refused, path);

    // A failed write must not leave the user's previous project damaged:
    // the bytes go to a temporary file that replaces the old one only when
    // it was written completely.
    const std::string target = wkToDataPath(path, true);
    if (!writeThroughTemporary(target, bytes, "saveOXPJ")) return PES_FailFile(report, FileFailure::CannotWrite, path);
    PES_HookSetCurrentOpenFile(path);
    return true;
}

bool saveOXPJWithPESCopy(std::string path, FileReport* report) {
    if (pesdataList.empty()) return PES_FailFile(report, FileFailure::EmptyDesign, path);
    path = withProjectExtension(path);
    // Everything that could stop the copy is settled before the project is
    // written: a save either writes both files or leaves both as they were.
    const std::string copyPath = wkToDataPath(pesCopyPath(path), true);
    if (designInputs().count(comparablePath(copyPath)) != 0) {
        GUI_LogWarning("saveOXPJ") << "PES copy not written: " << copyPath << " is a design this document was read from";
        return PES_FailFile(report, FileFailure::DesignInput, copyPath);
    }
    PESData merged;
    merged.parameter.setType(PESData::ObjectStitch);
    for (const PESData& layer : pesdataList) merged.merge(layer);
    wkBuffer pes = PES_CreatePES5Buffer(&merged, 0);
    if (pes.size() == 0) {
        GUI_LogError("saveOXPJ") << "no PES copy of the design for " << copyPath;
        return PES_FailFile(report, FileFailure::Refused, copyPath);
    }
    const std::string pendingCopy = copyPath + kPendingEnding;
    if (!wkBufferToFile(pendingCopy, pes, true)) {
        std::remove(pendingCopy.c_str());
        GUI_LogError("saveOXPJ") << "cannot write " << copyPath;
        return PES_FailFile(report, FileFailure::CannotWrite, copyPath);
    }
    if (!saveOXPJ(path, report)) {
        std::remove(pendingCopy.c_str());
        return false;
    }
    // A project the user saved is one to open again.
    saveOpenRecent(path);
    if (std::rename(pendingCopy.c_str(), copyPath.c_str()) != 0) {
        std::remove(pendingCopy.c_str());
        GUI_LogError("saveOXPJ") << "cannot replace " << copyPath;
        return PES_FailFile(report, FileFailure::CannotWrite, copyPath);
    }
    return true;
}

void PES_NoteDesignInput(const std::string& path) { designInputs().insert(comparablePath(path)); }
