#include "ImportVORNBufferCommand.h"

#include "ImportCommandActions.h"
#include "wkBuffer.h"

ImportVORNBufferCommand::ImportVORNBufferCommand(const wkBuffer& bytes) {
    PESData object;
    if (bytes.size() != 0) object.loadVORN(bytes);
    PES_PrepareImportedStitches(object);
    PES_SetImportActions(*this, std::move(object));
}
