#pragma once
// Imports an SVG drawing as a new vector layer, centred; with pointScale
// its user units are taken as points.
#include "engine/design/Command.h"

class wkBuffer;

class ImportSVGBufferCommand : public Command {
public:
    ImportSVGBufferCommand(const wkBuffer& bytes, bool pointScale);
};
