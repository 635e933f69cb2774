#pragma once
// Satin strokes: a group of outline contours sewn into one colour block as a
// zigzag of a given width laid along each contour. With a non-zero offset
// the closed contours are first moved outward or inward by a polygon offset
// (open ones are dropped) and the satin is centred on the moved contour.
// The satin points of each contour are routed and sewn from the entry so
// that the needle ends at the exit; travel along a contour uses the
// midpoints of consecutive satin points, under the satin's centre line.
//
// Pipeline: offset -> satin points (satin outline, rendered) -> routing ->
// sewing. PESData::doStrokeSatin fills the routing from the object and
// calls EMBSatinStroke.
#include <vector>

#include "engine/design/Stitch.h"
#include "engine/geometry/GUI_Polyline.h"
#include "engine/stitch/EMBRouting.h"

// Satin points of every contour (closed when the contour is); contours
// without satin points are left out. width and spacing in design units.
std::vector<GUI_Polyline> EMBSatinStrokeContours(const std::vector<GUI_Polyline>& contours, float width,
                                                 float spacing);

// An open satin contour from its entry to its exit: a jump to the entry,
// travel back to the start along the midpoints of consecutive points (a
// stitch only travelMinDistance or more from the last), the satin to the
// exit, travel out to the end and the satin back to the exit. With
// skipRepeatedPoints, consecutive points within 0.0001 of each other add no
// travel. An exit beyond the last point is taken as the last point.
void EMBSewOpenSatin(const GUI_Polyline& p, int enter, int exit, float travelMinDistance,
                     bool skipRepeatedPoints, StitchBlock& block);

// Sews the contours into block. width and spacing in design units (clamped
// to the panel's ranges); offset in design units, 0 for a centred satin.
void EMBSatinStroke(std::vector<GUI_Polyline> contours, float width, float offset, float spacing,
                    const EMBStrokeRouting& routing, StitchBlock& block);
