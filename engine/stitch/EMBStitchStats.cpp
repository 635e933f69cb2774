/*
 * Replays the stitches of every block as one needle path and scores it against the target shapes.
 * A first pass checks each needle point against the outlines, counts jumps and turns consecutive
 * stitch pairs into moves. A second pass grades those moves by length and looks for turn-backs.
 * Coverage then rasterises the moves onto a grid over the shapes' bounds, using the same inside
 * test as the point checks.
 */
#include "engine/stitch/EMBStitchStats.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

constexpr float kLongStitchLength = 121.0f;    // units (12.1 mm)
constexpr float kLongJumpLength = 80.0f;       // units (8 mm)
constexpr float kOutsideTolerance = 1.0f;      // units: rounding to whole units moves points by up to 0.71
constexpr double kMaxCoverageCells = 4.0e6;    // coverage grid bound
// Lengths are in units of 0.1 mm (121 units is 12.1 mm), so one square millimetre is 100 square
// units.
constexpr double kSquareUnitsPerMm2 = 100.0;

// Inside a path as the canvas fills it: even-odd over its outline contours
// (for other winding rules the outline already holds the boundaries).
bool insideShapes(const std::vector<const GUI_Path*>& shapes, float x, float y) {
    for (const GUI_Path* shape : shapes) {
        bool inside = false;
        for (const GUI_Polyline& contour : shape->getOutline()) {
            if (contour.size() > 2 && contour.inside(x, y)) {
                inside = !inside;
            }
        }
        if (inside) {
            return true;
        }
    }
    return false;
}

// Least distance from p to any outline contour of two or more vertices; infinite when there is no
// such contour.
float distanceToOutlines(const std::vector<const GUI_Path*>& shapes, const guiVec2f& p) {
    float best = std::numeric_limits<float>::infinity();
    const ofVec3f target(p.x, p.y, 0);
    for (const GUI_Path* shape : shapes) {
        for (const GUI_Polyline& contour : shape->getOutline()) {
            if (contour.size() < 2) {
                continue;
            }
            const ofVec3f closest = contour.getClosestPoint(target);
            best = std::min(best, guiVec2f(closest.x, closest.y).distance(p));
        }
    }
    return best;
}

// The projection parameter t is clamped to 0..1 so an end point can be the nearest, and a
// zero-length segment measures to a.
double distanceToSegment(double px, double py, double ax, double ay, double bx, double by) {
    const double dx = bx - ax;
    const double dy = by - ay;
    const double lengthSquared = dx * dx + dy * dy;
    double t = lengthSquared > 0 ? ((px - ax) * dx + (py - ay) * dy) / lengthSquared : 0;
    t = std::clamp(t, 0.0, 1.0);
    const double ex = ax + t * dx - px;
    const double ey = ay + t * dy - py;
    return std::sqrt(ex * ex + ey * ey);
}

struct Move {
    guiVec2f from;
    guiVec2f to;
};

void measureCoverage(const std::vector<Move>& sewn, const std::vector<const GUI_Path*>& shapes, float radius,
                     EMBStitchStats& stats) {
    bool first = true;
    guiRectangle bounds;
    for (const GUI_Path* shape : shapes) {
        const guiRectangle b = shape->getBoundingBox();
        if (first) {
            bounds = b;
            first = false;
        } else {
            bounds.growToInclude(b);
        }
    }
    const double width = bounds.getMaxX() - bounds.getMinX();
    const double height = bounds.getMaxY() - bounds.getMinY();
    // Stats stay untouched when there are no shapes or their joint bounds have no width or height.
    if (first || !(width > 0) || !(height > 0)) {
        return;
    }
    // Cells are at least 1 unit and grow so the grid stays near kMaxCoverageCells: 10000 by 8000
    // units gives sqrt(80e6 / 4e6) = 4.47 units, so 2237 by 1789 cells, while 2000 by 1000 stays
    // at 1 unit.
    const double cell = std::max(1.0, std::sqrt(width * height / kMaxCoverageCells));
    const int columns = static_cast<int>(std::ceil(width / cell));
    const int rows = static_cast<int>(std::ceil(height / cell));
    const double x0 = bounds.getMinX();
    const double y0 = bounds.getMinY();
    std::vector<char> covered(static_cast<size_t>(columns) * rows, 0);
    for (const Move& move : sewn) {
        const double minX = std::min(move.from.x, move.to.x) - radius;
        const double maxX = std::max(move.from.x, move.to.x) + radius;
        const double minY = std::min(move.from.y, move.to.y) - radius;
        const double maxY = std::max(move.from.y, move.to.y) + radius;
        // Only cells in the move's box, widened by radius and clamped to the grid, are tested; a
        // cell is covered when its centre lies within radius of the segment.
        const int c0 = std::max(0, static_cast<int>(std::floor((minX - x0) / cell)));
        const int c1 = std::min(columns - 1, static_cast<int>(std::floor((maxX - x0) / cell)));
        const int r0 = std::max(0, static_cast<int>(std::floor((minY - y0) / cell)));
        const int r1 = std::min(rows - 1, static_cast<int>(std::floor((maxY - y0) / cell)));
        for (int r = r0; r <= r1; ++r) {
            for (int c = c0; c <= c1; ++c) {
                const double cx = x0 + (c + 0.5) * cell;
                const double cy = y0 + (r + 0.5) * cell;
                if (distanceToSegment(cx, cy, move.from.x, move.from.y, move.to.x, move.to.y) <= radius) {
                    covered[static_cast<size_t>(r) * columns + c] = 1;
                }
            }
        }
    }
    const double cellArea = cell * cell / kSquareUnitsPerMm2;
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < columns; ++c) {
            const float cx = static_cast<float>(x0 + (c + 0.5) * cell);
            const float cy = static_cast<float>(y0 + (r + 0.5) * cell);
            // Each cell is judged by its centre alone, so it counts fully or not at all; covered
            // cells outside the shapes add nothing.
            if (!insideShapes(shapes, cx, cy)) {
                continue;
            }
            stats.shapeArea += cellArea;
            if (!covered[static_cast<size_t>(r) * columns + c]) {
                stats.uncoveredArea += cellArea;
            }
        }
    }
}

}  // namespace

EMBStitchStats EMBMeasureStitches(const std::vector<StitchBlock>& blocks, const std::vector<const GUI_Path*>& shapes,
                                  float threadRadius) {
    EMBStitchStats stats;
    std::vector<Move> sewn;
    // previous carries across block boundaries, so the move from one block's last stitch to the
    // next block's first is measured too.
    bool havePrevious = false;
    Stitch previous;
    for (const StitchBlock& block : blocks) {
        for (const Stitch& stitch : block.stitches) {
            const guiVec2f point(static_cast<float>(stitch.x), static_cast<float>(stitch.y));
            if (!stitch.isJumpOrTrim()) {
                ++stats.needlePoints;
                // Points inside any shape are 0 outside; maxFromOutline below takes the distance
                // for every needle point, inside ones included.
                const float outside = insideShapes(shapes, point.x, point.y) ? 0 : distanceToOutlines(shapes, point);
                stats.maxOutside = std::max(stats.maxOutside, outside);
                if (outside > kOutsideTolerance) {
                    ++stats.outsidePoints;
                }
                stats.maxFromOutline = std::max(stats.maxFromOutline, distanceToOutlines(shapes, point));
            }
            if (havePrevious) {
                const guiVec2f from(static_cast<float>(previous.x), static_cast<float>(previous.y));
                const float length = from.distance(point);
                if (stitch.isJumpOrTrim()) {
                    ++stats.jumps;
                    stats.jumpLength += length;
                    if (length >= kLongJumpLength) {
                        ++stats.longJumps;
                    }
                } else if (!previous.isJumpOrTrim() || length > 0) {
                    sewn.push_back({from, point});
                }
            }
            previous = stitch;
            havePrevious = true;
        }
    }

    // Short stitches, except where the needle turns back (a row turn).
    for (size_t i = 0; i < sewn.size(); ++i) {
        const Move& move = sewn[i];
        const float length = move.from.distance(move.to);
        ++stats.sewn;
        stats.maxStitch = std::max(stats.maxStitch, length);
        if (length > kLongStitchLength) {
            ++stats.longStitches;
        }
        if (!(length < kShortStitchLength)) {
            continue;
        }
        ++stats.shortStitches;
        bool turn = false;
        // A short move is a turn when it joins both neighbours end to start exactly and the moves
        // before and after point opposite ways (negative dot product); the first and last move are
        // never turns.
        if (i > 0 && i + 1 < sewn.size() && sewn[i - 1].to.x == move.from.x && sewn[i - 1].to.y == move.from.y &&
            sewn[i + 1].from.x == move.to.x && sewn[i + 1].from.y == move.to.y) {
            const guiVec2f before = sewn[i - 1].to - sewn[i - 1].from;
            const guiVec2f after = sewn[i + 1].to - sewn[i + 1].from;
            turn = before.dot(after) < 0;
        }
        if (!turn) {
            ++stats.shortNotTurns;
        }
    }
    // Without a positive radius shapeArea and uncoveredArea stay 0, so uncoveredShare reports 0.
    if (threadRadius > 0) {
        measureCoverage(sewn, shapes, threadRadius, stats);
    }
    return stats;
}
