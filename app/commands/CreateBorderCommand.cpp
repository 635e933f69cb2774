/*
 * Builds the "Border" command, a satin frame for one text layer. The frame is made once, in the
 * constructor. execute appends a copy of it and colours it, and undo removes the layer by its
 * serial.
 */
#include "app/commands/CreateBorderCommand.h"

#include <memory>

#include "app/commands/LayerCommands.h"
#include "engine/design/PESDocument.h"
#include "engine/design/PESDocumentHooks.h"
#include "engine/design/PESPalette.h"
#include "engine/lettering/SatinFrame.h"
#include "toolkit/widgets/GUI_Dropdown.h"
#include "app/panels/PES_FontBox.h"

// Index bounds are checked before the layer is read, so any int can be passed.
bool PES_CanCreateBorder(int i) {
    return i >= 0 && static_cast<size_t>(i) < pesdataList.size() && SatinFrame_canFrame(pesdataList[i]);
}

CreateBorderCommand::CreateBorderCommand(int i) : Command("Border") {
    if (!PES_CanCreateBorder(i)) return;
    const PESData& text = pesdataList[i];
    // The frame takes the thread chosen in the font panel's thread list, or
    // the text's own where that panel does not exist.
    int colorIndex = text.parameter.colorIndex;
    if (ddColor != nullptr && ddColor->getSelectedIndex() >= 0) colorIndex = ddColor->getSelectedIndex();
    auto frame = std::make_shared<PESData>();
    if (!SatinFrame_build(text, colorIndex, *frame)) return;
    // A serial, not a row, so undo still finds the frame after other layers have moved; it is
    // shared by the two lambdas.
    auto appended = std::make_shared<uint64_t>(0);  // serial of the frame's layer
    execute = [frame, appended] {
        PESData object = *frame;
        object.recalculate();
        const int row = appendLayer(object);
        if (row < 0) return;
        *appended = PES_LayerSerialAt(row);
        // The same index, colorIndex + 1, colours both the row in the layer list and the frame's
        // first block.
        const int colour = object.parameter.colorIndex + 1;
        PES_HookSetLayerRowColor(row, getEmbroideryColor(colour));
        PESData& added = pesdataList[row];
        if (!added.blocks.empty()) added.blocks[0].setColorFromIndex(colour);
        PES_HookRenderLayer(row);
        PES_CheckLayerRows();
    };
    undo = [appended] {
        removeInsertedLayer(PES_LayerIndexOf(*appended));
        *appended = 0;
        PES_CheckLayerRows();
    };
}
