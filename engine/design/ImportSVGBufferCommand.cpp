/*
 * Loads an SVG drawing into a vector object and gives the command actions that insert it as a
 * layer.
 */
#include "engine/design/ImportSVGBufferCommand.h"

#include "engine/core/wkBuffer.h"
#include "engine/design/ImportCommandActions.h"

ImportSVGBufferCommand::ImportSVGBufferCommand(const wkBuffer& bytes, bool pointScale) {
    // Set before the early return, so an empty buffer still leaves a named command.
    name = "Import";
    // An empty buffer imports nothing.
    if (bytes.size() == 0) return;
    PESData object;
    object.parameter.setType(PESData::ObjectVector);
    object.loadSVGFromBuffer(bytes, true, pointScale);
    PES_SetImportActions(*this, std::move(object));
}
