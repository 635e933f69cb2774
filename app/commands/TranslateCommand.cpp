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
    : TranslateCommand(i, std::make_shared<const SDL_Point>(SDL_Point{dx, dy})) {}

TranslateCommand::TranslateCommand(int i, std::shared_ptr<const SDL_Point> distance) {
    name = "Move";
    const uint64_t serial = PES_LayerSerialAt(i);
    execute = [serial, distance] { moveLayer(PES_LayerIndexOf(serial), distance->x, distance->y); };
    undo = [serial, distance] { moveLayer(PES_LayerIndexOf(serial), -distance->x, -distance->y); };
}
