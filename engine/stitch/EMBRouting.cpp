#include "engine/stitch/EMBRouting.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <limits>
#include <utility>

#include "engine/core/GUI_Log.h"
#include "engine/geometry/GUI_Path.h"
#include "engine/stitch/EMBPointTree.h"

namespace {

constexpr float kInfinity = std::numeric_limits<float>::infinity();

// Cost table entries are capped so that a tour of kMaxCities legs stays
// inside int (10 km in design units is far beyond any hoop).
constexpr int kMaxTableCost = 100000000;

bool isRunningKind(PESDataTypes::StrokeType kind) {
    return kind >= PESDataTypes::StrokeRunning && kind <= PESDataTypes::StrokeRunningBean;
}

// A float distance truncated toward zero into the int table.
int toTableCost(float distance) {
    if (!(distance < static_cast<float>(kMaxTableCost))) {
        return kMaxTableCost;  // too far, infinite or not a number
    }
    return distance > 0 ? static_cast<int>(distance) : 0;
}

// Nearest point on the contour's edges and the nearer end vertex of that
// edge. A single vertex is its own nearest point (the polyline query would
// answer with the target itself, making a lone point look infinitely near).
guiVec2f closestPointOnEdges(const GUI_Polyline& contour, const guiVec2f& target, int* nearestIndex) {
    if (contour.size() == 1) {
        if (nearestIndex != nullptr) {
            *nearestIndex = 0;
        }
        return contour[0];
    }
    unsigned int index = 0;
    const guiVec2f closest = contour.getClosestPoint(ofVec3f(target), &index);
    if (nearestIndex != nullptr) {
        *nearestIndex = static_cast<int>(index);
    }
    return closest;
}

// The vertex of `next` nearest to target near its nearest edge point.
int accurateClosestVertex(const GUI_Polyline& next, const guiVec2f& target) {
    if (next.size() == 1) {
        return 0;
    }
    unsigned int index = 0;
    next.getAccurateClosestPoint(ofVec3f(target), &index);
    return static_cast<int>(index);
}

// Bounds of a contour's finite vertices, for cheap lower bounds of the
// distance from a point to the contour.
struct Bounds {
    float minX = kInfinity;
    float minY = kInfinity;
    float maxX = -kInfinity;
    float maxY = -kInfinity;

    explicit Bounds(const GUI_Polyline& contour) {
        for (const guiVec2f& v : contour) {
            if (std::isfinite(v.x) && std::isfinite(v.y)) {
                minX = std::min(minX, v.x);
                minY = std::min(minY, v.y);
                maxX = std::max(maxX, v.x);
                maxY = std::max(maxY, v.y);
            }
        }
    }

    // No point of the contour's edges lies nearer to p than this.
    float lowerBound(const guiVec2f& p) const {
        if (minX > maxX) {
            return 0;  // no finite vertex: nothing to bound with
        }
        const float dx = std::max({minX - p.x, 0.0f, p.x - maxX});
        const float dy = std::max({minY - p.y, 0.0f, p.y - maxY});
        return std::sqrt(dx * dx + dy * dy);
    }
};

// A bound computed one way and a distance computed another may differ in
// the last bits; only clearly larger bounds rule a candidate out.
bool clearlyAbove(float bound, float best) { return bound > best + best * 1e-5f + 1e-3f; }

std::vector<EMBPointTree> buildTrees(const std::vector<GUI_Polyline>& contours) {
    std::vector<EMBPointTree> trees;
    trees.reserve(contours.size());
    for (const GUI_Polyline& contour : contours) {
        trees.emplace_back(contour.getVertices());
    }
    return trees;
}

// Least vertex-to-vertex distance between two contours.
float leastVertexDistance(const GUI_Polyline& a, const EMBPointTree& aTree, const GUI_Polyline& b,
                          const EMBPointTree& bTree) {
    const bool aSmaller = a.size() <= b.size();
    const GUI_Polyline& queries = aSmaller ? a : b;
    const EMBPointTree& tree = aSmaller ? bTree : aTree;
    float best = kInfinity;
    for (const guiVec2f& v : queries) {
        best = tree.nearestDistance(v, best);
    }
    return best;
}

// Cost table of the exhaustive search: table[i][j] is the cost of going
// from contour i to contour j.
void buildCostTable(const std::vector<GUI_Polyline>& contours, PESDataTypes::StrokeType kind,
                    int (*table)[kMaxCities]) {
    const int n = static_cast<int>(contours.size());
    for (int i = 0; i < kMaxCities; ++i) {
        for (int j = 0; j < kMaxCities; ++j) {
            table[i][j] = 0;
        }
    }
    if (isRunningKind(kind)) {
        const std::vector<EMBPointTree> trees = buildTrees(contours);
        for (int i = 0; i < n; ++i) {
            for (int j = i + 1; j < n; ++j) {
                const int cost =
                    toTableCost(leastVertexDistance(contours[i], trees[i], contours[j], trees[j]));
                table[i][j] = cost;
                table[j][i] = cost;
            }
        }
        return;
    }
    for (int i = 0; i < n; ++i) {
        for (int j = 0; j < n; ++j) {
            if (i != j) {
                const guiVec2f start = contours[j][0];
                table[i][j] = toTableCost(closestPointOnEdges(contours[i], start, nullptr).distance(start));
            }
        }
    }
}

// Exact order: contour 0 first, then the cheapest closed tour.
void orderExhaustive(std::vector<GUI_Polyline>& contours, PESDataTypes::StrokeType kind) {
    int table[kMaxCities][kMaxCities];
    buildCostTable(contours, kind, table);
    std::vector<int> order;
    const int cost = tsp(table, static_cast<int>(contours.size()), 0, order);
    GUI_LogVerbose("travellingSalesmanProblem") << cost;

    std::vector<GUI_Polyline> ordered;
    ordered.reserve(contours.size());
    ordered.push_back(std::move(contours[0]));
    for (int index : order) {
        ordered.push_back(std::move(contours[index]));
    }
    contours = std::move(ordered);
}

// Greedy order: from the first contour, always on to the remaining contour
// whose edges come nearest to the last vertex sewn (ties to the earlier one).
void orderGreedy(std::vector<GUI_Polyline>& contours) {
    std::vector<GUI_Polyline> ordered;
    ordered.reserve(contours.size());
    std::vector<GUI_Polyline> remaining;
    std::vector<Bounds> bounds;
    remaining.reserve(contours.size());
    bounds.reserve(contours.size());
    for (size_t i = 1; i < contours.size(); ++i) {
        bounds.emplace_back(contours[i]);
        remaining.push_back(std::move(contours[i]));
    }
    ordered.push_back(std::move(contours[0]));

    std::vector<float> lowerBounds;
    while (!remaining.empty()) {
        const GUI_Polyline& last = ordered.back();
        const guiVec2f current = last[static_cast<int>(last.size()) - 1];
        // The contour with the nearest bounds gives a good first distance;
        // after that only contours whose bounds come that near are measured.
        lowerBounds.resize(remaining.size());
        size_t probe = 0;
        for (size_t i = 0; i < remaining.size(); ++i) {
            lowerBounds[i] = bounds[i].lowerBound(current);
            if (lowerBounds[i] < lowerBounds[probe]) {
                probe = i;
            }
        }
        auto distanceTo = [&](size_t i) {
            return closestPointOnEdges(remaining[i], current, nullptr).distance(current);
        };
        const float probeDistance = distanceTo(probe);
        float best = kInfinity;
        size_t winner = 0;
        for (size_t i = 0; i < remaining.size(); ++i) {
            if (i != probe && std::isfinite(probeDistance) && clearlyAbove(lowerBounds[i], probeDistance)) {
                continue;  // cannot come nearer than the probe
            }
            const float d = (i == probe) ? probeDistance : distanceTo(i);
            if (d < best) {
                best = d;
                winner = i;
            }
        }
        ordered.push_back(std::move(remaining[winner]));
        remaining.erase(remaining.begin() + static_cast<long>(winner));
        bounds.erase(bounds.begin() + static_cast<long>(winner));
    }
    contours = std::move(ordered);
}

// Exit of `contour` toward `next`: the vertex t whose distance to the vertex
// of `next` nearest its nearest edge point is least (ties to the lower t).
// The nearest vertex of `next` over all vertices bounds that distance from
// below, so only vertices whose bound reaches the first good candidate are
// measured exactly.
int chooseExit(const GUI_Polyline& contour, const GUI_Polyline& next, const EMBPointTree& nextTree) {
    const int m = static_cast<int>(contour.size());
    auto exactDistance = [&](int t) {
        return contour[t].distance(next[accurateClosestVertex(next, contour[t])]);
    };

    // The vertex nearest to `next` by the lower bound (the first of equals):
    // searching each with the least bound so far keeps the tree walks short.
    int probe = -1;
    float leastBound = kInfinity;
    for (int t = 0; t < m; ++t) {
        const float bound = nextTree.nearestDistance(contour[t], leastBound);
        if (bound < leastBound) {
            leastBound = bound;
            probe = t;
        }
    }
    float limit = kInfinity;
    if (probe >= 0) {
        const float probeDistance = exactDistance(probe);
        if (!std::isnan(probeDistance)) {
            limit = probeDistance;
        }
    }
    // Bounds searched below the next float above the limit come back exact
    // when they are at most the limit, and larger otherwise.
    const float searchBound = std::nextafter(limit, kInfinity);
    std::vector<float> lowerBounds(static_cast<size_t>(m));
    for (int t = 0; t < m; ++t) {
        lowerBounds[t] = nextTree.nearestDistance(contour[t], searchBound);
    }

    int exit = m - 1;
    float best = kInfinity;
    for (int t = 0; t < m; ++t) {
        if (lowerBounds[t] > limit) {
            continue;  // its distance is at least its bound, above a known one
        }
        const float d = exactDistance(t);
        if (d < best) {
            best = d;
            exit = t;
        }
    }
    return exit;
}

// Entries and exits of the contours in their current order.
void chooseEntriesAndExits(const std::vector<GUI_Polyline>& contours,
                           std::vector<NearestBranchingResult>& results) {
    const int n = static_cast<int>(contours.size());
    guiVec2f current(0, 0);
    EMBPointTree nextTree;
    for (int k = 0; k < n; ++k) {
        const GUI_Polyline& contour = contours[k];
        const int m = static_cast<int>(contour.size());
        int enter = 0;
        if (k > 0) {
            closestPointOnEdges(contour, current, &enter);
        }
        int exit = m - 1;
        if (k < n - 1) {
            nextTree = EMBPointTree(contours[k + 1].getVertices());
            exit = chooseExit(contour, contours[k + 1], nextTree);
        }
        results.push_back({enter, exit, k});
        current = contour[exit];
    }
}

void dropContoursWithoutVertices(std::vector<GUI_Polyline>& contours) {
    const size_t before = contours.size();
    contours.erase(
        std::remove_if(contours.begin(), contours.end(), [](const GUI_Polyline& c) { return c.size() == 0; }),
        contours.end());
    if (contours.size() != before) {
        GUI_LogWarning("FindNearestEnterAndExit")
            << "dropped " << static_cast<int>(before - contours.size()) << " contours without vertices";
    }
}

// Depth-first walk of the permutations of `candidates` in lexicographic
// order; a partial tour already at the best cost is cut off when no table
// entry is negative, which cannot change the first cheapest order found.
struct TourSearch {
    int (*table)[kMaxCities];
    int start;
    bool prune;
    std::vector<int> candidates;
    std::vector<bool> used;
    std::vector<int> current;
    long long best = INT_MAX;
    std::vector<int>* order;

    void walk(int position, long long cost) {
        if (prune && cost >= best) {
            return;
        }
        if (current.size() == candidates.size()) {
            const long long total = cost + table[position][start];
            if (total < best) {
                best = total;
                *order = current;
            }
            return;
        }
        for (size_t i = 0; i < candidates.size(); ++i) {
            if (used[i]) {
                continue;
            }
            const int city = candidates[i];
            used[i] = true;
            current.push_back(city);
            walk(city, cost + table[position][city]);
            current.pop_back();
            used[i] = false;
        }
    }
};

}  // namespace

int tsp(int (*table)[kMaxCities], int n, int start, std::vector<int>& order) {
    n = std::clamp(n, 0, kMaxCities);
    if (start < 0 || start >= n) {
        return 0;
    }
    TourSearch search{table, start, true, {}, {}, {}, INT_MAX, &order};
    for (int i = 0; i < n; ++i) {
        for (int j = 0; j < n; ++j) {
            if (table[i][j] < 0) {
                search.prune = false;
            }
        }
        if (i != start) {
            search.candidates.push_back(i);
        }
    }
    search.used.assign(search.candidates.size(), false);
    search.walk(start, 0);
    return static_cast<int>(std::max<long long>(search.best, INT_MIN));
}

void tsp2(int (*table)[kMaxCities], std::vector<bool>& visited, int position, int n, int count, int cost,
          int& best) {
    n = std::min({n, kMaxCities, static_cast<int>(visited.size())});
    if (position < 0 || position >= n) {
        return;
    }
    if (count == n && table[position][0] != 0) {
        best = std::min(best, cost + table[position][0]);
        return;
    }
    for (int i = 0; i < n; ++i) {
        if (!visited[i] && table[position][i] != 0) {
            visited[i] = true;
            tsp2(table, visited, i, n, count + 1, cost + table[position][i], best);
            visited[i] = false;
        }
    }
}

void FindNearestEnterAndExit(std::vector<GUI_Polyline>& contours,
                             std::vector<NearestBranchingResult>& results, PESDataTypes::StrokeType kind,
                             bool keepOrder) {
    dropContoursWithoutVertices(contours);
    if (!keepOrder) {
        const int n = static_cast<int>(contours.size());
        GUI_LogVerbose("tsp", "max_city=%i num_city=%i", kMaxCities, n);
        if (n > kMaxCities) {
            orderGreedy(contours);
        } else if (n > 0) {
            orderExhaustive(contours, kind);
        }
    }
    chooseEntriesAndExits(contours, results);
}

void FindNormalEnterAndExit(std::vector<GUI_Polyline>& contours,
                            std::vector<NearestBranchingResult>& results) {
    const int n = static_cast<int>(contours.size());
    for (int k = 0; k < n; ++k) {
        results.push_back({0, static_cast<int32_t>(contours[k].size()), k});
    }
}

float GetPerimeterDistance(const GUI_Polyline& p, int a, int b) {
    const float d = p.getLengthAtIndex(b) - p.getLengthAtIndex(a);
    const float perimeter = p.getPerimeter();
    if (std::fabs(static_cast<double>(d)) > static_cast<double>(perimeter) / 2.0 && p.isClosed()) {
        if (d < 0) {
            return d + perimeter;
        }
        if (d > 0) {
            return d - perimeter;
        }
    }
    return d;
}

int FindBiggestContourIndex(const std::vector<GUI_Polyline>& contours) {
    float bestArea = 0;
    int index = -1;
    for (size_t i = 0; i < contours.size(); ++i) {
        const float area = std::fabs(contours[i].getArea());
        if (area > bestArea) {
            bestArea = area;
            index = static_cast<int>(i);
        }
    }
    return index;
}

int FindBiggestContourIndex(GUI_Path* path) {
    if (path == nullptr) {
        return -1;
    }
    return FindBiggestContourIndex(path->getOutline());
}

void EMBRouteStrokeContours(std::vector<GUI_Polyline>& contours, std::vector<NearestBranchingResult>& results,
                            const EMBStrokeRouting& routing) {
    if (routing.autoBranching) {
        FindNearestEnterAndExit(contours, results, routing.kind, routing.keepOrder);
    } else {
        FindNormalEnterAndExit(contours, results);
    }
}
