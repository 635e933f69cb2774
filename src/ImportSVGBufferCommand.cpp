#include "ImportSVGBufferCommand.h"

#include "ImportCommandActions.h"
#include "wkBuffer.h"

ImportSVGBufferCommand::ImportSVGBufferCommand(const wkBuffer& bytes, bool pointScale) {
    PESData object;
    object.parameter.setType(PESData::ObjectVector);
    if (bytes.size() != 0) object.loadSVGFromBuffer(bytes, true, pointScale);
    PES_SetImportActions(*this, std::move(object));
}
