#pragma once
// Imports the bytes of a PES file as a new plain-stitch layer.
#include "engine/design/Command.h"

class wkBuffer;

class ImportBufferCommand : public Command {
public:
    explicit ImportBufferCommand(const wkBuffer& bytes);
};
