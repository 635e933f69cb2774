#include "engine/design/ImportCommandActions.h"

#include <cstdint>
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
    // The object as design data is held by the command while it is out of
    // the document and by the document while it is in: execute moves it in,
    // undo moves the layer back out, so a design of thousands of shapes is
    // never copied. Once inserted its serial is kept too: a redo brings back
    // the layer later commands know, and the undo takes out that layer
    // wherever it has moved since.
    auto held = std::make_shared<PESData>(PES_DesignSnapshot(std::move(object)));
    held->layerSerial = 0;
    auto serial = std::make_shared<uint64_t>(0);
    // The row of the first run, where a redo puts the layer back.
    auto first = std::make_shared<int>(-1);
    // Whether the document holds the object (then the command holds nothing
    // to put in: a layer lost by other means is never brought back empty).
    auto inDocument = std::make_shared<bool>(false);
    command.execute = [held, serial, first, append, inDocument]() {
        if (*inDocument) return;
        const int row = *first >= 0 ? insertLayerAfter(*first - 1, std::move(*held))
                        : append    ? appendLayer(std::move(*held))
                                    : insertLayer(std::move(*held));
        if (row < 0) return;  // refused: the object stays with the command
        if (*first < 0) *first = row;
        *inDocument = true;
        *serial = pesdataList[row].layerSerial;
        if (pesdataList[row].parameter.type == PESData::ObjectPicture) {
            PES_RestorePictureTexture(pesdataList[row]);
            PES_HookRenderLayer(row);
        }
    };
    // The layer went in unlocked, but whatever it is now, undo takes it out.
    command.undo = [held, serial, inDocument]() {
        const int row = PES_LayerIndexOf(*serial);
        if (row < 0) return;
        *held = PES_DesignSnapshot(std::move(pesdataList[row]));
        *inDocument = false;
        removeInsertedLayer(row);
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
