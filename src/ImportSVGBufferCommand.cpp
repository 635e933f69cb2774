/*
 * Builds an import command from SVG bytes, passing pointScale on to the SVG loader. An empty
 * buffer leaves execute unset and shows no error.
 */
#include "ImportSVGBufferCommand.h"

#include "ImportCommandActions.h"
#include "wkBuffer.h"

ImportSVGBufferCommand::ImportSVGBufferCommand(const wkBuffer& bytes, bool pointScale) {
    name = "Import";
    // An empty buffer imports nothing.
    if (bytes.size() == 0) return;
    PESData object;
    object.parameter.setType(PESData::ObjectVector);
    object.loadSVGFromBuffer(bytes, true, pointScale);
    PES_SetImportActions(*this, std::move(object));
}
