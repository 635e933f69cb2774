#include "app/commands/ImportCommand.h"

#include "engine/core/wkBuffer.h"
#include "engine/core/wkFile.h"
#include "engine/design/ImportCommandActions.h"
#include "engine/design/PES.h"
#include "engine/design/PESData.h"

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
    // Outlines come in points, or in tenths of a millimetre when the file
    // gives its size in physical units.
    if (bytes.size() == 0 || !object.loadSVGFromBuffer(bytes, true, true) || object.paths.empty()) {
        PES_FailImport(*this, "SVG file \"" + path + "\"");
        return;
    }
    PES_SetImportActions(*this, std::move(object));
}
