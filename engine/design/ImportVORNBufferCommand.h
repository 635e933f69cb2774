#pragma once
// Imports a #VORN stitch record as a new plain-stitch layer.
#include "engine/design/Command.h"

class wkBuffer;

class ImportVORNBufferCommand : public Command {
public:
    explicit ImportVORNBufferCommand(const wkBuffer& bytes);
};
