/*
 * Builds an import command from PES bytes in memory. Unreadable bytes leave it without actions and
 * report the error; readable ones are centred and inserted as a stitch layer.
 */
#include "ImportBufferCommand.h"

#include "ImportCommandActions.h"
#include "PES/PES.h"
#include "wkBuffer.h"

ImportBufferCommand::ImportBufferCommand(const wkBuffer& bytes) {
    PESData object;
    PES pes(bytes, "", 0);
    if (!object.createFromPES(&pes)) {
        PES_FailImport(*this, "PES design");
        return;
    }
    PES_PrepareImportedStitches(object);
    PES_SetImportActions(*this, std::move(object));
}
