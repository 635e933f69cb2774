/*
 * Finds which fill sections touch, then counts for each unsewn section how many extra groups the
 * unsewn sections fall into once it is sewn. The constructor projects every line onto the across
 * axis to get a row index, and onto the along axis to get its run. Runs in adjacent rows that
 * overlap by more than the tolerance link their two sections in both directions. markSewn flags a
 * section and marks the counts stale. splits() recomputes them through computeSplits only when
 * they are stale.
 */
#include "emb/EMBFillOrder.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "GUI_Math.h"

namespace {

// π/2 radians; turns the row direction into the across direction.
constexpr float kQuarterTurnRad = 1.5707964f;
// Runs of neighbouring rows touch when they share more than this along the
// row (float noise where a run ends on the same vertex).
constexpr float kOverlapTolerance = 1.0f;  // units

// One line's extent along the row, ordered from ≤ to, and its section.
struct Run {
    float from;
    float to;
    size_t section;
};

}  // namespace

EMBFillOrder::EMBFillOrder(const EMBFill::Sections& sections, float rowAngle, float rowSpacing)
    : neighbours(sections.size()), sewn(sections.size(), false), splitCounts(sections.size(), 0) {
    // A spacing of zero or less becomes 1, so the row division stays defined.
    const float spacing = rowSpacing > 0 ? rowSpacing : 1.0f;
    guiVec2f along(1, 0);
    // A non-finite angle falls back to 0.
    along.rotate(std::isfinite(rowAngle) ? rowAngle : 0.0f);
    guiVec2f across = along;
    across.rotateRad(kQuarterTurnRad);
    std::map<long, std::vector<Run>> rows;
    for (size_t s = 0; s < sections.size(); ++s) {
        for (const EMBFill::Line& line : sections[s]) {
            const float key = std::round(across.dot(line.start) / spacing);
            // Skipping these keys keeps the cast to long in range.
            if (!std::isfinite(key) || std::fabs(key) > 1e9f) {
                continue;
            }
            const float a = along.dot(line.start);
            const float b = along.dot(line.end);
            rows[static_cast<long>(key)].push_back({std::min(a, b), std::max(a, b), s});
        }
    }
    for (auto& row : rows) {
        std::sort(row.second.begin(), row.second.end(), [](const Run& l, const Run& r) { return l.from < r.from; });
    }
    for (const auto& row : rows) {
        // Only row + 1 is compared, so each adjacent pair of rows is visited once, from the lower
        // key.
        const auto next = rows.find(row.first + 1);
        if (next == rows.end()) {
            continue;
        }
        // Both rows sorted by start: a sweep meets every overlapping pair.
        const std::vector<Run>& upper = row.second;
        const std::vector<Run>& lower = next->second;
        size_t j = 0;
        for (const Run& run : upper) {
            while (j < lower.size() && lower[j].to <= run.from + kOverlapTolerance) {
                ++j;
            }
            for (size_t k = j; k < lower.size() && lower[k].from < run.to - kOverlapTolerance; ++k) {
                if (lower[k].section != run.section &&
                    std::min(run.to, lower[k].to) - std::max(run.from, lower[k].from) > kOverlapTolerance) {
                    neighbours[run.section].push_back(lower[k].section);
                    neighbours[lower[k].section].push_back(run.section);
                }
            }
        }
    }
    for (std::vector<size_t>& list : neighbours) {
        std::sort(list.begin(), list.end());
        // Several run pairs can link the same two sections, so duplicates are removed.
        list.erase(std::unique(list.begin(), list.end()), list.end());
    }
}

// An out-of-range or repeated index changes nothing and leaves the counts current.
void EMBFillOrder::markSewn(size_t index) {
    if (index < sewn.size() && !sewn[index]) {
        sewn[index] = true;
        stale = true;
    }
}

const std::vector<int>& EMBFillOrder::splits() {
    if (stale) {
        computeSplits();
        stale = false;
    }
    return splitCounts;
}

// Cut vertices of the graph of sections still to be sewn, by one depth-first
// walk (Hopcroft and Tarjan), kept on an explicit stack: a fill can have
// thousands of sections in a chain.
void EMBFillOrder::computeSplits() {
    const size_t count = neighbours.size();
    std::fill(splitCounts.begin(), splitCounts.end(), 0);
    // order holds each section's discovery number (-1 for not yet found); low holds the smallest
    // discovery number its subtree reaches by a back edge.
    std::vector<int> order(count, -1);
    std::vector<int> low(count, 0);
    struct Frame {
        size_t vertex;
        size_t parent;
        size_t next;  // index into the vertex's neighbours
    };
    std::vector<Frame> stack;
    int counter = 0;
    for (size_t root = 0; root < count; ++root) {
        // Sewn sections are dropped from the graph, both as roots and as neighbours.
        if (sewn[root] || order[root] >= 0) {
            continue;
        }
        int rootChildren = 0;
        order[root] = low[root] = counter++;
        stack.push_back({root, root, 0});
        while (!stack.empty()) {
            Frame& frame = stack.back();
            const size_t v = frame.vertex;
            if (frame.next < neighbours[v].size()) {
                const size_t w = neighbours[v][frame.next++];
                if (sewn[w]) {
                    continue;
                }
                if (order[w] < 0) {
                    order[w] = low[w] = counter++;
                    stack.push_back({w, v, 0});
                } else if (w != frame.parent) {
                    low[v] = std::min(low[v], order[w]);
                }
                continue;
            }
            const size_t parent = frame.parent;
            stack.pop_back();
            // Popping the root ends this component; the root is judged by its child count below.
            if (stack.empty()) {
                break;
            }
            low[parent] = std::min(low[parent], low[v]);
            if (parent == root) {
                ++rootChildren;
            } else if (low[v] >= order[parent]) {
                ++splitCounts[parent];
            }
        }
        // A root with 3 walk children leaves 2 extra groups; with 1 child it leaves none.
        splitCounts[root] = std::max(0, rootChildren - 1);
    }
}
