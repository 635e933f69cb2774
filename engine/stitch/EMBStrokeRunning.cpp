/*
 * Sews running strokes. EMBRunningStroke clamps the settings, optionally offsets the closed
 * contours, and resamples each contour through ApplyStrokeToPatches. It then routes the patches
 * and hands each one to sewClosedPatch or sewOpenPatch, all appending to the same StitchBlock. The
 * patches stay mutable because the extra passes shrink a patch in place with grow, and later reads
 * through the const alias see the shrunk vertices.
 */
#include "engine/stitch/EMBStrokeRunning.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/core/GUI_Log.h"
#include "engine/design/PESData.h"
#include "engine/stitch/EMBBlockStitching.h"
#include "engine/stitch/EMBStrokeLimits.h"
#include "engine/geometry/ofxClipper.h"
#include "engine/design/DesignUnits.h"

namespace {

constexpr const char* kModule = "doStrokeRunning";
// Insets smaller than this (mm) are taken as none.
constexpr double kInsetThresholdMm = 0.05;
// Travel stitches closer than this to the last stitch are skipped (units).
constexpr float kTravelMinDistance = 1.0f;
// Each further pass runs this far inside the previous one (units).
constexpr float kPassInset = 1.0f;

// Any value other than 1 or 2, including 0 and out-of-range values, gives square corners.
ClipperLib::JoinType toJoinType(int joinType) {
    switch (joinType) {
        case 1:
            return ClipperLib::jtRound;
        case 2:
            return ClipperLib::jtMiter;
        default:
            return ClipperLib::jtSquare;
    }
}

// The closed contours offset by the inset; open contours are dropped.
std::vector<GUI_Polyline> insetContours(const std::vector<GUI_Polyline>& contours,
                                        const EMBRunningStrokeOptions& options, float insetMm) {
    std::vector<GUI_Polyline> closed;
    for (const GUI_Polyline& contour : contours) {
        if (contour.isClosed()) {
            closed.push_back(contour);
        }
    }
    // The inset is converted to design units here. Open contours never reach the offset, so an
    // inset drops them.
    std::vector<GUI_Polyline> offset =
        ofx::Clipper::getOffsets(closed, kUnitsPerMm * insetMm, toJoinType(options.joinType),
                                 ClipperLib::etClosedPolygon, ofx::Clipper::DEFAULT_MITER_LIMIT,
                                 ofx::Clipper::DEFAULT_ARC_TOLERANCE, ofx::Clipper::DEFAULT_CLIPPER_SCALE);
    if (options.sortFromCorner) {
        std::vector<std::pair<float, GUI_Polyline>> keyed;
        keyed.reserve(offset.size());
        for (GUI_Polyline& contour : offset) {
            const guiRectangle box = contour.getBoundingBox();
            // The key is the distance from the corner to the minimum corner of the contour's
            // bounding box. The stable sort keeps the offset's own order for equal keys.
            const float key = options.corner.distance(guiVec2f(box.getMinX(), box.getMinY()));
            keyed.emplace_back(key, std::move(contour));
        }
        std::stable_sort(keyed.begin(), keyed.end(),
                         [](const auto& a, const auto& b) { return a.first < b.first; });
        offset.clear();
        for (auto& entry : keyed) {
            offset.push_back(std::move(entry.second));
        }
    }
    return offset;
}

// A closed patch: travel the shorter way from the entry to the exit, then
// once around back to the exit; further passes alternate direction, each
// 1 unit further inside.
void sewClosedPatch(GUI_Polyline& patch, int enter, int exit, int passes, bool bean, StitchBlock& block) {
    const GUI_Polyline& p = patch;  // reads must not mark the patch changed
    const int n = static_cast<int>(p.size());
    // Routed indices may lie outside 0..n-1, so they are wrapped before use.
    enter = p.getWrappedIndex(enter);
    exit = p.getWrappedIndex(exit);
    block.addJump(p[enter], true);

    // Travel stitches closer than 1 unit to the last stitch are skipped. The returned direction is
    // the way the walk went.
    int direction = EMBWalkShorterWay(
        p, enter, exit, [&](int, int next) { EMBAddStitchIfFar(block, p[next], kTravelMinDistance); });
    // Going around the opposite way from the exit first sews back over the travel just made.
    direction = -direction;
    // t runs to n inclusive, so the round has n+1 stitches and closes on the exit. For example,
    // with n = 4, exit 1 and direction -1, it visits 1, 0, 3, 2, 1. With bean, each later stitch
    // goes back to the previous point and forward again.
    for (int t = 0; t <= n; ++t) {
        const int q = p.getWrappedIndex(exit + direction * t);
        block.addStitch(p[q]);
        if (bean && t > 0) {
            block.addStitch(p[p.getWrappedIndex(exit + direction * (t - 1))]);
            block.addStitch(p[q]);
        }
    }
    // Only the first round is beaned. Each extra pass reverses direction and runs on the patch
    // shrunk by another kPassInset, still starting and ending at the exit.
    for (int pass = 1; pass < passes; ++pass) {
        direction = -direction;
        patch.grow(-kPassInset);
        for (int t = 0; t <= n; ++t) {
            block.addStitch(p[p.getWrappedIndex(exit + direction * t)]);
        }
    }
}

// An open patch: travel back to the start, the extra passes, the main pass
// to the exit, then travel out to the end and sew back to the exit.
void sewOpenPatch(GUI_Polyline& patch, int enter, int exit, int passes, bool bean, StitchBlock& block) {
    const GUI_Polyline& p = patch;
    const int n = static_cast<int>(p.size());
    // The patch must hold at least one vertex for these clamps; EMBRunningStroke skips empty
    // patches.
    enter = std::clamp(enter, 0, n - 1);
    exit = std::clamp(exit, 0, n - 1);  // the unrouted exit is the vertex count
    block.addJump(p[enter], true);
    // Travel runs from the entry back to vertex 0, so the passes always start at the beginning of
    // the line.
    for (int j = enter; j >= 1; --j) {
        EMBAddStitchIfFar(block, p[j - 1], kTravelMinDistance);
    }

    // With 2 passes the line is sewn to its end, back on the shrunk patch, then out to the exit,
    // which ends the patch with no tail. With 3 passes the patch shrinks once more before the main
    // pass and tail below.
    if (passes > 1) {
        for (int j = 1; j < n; ++j) {
            block.addStitch(p[j]);
        }
        patch.grow(-kPassInset);
        for (int j = n - 1; j >= 0; --j) {
            block.addStitch(p[j]);
        }
        if (passes == 2) {
            for (int j = 1; j <= exit; ++j) {
                block.addStitch(p[j]);
            }
            return;
        }
        patch.grow(-kPassInset);
    }

    // The stitch at vertex 0 is explicit because the last travel stitch may have been skipped for
    // being under 1 unit away.
    block.addStitch(p[0]);
    for (int t = 1; t <= exit; ++t) {
        block.addStitch(p[t]);
        if (bean) {
            block.addStitch(p[t - 1]);
            block.addStitch(p[t]);
        }
    }

    // Tail: travel on to the end while remembering the points, then sew them in reverse back to
    // the exit. For example, with n = 5 and exit 2, travel goes to p3 and p4, then the stitches go
    // p4, p3, p2.
    if (exit < n - 1) {
        std::vector<guiVec2f> remembered;
        for (int j = exit; j <= n - 2; ++j) {
            EMBAddStitchIfFar(block, p[j + 1], kTravelMinDistance);
            remembered.push_back(p[j]);
        }
        remembered.push_back(p[n - 1]);
        std::reverse(remembered.begin(), remembered.end());
        for (size_t i = 0; i < remembered.size(); ++i) {
            block.addStitch(remembered[i]);
            if (bean && i > 0) {
                block.addStitch(remembered[i - 1]);
                block.addStitch(remembered[i]);
            }
        }
    }
}

}  // namespace

void ApplyStrokeToPatches(std::vector<GUI_Polyline> contours, std::vector<GUI_Polyline>& patches,
                          float pitch) {
    patches.clear();
    for (const GUI_Polyline& contour : contours) {
        // The negated test below skips zero-length and NaN-length contours.
        const float length = std::fabs(contour.getPerimeter());
        if (!(length > 0) || !EMBStrokeContourFits(contour, pitch, kModule)) {
            continue;
        }
        // For example, a length of 25 at a pitch of 10 gives 3 steps.
        const int count = static_cast<int>(std::ceil(length / pitch));
        patches.push_back(contour.getResampledByCount2(count));
    }
}

void EMBRunningStroke(const std::vector<GUI_Polyline>& contours, float pitch, int passes, bool bean,
                      const EMBRunningStrokeOptions& options, StitchBlock& block) {
    pitch = EMBClampRunPitchUnits(pitch);
    passes = EMBClampPasses(passes);
    const float insetMm = EMBClampRunningInset(options.insetMm);

    std::vector<GUI_Polyline> patches;
    // The test is done in double against 0.05 mm, so an inset of 0.03 counts as none and open
    // contours are then kept.
    const double inset = insetMm;
    if (inset >= kInsetThresholdMm || inset <= -kInsetThresholdMm) {
        ApplyStrokeToPatches(insetContours(contours, options, insetMm), patches, pitch);
    } else {
        ApplyStrokeToPatches(contours, patches, pitch);
    }
    if (patches.empty()) {
        return;
    }

    // Each routing result names a patch by contourIndex and gives the entry and exit vertices for
    // sewing it.
    std::vector<NearestBranchingResult> results;
    EMBRouteStrokeContours(patches, results, options.routing);
    for (const NearestBranchingResult& result : results) {
        GUI_Polyline& patch = patches[result.contourIndex];
        if (patch.size() == 0) {
            continue;
        }
        if (patch.isClosed()) {
            sewClosedPatch(patch, result.enterIndex, result.exitIndex, passes, bean, block);
        } else {
            sewOpenPatch(patch, result.enterIndex, result.exitIndex, passes, bean, block);
        }
    }
}

void PESData::doStrokeRunning(const std::vector<GUI_Polyline>& contours, float pitch, int block, int passes,
                              bool bean) {
    // An index outside blocks is logged, and nothing is sewn.
    if (block < 0 || block >= static_cast<int>(blocks.size())) {
        GUI_LogError(kModule) << "no block " << block;
        return;
    }
    EMBRunningStrokeOptions options;
    options.insetMm = parameter.strokeRunningInset;
    options.joinType = parameter.strokeJoinType;
    options.routing.autoBranching = PES_IsAutoBranching();
    options.routing.kind = parameter.strokeType;
    // For TrueType text the routing keeps the contour order, and the offset contours are sorted
    // from the object's left-top corner.
    options.routing.keepOrder = isTTF();
    options.sortFromCorner = isTTF();
    options.corner = guiVec2f(static_cast<float>(left), static_cast<float>(top));
    EMBRunningStroke(contours, pitch, passes, bean, options, blocks[block]);
}
