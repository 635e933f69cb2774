#include "engine/stitch/EMBFillRegions.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <numeric>

#include "engine/core/GUI_Log.h"
#include "engine/core/GenerationBudget.h"
#include "engine/stitch/EMBBoxGrid.h"

namespace {

// Needle points are whole units: a stitch may stray this far beyond the
// outline and still count as inside.
constexpr float kInsideTolerance = 1.0f;  // units
// The straight stitch is checked at points this far apart.
constexpr float kSegmentCheckStep = 1.0f;  // units
// A contour's state during one containment test: crossings so far odd, and
// listed among the contours crossed.
constexpr char kOdd = 1;
constexpr char kListed = 2;
// A contour encloses nothing with fewer vertices than this.
constexpr size_t kMinContourVertices = 3;

// A point of the contour's boundary that decides containment: the middle of
// its first edge, so contours that share a corner are still told apart.
guiVec2f samplePoint(const GUI_Polyline& contour) { return contour[0].getMiddle(contour[1]); }

// Even-odd containment in one contour exactly as GUI_Polyline::inside
// answers it, for a large contour tested many times: its edges filed by
// height in bands, so that a test walks only the edges across the point's
// band.
class ContourBands {
public:
    explicit ContourBands(const GUI_Polyline& polyline) : contour(polyline), bounds(polyline.getBoundingBox()) {
        const size_t n = contour.size();
        float minY = contour[0].y, maxY = contour[0].y;
        for (size_t i = 1; i < n; ++i) {
            minY = std::min(minY, contour[static_cast<int>(i)].y);
            maxY = std::max(maxY, contour[static_cast<int>(i)].y);
        }
        count = static_cast<int>(std::max<size_t>(1, n / 4));
        originY = minY;
        height = (maxY - minY) / static_cast<float>(count);
        if (!(height > 0) || !std::isfinite(height)) {
            count = 1;
            height = 1;
        }
        bands.resize(static_cast<size_t>(count));
        for (size_t i = 0; i < n; ++i) {
            const guiVec2f& p1 = contour[static_cast<int>(i)];
            const guiVec2f& p2 = contour[static_cast<int>((i + 1) % n)];
            if (p1.y == p2.y) {
                continue;  // never crossed
            }
            const int last = bandOf(std::max(p1.y, p2.y));
            for (int b = bandOf(std::min(p1.y, p2.y)); b <= last; ++b) {
                bands[static_cast<size_t>(b)].push_back(static_cast<int>(i));
            }
        }
    }

    bool inside(float x, float y) const {
        const size_t n = contour.size();
        if (!bounds.isEmpty() && !bounds.inside(x, y)) {
            return false;
        }
        int crossings = 0;
        for (int i : bands[static_cast<size_t>(bandOf(y))]) {
            const guiVec2f& p1 = contour[i];
            const guiVec2f& p2 = contour[static_cast<int>((static_cast<size_t>(i) + 1) % n)];
            if (GUI_RayCrossesEdge(x, y, p1, p2)) {
                ++crossings;
            }
        }
        return crossings % 2 == 1;
    }

private:
    int bandOf(float y) const {
        const float at = std::floor((y - originY) / height);
        return !(at > 0) ? 0 : at >= static_cast<float>(count) ? count - 1 : static_cast<int>(at);
    }

    const GUI_Polyline& contour;
    guiRectangle bounds;
    float originY = 0, height = 1;
    int count = 1;
    std::vector<std::vector<int>> bands;  // edges (by their first vertex) across each band
};

// Cells a side of the grid of contour boxes at most.
constexpr int kNestingGridSide = 256;
// A contour of more vertices than this is tested through its bands.
constexpr size_t kBandedContourVertices = 64;

GUI_Path pathOf(const GUI_Polyline& contour) {
    GUI_Path path;
    const std::vector<guiVec2f>& v = contour.getVertices();
    path.moveTo(v[0].x, v[0].y);
    for (size_t i = 1; i < v.size(); ++i) {
        path.lineTo(v[i].x, v[i].y);
    }
    path.close(true);
    return path;
}

}  // namespace

std::vector<EMBContourNesting> EMBNestContours(const std::vector<GUI_Polyline>& contours) {
    std::vector<EMBContourNesting> nesting(contours.size());
    // A contour holds a point only where its box does (the test itself
    // looks at the box first): boxes are filed in the cells of a grid they
    // cover, and a point is tested against the contours filed at its cell.
    constexpr float kNone = std::numeric_limits<float>::quiet_NaN();
    std::vector<EMBBoxGrid::Box> boxes(contours.size(), {kNone, kNone, kNone, kNone});
    std::vector<size_t> everywhere;  // boxes too small to file, tested everywhere
    for (size_t i = 0; i < contours.size(); ++i) {
        if (contours[i].size() < kMinContourVertices) {
            continue;
        }
        nesting[i].usable = true;
        nesting[i].area = std::fabs(contours[i].getArea());
        const guiRectangle box = contours[i].getBoundingBox();
        boxes[i] = {box.getMinX(), box.getMinY(), box.getMaxX(), box.getMaxY()};
        if (box.isEmpty() || !std::isfinite(box.getMinX()) || !std::isfinite(box.getMaxX()) ||
            !std::isfinite(box.getMinY()) || !std::isfinite(box.getMaxY())) {
            everywhere.push_back(i);
            boxes[i] = {kNone, kNone, kNone, kNone};
        }
    }
    const EMBBoxGrid grid(boxes, kNestingGridSide);
    std::vector<std::unique_ptr<ContourBands>> banded(contours.size());
    const auto contains = [&](size_t j, const guiVec2f& p) {
        if (contours[j].size() <= kBandedContourVertices) {
            return contours[j].inside(p.x, p.y);
        }
        if (!banded[j]) {
            banded[j] = std::make_unique<ContourBands>(contours[j]);
        }
        return banded[j]->inside(p.x, p.y);
    };
    std::vector<size_t> around;
    for (size_t i = 0; i < contours.size(); ++i) {
        if (!nesting[i].usable) {
            continue;
        }
        const guiVec2f p = samplePoint(contours[i]);
        if (!std::isfinite(p.x) || !std::isfinite(p.y)) {
            continue;  // inside nothing
        }
        grid.meeting({p.x, p.y, p.x, p.y}, around);
        if (!everywhere.empty()) {
            around.insert(around.end(), everywhere.begin(), everywhere.end());
            std::sort(around.begin(), around.end());
        }
        float parentArea = std::numeric_limits<float>::infinity();
        for (size_t j : around) {
            if (j == i || !contains(j, p)) {
                continue;
            }
            ++nesting[i].depth;
            if (nesting[j].area < parentArea) {
                parentArea = nesting[j].area;
                nesting[i].parent = static_cast<int>(j);
            }
        }
    }
    return nesting;
}

std::vector<GUI_Path> EMBFillRegions(const GUI_Path& path) {
    std::vector<GUI_Path> regions;
    const size_t subPathCount = path.getSubPathCount();
    if (subPathCount == 0) {
        return regions;
    }
    GUI_Log("Subpath: %i\n", static_cast<int>(subPathCount));

    // The outline as the canvas fills it (for winding rules other than odd
    // the boundaries the tessellator computed); a contour is an outer
    // boundary at even nesting depth and a hole at odd depth, whichever way
    // round it was drawn.
    const std::vector<GUI_Polyline>& contours = path.getOutline();
    const std::vector<EMBContourNesting> nesting = EMBNestContours(contours);
    std::vector<size_t> order;
    for (size_t i = 0; i < contours.size(); ++i) {
        if (nesting[i].usable) {
            order.push_back(i);
        }
    }
    // Stable, so equal areas keep their drawing order and the output is
    // deterministic.
    std::stable_sort(order.begin(), order.end(),
                     [&nesting](size_t l, size_t r) { return nesting[l].area > nesting[r].area; });

    std::vector<std::vector<size_t>> holesOf(contours.size());  // largest first
    for (size_t hole : order) {
        if (nesting[hole].depth % 2 != 0 && nesting[hole].parent >= 0) {
            holesOf[static_cast<size_t>(nesting[hole].parent)].push_back(hole);
        }
    }
    for (size_t outer : order) {
        if (nesting[outer].depth % 2 != 0) {
            continue;
        }
        GUI_Path region = pathOf(contours[outer]);
        for (size_t hole : holesOf[outer]) {
            region.append(pathOf(contours[hole]));
        }
        region.simplify(kFillRegionSimplifyTolerance);
        regions.push_back(std::move(region));
    }
    return regions;
}

EMBRegionProbe::EMBRegionProbe(const GUI_Path& region) {
    const std::vector<GUI_Polyline>& contours = region.getOutline();
    minX = std::numeric_limits<float>::infinity();
    minY = minX;
    maxX = -minX;
    maxY = -minX;
    for (const GUI_Polyline& contour : contours) {
        if (contour.size() < kMinContourVertices) {
            continue;
        }
        const int id = static_cast<int>(contourBounds.size());
        contourBounds.push_back(contour.getBoundingBox());
        const std::vector<guiVec2f>& v = contour.getVertices();
        for (size_t i = 0; i < v.size(); ++i) {
            const guiVec2f& next = v[i + 1 < v.size() ? i + 1 : 0];
            if (!std::isfinite(v[i].x) || !std::isfinite(v[i].y) || !std::isfinite(next.x) || !std::isfinite(next.y)) {
                continue;  // no point is near such an edge, and no row crosses it
            }
            // An open contour's last vertex leads back to its first only
            // for containment.
            edges.push_back({v[i], next, id, contour.isClosed() || i + 1 < v.size()});
            minX = std::min(minX, v[i].x);
            maxX = std::max(maxX, v[i].x);
            minY = std::min(minY, v[i].y);
            maxY = std::max(maxY, v[i].y);
        }
    }
    parity.assign(contourBounds.size(), 0);
    if (edges.empty()) {
        return;
    }
    // About one edge a cell, at most 1024 cells a side.
    const double width = static_cast<double>(maxX) - minX, height = static_cast<double>(maxY) - minY;
    const double side = std::sqrt(std::max(width * height, 1.0) / static_cast<double>(edges.size()));
    cell = static_cast<float>(std::max({side, width / 1024, height / 1024, 1.0}));
    originX = minX;
    originY = minY;
    columns = columnOf(maxX) + 1;
    rows = rowOf(maxY) + 1;
    cells.resize(static_cast<size_t>(columns) * static_cast<size_t>(rows));
    bands.resize(static_cast<size_t>(rows));
    for (size_t e = 0; e < edges.size(); ++e) {
        const guiVec2f& a = edges[e].from;
        const guiVec2f& b = edges[e].to;
        const int firstRow = rowOf(std::min(a.y, b.y)), lastRow = rowOf(std::max(a.y, b.y));
        if (a.y != b.y) {
            for (int r = firstRow; r <= lastRow; ++r) bands[static_cast<size_t>(r)].push_back(static_cast<int>(e));
        }
        // The cells the edge passes through, column by column: the part of
        // the edge over each column spans these rows (a cell's margin
        // taken for rounding).
        const int firstColumn = columnOf(std::min(a.x, b.x)), lastColumn = columnOf(std::max(a.x, b.x));
        for (int c = firstColumn; c <= lastColumn; ++c) {
            int low = firstRow, high = lastRow;
            if (a.x != b.x && firstColumn != lastColumn) {
                const float left = originX + static_cast<float>(c) * cell, right = left + cell;
                const float t0 = (left - a.x) / (b.x - a.x), t1 = (right - a.x) / (b.x - a.x);
                const float y0 = a.y + (b.y - a.y) * std::clamp(t0, 0.0f, 1.0f);
                const float y1 = a.y + (b.y - a.y) * std::clamp(t1, 0.0f, 1.0f);
                low = std::max(firstRow, rowOf(std::min(y0, y1)) - 1);
                high = std::min(lastRow, rowOf(std::max(y0, y1)) + 1);
            }
            for (int r = low; r <= high; ++r) {
                cells[static_cast<size_t>(r) * static_cast<size_t>(columns) + static_cast<size_t>(c)].push_back(
                    static_cast<int>(e));
            }
        }
    }
    for (std::vector<int>& band : bands) {
        std::sort(band.begin(), band.end(), [this](int l, int r) {
            const float left = std::max(edges[static_cast<size_t>(l)].from.x, edges[static_cast<size_t>(l)].to.x);
            const float right = std::max(edges[static_cast<size_t>(r)].from.x, edges[static_cast<size_t>(r)].to.x);
            return left > right || (left == right && l < r);
        });
    }
}

int EMBRegionProbe::columnOf(float x) const {
    const float at = std::floor((x - originX) / cell);
    return at < 0 ? 0 : at >= static_cast<float>(columns) && columns > 0 ? columns - 1 : static_cast<int>(at);
}

int EMBRegionProbe::rowOf(float y) const {
    const float at = std::floor((y - originY) / cell);
    return at < 0 ? 0 : at >= static_cast<float>(rows) && rows > 0 ? rows - 1 : static_cast<int>(at);
}

bool EMBRegionProbe::segmentInside(const guiVec2f& a, const guiVec2f& b) const {
    const float length = a.distance(b);
    const float stepCount = std::ceil(length / kSegmentCheckStep);
    const int steps = std::isfinite(stepCount) && stepCount > 1 ? static_cast<int>(std::min(stepCount, 1e9f)) : 1;
    tested = 0;
    bool inside = true;
    for (int i = 1; i < steps && inside; ++i) {
        inside = passes(a + (b - a) * (static_cast<float>(i) / static_cast<float>(steps)));
    }
    // The edges looked at count as points of the outline walked; a design
    // refused meanwhile takes any answer.
    return PES_ChargeGeneration(GenerationWork::PointTests, tested) ? inside : true;
}

bool EMBRegionProbe::passes(const guiVec2f& p) const {
    if (!std::isfinite(p.x) || !std::isfinite(p.y) || edges.empty()) {
        return false;
    }
    return nearOutline(p) || inside(p);
}

// Any edge within the tolerance passes through a cell the square of the
// tolerance around p meets. The distance is the polyline's own nearest
// point arithmetic, so the answer at the tolerance is the same.
bool EMBRegionProbe::nearOutline(const guiVec2f& p) const {
    const float reach = kInsideTolerance + 0.01f;
    if (p.x + reach < minX || p.y + reach < minY || p.x - reach > maxX || p.y - reach > maxY) {
        return false;
    }
    const ofVec3f target(p.x, p.y, 0);
    const int lastColumn = columnOf(p.x + reach), lastRow = rowOf(p.y + reach);
    for (int r = rowOf(p.y - reach); r <= lastRow; ++r) {
        for (int c = columnOf(p.x - reach); c <= lastColumn; ++c) {
            for (int e : cells[static_cast<size_t>(r) * static_cast<size_t>(columns) + static_cast<size_t>(c)]) {
                ++tested;
                const Edge& edge = edges[static_cast<size_t>(e)];
                if (!edge.sewnAlong) {
                    continue;
                }
                const ofVec3f closest =
                    getClosestPointUtil(ofVec3f(edge.from.x, edge.from.y, 0), ofVec3f(edge.to.x, edge.to.y, 0), target,
                                        nullptr);
                if (guiVec2f(closest.x, closest.y).distance(p) <= kInsideTolerance) {
                    return true;
                }
            }
        }
    }
    return false;
}

// The crossings of a ray to the right with each contour, counted edge by
// edge as GUI_Polyline::inside counts them; a contour answers only where
// the point lies within its bounds.
bool EMBRegionProbe::inside(const guiVec2f& p) const {
    flipped.clear();
    for (int e : bands[static_cast<size_t>(rowOf(p.y))]) {
        ++tested;
        const Edge& edge = edges[static_cast<size_t>(e)];
        const guiVec2f& p1 = edge.from;
        const guiVec2f& p2 = edge.to;
        if (!(p.x <= std::max(p1.x, p2.x))) {
            break;  // every edge after it ends further left
        }
        if (GUI_RayCrossesEdge(p.x, p.y, p1, p2)) {
            char& state = parity[static_cast<size_t>(edge.contour)];
            if ((state & kListed) == 0) {
                state |= kListed;
                flipped.push_back(edge.contour);
            }
            state ^= kOdd;
        }
    }
    bool in = false;
    for (int contour : flipped) {
        char& state = parity[static_cast<size_t>(contour)];
        const guiRectangle& bounds = contourBounds[static_cast<size_t>(contour)];
        if ((state & kOdd) != 0 && (bounds.isEmpty() || bounds.inside(p.x, p.y))) {
            in = !in;
        }
        state = 0;
    }
    return in;
}

guiVec2f EMBClampToRegion(const GUI_Path& region, const guiVec2f& p) {
    bool inside = false;
    float nearestDistance = std::numeric_limits<float>::infinity();
    guiVec2f nearest = p;
    for (const GUI_Polyline& contour : region.getOutline()) {
        if (contour.size() < kMinContourVertices) {
            continue;
        }
        if (contour.inside(p.x, p.y)) {
            inside = !inside;
        }
        const ofVec3f closest = contour.getClosestPoint(ofVec3f(p.x, p.y, 0));
        const float distance = guiVec2f(closest.x, closest.y).distance(p);
        if (distance < nearestDistance) {
            nearestDistance = distance;
            nearest = guiVec2f(closest.x, closest.y);
        }
    }
    return inside ? p : nearest;
}
