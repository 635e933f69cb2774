#include "CreateBorderCommand.h"

#include <memory>

#include "LayerCommands.h"
#include "PES/PESDocument.h"
#include "PES/PESDocumentHooks.h"
#include "PES/PESPalette.h"
#include "SatinFrame.h"

bool PES_CanCreateBorder(int i) {
    return i >= 0 && static_cast<size_t>(i) < pesdataList.size() && SatinFrame_canFrame(pesdataList[i]);
}

CreateBorderCommand::CreateBorderCommand(int i) : Command("Border") {
    if (!PES_CanCreateBorder(i)) return;
    const PESData& text = pesdataList[i];
    // The font panel's colour choice is not part of the main window: the
    // frame takes the text's thread.
    auto frame = std::make_shared<PESData>();
    if (!SatinFrame_build(text, text.parameter.colorIndex, *frame)) return;
    auto appended = std::make_shared<int>(-1);
    execute = [frame, appended] {
        PESData object = *frame;
        object.recalculate();
        *appended = appendLayer(object);
        if (*appended < 0) return;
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
