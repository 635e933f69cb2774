/*
 * Builds an import command from an encoded stitch record. The bytes are decoded into a stitch
 * layer and prepared like an imported PES design; an empty buffer silently imports nothing.
 */
#include "ImportVORNBufferCommand.h"

#include "ImportCommandActions.h"
#include "PES/VornRecord.h"
#include "wkBuffer.h"

ImportVORNBufferCommand::ImportVORNBufferCommand(const wkBuffer& bytes) {
    name = "Import";
    // An empty buffer imports nothing.
    if (bytes.size() == 0) return;
    PESData object;
    if (!PES_DecodeVORN(bytes, object)) {
        PES_FailImport(*this, "stitch record");
        return;
    }
    PES_PrepareImportedStitches(object);
    PES_SetImportActions(*this, std::move(object));
}
