/*
 * Sews satin strokes. EMBSatinStroke clamps width and spacing and, for a non-zero offset, replaces
 * the contours with offsetContours' result. It then turns each contour into satin points through
 * EMBSatinStrokeContours, routes them, and sews each one with sewClosedSatin or EMBSewOpenSatin
 * into the same StitchBlock. Travel runs along midpoints of consecutive satin points, and a travel
 * stitch is only added 15 units or more from the last stitch.
 */
#include "engine/stitch/EMBStrokeSatin.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/GUI_Log.h"
#include "engine/design/PESData.h"
#include "engine/geometry/ofxClipper.h"
#include "engine/stitch/EMBBlockStitching.h"
#include "engine/stitch/EMBStrokeLimits.h"
#include "engine/stitch/SatinOutline.h"

namespace {

constexpr const char* kModule = "doStrokeSatin";
// Travel stitches closer than this to the last stitch are skipped (units:
// 1.5 mm, so the travel hides under the satin).
constexpr float kTravelMinDistance = 15.0f;
// Satin points this close count as one.
constexpr float kRepeatedPointTolerance = 0.0001f;

// The closed contours moved by the offset (square corners); open contours
// are dropped.
std::vector<GUI_Polyline> offsetContours(const std::vector<GUI_Polyline>& contours, float offset) {
    // A NaN or infinite offset yields no contours, so nothing is sewn for the group.
    if (!std::isfinite(offset)) {
        GUI_LogWarning(kModule) << "offset " << offset << " ignored; nothing sewn";
        return {};
    }
    std::vector<GUI_Polyline> closed;
    for (const GUI_Polyline& contour : contours) {
        if (contour.isClosed()) {
            closed.push_back(contour);
        }
    }
    // Unlike the running stroke's inset, the offset is already in design units and is passed
    // unscaled.
    return ofx::Clipper::getOffsets(closed, offset, ClipperLib::jtSquare, ClipperLib::etClosedPolygon,
                                    ofx::Clipper::DEFAULT_MITER_LIMIT, ofx::Clipper::DEFAULT_ARC_TOLERANCE,
                                    ofx::Clipper::DEFAULT_CLIPPER_SCALE);
}

// A closed satin contour: travel the shorter way from the entry to the
// exit along the centre line, then once around back to the exit.
void sewClosedSatin(const GUI_Polyline& p, int enter, int exit, StitchBlock& block) {
    const int n = static_cast<int>(p.size());
    enter = p.getWrappedIndex(enter);
    exit = p.getWrappedIndex(exit);
    block.addJump(p[enter], true);

    // Travel uses the midpoint of each consecutive pair of satin points, the centre line between
    // the rails.
    int direction = EMBWalkShorterWay(p, enter, exit, [&](int j, int next) {
        EMBAddStitchIfFar(block, p[next].getMiddle(p[j]), kTravelMinDistance);
    });
    // The reversed round of n+1 points first covers the travel and closes on the exit.
    direction = -direction;
    for (int t = 0; t <= n; ++t) {
        block.addStitch(p[p.getWrappedIndex(exit + direction * t)]);
    }
}

}  // namespace

void EMBSewOpenSatin(const GUI_Polyline& p, int enter, int exit, float travelMinDistance,
                     bool skipRepeatedPoints, StitchBlock& block) {
    const int n = static_cast<int>(p.size());
    // An empty contour adds nothing, not even a jump.
    if (n == 0) {
        return;
    }
    enter = std::clamp(enter, 0, n - 1);
    exit = std::clamp(exit, 0, n - 1);  // the unrouted exit is the vertex count
    auto repeated = [&](int a, int b) {
        return skipRepeatedPoints && p[a].match(p[b], kRepeatedPointTolerance);
    };
    block.addJump(p[enter], true);
    // The travel back to the start skips a pair of repeated points instead of stitching their
    // midpoint.
    for (int j = enter; j >= 1; --j) {
        if (!repeated(j, j - 1)) {
            EMBAddStitchIfFar(block, p[j].getMiddle(p[j - 1]), travelMinDistance);
        }
    }
    // The satin always starts at point 0, because the travel above ended at the start of the
    // contour.
    for (int j = 0; j <= exit; ++j) {
        block.addStitch(p[j]);
    }
    // Points skipped as repeated during the outward travel are also left out of the satin back,
    // but the last point is always kept. For example, with n = 4, exit 1 and no repeats, travel
    // goes to mid(p1,p2) and mid(p2,p3), then the stitches go p3, p2, p1.
    if (exit < n - 1) {
        std::vector<guiVec2f> remembered;
        for (int j = exit; j <= n - 2; ++j) {
            if (!repeated(j, j + 1)) {
                EMBAddStitchIfFar(block, p[j + 1].getMiddle(p[j]), travelMinDistance);
                remembered.push_back(p[j]);
            }
        }
        remembered.push_back(p[n - 1]);
        for (auto it = remembered.rbegin(); it != remembered.rend(); ++it) {
            block.addStitch(*it);
        }
    }
}

std::vector<GUI_Polyline> EMBSatinStrokeContours(const std::vector<GUI_Polyline>& contours, float width,
                                                 float spacing) {
    std::vector<GUI_Polyline> satinContours;
    for (const GUI_Polyline& contour : contours) {
        // The spacing is the step, so the budget is charged about perimeter / spacing satin lines
        // per contour.
        if (!EMBStrokeContourFits(contour, spacing, kModule)) {
            continue;
        }
        GUI_Polyline copy = contour;
        // The satin points come from a copy of the contour.
        GUI_Polyline points(satinStrokeStitches(copy, width, 0, spacing));
        if (points.size() == 0) {
            continue;  // nothing to enter or leave
        }
        // The contour's closed flag decides later whether the closed or the open sewing is used.
        points.setClosed(contour.isClosed());
        satinContours.push_back(std::move(points));
    }
    return satinContours;
}

void EMBSatinStroke(std::vector<GUI_Polyline> contours, float width, float offset, float spacing,
                    const EMBStrokeRouting& routing, StitchBlock& block) {
    width = EMBClampSatinWidthUnits(width);
    spacing = EMBClampSatinSpacingUnits(spacing);
    // Any non-zero offset drops the open contours, since offsetContours keeps only the closed
    // ones.
    if (offset != 0) {  // a NaN offset counts as one too
        contours = offsetContours(contours, offset);
    }
    std::vector<GUI_Polyline> satinContours = EMBSatinStrokeContours(contours, width, spacing);
    if (satinContours.empty()) {
        return;
    }
    std::vector<NearestBranchingResult> results;
    EMBRouteStrokeContours(satinContours, results, routing);
    for (const NearestBranchingResult& result : results) {
        const GUI_Polyline& p = satinContours[result.contourIndex];
        if (p.isClosed()) {
            sewClosedSatin(p, result.enterIndex, result.exitIndex, block);
        } else {
            // Repeated points are not skipped for satin strokes.
            EMBSewOpenSatin(p, result.enterIndex, result.exitIndex, kTravelMinDistance, false, block);
        }
    }
}

void PESData::doStrokeSatin(std::vector<GUI_Polyline> contours, float width, float offset, float spacing,
                            int block) {
    // An index outside blocks is logged, and nothing is sewn.
    if (block < 0 || block >= static_cast<int>(blocks.size())) {
        GUI_LogError(kModule) << "no block " << block;
        return;
    }
    EMBStrokeRouting routing;
    routing.autoBranching = PES_IsAutoBranching();
    routing.kind = parameter.strokeType;
    routing.keepOrder = isTTF();
    EMBSatinStroke(std::move(contours), width, offset, spacing, routing, blocks[block]);
}
