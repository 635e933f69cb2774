#pragma once
// Imports from files as new layers: a PES file as plain stitches and an SVG
// file as a vector object (in points, or at the size its root gives in
// physical units), both centred on the hoop. A file that cannot be read, or
// a drawing without a single outline, is reported in a message box; the
// command then has no
// actions, so running it changes nothing and records nothing.
#include <string>

#include "engine/design/Command.h"

class PESData;

// The drawing of an SVG file as the import takes it: a vector object whose
// outlines are in points, or in tenths of a millimetre when the file gives
// its size in physical units. False when the file cannot be read or gives
// no outline (an empty layer is no import).
bool PES_ReadSVGDrawing(const std::string& path, PESData& drawing);

class ImportCommand : public Command {
public:
    explicit ImportCommand(const std::string& path);
};

class ImportSVGCommand : public Command {
public:
    explicit ImportSVGCommand(const std::string& path);
    // A drawing PES_ReadSVGDrawing has already read.
    explicit ImportSVGCommand(PESData&& drawing);
};
