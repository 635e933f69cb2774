// The single-layer project form of one design object, and the developer
// converters that use it.
#include <string>

#include "engine/core/AppState.h"
#include "engine/core/GUI_Log.h"
#include "engine/core/TextNumbers.h"
#include "engine/core/wkFile.h"
#include "engine/design/PES.h"
#include "engine/design/PESData.h"
#include "engine/design/PESWriter.h"
#include "engine/design/ProjectFile.h"
#include "engine/design/ProjectKeys.h"
#include "engine/design/ProjectText.h"
#include "engine/design/VornRecord.h"

// Writes the project header lines first, then the data marker, then the PES bytes, then the end
// mark. loadOXPJ relies on the byteLength line to cut the PES bytes back out.
wkBuffer PESData::toOXPJ() {
    // Works on a copy set to a stitch layer, so the written keys get reset text, font and effect
    // fields while the object's own parameter stays unchanged.
    PESData::Parameter parameter = this->parameter;
    parameter.setType(ObjectStitch);
    // The buffer is built before the header because its size is written as byteLength.
    const wkBuffer pes = PES_CreatePES1Buffer(this, 0);

    std::string text = projectHeaderLines();
    text += formatProjectLine("numLayer", ProjectValue::Int, 1) + "\n";
    text += formatProjectLine("LayerId", ProjectValue::Int, 0);
    for (const ProjectKey& key : projectCommonKeys()) {
        // The single-layer block has no lock, visibility or tag lines.
        if (key.format == ProjectValue::Flag) continue;
        text += formatProjectLine(key, parameter);
    }
    text += formatProjectLine("centerx", ProjectValue::Int, centerX);
    text += formatProjectLine("centery", ProjectValue::Int, centerY);
    // Every layer written here carries the fixed stitch-layer rotation, whatever the parameter
    // holds.
    text += formatProjectLine("rotateValue", ProjectValue::Float2, kStitchLayerRotateConstant);
    text += formatProjectLine("numColorChange", ProjectValue::Int, numColorChange);
    text += formatProjectLine("byteLength", ProjectValue::Int, static_cast<double>(pes.size()));
    text += "\n";

    wkBuffer bytes(text);
    bytes.append(std::string(kProjectPESDataMarker) + "\n");
    bytes.append(pes.getData(), pes.size());
    appendProjectEndMark(bytes);
    return bytes;
}

bool PESData::saveAsOXPJ(std::string path) {
    const std::string extension = kProjectExtension;
    // The length check comes first, so compare is never given a start past the string. For
    // example, "x" with a longer extension simply gets the extension appended.
    if (path.size() < extension.size() ||
        path.compare(path.size() - extension.size(), extension.size(), extension) != 0) {
        path += extension;
    }
    wkBuffer bytes = toOXPJ();
    if (!wkBufferToFile(path, bytes, true)) {
        GUI_LogError("saveAsOXPJ()") << "write fail";
        return false;
    }
    return true;
}

// Leaves the object unchanged when the bytes are empty, carry no data marker, or the payload
// cannot be taken. Otherwise it decodes the payload through createFromPES and then calls
// storeMergedData.
void PESData::loadOXPJ(const wkBuffer& bytes) {
    if (bytes.size() == 0) {
        GUI_LogError("loadOXPJ()") << "fail data empty or invalid";
        return;
    }
    const ProjectText text = PES_ReadProjectText(bytes);
    long long length = 0;
    // A later byteLength line overrides an earlier one, and 0 stays when none is found.
    for (const std::string& entry : text.lines) {
        const size_t equals = entry.find('=');
        if (equals != std::string::npos && entry.compare(0, equals, "byteLength") == 0) {
            length = textToInt(entry.substr(equals + 1));
        }
    }
    if (text.marker == DataMarker::None) {
        GUI_LogWarning("loadOXPJ()") << "fail file not contain pes data";
        return;
    }
    size_t position = text.dataStart;
    wkBuffer payload;
    if (PES_TakeProjectPayload(bytes, position, '#', length, 0, payload, "loadOXPJ()") != ProjectPayload::Taken) return;
    // A Vorn payload is first converted to PES bytes; any other payload is used as it stands.
    PES pes(text.marker == DataMarker::Vorn ? vornBuffer2PES(payload) : payload);
    createFromPES(&pes);
    storeMergedData();
}

void PESData::loadOXPJ(std::string path) { loadOXPJ(wkBufferFromFile(path, true)); }

// Loads a PES file, moves its centre onto the design origin, saves it as a project, then clears
// the object.
void pes2oxpj(std::string pesPath, std::string oxpjPath) {
    PES pes(pesPath);
    PESData object;
    object.createFromPES(&pes);
    // The width and height kept by recalculate include the thumbnail padding.
    const int cx = object.left + object.textureWidth / 2;
    const int cy = object.top + object.textureHeight / 2;
    if (cx != 0 || cy != 0) {
        object.translate(-cx, -cy);
        // Recomputes the bounds after the move, so the saved centre and extents match the
        // translated stitches.
        object.recalculate();
    }
    object.saveAsOXPJ(oxpjPath);
    object.clear();
}

// Reads a project file and writes its stitches out as PES.
void oxpj2pes(std::string oxpjPath, std::string pesPath) {
    PESData object;
    object.loadOXPJ(oxpjPath);
    object.saveAsPES(pesPath);
    object.clear();
}
