#include "engine/design/ImportCommandActions.h"

#include <memory>
#include <utility>

#include "engine/core/GUI_Log.h"
#include "engine/design/PESDocument.h"
#include "engine/design/PESDocumentHooks.h"

void PES_SetImportActions(Command& command, PESData object) {
    PES_SetInsertActions(command, std::move(object), "Import");
}

void PES_SetInsertActions(Command& command, PESData object, const std::string& name, bool append) {
    command.name = name;
    // The object, as design data, and once inserted its serial: a redo
    // brings back the layer later commands know, and the undo takes out that
    // layer wherever it has moved since.
    auto inserted = std::make_shared<PESData>(PES_DesignSnapshot(std::move(object)));
    inserted->layerSerial = 0;
    // The row of the first run, where a redo puts the layer back.
    auto first = std::make_shared<int>(-1);
    command.execute = [inserted, first, append]() {
        const int row = *first >= 0 ? insertLayerAfter(*first - 1, *inserted)
                        : append    ? appendLayer(*inserted)
                                    : insertLayer(*inserted);
        if (row < 0) return;
        if (*first < 0) *first = row;
        inserted->layerSerial = pesdataList[row].layerSerial;
        if (pesdataList[row].parameter.type == PESData::ObjectPicture) {
            PES_RestorePictureTexture(pesdataList[row]);
            PES_HookRenderLayer(row);
        }
    };
    // The layer went in unlocked, but whatever it is now, undo takes it out.
    command.undo = [inserted]() { removeInsertedLayer(PES_LayerIndexOf(inserted->layerSerial)); };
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
