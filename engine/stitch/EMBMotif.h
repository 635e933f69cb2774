#pragma once
// Motifs along lines: the motif fill (fill type 3) lays fill rows across
// each region and places motifs along every row; the motif stroke (stroke
// type 8) places motifs along every outline contour, joined by running
// stitches. A motif is a small ".pmf" drawing, rotated to follow the line,
// whose point (0, W / 2) lands on the line.
#include <string>

#include "engine/design/PESDataParameter.h"
#include "engine/design/Stitch.h"
#include "engine/geometry/GUI_Path.h"
#include "engine/geometry/GUI_Polyline.h"

// "Pattern/<name>.pmf" scaled about the origin so that its 1024-unit square
// becomes `sizeMm` (clamped) millimetres wide. Empty for a missing file or a
// name that is not a plain file name.
GUI_Path EMBLoadMotif(const std::string& patternName, float sizeMm);

// Step 1 of the placement: the line resampled into (perimeter / pitch)
// steps, at least two.
GUI_Polyline EMBMotifResample(const GUI_Polyline& line, float pitch);

// Steps 2 and 3 of the placement on an already resampled line: a copy of
// the motif's first contour at every step (the very first vertex a jump),
// running stitches every `runStep` units from a motif's end towards the next
// point when runStep > 0,
// and a stitch at the line's end when the last motif ends more than 1 unit
// away from it. `motifWidth` is W in design units.
void EMBPlaceMotifs(const GUI_Polyline& resampled, const GUI_Path& motif, float motifWidth, float runStep,
                    StitchBlock& block);

// Motif fill of one path into `block` (not cleared): rows size + rowSpacing
// mm apart across every fill region, sections joined by travel along the
// region's outline, rows sewn back and forth. `motif` comes from
// EMBLoadMotif(settings.patternName, settings.size).
void EMBMotifFill(const GUI_Path& path, const GUI_Path& motif,
                  const PESDataTypes::MotifFillParameter& settings, StitchBlock& block);

// Motif stroke of one path into `block` (not cleared): motifs along every
// outline contour, facing the same way whichever way the outline runs.
// `motif` comes from EMBLoadMotif(settings.patternName, settings.size).
void EMBMotifStroke(const GUI_Path& path, const GUI_Path& motif, const PESDataTypes::MotifParameter& settings,
                    StitchBlock& block);
