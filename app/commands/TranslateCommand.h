#pragma once
// Moves layer i by (dx, dy) design units: a drag on the canvas and an arrow
// key ("Move") and the alignment buttons (renamed by the caller).
#include <SDL_rect.h>

#include <memory>

#include "engine/design/Command.h"

class TranslateCommand : public Command {
public:
    TranslateCommand(int i, int dx, int dy);
    // The distance is read at every execute and undo, so its owner may let
    // a move already recorded grow (a held arrow key).
    TranslateCommand(int i, std::shared_ptr<const SDL_Point> distance);
};
