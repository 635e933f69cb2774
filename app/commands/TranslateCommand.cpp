#include "app/commands/TranslateCommand.h"

#include <cstddef>

#include "engine/design/PESDocument.h"

namespace {

// The command holds only the layer's serial and the distance: the stitches
// it moves stay in the document, so the history never copies design data.
void moveLayer(int i, int dx, int dy) {
    if (i < 0 || static_cast<size_t>(i) >= pesdataList.size()) return;
    PESData& object = pesdataList[i];
    object.translate(dx, dy);
    object.recalculate();
    flagChange();
}

}  // namespace

TranslateCommand::TranslateCommand(int i, int dx, int dy) {
    name = "Move";
    const uint64_t serial = PES_LayerSerialAt(i);
    execute = [serial, dx, dy] { moveLayer(PES_LayerIndexOf(serial), dx, dy); };
    undo = [serial, dx, dy] { moveLayer(PES_LayerIndexOf(serial), -dx, -dy); };
}
