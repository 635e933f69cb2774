#include "engine/stitch/EMBFill.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <initializer_list>
#include <limits>
#include <memory>
#include <utility>

#include "engine/core/GUI_Log.h"
#include "engine/core/GenerationBudget.h"
#include "engine/stitch/EMBFillLimits.h"
#include "engine/design/DesignUnits.h"
#include "engine/stitch/EMBFillRegions.h"

const EMBFill::Line __embNoneLine(ofVec3f::zero(), ofVec3f::zero());

namespace {

constexpr float kMaxStitchLength = 50.0f;          // needle grid step along a row, units (5 mm)
constexpr float kRunContinuity = 50.0f;            // largest edge move within a section, units
constexpr float kContourSimplifyTolerance = 0.2f;  // units
constexpr float kQuarterTurnRad = 1.5707964f;
// Where a piece whose middle lies on the outline is judged instead, as a
// share of the way from its start (any point off the outline will do).
constexpr float kOffCentreShare = 0.382f;
// A point this close to an edge lies on it: float noise of a crossing.
constexpr float kOnEdgeTolerance = 1e-3f;  // units
// A row start closer than this share of the row spacing to the previous
// row's end is not stitched.
constexpr double kRowStartSkipFactor = 0.9;
// A row end this close to the last needle point is not stitched again (the
// step fill keeps an end exactly this far, the tile fill drops it).
constexpr double kRowEndMinDistance = 1.0;  // units (0.1 mm)
constexpr const char* kLogModule = "EMBFill";

// x - trunc(x / y) * y in single precision, keeping the sign of x.
float remainderTowardZero(float x, float y) { return std::fmod(x, y); }

bool isZeroPoint(const guiVec2f& p) { return p.x == 0 && p.y == 0; }

double distanceDouble(const guiVec2f& a, const guiVec2f& b) {
    const double dx = static_cast<double>(a.x) - b.x;
    const double dy = static_cast<double>(a.y) - b.y;
    return std::sqrt(dx * dx + dy * dy);
}

bool hasPositiveSign(float area) { return !(area < 0); }

// One edge of a contour of the group: vertices index - 1 and index.
struct EdgeRef {
    int contour;
    int index;
};

// A grating crossing with its distance from the row's start.
struct Crossing {
    float distance;
    guiVec2f point;
    int contour;  // of the group
};

// The rows of one contour group: the frame they are laid in and the offset
// of every row across it.
struct RowGrid {
    guiVec2f centre;                // centre of the group's bounds
    guiVec2f along;                 // row direction d
    guiVec2f across;                // row normal n
    float halfDiagonal = 0;         // half the bounds' diagonal: rows reach across all of it
    float firstOffset = 0;          // t0
    float spacing = 0;              // s
    std::vector<float> offsets;     // t of every row, accumulated in float
    guiVec2f sortCorner;            // runs of a row are ordered by distance from here
};

// Outer or hole for every contour, by nesting: a contour inside an odd
// number of others is a hole, whichever way round it was drawn, as the
// canvas fills it.
std::vector<bool> classifyContours(const std::vector<EMBContourNesting>& nesting) {
    std::vector<bool> isOuter(nesting.size());
    for (size_t i = 0; i < nesting.size(); ++i) {
        isOuter[i] = nesting[i].usable && nesting[i].depth % 2 == 0;
    }
    return isOuter;
}

// The outer contours joined into one closed, simplified polyline: the way
// travel runs between sections.
void buildPerimeter(const std::vector<GUI_Polyline>& contours, const std::vector<bool>& isOuter,
                    GUI_Polyline& perimeter) {
    for (size_t i = 0; i < contours.size(); ++i) {
        if (isOuter[i]) {
            perimeter.add(contours[i].getVertices());
        }
    }
    perimeter.setClosed(true);
    perimeter.simplify(kContourSimplifyTolerance);
}

// Group contours: one group per outer contour, that contour first, then the
// holes directly inside it; each copy simplified.
std::vector<std::vector<GUI_Polyline>> groupContours(const std::vector<GUI_Polyline>& contours,
                                                     const std::vector<EMBContourNesting>& nesting,
                                                     const std::vector<bool>& isOuter) {
    std::vector<std::vector<GUI_Polyline>> groups;
    for (size_t outer = 0; outer < contours.size(); ++outer) {
        if (!isOuter[outer]) {
            continue;
        }
        std::vector<GUI_Polyline> group{contours[outer]};
        for (size_t hole = 0; hole < contours.size(); ++hole) {
            if (nesting[hole].usable && !isOuter[hole] && nesting[hole].parent == static_cast<int>(outer)) {
                group.push_back(contours[hole]);
            }
        }
        for (GUI_Polyline& contour : group) {
            contour.simplify(kContourSimplifyTolerance);
        }
        groups.push_back(std::move(group));
    }
    return groups;
}

// Lay rows: the frame and row offsets across the group's bounds at spacing
// s and angle theta; false (with one log line when too large) when the
// group gets no rows.
bool layRows(const std::vector<GUI_Polyline>& group, float s, float theta, RowGrid& grid) {
    guiRectangle bounds = group[0].getBoundingBox();
    for (size_t i = 1; i < group.size(); ++i) {
        bounds.growToInclude(group[i].getBoundingBox());
    }
    const float width = bounds.getMaxX() - bounds.getMinX();
    const float height = bounds.getMaxY() - bounds.getMinY();
    if (!std::isfinite(width) || !std::isfinite(height) || width > kFillMaxRegionExtent ||
        height > kFillMaxRegionExtent) {
        GUI_LogError(kLogModule, "region of %g x %g units not filled", width, height);
        return false;
    }
    const ofVec3f centre3 = bounds.getCenter();
    const guiVec2f c(centre3.x, centre3.y);
    grid.centre = c;
    grid.halfDiagonal = std::sqrt(width * width + height * height) / 2;
    grid.spacing = s;
    grid.sortCorner = guiVec2f(bounds.getMinX(), bounds.getMinY());

    if (group.size() > 1) {
        for (size_t i = 0; i < group.size(); ++i) {
            const float area = group[i].getArea();
            GUI_LogVerbose("contours", hasPositiveSign(area) ? "%d is cw area=%g" : "%d is ccw area=%g",
                          static_cast<int>(i), area);
        }
    }

    guiVec2f d(1, 0);
    d.rotate(theta);
    guiVec2f n = d;
    n.rotateRad(kQuarterTurnRad);
    grid.along = d;
    grid.across = n;

    // Extent of the rotated bounds across the rows.
    const guiVec2f corners[4] = {
        guiVec2f(bounds.getMinX(), bounds.getMinY()), guiVec2f(bounds.getMaxX(), bounds.getMinY()),
        guiVec2f(bounds.getMaxX(), bounds.getMaxY()), guiVec2f(bounds.getMinX(), bounds.getMaxY())};
    float lowest = std::numeric_limits<float>::infinity();
    float highest = -std::numeric_limits<float>::infinity();
    for (guiVec2f corner : corners) {
        corner.rotate(theta, c);
        lowest = std::min(lowest, corner.y);
        highest = std::max(highest, corner.y);
    }
    const float a = lowest - c.y;
    const float b = highest - c.y;
    // Rows fall on multiples of the spacing in absolute y at angle 0, so
    // neighbouring regions share their row positions.
    const float t0 = a - remainderTowardZero(a + n.y * c.y, s);
    grid.firstOffset = t0;

    const double expected = (static_cast<double>(b) - t0) / s + 2;
    if (!(expected <= kFillMaxRows)) {
        GUI_LogError(kLogModule, "%g rows of %g units not laid", expected, s);
        return false;
    }
    // The count also stops a spacing too small to advance a large t.
    const size_t rowLimit = static_cast<size_t>(std::max(0.0, expected));
    for (float t = t0; t < b && grid.offsets.size() < rowLimit; t += s) {
        grid.offsets.push_back(t);
    }
    return !grid.offsets.empty();
}

// Close contours: a closed contour gets its first vertex again at the end,
// so the closing edge is tested like any other.
void closeContours(std::vector<GUI_Polyline>& group) {
    for (GUI_Polyline& contour : group) {
        if (contour.isClosed() && contour.size() > 0) {
            const guiVec2f first = contour[0];
            const guiVec2f last = contour[static_cast<int>(contour.size()) - 1];
            if (last.x != first.x || last.y != first.y) {
                contour.add(first);
            }
        }
    }
}

// Bucket edges: every edge goes to the rows it may cross (one row of margin
// on either side), in contour and vertex order, so each row tests only its
// own edges.
std::vector<std::vector<EdgeRef>> bucketEdges(const std::vector<GUI_Polyline>& group, const RowGrid& grid) {
    const int rowCount = static_cast<int>(grid.offsets.size());
    std::vector<std::vector<EdgeRef>> rowEdges(grid.offsets.size());
    for (size_t ci = 0; ci < group.size(); ++ci) {
        const std::vector<guiVec2f>& v = group[ci].getVertices();
        for (size_t i = 1; i < v.size(); ++i) {
            const float p1 = grid.across.dot(v[i - 1] - grid.centre);
            const float p2 = grid.across.dot(v[i] - grid.centre);
            if (!std::isfinite(p1) || !std::isfinite(p2)) {
                continue;
            }
            const double first =
                std::floor((std::min(p1, p2) - static_cast<double>(grid.firstOffset)) / grid.spacing) - 1;
            const double last =
                std::ceil((std::max(p1, p2) - static_cast<double>(grid.firstOffset)) / grid.spacing) + 1;
            const int k0 = static_cast<int>(std::max(0.0, first));
            const int k1 = static_cast<int>(std::min(static_cast<double>(rowCount - 1), last));
            for (int k = k0; k <= k1; ++k) {
                rowEdges[static_cast<size_t>(k)].push_back({static_cast<int>(ci), static_cast<int>(i)});
            }
        }
    }
    return rowEdges;
}

float distanceToSegment(const guiVec2f& a, const guiVec2f& b, const guiVec2f& p) {
    const guiVec2f ab = b - a;
    const float lengthSquared = ab.dot(ab);
    const float share = lengthSquared > 0 ? std::clamp((p - a).dot(ab) / lengthSquared, 0.0f, 1.0f) : 0.0f;
    return (a + ab * share).distance(p);
}

// An edge that comes near the row, with its extent along the row.
struct NearEdge {
    float lowest;   // along the row from its start, units
    float highest;
    const guiVec2f* from;
    const guiVec2f* to;
};

// The edges of a row that may lie within the on-edge tolerance of a point
// on it, found by sweeping along the row: a point is tested against the few
// edges near it rather than every edge of the row. Points are asked for in
// order along the row (float noise aside).
class RowEdgeSweep {
public:
    RowEdgeSweep(const std::vector<GUI_Polyline>& group, const RowGrid& grid, float t, const guiVec2f& rowStart,
                 const std::vector<EdgeRef>& edges)
        : rowStart(rowStart), along(grid.along) {
        for (const EdgeRef& edge : edges) {
            const std::vector<guiVec2f>& v = group[static_cast<size_t>(edge.contour)].getVertices();
            const guiVec2f& a = v[static_cast<size_t>(edge.index) - 1];
            const guiVec2f& b = v[static_cast<size_t>(edge.index)];
            const float h0 = grid.across.dot(a - grid.centre);
            const float h1 = grid.across.dot(b - grid.centre);
            if (std::min(h0, h1) > t + kSweepMargin || std::max(h0, h1) < t - kSweepMargin) continue;
            const float l0 = along.dot(a - rowStart);
            const float l1 = along.dot(b - rowStart);
            waiting.push_back({std::min(l0, l1), std::max(l0, l1), &a, &b});
        }
        std::sort(waiting.begin(), waiting.end(),
                  [](const NearEdge& l, const NearEdge& r) { return l.lowest < r.lowest; });
    }

    // True when some edge holds every point of near within the tolerance;
    // false when the budget is spent first.
    bool anyHolds(std::initializer_list<guiVec2f> near, bool& held) {
        const float position = along.dot(*near.begin() - rowStart);
        for (; next < waiting.size() && waiting[next].lowest <= position + kSweepMargin; ++next) {
            active.push_back(waiting[next]);
        }
        active.erase(std::remove_if(active.begin(), active.end(),
                                    [&](const NearEdge& e) { return e.highest + kSweepMargin < position; }),
                     active.end());
        if (!PES_ChargeGeneration(GenerationWork::PointTests, static_cast<long long>(active.size()))) return false;
        held = std::any_of(active.begin(), active.end(), [&](const NearEdge& e) {
            return std::all_of(near.begin(), near.end(), [&](const guiVec2f& p) {
                return distanceToSegment(*e.from, *e.to, p) < kOnEdgeTolerance;
            });
        });
        return true;
    }

private:
    // Far beyond the tolerance and the float noise of points on the row.
    static constexpr float kSweepMargin = 1.0f;  // units
    guiVec2f rowStart;
    guiVec2f along;
    std::vector<NearEdge> waiting;  // by their lowest point along the row
    size_t next = 0;
    std::vector<NearEdge> active;
};

// Where the row crosses the outline, by distance from the row's start, and
// whether the row touches a vertex or lies along an edge.
struct RowCrossings {
    std::vector<Crossing> crossings;
    // Where it crosses the edge that would close an open contour: no piece
    // ends there, but a point beyond it lies inside or out as if the
    // contour were closed.
    std::vector<Crossing> closings;
    bool rowOnAnEdge = false;       // some edge lies along the row
    bool rowTouchesVertex = false;  // some vertex lies on the row
};

// Adds where the edge from-to crosses row t to found.
void crossEdge(const RowGrid& grid, float t, const guiVec2f& p0, const guiVec2f& p1, const guiVec2f& from,
               const guiVec2f& to, int contour, RowCrossings& row, std::vector<Crossing>& found) {
    // A vertex within the tolerance of the row lies on it: rounding must
    // not put it on one side for one edge and on the other for the next.
    float h0 = grid.across.dot(from - grid.centre);
    float h1 = grid.across.dot(to - grid.centre);
    h0 = std::fabs(h0 - t) < kOnEdgeTolerance ? t : h0;
    h1 = std::fabs(h1 - t) < kOnEdgeTolerance ? t : h1;
    row.rowOnAnEdge =
        row.rowOnAnEdge || (std::fabs(h0 - t) < kOnEdgeTolerance && std::fabs(h1 - t) < kOnEdgeTolerance);
    row.rowTouchesVertex =
        row.rowTouchesVertex || std::fabs(h0 - t) < kOnEdgeTolerance || std::fabs(h1 - t) < kOnEdgeTolerance;
    if ((h0 >= t) == (h1 >= t)) {
        return;
    }
    // The segment intersection gives the same point on both sides of a
    // shared row position; it only misses at a vertex on the row.
    // A vertex on the row is the crossing itself, the same point for
    // both its edges, so the pieces either side of it meet exactly.
    guiVec2f point;
    if (h0 == t) {
        point = from;
    } else if (h1 == t) {
        point = to;
    } else if (!guiLineSegmentIntersection(from, to, p0, p1, point)) {
        point = from + (to - from) * ((t - h0) / (h1 - h0));
    }
    found.push_back({point.distance(p0), point, contour});
}

RowCrossings crossingsOfRow(const std::vector<GUI_Polyline>& group, const RowGrid& grid, float t,
                            const guiVec2f& p0, const guiVec2f& p1, const std::vector<EdgeRef>& edges) {
    RowCrossings row;
    // An edge crosses the row when its ends lie on either side, a vertex on
    // the row counting as beyond it: a row through a vertex crosses once
    // where the outline passes and not at all where it only touches, and a
    // row along an edge never runs along it.
    for (const EdgeRef& edge : edges) {
        const std::vector<guiVec2f>& v = group[static_cast<size_t>(edge.contour)].getVertices();
        crossEdge(grid, t, p0, p1, v[static_cast<size_t>(edge.index) - 1], v[static_cast<size_t>(edge.index)],
                  edge.contour, row, row.crossings);
    }
    // Not an edge of the outline: it neither touches nor lies along the row.
    RowCrossings notOutline;
    for (size_t c = 0; c < group.size(); ++c) {
        const std::vector<guiVec2f>& v = group[c].getVertices();
        if (!group[c].isClosed() && v.size() > 1) {
            crossEdge(grid, t, p0, p1, v.back(), v.front(), static_cast<int>(c), notOutline, row.closings);
        }
    }
    std::stable_sort(row.closings.begin(), row.closings.end(),
                     [](const Crossing& l, const Crossing& r) { return l.distance < r.distance; });
    std::stable_sort(row.crossings.begin(), row.crossings.end(),
                     [](const Crossing& l, const Crossing& r) { return l.distance < r.distance; });
    return row;
}

// Inside or out along a row, counted crossing by crossing: a point between
// two crossings lies inside a contour when an odd number of that contour's
// crossings lie before it.
class RowParity {
public:
    explicit RowParity(size_t contours) : odd(contours, false) {}

    void pass(int contour) {
        const size_t c = static_cast<size_t>(contour);
        odd[c] = !odd[c];
        if (c != 0) oddHoles += odd[c] ? 1 : -1;
    }
    // Inside the outer contour and outside every hole.
    bool inside() const { return odd[0] && oddHoles == 0; }

private:
    std::vector<bool> odd;
    long long oddHoles = 0;
};

// A piece this short lies on the outline as much as anywhere.
constexpr float kShortestCountedPiece = 10 * kOnEdgeTolerance;  // units

bool insideByWalk(const std::vector<GUI_Polyline>& group, const guiVec2f& m) {
    // Holes first: their bounds reject most points before the outer
    // contour's long test.
    bool inside = true;
    for (size_t hole = 1; hole < group.size() && inside; ++hole) {
        inside = !group[hole].inside(m.x, m.y);
    }
    return inside && group[0].inside(m.x, m.y);
}

// Runs per row: the pieces of row k between consecutive crossings whose
// midpoint lies inside the group (outer contour, outside every hole),
// ordered by distance of their start from the group's corner. A row costs
// near its crossings; the budget stops a row short when it is spent.
std::vector<EMBFill::Line> runsOfRow(const std::vector<GUI_Polyline>& group, const RowGrid& grid, int k,
                                     const std::vector<EdgeRef>& edges, EMBFill::RowJudging judging) {
    std::vector<EMBFill::Line> runs;
    const float t = grid.offsets[static_cast<size_t>(k)];
    const guiVec2f p0 = grid.centre + grid.across * t - grid.along * grid.halfDiagonal;
    const guiVec2f p1 = grid.centre + grid.across * t + grid.along * grid.halfDiagonal;
    if (!PES_ChargeGeneration(GenerationWork::PointTests, static_cast<long long>(edges.size()))) {
        return runs;
    }
    const RowCrossings row = crossingsOfRow(group, grid, t, p0, p1, edges);
    const std::vector<Crossing>& crossings = row.crossings;
    if (crossings.size() < 2) {
        return runs;
    }
    size_t contourVertices = 0;
    for (const GUI_Polyline& contour : group) contourVertices += contour.size();
    // Only a row on a vertex or along an edge asks which edges lie near a point.
    std::unique_ptr<RowEdgeSweep> nearEdges;
    if (row.rowTouchesVertex || row.rowOnAnEdge) {
        nearEdges = std::make_unique<RowEdgeSweep>(group, grid, t, p0, edges);
    }
    RowParity parity(group.size());
    parity.pass(crossings[0].contour);
    size_t closing = 0;  // the next closing-edge crossing to pass
    for (size_t i = 1; i < crossings.size(); ++i) {
        const guiVec2f& from = crossings[i - 1].point;
        const guiVec2f& to = crossings[i].point;
        // A row on a horizontal edge covers nothing there.
        bool alongAnEdge = false;
        if (row.rowOnAnEdge && !nearEdges->anyHolds({from, to}, alongAnEdge)) return {};
        bool inside = !alongAnEdge;
        // Every point strictly between two crossings is in or out alike,
        // except one on the outline itself (a vertex the row touches): the
        // piece is then judged at another point. Where that one lies on the
        // outline too (the row runs along an edge), or the piece is a mere
        // speck, the crossings do not tell: the contours are walked.
        guiVec2f m = from.getMiddle(to);
        const guiVec2f offCentre = from + (to - from) * kOffCentreShare;
        bool onOutline = false;
        bool offCentreOnOutline = false;
        if (row.rowTouchesVertex && (!nearEdges->anyHolds({offCentre}, offCentreOnOutline) ||
                                     !nearEdges->anyHolds({m}, onOutline))) {
            return {};
        }
        if (onOutline) {
            m = offCentre;
        }
        const float position = m.distance(p0);
        for (; closing < row.closings.size() && row.closings[closing].distance < position; ++closing) {
            parity.pass(row.closings[closing].contour);
        }
        const bool undecided = (onOutline && offCentreOnOutline) || from.distance(to) < kShortestCountedPiece;
        if (inside && (judging == EMBFill::RowJudging::ContourWalk || undecided)) {
            if (!PES_ChargeGeneration(GenerationWork::PointTests, static_cast<long long>(contourVertices))) {
                return {};
            }
            inside = insideByWalk(group, m);
        } else {
            inside = inside && parity.inside();
        }
        parity.pass(crossings[i].contour);
        if (inside) {
            EMBFill::Line run(from, to);
            run.row = k;
            runs.push_back(run);
        }
    }
    // Pieces that meet where the row passes a vertex are one run.
    size_t kept = 0;
    for (size_t i = 0; i < runs.size(); ++i) {
        if (kept > 0 && runs[kept - 1].end.x == runs[i].start.x && runs[kept - 1].end.y == runs[i].start.y) {
            runs[kept - 1].end = runs[i].end;
        } else {
            runs[kept++] = runs[i];
        }
    }
    runs.resize(kept);
    const guiVec2f& sortCorner = grid.sortCorner;
    std::stable_sort(runs.begin(), runs.end(), [&sortCorner](const EMBFill::Line& l, const EMBFill::Line& r) {
        return l.start.distance(sortCorner) < r.start.distance(sortCorner);
    });
    return runs;
}

}  // namespace

// --- Small types ---

EMBFill::Line::Line(const guiVec2f& start, const guiVec2f& end) : start(start), end(end), row(0) {}

void EMBFill::Patch::addStitch(const ofVec3f& point) { add(point.x, point.y); }

EMBFill::Patch EMBFill::Patch::add(const Patch& other) {
    add(other.getVertices());
    return *this;
}

ofVec3f east(float angle) { return ofVec3f(1, 0, 0).rotate(angle, ofVec3f(0, 0, 1)); }

// --- Life cycle ---

EMBFill::EMBFill() = default;

EMBFill::EMBFill(const GUI_Path& region) : region(region) {}

EMBFill::~EMBFill() { clear(); }

void EMBFill::clear() {
    region.clear();
    perimeter.clear();
    boundaryLoops.clear();
    patternPath.clear();
    tiles.clear();
    sections.clear();
    hasEntryPoint = false;
    entryPoint = guiVec2f();
    forgetPerimeterIndices();
    tileOrigin = guiVec2f();
    tileSide = 0;
    tileColumns = 0;
    tileRows = 0;
}

void EMBFill::setEntryPoint(const guiVec2f& point) {
    entryPoint = point;
    hasEntryPoint = true;
}

void EMBFill::setGUIPath(const GUI_Path& newRegion) {
    clear();
    region = newRegion;
}

// --- Sections ---

EMBFill::Sections EMBFill::createSections(float density, float rowAngle) {
    spacing = kUnitsPerMm / EMBClampFillDensity(density);
    angle = std::isfinite(rowAngle) ? rowAngle : 0.0f;
    sections = buildSections(spacing, angle);
    return sections;
}

EMBFill::Sections EMBFill::createMFSections(float pitch, float rowAngle) {
    const float pitchMm =
        EMBClampSetting(pitch, kPatternSizeMin, kPatternSizeMax + kMotifRowSpacingMax, kPatternSizeMin);
    spacing = pitchMm * kUnitsPerMm;
    angle = std::isfinite(rowAngle) ? rowAngle : 0.0f;
    sections = buildSections(spacing, angle);
    return sections;
}

EMBFill::Sections EMBFill::buildSections(float rowSpacing, float rowAngle) {
    return pull_runs(intersect_region_with_grating(rowSpacing, rowAngle));
}

std::vector<std::vector<EMBFill::Line>> EMBFill::intersect_region_with_grating(float s, float theta,
                                                                               RowJudging judging) {
    std::vector<std::vector<Line>> result;
    perimeter.clear();
    forgetPerimeterIndices();
    const std::vector<GUI_Polyline>& contours = region.getOutline();
    if (contours.empty() || !(s > 0) || !std::isfinite(s) || !std::isfinite(theta)) {
        return result;
    }
    const std::vector<EMBContourNesting> nesting = EMBNestContours(contours);
    const std::vector<bool> isOuter = classifyContours(nesting);
    buildPerimeter(contours, isOuter, perimeter);
    boundaryLoops.clear();
    for (size_t i = 0; i < contours.size(); ++i) {
        if (nesting[i].usable) {
            boundaryLoops.push_back(contours[i]);
            boundaryLoops.back().simplify(kContourSimplifyTolerance);
        }
    }
    for (std::vector<GUI_Polyline>& group : groupContours(contours, nesting, isOuter)) {
        RowGrid grid;
        if (!layRows(group, s, theta, grid)) {
            continue;
        }
        closeContours(group);
        const std::vector<std::vector<EdgeRef>> rowEdges = bucketEdges(group, grid);
        for (int k = 0; k < static_cast<int>(grid.offsets.size()); ++k) {
            std::vector<Line> runs = runsOfRow(group, grid, k, rowEdges[static_cast<size_t>(k)], judging);
            if (!runs.empty()) {
                result.push_back(std::move(runs));
            }
        }
    }
    return result;
}

bool EMBFill::is_same_run(const Line& a, const Line& b) {
    return a.start.distance(b.start) <= kRunContinuity && a.end.distance(b.end) <= kRunContinuity;
}

EMBFill::Sections EMBFill::pull_runs(std::vector<std::vector<Line>> rows) {
    Sections result;
    std::vector<size_t> next(rows.size(), 0);  // first remaining run of each row
    std::vector<size_t> live;                  // rows with runs left, in order
    for (size_t i = 0; i < rows.size(); ++i) {
        if (!rows[i].empty()) {
            live.push_back(i);
        }
    }
    while (!live.empty()) {
        Section section;
        Line previous = __embNoneLine;
        for (size_t rowIndex : live) {
            const Line& run = rows[rowIndex][next[rowIndex]];
            if (!section.empty() && !is_same_run(previous, run)) {
                break;
            }
            section.push_back(run);
            previous = run;
            ++next[rowIndex];
        }
        result.push_back(std::move(section));
        live.erase(
            std::remove_if(live.begin(), live.end(), [&](size_t i) { return next[i] >= rows[i].size(); }),
            live.end());
    }
    return result;
}

std::vector<ofVec3f> EMBFill::get_corner_points(const Section& section) {
    if (section.empty()) {
        return {};
    }
    return {ofVec3f(section.front().start), ofVec3f(section.front().end), ofVec3f(section.back().start),
            ofVec3f(section.back().end)};
}

// --- Step fill ---

long long EMBFill::needlePointsAtLeast() const {
    double points = 0;
    for (const Section& section : sections) {
        for (const Line& run : section) points += 2 + run.start.distance(run.end) / kMaxStitchLength;
    }
    return static_cast<long long>(std::min(points, 1e18));
}

std::vector<EMBFill::Patch> EMBFill::toPatches(const Preset_& rowPreset) {
    preset = rowPreset;
    // A preset without offsets would leave every section empty; sew it as
    // straight columns instead.
    if (preset.offsets.empty()) {
        preset.offsets.push_back(0);
    }
    const Preset_ used = preset;
    return sewSections(
        [&](Section& section) { return section_to_patch(section, angle, spacing, kMaxStitchLength, used); });
}

EMBFill::Patch EMBFill::section_from_corner(Section section, const ofVec3f& corner, float rowAngle,
                                            float rowSpacing, float maxStitchLength,
                                            const Preset_& rowPreset) {
    orientSection(section, corner);
    return section_to_patch(section, rowAngle, rowSpacing, maxStitchLength, rowPreset);
}

void EMBFill::appendGridPoints(const guiVec2f& a, const guiVec2f& b, const guiVec2f& rowDirection, float offset,
                               float gridStep, float clearance, Patch& patch) {
    guiVec2f u = b - a;
    const float length = u.length();
    u.normalize();
    const float f = remainderTowardZero(a.dot(rowDirection) - offset, gridStep);
    guiVec2f g = a - rowDirection * f;
    if ((g - a).dot(u) < 0) {
        g = g + u * gridStep;
    }
    for (float q = (g - a).length(); q < length; q += gridStep) {
        if (q >= clearance && length - q >= clearance) {
            patch.add(a + u * q);
        }
    }
}

void EMBFill::walkRows(const Section& section, float rowSpacing, RowEndRule endRule,
                       const std::function<void(const Line&, const guiVec2f&, const guiVec2f&, Patch&)>& between,
                       Patch& patch) {
    const double skipDistance = kRowStartSkipFactor * rowSpacing;
    bool reversed = false;
    guiVec2f previousEnd;
    for (const Line& run : section) {
        guiVec2f a = run.start;
        guiVec2f b = run.end;
        if (reversed) {
            std::swap(a, b);
        }
        if (isZeroPoint(previousEnd) || !(distanceDouble(a, previousEnd) < skipDistance)) {
            patch.add(a);
        }
        between(run, a, b, patch);
        bool addEnd = patch.size() == 0;
        if (!addEnd) {
            const double endDistance = distanceDouble(b, patch.getVertices().back());
            addEnd = endRule == RowEndRule::AtLeastMinimum ? endDistance >= kRowEndMinDistance
                                                           : endDistance > kRowEndMinDistance;
        }
        if (addEnd) {
            patch.add(b);
        }
        previousEnd = b;
        reversed = !reversed;
    }
}

EMBFill::Patch EMBFill::section_to_patch(Section& section, float rowAngle, float rowSpacing,
                                         float maxStitchLength, const Preset_& rowPreset) {
    Patch patch;
    if (rowPreset.offsets.empty() || !(maxStitchLength > 0)) {
        return patch;
    }
    std::vector<float> offsets;
    for (float offset : rowPreset.offsets) {
        offsets.push_back(offset * kUnitsPerMm);
    }
    const ofVec3f east3 = east(rowAngle);
    const guiVec2f e(east3.x, east3.y);
    // Needle points every maxStitchLength on a grid fixed in the plane along
    // e, shifted by the row's offset, so rows stagger their points.
    walkRows(section, rowSpacing, RowEndRule::AtLeastMinimum,
             [&](const Line& run, const guiVec2f& a, const guiVec2f& b, Patch& out) {
                 const size_t rowIndex = static_cast<size_t>(run.row < 0 ? -run.row : run.row);
                 appendGridPoints(a, b, e, offsets[rowIndex % offsets.size()], maxStitchLength, 0, out);
             },
             patch);
    return patch;
}
