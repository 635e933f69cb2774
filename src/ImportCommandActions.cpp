#include "ImportCommandActions.h"

#include <memory>

#include "PES/PESDocument.h"

void PES_SetImportActions(Command& command, PESData object) {
    // The index the layer went to, shared by the two actions.
    auto inserted = std::make_shared<int>(-1);
    command.name = "Import";
    command.execute = [object, inserted]() { *inserted = insertLayer(object); };
    // The inserted layer is removed, wherever it went: the last layer is
    // another one when the import went in after a selected middle layer.
    command.undo = [inserted]() {
        if (*inserted >= 0 && static_cast<size_t>(*inserted) < pesdataList.size()) deleteLayer(*inserted);
    };
}

void PES_PrepareImportedStitches(PESData& object) {
    object.parameter.setType(PESData::ObjectStitch);
    object.recalculate();
    if (!object.blocks.empty()) object.parameter.colorIndex = object.blocks[0].colorIndex - 1;
    object.translate(-object.centerX, -object.centerY);
    object.recalculate();
    object.storeMergedData();
}
