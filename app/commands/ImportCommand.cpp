/*
 * Builds the import commands: each reads a file into a PESData object and, on success, moves it
 * into PES_SetImportActions; on failure PES_FailImport receives a description naming the file.
 * PES_ReadSVGDrawing serves both the path constructor and callers that read a drawing first and
 * pass it to the rvalue constructor.
 */
#include "app/commands/ImportCommand.h"

#include "engine/core/wkBuffer.h"
#include "engine/core/wkFile.h"
#include "engine/design/ImportCommandActions.h"
#include "engine/design/PES.h"
#include "engine/design/PESData.h"
#include "engine/svg/StoredOutline.h"

ImportCommand::ImportCommand(const std::string& path) : Command("Import") {
    PESData object;
    PES pes(path);
    if (!object.createFromPES(&pes)) {
        PES_FailImport(*this, "PES file \"" + path + "\"");
        return;
    }
    PES_PrepareImportedStitches(object);
    PES_SetImportActions(*this, std::move(object));
}

bool PES_ReadSVGDrawing(const std::string& path, PESData& drawing) {
    const wkBuffer bytes = wkBufferFromFile(path, false);
    drawing.parameter.setType(PESData::ObjectVector);
    // An empty buffer, a failed parse and a parse yielding no paths each return false; the vector
    // type set above stays set either way.
    if (bytes.size() == 0 || !drawing.loadSVGFromBuffer(bytes, true, true) || drawing.paths.empty()) return false;
    PES_SweepShownOutlines(drawing);
    return true;
}

ImportSVGCommand::ImportSVGCommand(const std::string& path) : Command("Import") {
    PESData object;
    if (!PES_ReadSVGDrawing(path, object)) {
        PES_FailImport(*this, "SVG file \"" + path + "\"");
        return;
    }
    PES_SetImportActions(*this, std::move(object));
}

// No reading or failure check here; the caller must already have had PES_ReadSVGDrawing succeed.
ImportSVGCommand::ImportSVGCommand(PESData&& drawing) : Command("Import") {
    PES_SetImportActions(*this, std::move(drawing));
}
