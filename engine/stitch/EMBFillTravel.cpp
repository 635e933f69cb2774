#include "engine/stitch/EMBFillTravel.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

namespace {

constexpr float kBoundaryStep = 10.0f;  // travel stitch along an edge, units (1 mm)
constexpr float kUnderStep = 30.0f;     // travel stitch under rows still to be sewn, units (3 mm)
// A section corner this close to a loop lies on it (the loops are
// simplified, the rows are cut from the region itself).
constexpr float kOnLoopDistance = 2.0f;  // units
// Section corners are cut from the very contours the loops are made of: a
// point this close lies on the loop it was found on.
constexpr float kOnLoopExactly = 0.01f;  // units
// Travel may share this much of its way with an edge that sewn rows end on:
// the corner it starts from.
constexpr float kOverSewnTolerance = 2 * kBoundaryStep;  // units
// Travel the long way round a loop only up to this length.
constexpr float kMaxDetour = 400.0f;  // units (40 mm)
// A straight way crossing a row this close to a run's end still counts as
// inside the run (float noise of the crossings, the needle's rounding).
constexpr float kRunEndTolerance = 1.0f;  // units
constexpr float kQuarterTurnRad = 1.5707964f;
constexpr size_t kBlockEdges = 32;
constexpr size_t kBlocksPerGroup = 32;
constexpr int kGridSide = 128;  // cells a side of the grid of loops at most
// A point's nearest loop is looked for first among the loops this near.
constexpr float kPlaceReach = 50.0f;  // units (5 mm)
// An answer of the near search is the whole search's only where it lies
// this far inside the reach (the rounding of a bound against an edge).
constexpr float kPlaceReachSlack = 0.01f;  // units
// A block is skipped only when it lies farther than this beyond the best
// edge so far: the rounding of a projected point must not skip an edge.
constexpr float kBlockSlack = 1e-3f;  // units

float wrap(float position, float total) {
    position = std::fmod(position, total);
    return position < 0 ? position + total : position;
}

}  // namespace

guiVec2f EMBFillTravel::Loop::pointAt(float position) const {
    const auto upper = std::upper_bound(lengths.begin(), lengths.end(), position);
    const size_t i = std::min(static_cast<size_t>(std::max<std::ptrdiff_t>(upper - lengths.begin(), 1)),
                              lengths.size() - 1);
    const float from = lengths[i - 1];
    const float piece = lengths[i] - from;
    const guiVec2f& a = vertices[i - 1];
    const guiVec2f& b = vertices[i % vertices.size()];
    return piece > 0 ? a + (b - a) * std::clamp((position - from) / piece, 0.0f, 1.0f) : a;
}

EMBFillTravel::EMBFillTravel(const std::vector<GUI_Polyline>& contours, const EMBFill::Sections& sections,
                             float rowAngle, float rowSpacing)
    : sewn(sections.size(), false), spacing(rowSpacing > 0 ? rowSpacing : 1.0f) {
    for (const GUI_Polyline& contour : contours) {
        Loop loop;
        loop.vertices = contour.getVertices();
        if (loop.vertices.size() > 1 && loop.vertices.front() == loop.vertices.back()) {
            loop.vertices.pop_back();
        }
        if (loop.vertices.size() < 3) {
            continue;
        }
        loop.lengths.push_back(0);
        loop.minX = loop.maxX = loop.vertices[0].x;
        loop.minY = loop.maxY = loop.vertices[0].y;
        for (size_t i = 0; i < loop.vertices.size(); ++i) {
            const guiVec2f& v = loop.vertices[i];
            loop.lengths.push_back(loop.lengths.back() + v.distance(loop.vertices[(i + 1) % loop.vertices.size()]));
            loop.minX = std::min(loop.minX, v.x);
            loop.maxX = std::max(loop.maxX, v.x);
            loop.minY = std::min(loop.minY, v.y);
            loop.maxY = std::max(loop.maxY, v.y);
        }
        for (size_t first = 0; first < loop.vertices.size(); first += kBlockEdges) {
            const size_t last = std::min(first + kBlockEdges, loop.vertices.size());  // edges first..last-1
            Loop::Block block = {loop.vertices[first].x, loop.vertices[first].y, loop.vertices[first].x,
                                 loop.vertices[first].y};
            for (size_t i = first; i <= last; ++i) {
                const guiVec2f& v = loop.vertices[i % loop.vertices.size()];
                block.minX = std::min(block.minX, v.x);
                block.maxX = std::max(block.maxX, v.x);
                block.minY = std::min(block.minY, v.y);
                block.maxY = std::max(block.maxY, v.y);
            }
            loop.blocks.push_back(block);
        }
        for (size_t first = 0; first < loop.blocks.size(); first += kBlocksPerGroup) {
            Loop::Block group = loop.blocks[first];
            for (size_t b = first; b < std::min(first + kBlocksPerGroup, loop.blocks.size()); ++b) {
                group.minX = std::min(group.minX, loop.blocks[b].minX);
                group.maxX = std::max(group.maxX, loop.blocks[b].maxX);
                group.minY = std::min(group.minY, loop.blocks[b].minY);
                group.maxY = std::max(group.maxY, loop.blocks[b].maxY);
            }
            loop.groups.push_back(group);
        }
        if (std::isfinite(loop.total()) && loop.total() > 0) {
            loops.push_back(std::move(loop));
        }
    }
    // Corners lie on holes far more often than a hole's box holds a point
    // off it: small loops are searched first, and a point found on one
    // needs no further search.
    for (size_t l = 0; l < loops.size(); ++l) {
        smallestFirst.push_back(l);
    }
    std::stable_sort(smallestFirst.begin(), smallestFirst.end(), [this](size_t l, size_t r) {
        return (loops[l].maxX - loops[l].minX) * (loops[l].maxY - loops[l].minY) <
               (loops[r].maxX - loops[r].minX) * (loops[r].maxY - loops[r].minY);
    });
    rankOf.assign(loops.size(), 0);
    for (size_t i = 0; i < smallestFirst.size(); ++i) {
        rankOf[smallestFirst[i]] = i;
    }
    std::vector<EMBBoxGrid::Box> bounds;
    for (const Loop& loop : loops) bounds.push_back({loop.minX, loop.minY, loop.maxX, loop.maxY});
    grid = EMBBoxGrid(bounds, kGridSide);
    guiVec2f d(1, 0);
    d.rotate(std::isfinite(rowAngle) ? rowAngle : 0.0f);
    guiVec2f n = d;
    n.rotateRad(kQuarterTurnRad);
    along = d;
    across = n;
    for (size_t s = 0; s < sections.size(); ++s) {
        for (const EMBFill::Line& line : sections[s]) {
            const float offset = across.dot(line.start);
            const float key = std::round(offset / spacing);
            if (!std::isfinite(key) || std::fabs(key) > 1e9f) {
                continue;
            }
            Row& row = rows.emplace(static_cast<long>(key), Row{offset, {}}).first->second;
            const float a = along.dot(line.start);
            const float b = along.dot(line.end);
            row.runs.push_back({std::min(a, b), std::max(a, b), s});
        }
    }
    for (auto& entry : rows) {
        Row& row = entry.second;
        std::sort(row.runs.begin(), row.runs.end(), [](const Run& l, const Run& r) { return l.from < r.from; });
        for (const Run& run : row.runs) {
            row.longest = std::max(row.longest, run.to - run.from);
        }
    }
}

// Loops in the given order: one whose bounds lie no nearer than the best
// point so far is passed, and so is a block of edges beyond it; the search
// ends at a point on a loop.
void EMBFillTravel::searchLoops(const guiVec2f& p, const std::vector<size_t>& order, Place& best) const {
    for (size_t l : order) {
        if (best.distance <= kOnLoopExactly) {
            break;
        }
        const Loop& loop = loops[l];
        const float dx = std::max({loop.minX - p.x, 0.0f, p.x - loop.maxX});
        const float dy = std::max({loop.minY - p.y, 0.0f, p.y - loop.maxY});
        if (std::sqrt(dx * dx + dy * dy) >= best.distance) {
            continue;
        }
        const size_t n = loop.vertices.size();
        for (size_t b = 0; b < loop.blocks.size(); ++b) {
            if (b % kBlocksPerGroup == 0) {
                // A group of blocks farther than the best so far holds no block nearer.
                const Loop::Block& group = loop.groups[b / kBlocksPerGroup];
                const float gx = std::max({group.minX - p.x, 0.0f, p.x - group.maxX});
                const float gy = std::max({group.minY - p.y, 0.0f, p.y - group.maxY});
                if (std::sqrt(gx * gx + gy * gy) > best.distance + kBlockSlack) {
                    b += kBlocksPerGroup - 1;
                    continue;
                }
            }
            const Loop::Block& block = loop.blocks[b];
            const float bx = std::max({block.minX - p.x, 0.0f, p.x - block.maxX});
            const float by = std::max({block.minY - p.y, 0.0f, p.y - block.maxY});
            if (std::sqrt(bx * bx + by * by) > best.distance + kBlockSlack) {
                continue;
            }
            const size_t last = std::min((b + 1) * kBlockEdges, n);
            float bestSquared = best.distance * best.distance;
            for (size_t i = b * kBlockEdges; i < last; ++i) {
                const guiVec2f& a = loop.vertices[i];
                const guiVec2f ab = loop.vertices[i + 1 == n ? 0 : i + 1] - a;
                const float lengthSquared = ab.dot(ab);
                const float share =
                    lengthSquared > 0 ? std::clamp((p - a).dot(ab) / lengthSquared, 0.0f, 1.0f) : 0.0f;
                const float squared = (a + ab * share).squareDistance(p);
                if (squared < bestSquared) {
                    bestSquared = squared;
                    best.distance = std::sqrt(squared);
                    best.loop = static_cast<int>(l);
                    best.position = loop.lengths[i] + share * (loop.lengths[i + 1] - loop.lengths[i]);
                }
            }
        }
    }
}

// The loops beyond the reach hold no point nearer than it: once the near
// ones give a point well inside it, the far ones could neither have beaten
// it nor changed which loop was passed before it was found.
bool EMBFillTravel::placeNear(const guiVec2f& p, float reach, Place& best) const {
    grid.meeting({p.x - reach, p.y - reach, p.x + reach, p.y + reach}, nearLoops);
    std::sort(nearLoops.begin(), nearLoops.end(), [this](size_t l, size_t r) { return rankOf[l] < rankOf[r]; });
    searchLoops(p, nearLoops, best);
    return best.distance < reach - kPlaceReachSlack;
}

const EMBFillTravel::Place& EMBFillTravel::place(const guiVec2f& p) {
    const uint64_t key = EMBPointKey(p.x, p.y);
    const auto found = places.find(key);
    if (found != places.end()) {
        return found->second;
    }
    Place best;
    best.distance = std::numeric_limits<float>::infinity();
    if (!std::isfinite(p.x) || !std::isfinite(p.y) || !placeNear(p, kPlaceReach, best)) {
        best = Place();
        best.distance = std::numeric_limits<float>::infinity();
        searchLoops(p, smallestFirst, best);
    }
    return places.emplace(key, best).first->second;
}

float EMBFillTravel::loopDistance(int loop, float p, float q) const {
    const float total = loops[static_cast<size_t>(loop)].total();
    float d = q - p;
    if (d > total / 2) {
        d -= total;
    } else if (d < -total / 2) {
        d += total;
    }
    return d;
}

bool EMBFillTravel::arcFree(const Arc& arc) const {
    const float total = loops[static_cast<size_t>(arc.loop)].total();
    for (const Arc& sewnArc : sewnArcs) {
        if (sewnArc.loop != arc.loop) {
            continue;
        }
        float overlap = 0;
        for (float shift : {-total, 0.0f, total}) {
            const float from = std::max(arc.start, sewnArc.start + shift);
            const float to = std::min(arc.start + arc.length, sewnArc.start + shift + sewnArc.length);
            overlap += std::max(0.0f, to - from);
        }
        if (overlap > kOverSewnTolerance) {
            return false;
        }
    }
    return true;
}

bool EMBFillTravel::sideArc(const guiVec2f& from, const guiVec2f& to, const guiVec2f* via, Arc& arc) {
    const Place pf = place(from);
    const Place pt = place(to);
    if (pf.loop < 0 || pf.loop != pt.loop || pf.distance > kOnLoopDistance || pt.distance > kOnLoopDistance) {
        return false;
    }
    const float total = loops[static_cast<size_t>(pf.loop)].total();
    float forward = wrap(pt.position - pf.position, total);  // from -> to in vertex order
    bool useForward = forward <= total / 2;
    if (via != nullptr) {
        const Place pv = place(*via);
        if (pv.loop == pf.loop && pv.distance <= kOnLoopDistance) {
            useForward = wrap(pv.position - pf.position, total) <= forward;
        }
    }
    arc.loop = pf.loop;
    arc.start = useForward ? pf.position : pt.position;
    arc.length = useForward ? forward : total - forward;
    return std::isfinite(arc.start) && std::isfinite(arc.length);
}

void EMBFillTravel::markSewn(size_t index, const EMBFill::Section& oriented) {
    if (index < sewn.size()) {
        sewn[index] = true;
    }
    if (oriented.empty()) {
        return;
    }
    const EMBFill::Line& middle = oriented[oriented.size() / 2];
    const bool hasMiddle = oriented.size() > 2;
    Arc arc;
    if (sideArc(oriented.front().start, oriented.back().start, hasMiddle ? &middle.start : nullptr, arc)) {
        sewnArcs.push_back(arc);
    }
    if (sideArc(oriented.front().end, oriented.back().end, hasMiddle ? &middle.end : nullptr, arc)) {
        sewnArcs.push_back(arc);
    }
}

size_t EMBFillTravel::markTrial(size_t index, const EMBFill::Section& oriented) {
    const size_t mark = sewnArcs.size();
    markSewn(index, oriented);
    return mark;
}

void EMBFillTravel::undoTrial(size_t index, size_t mark) {
    if (index < sewn.size()) {
        sewn[index] = false;
    }
    sewnArcs.resize(std::min(mark, sewnArcs.size()));
}

EMBFillTravel::RunSpan EMBFillTravel::Row::runsNear(float x, float tolerance) const {
    if (!std::isfinite(x) || !std::isfinite(longest)) {
        return {runs.data(), runs.data() + runs.size()};
    }
    // Runs by their start: none starting past x + tolerance, nor ending
    // before x - tolerance, which one starting before x - tolerance - longest
    // does; the reach doubled against the rounding of either side.
    const float reach = 2 * tolerance + 0.01f;
    const auto last = std::upper_bound(runs.begin(), runs.end(), x + reach,
                                       [](float value, const Run& run) { return value < run.from; });
    const auto first = std::lower_bound(runs.begin(), last, x - reach - longest,
                                        [](const Run& run, float value) { return run.from < value; });
    return {runs.data() + (first - runs.begin()), runs.data() + (last - runs.begin())};
}

const EMBFillTravel::Row* EMBFillTravel::rowAt(long key) const {
    const auto found = rows.find(key);
    return found == rows.end() ? nullptr : &found->second;
}

bool EMBFillTravel::underUnsewnRows(const guiVec2f& a, const guiVec2f& b) const {
    const float ta = across.dot(a);
    const float tb = across.dot(b);
    const float xa = along.dot(a);
    const float xb = along.dot(b);
    const float length = a.distance(b);
    const float firstKey = std::floor(std::min(ta, tb) / spacing) - 1;
    const float lastKey = std::ceil(std::max(ta, tb) / spacing) + 1;
    if (!std::isfinite(firstKey) || !std::isfinite(lastKey) || lastKey - firstKey > 1e6f) {
        return false;
    }
    bool crossedAny = false;
    for (long key = static_cast<long>(firstKey); key <= static_cast<long>(lastKey); ++key) {
        const Row* row = rowAt(key);
        float x = 0;
        if (std::fabs(tb - ta) < kRunEndTolerance * 1e-3f) {
            // Along a row: judged at its middle; where it passes a hole or
            // a gap the crossings of the loops decide.
            if (row == nullptr || std::fabs(row->offset - ta) > kRunEndTolerance) {
                continue;
            }
            x = (xa + xb) / 2;
        } else {
            const float offset = row != nullptr ? row->offset : static_cast<float>(key) * spacing;
            const float u = (offset - ta) / (tb - ta);
            if (!(u >= 0 && u <= 1) || u * length < kRunEndTolerance || (1 - u) * length < kRunEndTolerance) {
                continue;
            }
            if (row == nullptr) {
                return false;  // a row level with no run: outside the region
            }
            x = xa + (xb - xa) * u;
        }
        crossedAny = true;
        bool underUnsewn = false;
        for (const Run& run : row->runsNear(x, kRunEndTolerance)) {
            if (x < run.from - kRunEndTolerance || x > run.to + kRunEndTolerance) {
                continue;
            }
            if (sewn[run.section]) {
                if (x > run.from + kRunEndTolerance && x < run.to - kRunEndTolerance) {
                    return false;
                }
            } else {
                underUnsewn = true;
            }
        }
        if (!underUnsewn) {
            return false;
        }
    }
    return crossedAny || length < spacing;
}

bool EMBFillTravel::rowPieceInside(const guiVec2f& a, const guiVec2f& b) const {
    const float ta = across.dot(a);
    if (std::fabs(across.dot(b) - ta) >= kRunEndTolerance * 1e-3f || a.distance(b) < kRunEndTolerance) {
        return true;
    }
    const float key = std::round(ta / spacing);
    const Row* row = std::isfinite(key) && std::fabs(key) < 1e9f ? rowAt(static_cast<long>(key)) : nullptr;
    if (row == nullptr || std::fabs(row->offset - ta) > kRunEndTolerance) {
        return true;
    }
    const float x = (along.dot(a) + along.dot(b)) / 2;
    for (const Run& run : row->runsNear(x, kRunEndTolerance)) {
        if (x >= run.from - kRunEndTolerance && x <= run.to + kRunEndTolerance) {
            return true;
        }
    }
    return false;
}

void EMBFillTravel::loopCrossings(const guiVec2f& a, const guiVec2f& b, std::vector<Crossing>& out) const {
    out.clear();
    const float minX = std::min(a.x, b.x);
    const float maxX = std::max(a.x, b.x);
    const float minY = std::min(a.y, b.y);
    const float maxY = std::max(a.y, b.y);
    std::vector<size_t>& meeting = nearLoops;
    if (std::isfinite(minX) && std::isfinite(minY) && std::isfinite(maxX) && std::isfinite(maxY)) {
        grid.meeting({minX, minY, maxX, maxY}, meeting);
    } else {
        meeting.resize(loops.size());
        for (size_t l = 0; l < loops.size(); ++l) meeting[l] = l;
    }
    for (size_t l : meeting) {
        const Loop& loop = loops[l];
        if (loop.maxX < minX || loop.minX > maxX || loop.maxY < minY || loop.minY > maxY) {
            continue;
        }
        const size_t n = loop.vertices.size();
        for (size_t block = 0; block < loop.blocks.size(); ++block) {
            if (block % kBlocksPerGroup == 0) {
                const Loop::Block& group = loop.groups[block / kBlocksPerGroup];
                if (group.maxX < minX || group.minX > maxX || group.maxY < minY || group.minY > maxY) {
                    block += kBlocksPerGroup - 1;
                    continue;
                }
            }
            const Loop::Block& bounds = loop.blocks[block];
            if (bounds.maxX < minX || bounds.minX > maxX || bounds.maxY < minY || bounds.minY > maxY) {
                continue;
            }
            const size_t last = std::min((block + 1) * kBlockEdges, n);
            for (size_t i = block * kBlockEdges; i < last; ++i) {
                const guiVec2f& from = loop.vertices[i];
                const guiVec2f& to = loop.vertices[i + 1 == n ? 0 : i + 1];
                guiVec2f point;
                if (guiLineSegmentIntersection(from, to, a, b, point) && point.distance(a) > kRunEndTolerance &&
                    point.distance(b) > kRunEndTolerance) {
                    const float piece = loop.lengths[i + 1] - loop.lengths[i];
                    const float share = piece > 0 ? from.distance(point) / piece : 0.0f;
                    out.push_back({static_cast<int>(l), loop.lengths[i] + share * piece, point.distance(a), point});
                }
            }
        }
    }
    std::sort(out.begin(), out.end(), [](const Crossing& l, const Crossing& r) { return l.fromStart < r.fromStart; });
}

float EMBFillTravel::loopWay(int loop, float from, float to, float& signedLength) const {
    const float total = loops[static_cast<size_t>(loop)].total();
    const float shorter = loopDistance(loop, from, to);
    const Arc way = {loop, shorter >= 0 ? from : wrap(from + shorter, total), std::fabs(shorter)};
    const Arc other = {loop, wrap(way.start + way.length, total), total - way.length};
    if (arcFree(way)) {
        signedLength = shorter;
        return way.length;
    }
    if (other.length <= kMaxDetour && arcFree(other)) {
        signedLength = shorter < 0 ? other.length : -other.length;
        return other.length;
    }
    return -1;
}

void EMBFillTravel::appendLoop(int loop, float from, float signedLength, std::vector<guiVec2f>& points) const {
    const Loop& l = loops[static_cast<size_t>(loop)];
    const int count = static_cast<int>(std::ceil(std::fabs(signedLength) / kBoundaryStep));
    for (int i = 1; i <= count; ++i) {
        points.push_back(l.pointAt(wrap(from + signedLength * static_cast<float>(i) / static_cast<float>(count),
                                        l.total())));
    }
}

void EMBFillTravel::appendStraight(const guiVec2f& a, const guiVec2f& b, std::vector<guiVec2f>& points) {
    const int count = static_cast<int>(std::ceil(a.distance(b) / kUnderStep));
    for (int i = 1; i <= count; ++i) {
        points.push_back(a + (b - a) * (static_cast<float>(i) / static_cast<float>(count)));
    }
}

float EMBFillTravel::way(const guiVec2f& a, const guiVec2f& b, std::vector<guiVec2f>* points) {
    float best = -1;
    std::vector<guiVec2f> bestPoints;
    std::vector<guiVec2f> trial;
    // Along a loop: the shorter way when free, else the other way when free
    // and not too long.
    const Place pa = place(a);
    const Place pb = place(b);
    if (pa.loop >= 0 && pa.loop == pb.loop && pa.distance <= kOnLoopDistance && pb.distance <= kOnLoopDistance) {
        float signedLength = 0;
        const float length = loopWay(pa.loop, pa.position, pb.position, signedLength);
        if (length >= 0) {
            best = length;
            appendLoop(pa.loop, pa.position, signedLength, bestPoints);
        }
    }
    // Straight under rows still to be sewn; where the line passes through
    // one hole (or out past one bend of the outline) it follows that edge
    // between the two crossings instead.
    const float straight = a.distance(b);
    if ((best < 0 || straight < best) && underUnsewnRows(a, b)) {
        std::vector<Crossing> crossings;
        loopCrossings(a, b, crossings);
        trial.clear();
        float length = -1;
        if (crossings.empty()) {
            length = straight;
            appendStraight(a, b, trial);
        } else if (crossings.size() == 2 && crossings[0].loop == crossings[1].loop &&
                   rowPieceInside(a, crossings[0].point) && rowPieceInside(crossings[1].point, b)) {
            // Through one hole (or out past one bend): straight up to it, round
            // its edge, straight on.
            float signedLength = 0;
            const float around = loopWay(crossings[0].loop, crossings[0].position, crossings[1].position, signedLength);
            if (around >= 0 && around <= kMaxDetour) {
                length = crossings[0].fromStart + around + crossings[1].point.distance(b);
                appendStraight(a, crossings[0].point, trial);
                appendLoop(crossings[0].loop, crossings[0].position, signedLength, trial);
                appendStraight(crossings[1].point, b, trial);
            }
        } else if (crossings.size() == 1 && (pa.loop == crossings[0].loop || pb.loop == crossings[0].loop)) {
            // The line leaves its own loop's end point through that loop, or
            // reaches its end point through it: the edge takes the piece on
            // the outer side of the crossing, the other stays straight.
            const Crossing& c = crossings[0];
            float signedLength = 0;
            if (pb.loop == c.loop && pb.distance <= kOnLoopDistance && rowPieceInside(a, c.point)) {
                const float around = loopWay(c.loop, c.position, pb.position, signedLength);
                if (around >= 0) {
                    length = c.fromStart + around;
                    appendStraight(a, c.point, trial);
                    appendLoop(c.loop, c.position, signedLength, trial);
                }
            } else if (pa.loop == c.loop && pa.distance <= kOnLoopDistance && rowPieceInside(c.point, b)) {
                const float around = loopWay(c.loop, pa.position, c.position, signedLength);
                if (around >= 0) {
                    length = around + c.point.distance(b);
                    appendLoop(c.loop, pa.position, signedLength, trial);
                    appendStraight(c.point, b, trial);
                }
            }
        }
        if (length >= 0 && (best < 0 || length < best)) {
            best = length;
            bestPoints.swap(trial);
        }
    }
    if (points != nullptr) {
        points->clear();
        if (best >= 0) {
            // Neither end: the way ends on b, which the section sews.
            for (const guiVec2f& p : bestPoints) {
                if (p.distance(b) > kRunEndTolerance && p.distance(a) > kRunEndTolerance) {
                    points->push_back(p);
                }
            }
        }
    }
    return best;
}
