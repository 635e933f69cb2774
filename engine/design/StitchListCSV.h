#pragma once
// A design as a plain stitch list, one stitch a line: "x,y,type,palette"
// in design units, type as in Stitch (0 stitch, 1 jump, 2 trim, 4 colour
// change, 16 end), palette the thread palette index of the stitch's block.
// A developer format: easy to write by hand and to compare in tests.

#include "engine/core/wkBuffer.h"
#include "engine/design/TextSink.h"

#include <string>

class PESData;

// Replaces target's blocks: consecutive lines of one palette index form a
// block, every line is kept as it stands. False (target unchanged) on a
// line that is not four integers, whose position lies beyond the hoop
// range (32767 units either way) or that would put more stitches in its
// block than a block keeps (kMachineStitchLimit); error names the line.
bool PES_ReadStitchCSV(const wkBuffer& text, PESData& target, std::string* error = nullptr);

// One line per stitch, LF line ends. A stitch with the jump flag and type 0
// (a lead-in) is written with type 1, the way every writer treats it.
// Blocks of one palette index that follow each other read back as one
// block: empty (logged) when such a run holds more stitches than a block
// keeps, since the reader would refuse the list.
wkBuffer PES_WriteStitchCSV(const PESData& data);
// The same text handed to sink in pieces as it is written; false (logged,
// nothing handed over) where the text writer above is empty.
bool PES_WriteStitchCSV(const PESData& data, const PES_TextSink& sink);
