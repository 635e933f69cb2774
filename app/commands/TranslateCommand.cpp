#include "app/commands/TranslateCommand.h"

#include <cstddef>

#include "engine/design/PESDataHooks.h"
#include "engine/design/PESDocument.h"

namespace {

// The command holds only the layer's serial and the distance: the stitches
// it moves stay in the document, so the history never copies design data.
// Whole design units both ways, so an undo puts every stitch back exactly.
void moveLayer(int i, int dx, int dy) {
    if (i < 0 || static_cast<size_t>(i) >= pesdataList.size()) return;
    PESData& object = pesdataList[i];
    object.translate(dx, dy);
    object.recalculate();
    PES_HookUpdateStatusBar();
    flagChange();
}

}  // namespace

TranslateCommand::TranslateCommand(int i, int dx, int dy)
    : serial(PES_LayerSerialAt(i)), distance(std::make_shared<SDL_Point>(SDL_Point{dx, dy})) {
    name = "Move";
    execute = [serial = serial, distance = distance] {
        moveLayer(PES_LayerIndexOf(serial), distance->x, distance->y);
    };
    undo = [serial = serial, distance = distance] {
        moveLayer(PES_LayerIndexOf(serial), -distance->x, -distance->y);
    };
}

void TranslateCommand::extend(int dx, int dy) {
    distance->x += dx;
    distance->y += dy;
    moveLayer(PES_LayerIndexOf(serial), dx, dy);
}
