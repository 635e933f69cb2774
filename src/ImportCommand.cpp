/*
 * Builds the undoable import commands for a PES or SVG file named by path. Each constructor reads
 * the file once. On failure it clears both actions and reports the error; otherwise the decoded
 * object is prepared and handed to PES_SetImportActions, which makes execute insert it as a layer
 * and undo remove it.
 */
#include "ImportCommand.h"

#include "GUI_Path.h"
#include "ImportCommandActions.h"
#include "PES/DesignUnits.h"
#include "PES/PES.h"
#include "PES/PESData.h"
#include "wkBuffer.h"
#include "wkFile.h"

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

ImportSVGCommand::ImportSVGCommand(const std::string& path) : Command("Import") {
    wkBuffer bytes = wkBufferFromFile(path, false);
    // A missing or empty file fails before any parsing.
    if (bytes.size() == 0) {
        PES_FailImport(*this, "SVG file \"" + path + "\"");
        return;
    }
    PESData object;
    object.parameter.setType(PESData::ObjectVector);
    object.loadSVGFromBuffer(bytes, true, false);
    // Centred first, so scaling about the origin keeps it centred.
    for (GUI_Path* path : object.paths) path->scale(kDesignUnitsPerPoint, kDesignUnitsPerPoint);
    object.recalculate();
    PES_SetImportActions(*this, std::move(object));
}
