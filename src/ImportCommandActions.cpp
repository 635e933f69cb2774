#include "ImportCommandActions.h"

#include <memory>

#include "GUI_Log.h"
#include "PES/PESDocument.h"
#include "PES/PESDocumentHooks.h"

void PES_SetImportActions(Command& command, PESData object) {
    // The index the layer went to, shared by the two actions.
    auto inserted = std::make_shared<int>(-1);
    command.name = "Import";
    // The row of the first run, where a redo puts the layer back.
    auto first = std::make_shared<int>(-1);
    command.execute = [object, inserted, first]() {
        *inserted = *first < 0 ? insertLayer(object) : insertLayerAfter(*first - 1, object);
        if (*first < 0) *first = *inserted;
    };
    // The layer went in unlocked, but whatever it is now, undo takes it out.
    // The inserted layer is removed, wherever it went: the last layer is
    // another one when the import went in after a selected middle layer.
    command.undo = [inserted]() {
        if (*inserted >= 0 && static_cast<size_t>(*inserted) < pesdataList.size())
            removeInsertedLayer(*inserted);
        *inserted = -1;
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

void PES_FailImport(Command& command, const std::string& what) {
    command.name = "Import";
    command.execute = nullptr;
    command.undo = nullptr;
    GUI_LogError("Import") << what << " could not be read";
    PES_HookShowError("Import", "The " + what + " could not be read. Nothing was imported.");
}
