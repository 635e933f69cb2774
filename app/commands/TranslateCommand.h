#pragma once
// Moves layer i by (dx, dy) design units: a drag on the canvas ("Move") and
// the alignment buttons (renamed by the caller).
#include "engine/design/Command.h"

class TranslateCommand : public Command {
public:
    TranslateCommand(int i, int dx, int dy);
};
