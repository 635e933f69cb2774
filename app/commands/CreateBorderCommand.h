#pragma once
// "Border": a satin frame around a stitch-glyph text layer, appended as the
// last layer. The frame is built once, when the command is made; redo
// appends the same frame again.
#include "engine/design/Command.h"

// The command is offered only for a stitch-glyph text layer that carries
// its frame control points.
bool PES_CanCreateBorder(int i);

class CreateBorderCommand : public Command {
public:
    // Without a frameable layer at i the command has no actions.
    explicit CreateBorderCommand(int i);
};
