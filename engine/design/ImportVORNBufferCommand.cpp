/*
 * Decodes a #VORN stitch record into a stitch object and gives the command actions that insert it
 * as a centred plain-stitch layer.
 */
#include "engine/design/ImportVORNBufferCommand.h"

#include "engine/core/wkBuffer.h"
#include "engine/design/ImportCommandActions.h"
#include "engine/design/VornRecord.h"

ImportVORNBufferCommand::ImportVORNBufferCommand(const wkBuffer& bytes) {
    name = "Import";
    // An empty buffer imports nothing.
    if (bytes.size() == 0) return;
    PESData object;
    // A failed decode leaves the command with no actions.
    if (!PES_DecodeVORN(bytes, object)) {
        PES_FailImport(*this, "stitch record");
        return;
    }
    PES_PrepareImportedStitches(object);
    PES_SetImportActions(*this, std::move(object));
}
