#pragma once

// A satin column: zigzag stitches bouncing between two guide rails across
// the width of a band. Each rail is a path of one moveTo followed by straight
// and cubic Bezier segments; knot k of one rail faces knot k of the other,
// and the band between two facing knot pairs is sewn as one segment.
// Coordinates are design units (10 per mm).

#include <cstdint>
#include <vector>

#include "engine/geometry/GUI_Polyline.h"

class GUI_Path;
struct StitchBlock;

class SatinColumnCSP {
public:
    struct parameter_t {
        uint32_t unitsPerMm = 10;                            // design units per millimetre
        float spacing = 0.4f;                                // zigzag spacing, design units (10 / density)
        float pullCompensation = 0;                          // mm each rail point is pushed outwards
        bool firstFlag = true;                               // stored only; no generation step reads it
        bool secondFlag = true;                              // stored only; no generation step reads it
        float reservedValues[4] = {0.4f, 5.0f, 0.2f, 5.0f};  // stored only
        bool shortStitches = true;                           // shorten every other stitch on tight curves
        float shortStitchThreshold = 0.3f;                   // mm of rung spacing on the shorter rail
        float shortStitchLength = 0.5f;                      // mm the short stitch stops before its rail
    };

    // Builds the rails from exactly two paths of equal command counts made of
    // moveTo, lineTo and bezierTo, each with its one moveTo first; any other
    // input leaves the column empty (it then sews nothing).
    explicit SatinColumnCSP(const std::vector<GUI_Path*>& paths);

    // Appends the zigzag needle points of every segment to out, alternating
    // rail 0 and rail 1; both ends of every segment lie on its knots.
    void doSatin(float spacing, GUI_Polyline& out);
    // Stitches into a new block; pull is in design units. When center is
    // given, the midpoint of every rung is appended to it.
    StitchBlock doSatin(float spacing, float pull, GUI_Polyline* center);
    // The resampled rails and their midpoints, without zigzag.
    void doSatin(float spacing, GUI_Polyline& left, GUI_Polyline& right, GUI_Polyline& center);

    GUI_Polyline getCommandLine() const { return commandLine; }

    parameter_t parameters;
    std::vector<GUI_Polyline> rails[2];  // one polyline per segment of each rail
    GUI_Polyline commandLine;            // the knots in facing pairs

private:
    bool buildRails(const GUI_Path& rail0, const GUI_Path& rail1);
    bool railsMatch() const;
};
