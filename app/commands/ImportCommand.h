#pragma once
// Imports from files as new layers: a PES file as plain stitches and an SVG
// file (in points) as a vector object, both centred on the hoop. A file that
// cannot be read, or a drawing without a single outline, leaves the command
// without actions (logged), so running it changes nothing and records
// nothing; the caller tells the user.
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
