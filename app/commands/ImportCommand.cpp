#include "app/commands/ImportCommand.h"

#include "engine/core/wkBuffer.h"
#include "engine/core/wkFile.h"
#include "engine/design/DesignUnits.h"
#include "engine/design/ImportCommandActions.h"
#include "engine/design/PES.h"
#include "engine/design/PESData.h"
#include "engine/geometry/GUI_Path.h"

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
    PESData object;
    object.parameter.setType(PESData::ObjectVector);
    // An empty layer is no import: a drawing must give at least one outline.
    if (bytes.size() == 0 || !object.loadSVGFromBuffer(bytes, true, false) || object.paths.empty()) {
        PES_FailImport(*this, "SVG file \"" + path + "\"");
        return;
    }
    // Centred first, so scaling about the origin keeps it centred.
    for (GUI_Path* path : object.paths) path->scale(kDesignUnitsPerPoint, kDesignUnitsPerPoint);
    object.recalculate();
    PES_SetImportActions(*this, std::move(object));
}
