#include "TranslateCommand.h"

#include <cstddef>

#include "PES/PESDocument.h"

namespace {

// The command holds only the row and the distance: the stitches it moves
// stay in the document, so the history never copies design data.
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
    execute = [i, dx, dy] { moveLayer(i, dx, dy); };
    undo = [i, dx, dy] { moveLayer(i, -dx, -dy); };
}
