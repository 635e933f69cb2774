// The tile pattern fill: the rows of the step fill, pierced where they cross
// the lines of a tile pattern repeated on an axis-aligned square grid, so
// the pattern shows in the fill as a relief.
#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

#include "engine/core/GUI_Log.h"
#include "engine/stitch/EMBFill.h"
#include "engine/stitch/EMBFillLimits.h"
#include "engine/design/DesignUnits.h"

namespace {

constexpr const char* kLogModule = "EMBFill::createTileGrid";
// A stretch between pattern crossings longer than this would float loose
// on the fabric; it is split on the step fill's needle grid.
constexpr float kTileMaxStitchLength = 70.0f;  // units (7 mm)
constexpr float kTileGridStep = 50.0f;         // units (5 mm), the step fill's grid
// Grid points this close to a crossing or a row end would make a tiny stitch.
constexpr float kTileGridClearance = 10.0f;    // units (1 mm)
// Rows stagger their grid points as the "Traditional" preset does.
constexpr std::array<float, 4> kTileGridOffsets = {0.0f, 10.0f, 20.0f, 30.0f};  // units

struct Crossing {
    float distance;
    guiVec2f point;
};

// A pattern line lying almost along a row passes the float crossing test
// with a point anywhere on that line, even over a hole beyond the row's
// end; only points on the row itself are needle points.
constexpr float kCrossingTolerance = 0.5f;  // units

bool onSegment(const guiVec2f& start, const guiVec2f& end, const guiVec2f& point) {
    const guiVec2f along = end - start;
    const float length = along.length();
    if (!(length > 0)) {
        return false;
    }
    const guiVec2f offset = point - start;
    const float t = offset.dot(along) / length;
    const float side = std::fabs(offset.x * along.y - offset.y * along.x) / length;
    return t >= -kCrossingTolerance && t <= length + kCrossingTolerance && side <= kCrossingTolerance;
}

// Crossings of start-end with the open polylines moved by `offset` (no
// closing edges), in contour and vertex order.
void collectCrossings(const std::vector<GUI_Polyline>& contours, const guiVec2f& offset,
                      const guiVec2f& start, const guiVec2f& end, std::vector<Crossing>& out) {
    for (const GUI_Polyline& contour : contours) {
        const std::vector<guiVec2f>& v = contour.getVertices();
        if (v.size() < 2) {
            continue;
        }
        for (size_t i = 1; i < v.size(); ++i) {
            guiVec2f point;
            if (guiLineSegmentIntersection(v[i - 1] + offset, v[i] + offset, start, end, point) &&
                onSegment(start, end, point)) {
                out.push_back({point.distance(start), point});
            }
        }
    }
}

// Even-odd containment of a point in an axis-aligned tile square, as
// GUI_Path::inside decides it: a point on the boundary is outside.
bool insideSquare(const std::array<guiVec2f, 4>& square, const guiVec2f& p) {
    const float minX = std::min(square[0].x, square[2].x);
    const float maxX = std::max(square[0].x, square[2].x);
    const float minY = std::min(square[0].y, square[2].y);
    const float maxY = std::max(square[0].y, square[2].y);
    return p.x > minX && p.x < maxX && p.y > minY && p.y < maxY;
}

void sortByDistance(std::vector<Crossing>& crossings) {
    std::stable_sort(crossings.begin(), crossings.end(),
                     [](const Crossing& l, const Crossing& r) { return l.distance < r.distance; });
}

}  // namespace

size_t EMBFill::createTileGrid(float size) {
    if (region.getOutline().empty()) {
        return tiles.size();
    }
    const float side = EMBClampPatternSize(size) * kUnitsPerMm;
    const guiRectangle bounds = region.getBoundingBox();
    const guiVec2f corner(bounds.getMinX(), bounds.getMinY());
    const float width = corner.distance(guiVec2f(bounds.getMaxX(), bounds.getMinY()));
    const float height = corner.distance(guiVec2f(bounds.getMinX(), bounds.getMaxY()));
    const double columns = std::ceil(static_cast<double>(width) / side);
    const double rows = std::ceil(static_cast<double>(height) / side);

    tiles.clear();
    tileColumns = 0;
    tileRows = 0;
    if (!std::isfinite(columns) || !std::isfinite(rows) || columns * rows > kFillMaxTiles) {
        GUI_LogError(kLogModule, "a grid of %g x %g tiles is too large", columns, rows);
        return 0;
    }

    // The template square moved to the grid corner, then each copy moved by
    // whole tiles: the same sums a translated path would hold.
    const std::array<guiVec2f, 4> square = {guiVec2f(0, 0) + corner, guiVec2f(side, 0) + corner,
                                            guiVec2f(side, side) + corner, guiVec2f(0, side) + corner};
    tileOrigin = corner;
    tileSide = side;
    tileColumns = static_cast<int>(columns);
    tileRows = static_cast<int>(rows);
    tiles.reserve(static_cast<size_t>(tileColumns) * static_cast<size_t>(tileRows));
    for (int row = 0; row < tileRows; ++row) {
        for (int column = 0; column < tileColumns; ++column) {
            const guiVec2f offset(side * static_cast<float>(column), side * static_cast<float>(row));
            tiles.push_back({square[0] + offset, square[1] + offset, square[2] + offset, square[3] + offset});
        }
    }
    return tiles.size();
}

std::vector<GUI_Path> EMBFill::getTilePaths() const {
    std::vector<GUI_Path> paths;
    paths.reserve(tiles.size());
    for (const std::array<guiVec2f, 4>& tile : tiles) {
        GUI_Path path;
        path.moveTo(tile[0].x, tile[0].y);
        for (size_t i = 1; i < tile.size(); ++i) {
            path.lineTo(tile[i].x, tile[i].y);
        }
        path.close(false);
        paths.push_back(std::move(path));
    }
    return paths;
}

void EMBFill::tilesNear(const guiVec2f& a, const guiVec2f& b, std::vector<int>& out) const {
    out.clear();
    if (tileColumns <= 0 || tileRows <= 0 || !(tileSide > 0)) {
        return;
    }
    // The squares the segment's bounds overlap, widened by a hair so that
    // float rounding of the tile corners cannot hide a touching tile; the
    // exact tests decide.
    const double margin = 1e-3 * tileSide + 1e-3;
    auto range = [this, margin](float from, float to, float origin, int count, int& first, int& last) {
        const double lo = std::floor((std::min(from, to) - margin - static_cast<double>(origin)) / tileSide);
        const double hi = std::floor((std::max(from, to) + margin - static_cast<double>(origin)) / tileSide);
        if (!std::isfinite(lo) || !std::isfinite(hi) || hi < 0 || lo > count - 1) {
            return false;
        }
        first = static_cast<int>(std::max(0.0, lo));
        last = static_cast<int>(std::min(static_cast<double>(count - 1), hi));
        return true;
    };
    int column0 = 0;
    int column1 = 0;
    int row0 = 0;
    int row1 = 0;
    if (!range(a.x, b.x, tileOrigin.x, tileColumns, column0, column1) ||
        !range(a.y, b.y, tileOrigin.y, tileRows, row0, row1)) {
        return;
    }
    for (int row = row0; row <= row1; ++row) {
        for (int column = column0; column <= column1; ++column) {
            out.push_back(row * tileColumns + column);
        }
    }
}

std::vector<guiVec2f> EMBFill::intersect(const GUI_Path& path, Line line) const {
    std::vector<Crossing> crossings;
    collectCrossings(path.getOutline(), guiVec2f(), line.start, line.end, crossings);
    if (crossings.size() > 1) {
        sortByDistance(crossings);
    }
    std::vector<guiVec2f> points;
    points.reserve(crossings.size());
    for (const Crossing& crossing : crossings) {
        points.push_back(crossing.point);
    }
    return points;
}

std::vector<EMBFill::Patch> EMBFill::toPatches(const GUI_Path& pattern) {
    patternPath = pattern;
    return sewSections([&](Section& section) { return section_to_patch(section, angle, spacing); });
}

EMBFill::Patch EMBFill::section_from_corner(Section section, const ofVec3f& corner, float rowAngle,
                                            float rowSpacing) {
    orientSection(section, corner);
    return section_to_patch(section, rowAngle, rowSpacing);
}

EMBFill::Patch EMBFill::section_to_patch(Section& section, float rowAngle, float rowSpacing) {
    Patch patch;
    const ofVec3f east3 = east(rowAngle);
    const guiVec2f rowDirection(east3.x, east3.y);
    // The pattern is placed on each touched tile by moving its points by the
    // tile's origin corner; the pattern itself never moves.
    const std::vector<GUI_Polyline>& pattern = patternPath.getOutline();
    std::vector<int> candidates;
    std::vector<Crossing> crossings;
    walkRows(section, rowSpacing, RowEndRule::BeyondMinimum,
             [&](const Line& run, const guiVec2f& a, const guiVec2f& b, Patch& out) {
                 crossings.clear();
                 tilesNear(a, b, candidates);
                 for (int index : candidates) {
                     const std::array<guiVec2f, 4>& v = tiles[static_cast<size_t>(index)];
                     // Crossing one of the three edges between consecutive
                     // corners (not the closing edge), or holding an end of
                     // the run.
                     bool touched = false;
                     for (size_t i = 1; i < v.size() && !touched; ++i) {
                         guiVec2f point;
                         touched = guiLineSegmentIntersection(a, b, v[i - 1], v[i], point);
                     }
                     if (!touched) {
                         touched = insideSquare(v, a) || insideSquare(v, b);
                     }
                     if (touched) {
                         collectCrossings(pattern, v[0], a, b, crossings);
                     }
                 }
                 if (crossings.size() < 2) {
                     crossings.clear();  // a single crossing is not stitched
                 }
                 sortByDistance(crossings);
                 // Stretches the pattern leaves longer than a fill stitch may
                 // be get the needle points of the step fill.
                 const size_t rowIndex = static_cast<size_t>(run.row < 0 ? -run.row : run.row);
                 const float offset = kTileGridOffsets[rowIndex % kTileGridOffsets.size()];
                 guiVec2f previous = a;
                 auto bridge = [&](const guiVec2f& to) {
                     if (previous.distance(to) > kTileMaxStitchLength) {
                         appendGridPoints(previous, to, rowDirection, offset, kTileGridStep, kTileGridClearance, out);
                     }
                 };
                 for (const Crossing& crossing : crossings) {
                     bridge(crossing.point);
                     out.add(crossing.point);
                     previous = crossing.point;
                 }
                 bridge(b);
             },
             patch);
    return patch;
}
