/*
 * Parses PES bytes and gives the command actions that insert them as a plain-stitch layer.
 */
#include "engine/design/ImportBufferCommand.h"

#include "engine/core/wkBuffer.h"
#include "engine/design/ImportCommandActions.h"
#include "engine/design/PES.h"

ImportBufferCommand::ImportBufferCommand(const wkBuffer& bytes) {
    PESData object;
    PES pes(bytes);
    // A failed parse leaves the command with no actions.
    if (!object.createFromPES(&pes)) {
        PES_FailImport(*this, "PES design");
        return;
    }
    PES_PrepareImportedStitches(object);
    PES_SetImportActions(*this, std::move(object));
}
