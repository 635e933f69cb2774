/*
 * Builds the junction graph of a fill's sections and keeps the state of the walk through it. The
 * constructor projects every line onto the across-row direction to give it a row number and files
 * each row's runs. It then joins, by union-find, the end rows of sections whose runs overlap on
 * neighbouring rows, and numbers the resulting junctions. markSewn lowers the per-junction counts
 * and marks the bridge flags stale, so bridges() reruns the depth-first search only when a section
 * has been sewn since its last call.
 */
#include "engine/stitch/EMBFillOrder.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "engine/geometry/GUI_Math.h"

namespace {

// A quarter turn in radians; rotating along by it gives the across direction that numbers the
// rows.
constexpr float kQuarterTurnRad = 1.5707964f;
// Runs of neighbouring rows touch when they share more than this along the
// row (float noise where a run ends on the same vertex).
constexpr float kOverlapTolerance = 1.0f;  // units
// Lies outside the ±1e9 range any stored row key can take, so an end whose line was skipped
// matches no row and stays a junction of its own.
constexpr long kNoRow = -2000000001L;  // an end whose row has no number

// One line of a section on one row, as its span along the row, with from never greater than to.
struct Run {
    float from;
    float to;
    size_t section;
};

// Path halving: each step points i at its grandparent, so later lookups on the same chain are
// shorter.
int findRoot(std::vector<int>& parent, int i) {
    while (parent[static_cast<size_t>(i)] != i) {
        parent[static_cast<size_t>(i)] = parent[static_cast<size_t>(parent[static_cast<size_t>(i)])];
        i = parent[static_cast<size_t>(i)];
    }
    return i;
}

}  // namespace

EMBFillOrder::EMBFillOrder(const EMBFill::Sections& sections, float rowAngle, float rowSpacing)
    : sewn(sections.size(), false), bridgeFlags(sections.size(), false) {
    // Zero, negative or NaN spacing falls back to 1 unit, so the row keys never divide by zero.
    const float spacing = rowSpacing > 0 ? rowSpacing : 1.0f;
    guiVec2f along(1, 0);
    along.rotate(std::isfinite(rowAngle) ? rowAngle : 0.0f);
    guiVec2f across = along;
    across.rotateRad(kQuarterTurnRad);
    std::map<long, std::vector<Run>> rows;
    std::vector<long> endRows(2 * sections.size(), kNoRow);
    for (size_t s = 0; s < sections.size(); ++s) {
        for (const EMBFill::Line& line : sections[s]) {
            // Example: with rows 4 units apart, a line starting 8.2 units across gives 2.05, which
            // is row 2; keys that are not finite or lie beyond ±1e9 are dropped before the cast to
            // long.
            const float key = std::round(across.dot(line.start) / spacing);
            if (!std::isfinite(key) || std::fabs(key) > 1e9f) {
                continue;
            }
            // Compared by address, so only the section's own first and last lines set its end
            // rows; a skipped first or last line leaves kNoRow.
            if (&line == &sections[s].front()) {
                endRows[2 * s] = static_cast<long>(key);
            }
            if (&line == &sections[s].back()) {
                endRows[2 * s + 1] = static_cast<long>(key);
            }
            const float a = along.dot(line.start);
            const float b = along.dot(line.end);
            // Taking the min and max makes the run independent of the direction in which the line
            // is sewn.
            rows[static_cast<long>(key)].push_back({std::min(a, b), std::max(a, b), s});
        }
    }
    for (auto& row : rows) {
        std::sort(row.second.begin(), row.second.end(), [](const Run& l, const Run& r) { return l.from < r.from; });
    }
    // One set per section end: index 2s is the first row of section s, and 2s+1 is its last row.
    std::vector<int> parent(2 * sections.size());
    for (size_t i = 0; i < parent.size(); ++i) {
        parent[i] = static_cast<int>(i);
    }
    // The end of this section on this row, -1 when the row is not an end.
    const auto endOn = [&endRows](size_t section, long row) {
        return endRows[2 * section] == row ? static_cast<int>(2 * section)
               : endRows[2 * section + 1] == row ? static_cast<int>(2 * section + 1)
                                                 : -1;
    };
    for (const auto& row : rows) {
        const auto next = rows.find(row.first + 1);
        if (next == rows.end()) {
            continue;
        }
        // Both rows sorted by start: a sweep meets every overlapping pair.
        const std::vector<Run>& upper = row.second;
        const std::vector<Run>& lower = next->second;
        size_t j = 0;
        for (const Run& run : upper) {
            // Lower runs that end before this run starts (within tolerance) stay ended for every
            // later upper run, because those start no earlier.
            while (j < lower.size() && lower[j].to <= run.from + kOverlapTolerance) {
                ++j;
            }
            for (size_t k = j; k < lower.size() && lower[k].from < run.to - kOverlapTolerance; ++k) {
                // Example: an upper run 0..10 and a lower run 9.5..20 share only 0.5 units, which
                // is not more than the 1-unit tolerance, so they do not touch.
                if (lower[k].section != run.section &&
                    std::min(run.to, lower[k].to) - std::max(run.from, lower[k].from) > kOverlapTolerance) {
                    const int upperEnd = endOn(run.section, row.first);
                    const int lowerEnd = endOn(lower[k].section, row.first + 1);
                    // Only end rows join: a section that touches another in the middle of its rows
                    // adds no junction.
                    if (upperEnd >= 0 && lowerEnd >= 0) {
                        parent[static_cast<size_t>(findRoot(parent, upperEnd))] = findRoot(parent, lowerEnd);
                    }
                }
            }
        }
    }
    // Junction numbers 0.. in order of first appearance.
    std::vector<int> number(parent.size(), -1);
    int count = 0;
    junctions.resize(parent.size());
    // Numbering roots in order of first appearance keeps junction numbers dense, from 0 to
    // count-1.
    for (size_t i = 0; i < parent.size(); ++i) {
        const size_t root = static_cast<size_t>(findRoot(parent, static_cast<int>(i)));
        if (number[root] < 0) {
            number[root] = count++;
        }
        junctions[i] = number[root];
    }
    // A section whose two ends fall in one junction counts twice there, matching the two
    // decrements that markSewn makes.
    unsewnEnds.assign(static_cast<size_t>(count), 0);
    for (int j : junctions) {
        ++unsewnEnds[static_cast<size_t>(j)];
    }
    incident.resize(static_cast<size_t>(count));
    for (size_t s = 0; s < sections.size(); ++s) {
        const int a = junctions[2 * s];
        const int b = junctions[2 * s + 1];
        incident[static_cast<size_t>(a)].push_back({b, s});
        // A section that loops at one junction is listed there only once.
        if (a != b) {
            incident[static_cast<size_t>(b)].push_back({a, s});
        }
    }
}

int EMBFillOrder::junction(size_t index, bool lastRow) const {
    // Gives -1 for an index outside the sections.
    return index < sewn.size() ? junctions[2 * index + (lastRow ? 1 : 0)] : -1;
}

int EMBFillOrder::unsewnAt(int junction) const {
    return junction >= 0 && static_cast<size_t>(junction) < unsewnEnds.size()
               ? unsewnEnds[static_cast<size_t>(junction)]
               : 0;
}

// Recomputed only when markSewn has changed something since the last call; stale starts true, so
// the first call computes.
const std::vector<bool>& EMBFillOrder::bridges() {
    if (stale) {
        computeBridges();
        stale = false;
    }
    return bridgeFlags;
}

// Bridges of the multigraph whose vertices are the junctions and whose
// edges are the sections still to be sewn, by one depth-first walk on an
// explicit stack; parallel sections are never bridges.
void EMBFillOrder::computeBridges() {
    std::fill(bridgeFlags.begin(), bridgeFlags.end(), false);
    const size_t vertexCount = unsewnEnds.size();
    std::vector<int> order(vertexCount, -1);
    std::vector<int> low(vertexCount, 0);
    struct Frame {
        size_t vertex;
        size_t viaSection;  // the section walked to reach it; sewn.size() at a root
        size_t next;        // index into the vertex's incident list
    };
    std::vector<Frame> stack;
    int counter = 0;
    for (size_t root = 0; root < vertexCount; ++root) {
        if (order[root] >= 0 || unsewnEnds[root] == 0) {
            continue;
        }
        order[root] = low[root] = counter++;
        // A root frame's viaSection is sewn.size(), which matches no section, so none of the
        // root's edges is skipped as the arrival edge.
        stack.push_back({root, sewn.size(), 0});
        while (!stack.empty()) {
            // This reference is used only before the push below, which may reallocate the stack.
            Frame& frame = stack.back();
            const size_t v = frame.vertex;
            if (frame.next < incident[v].size()) {
                const std::pair<int, size_t> edge = incident[v][frame.next++];
                // Skipping by section rather than by junction lets a second section between the
                // same two junctions act as a back edge, so parallel sections never become
                // bridges.
                if (sewn[edge.second] || edge.second == frame.viaSection) {
                    continue;
                }
                const size_t w = static_cast<size_t>(edge.first);
                if (order[w] < 0) {
                    order[w] = low[w] = counter++;
                    stack.push_back({w, edge.second, 0});
                } else {
                    low[v] = std::min(low[v], order[w]);
                }
                continue;
            }
            const size_t via = frame.viaSection;
            stack.pop_back();
            if (stack.empty()) {
                break;
            }
            const size_t parent = stack.back().vertex;
            low[parent] = std::min(low[parent], low[v]);
            // No back edge from v's subtree reaches the parent or above, so the section that led
            // to v is the only link, which makes it a bridge.
            if (low[v] > order[parent]) {
                bridgeFlags[via] = true;
            }
        }
    }
}

void EMBFillOrder::markSewn(size_t index) {
    // Indices that are out of range or already sewn change nothing, so the counts never drop
    // twice.
    if (index < sewn.size() && !sewn[index]) {
        sewn[index] = true;
        --unsewnEnds[static_cast<size_t>(junctions[2 * index])];
        --unsewnEnds[static_cast<size_t>(junctions[2 * index + 1])];
        stale = true;
    }
}
