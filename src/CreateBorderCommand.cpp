/*
 * Builds the undoable command that adds a satin frame layer around a text layer. The constructor
 * builds the frame once. execute appends a copy of it as a new layer and colours it, and undo
 * removes that layer using the index execute stored.
 */
#include "CreateBorderCommand.h"

#include <memory>

#include "LayerCommands.h"
#include "PES/PESDocument.h"
#include "PES/PESDocumentHooks.h"
#include "PES/PESPalette.h"
#include "SatinFrame.h"
#include "GUI_Dropdown.h"
#include "UIView/PES_FontBox.h"

bool PES_CanCreateBorder(int i) {
    return i >= 0 && static_cast<size_t>(i) < pesdataList.size() && SatinFrame_canFrame(pesdataList[i]);
}

CreateBorderCommand::CreateBorderCommand(int i) : Command("Border") {
    // An index that cannot be framed, or a failed build below, leaves execute and undo empty.
    if (!PES_CanCreateBorder(i)) return;
    const PESData& text = pesdataList[i];
    // The frame takes the thread chosen in the font panel's thread list, or
    // the text's own where that panel does not exist.
    int colorIndex = text.parameter.colorIndex;
    if (ddColor != nullptr && ddColor->getSelectedIndex() >= 0) colorIndex = ddColor->getSelectedIndex();
    auto frame = std::make_shared<PESData>();
    if (!SatinFrame_build(text, colorIndex, *frame)) return;
    // Shared by both closures, so undo removes exactly the row that execute created; -1 means
    // nothing is in place.
    auto appended = std::make_shared<int>(-1);
    execute = [frame, appended] {
        // Copying from the untouched frame lets each redo start from the same data.
        PESData object = *frame;
        object.recalculate();
        *appended = appendLayer(object);
        if (*appended < 0) return;
        // The thread index is zero-based here, while the colour lookups take it one higher: index
        // 0 asks for colour 1.
        const int colour = object.parameter.colorIndex + 1;
        PES_HookSetLayerRowColor(*appended, getEmbroideryColor(colour));
        PESData& added = pesdataList[*appended];
        if (!added.blocks.empty()) added.blocks[0].setColorFromIndex(colour);
        PES_HookRenderLayer(*appended);
        PES_CheckLayerRows();
    };
    undo = [appended] {
        if (*appended >= 0) removeInsertedLayer(*appended);
        *appended = -1;
        PES_CheckLayerRows();
    };
}
