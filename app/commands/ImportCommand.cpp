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
    if (bytes.size() == 0) {
        PES_FailImport(*this, "SVG file \"" + path + "\"");
        return;
    }
    PESData object;
    object.parameter.setType(PESData::ObjectVector);
    // Outlines in points, or in tenths of a millimetre when the file gives
    // its size in physical units.
    object.loadSVGFromBuffer(bytes, true, true);
    PES_SetImportActions(*this, std::move(object));
}
