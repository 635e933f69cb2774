#pragma once
// Imports from files as new layers: a PES file as plain stitches and an SVG
// file as a vector object (in points, or at the size its root gives in
// physical units), both centred on the hoop. A file that cannot be read, or
// a drawing without a single outline, is reported in a message box; the
// command then has no
// actions, so running it changes nothing and records nothing.
#include <string>

#include "engine/design/Command.h"

class ImportCommand : public Command {
public:
    explicit ImportCommand(const std::string& path);
};

class ImportSVGCommand : public Command {
public:
    explicit ImportSVGCommand(const std::string& path);
};
