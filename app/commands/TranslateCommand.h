#pragma once
// Moves layer i by (dx, dy) design units: a drag on the canvas and an arrow
// key ("Move") and the alignment buttons (renamed by the caller).
#include <SDL_rect.h>

#include <cstdint>
#include <memory>

#include "engine/design/Command.h"

class TranslateCommand : public Command {
public:
    TranslateCommand(int i, int dx, int dy);
    // True when the command moves the layer of that serial.
    bool moves(uint64_t layerSerial) const { return serial == layerSerial; }
    // Moves the layer on by (dx, dy) and grows the recorded move by as much,
    // for a held arrow key's repeats: every execute and undo reads the
    // distance as it is then.
    void extend(int dx, int dy);

private:
    uint64_t serial = 0;
    std::shared_ptr<SDL_Point> distance;
};
