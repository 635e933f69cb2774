#pragma once
// Centre lines of a glyph's ink, for the font tool: the ink is thinned to its
// one-pixel skeleton (Zhang-Suen), and the skeleton is followed into
// strokes: ends and junctions are the nodes, the pixel runs between them the
// edges. Spurs shorter than the stroke is wide are dropped, edges that go on
// nearly straight through a junction are joined into one stroke, and every
// stroke is smoothed and simplified.
//
//   GlyphCentreLines::Bitmap ink(w, h);  ink.set(x, y, 1) ...
//   for (const auto& stroke : GlyphCentreLines::strokes(ink, strokeWidthPixels)) ...
//
// Points are pixel centres; a ring comes back with its first point repeated
// at its end.

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "engine/geometry/GUI_Math.h"
#include "engine/geometry/GUI_Polyline.h"

namespace GlyphCentreLines {

class Bitmap {
public:
    Bitmap(int w, int h) : width(w), height(h), bits(static_cast<size_t>(w) * h, 0) {}
    int width;
    int height;
    unsigned char at(int x, int y) const {
        return x < 0 || y < 0 || x >= width || y >= height ? 0 : bits[static_cast<size_t>(y) * width + x];
    }
    void set(int x, int y, unsigned char v) { bits[static_cast<size_t>(y) * width + x] = v; }
    size_t count() const { return static_cast<size_t>(std::count(bits.begin(), bits.end(), 1)); }

private:
    std::vector<unsigned char> bits;
};

// The eight neighbours clockwise from north, as Zhang and Suen number them P2..P9.
inline constexpr int kNeighbourX[8] = {0, 1, 1, 1, 0, -1, -1, -1};
inline constexpr int kNeighbourY[8] = {-1, -1, 0, 1, 1, 1, 0, -1};

inline void thin(Bitmap& b) {
    std::vector<std::pair<int, int>> ink;
    for (int y = 0; y < b.height; y++) {
        for (int x = 0; x < b.width; x++) {
            if (b.at(x, y) != 0) ink.emplace_back(x, y);
        }
    }
    std::vector<std::pair<int, int>> remove;
    for (bool changed = true; changed;) {
        changed = false;
        for (int pass = 0; pass < 2; pass++) {
            remove.clear();
            for (const auto& [x, y] : ink) {
                int p[8];
                int neighbours = 0;
                for (int k = 0; k < 8; k++) {
                    p[k] = b.at(x + kNeighbourX[k], y + kNeighbourY[k]);
                    neighbours += p[k];
                }
                if (neighbours < 2 || neighbours > 6) continue;
                int rises = 0;
                for (int k = 0; k < 8; k++) rises += p[k] == 0 && p[(k + 1) % 8] == 1 ? 1 : 0;
                if (rises != 1) continue;
                // P2 P4 P6 and P4 P6 P8 in the first pass, P2 P4 P8 and P2 P6 P8 in the second.
                if (pass == 0 && (p[0] * p[2] * p[4] != 0 || p[2] * p[4] * p[6] != 0)) continue;
                if (pass == 1 && (p[0] * p[2] * p[6] != 0 || p[0] * p[4] * p[6] != 0)) continue;
                remove.emplace_back(x, y);
            }
            for (const auto& [x, y] : remove) b.set(x, y, 0);
            if (!remove.empty()) {
                changed = true;
                ink.erase(std::remove_if(
                              ink.begin(), ink.end(),
                              [&b](const std::pair<int, int>& q) { return b.at(q.first, q.second) == 0; }),
                          ink.end());
            }
        }
    }
}

// Steps of a two-pixel staircase that the thinning leaves: a pixel whose
// removal keeps its neighbours joined and that has two neighbours at right
// angles goes.
inline void dropStaircases(Bitmap& b) {
    for (int y = 0; y < b.height; y++) {
        for (int x = 0; x < b.width; x++) {
            if (b.at(x, y) == 0) continue;
            const bool n = b.at(x, y - 1), e = b.at(x + 1, y), s = b.at(x, y + 1), w = b.at(x - 1, y);
            const bool corner =
                (n && e && !b.at(x - 1, y + 1) && !s && !w) || (e && s && !b.at(x - 1, y - 1) && !n && !w) ||
                (s && w && !b.at(x + 1, y - 1) && !n && !e) || (w && n && !b.at(x + 1, y + 1) && !s && !e);
            if (corner) b.set(x, y, 0);
        }
    }
}

struct Edge {
    int from = -1;  // node numbers; -1 for a ring without nodes
    int to = -1;
    std::vector<guiVec2f> points;  // pixel centres
};

struct SkeletonGraph {
    std::vector<guiVec2f> nodes;
    std::vector<Edge> edges;
};

inline SkeletonGraph traceSkeleton(const Bitmap& b) {
    SkeletonGraph graph;
    std::vector<int> nodeOf(static_cast<size_t>(b.width) * b.height, -1);
    std::vector<unsigned char> visited(static_cast<size_t>(b.width) * b.height, 0);
    auto index = [&b](int x, int y) { return static_cast<size_t>(y) * b.width + x; };
    auto neighbourCount = [&b](int x, int y) {
        int n = 0;
        for (int k = 0; k < 8; k++) n += b.at(x + kNeighbourX[k], y + kNeighbourY[k]);
        return n;
    };
    // Ends (one neighbour) and junctions (three or more); touching junction pixels are one node.
    for (int y = 0; y < b.height; y++) {
        for (int x = 0; x < b.width; x++) {
            if (b.at(x, y) == 0 || nodeOf[index(x, y)] >= 0) continue;
            const int n = neighbourCount(x, y);
            if (n == 1) {
                nodeOf[index(x, y)] = static_cast<int>(graph.nodes.size());
                graph.nodes.emplace_back(static_cast<float>(x), static_cast<float>(y));
            } else if (n >= 3) {
                const int id = static_cast<int>(graph.nodes.size());
                std::vector<std::pair<int, int>> todo = {{x, y}};
                nodeOf[index(x, y)] = id;
                float sx = 0, sy = 0;
                int count = 0;
                while (!todo.empty()) {
                    const auto [cx, cy] = todo.back();
                    todo.pop_back();
                    sx += static_cast<float>(cx);
                    sy += static_cast<float>(cy);
                    count++;
                    for (int k = 0; k < 8; k++) {
                        const int nx = cx + kNeighbourX[k], ny = cy + kNeighbourY[k];
                        if (b.at(nx, ny) && nodeOf[index(nx, ny)] < 0 && neighbourCount(nx, ny) >= 3) {
                            nodeOf[index(nx, ny)] = id;
                            todo.emplace_back(nx, ny);
                        }
                    }
                }
                graph.nodes.emplace_back(sx / static_cast<float>(count), sy / static_cast<float>(count));
            }
        }
    }
    // Follows the run from (x, y) on until a node or its own start.
    auto follow = [&](int startNode, int x, int y, Edge& edge) {
        int px = -1, py = -1;
        for (;;) {
            visited[index(x, y)] = 1;
            edge.points.emplace_back(static_cast<float>(x), static_cast<float>(y));
            int nextX = -1, nextY = -1;
            for (int k = 0; k < 8; k++) {
                const int nx = x + kNeighbourX[k], ny = y + kNeighbourY[k];
                if (!b.at(nx, ny) || (nx == px && ny == py)) continue;
                const int node = nodeOf[index(nx, ny)];
                if (node >= 0 && (node != startNode || edge.points.size() > 2)) {
                    edge.to = node;
                    return;
                }
            }
            // Orthogonal neighbours first, so that no corner pixel is skipped.
            for (int k : {0, 2, 4, 6, 1, 3, 5, 7}) {
                const int nx = x + kNeighbourX[k], ny = y + kNeighbourY[k];
                if (b.at(nx, ny) && nodeOf[index(nx, ny)] < 0 && !visited[index(nx, ny)]) {
                    nextX = nx;
                    nextY = ny;
                    break;
                }
            }
            if (nextX < 0) return;
            px = x;
            py = y;
            x = nextX;
            y = nextY;
        }
    };
    for (int y = 0; y < b.height; y++) {
        for (int x = 0; x < b.width; x++) {
            const int node = b.at(x, y) ? nodeOf[index(x, y)] : -1;
            if (node < 0) continue;
            for (int k = 0; k < 8; k++) {
                const int nx = x + kNeighbourX[k], ny = y + kNeighbourY[k];
                if (!b.at(nx, ny)) continue;
                const int other = nodeOf[index(nx, ny)];
                if (other > node) {  // two nodes side by side
                    bool known = false;
                    for (const Edge& e : graph.edges) known = known || (e.from == node && e.to == other);
                    if (!known) graph.edges.push_back({node, other, {}});
                    continue;
                }
                if (other >= 0 || visited[index(nx, ny)]) continue;
                Edge edge;
                edge.from = node;
                follow(node, nx, ny, edge);
                graph.edges.push_back(edge);
            }
        }
    }
    // Rings without a node.
    for (int y = 0; y < b.height; y++) {
        for (int x = 0; x < b.width; x++) {
            if (!b.at(x, y) || visited[index(x, y)] || nodeOf[index(x, y)] >= 0) continue;
            Edge edge;
            follow(-1, x, y, edge);
            if (edge.points.size() > 2) edge.points.push_back(edge.points.front());
            graph.edges.push_back(edge);
        }
    }
    // Node ends become the node's point.
    for (Edge& e : graph.edges) {
        if (e.from >= 0) e.points.insert(e.points.begin(), graph.nodes[static_cast<size_t>(e.from)]);
        if (e.to >= 0) e.points.push_back(graph.nodes[static_cast<size_t>(e.to)]);
    }
    return graph;
}

inline float length(const std::vector<guiVec2f>& points) {
    float total = 0;
    for (size_t i = 1; i < points.size(); i++) {
        total += std::hypot(points[i].x - points[i - 1].x, points[i].y - points[i - 1].y);
    }
    return total;
}

inline std::vector<int> degrees(const SkeletonGraph& g) {
    std::vector<int> degree(g.nodes.size(), 0);
    for (const Edge& e : g.edges) {
        if (e.from >= 0) degree[static_cast<size_t>(e.from)]++;
        if (e.to >= 0) degree[static_cast<size_t>(e.to)]++;
    }
    return degree;
}

// The direction in which edge e leaves node n, measured over reach pixels.
inline guiVec2f leaving(const Edge& e, int n, float reach) {
    const bool atStart = e.from == n;
    const guiVec2f origin = atStart ? e.points.front() : e.points.back();
    guiVec2f far = origin;
    float walked = 0;
    for (size_t k = 1; k < e.points.size() && walked < reach; k++) {
        const guiVec2f& a = atStart ? e.points[k - 1] : e.points[e.points.size() - k];
        far = atStart ? e.points[k] : e.points[e.points.size() - 1 - k];
        walked += std::hypot(far.x - a.x, far.y - a.y);
    }
    const float d = std::hypot(far.x - origin.x, far.y - origin.y);
    return d > 0 ? guiVec2f((far.x - origin.x) / d, (far.y - origin.y) / d) : guiVec2f(0, 0);
}

// Joins edge j onto edge i through node n: i then runs on along j.
inline void join(SkeletonGraph& g, size_t i, size_t j, int n) {
    Edge a = g.edges[i];
    Edge b = g.edges[j];
    if (a.to != n) {
        std::reverse(a.points.begin(), a.points.end());
        std::swap(a.from, a.to);
    }
    if (b.from != n) {
        std::reverse(b.points.begin(), b.points.end());
        std::swap(b.from, b.to);
    }
    a.points.insert(a.points.end(), b.points.begin() + 1, b.points.end());
    a.to = b.to;
    g.edges[i] = a;
    g.edges.erase(g.edges.begin() + static_cast<long>(j));
}

// Drops spurs, then joins the edges of every two-edge node, and at
// junctions the pairs that go on nearly straight.
inline void tidy(SkeletonGraph& g, float strokeWidth) {
    for (int round = 0; round < 2; round++) {
        const std::vector<int> degree = degrees(g);
        std::vector<Edge> kept;
        for (const Edge& e : g.edges) {
            const bool freeEnd = (e.from >= 0 && degree[static_cast<size_t>(e.from)] == 1) ||
                                 (e.to >= 0 && degree[static_cast<size_t>(e.to)] == 1);
            const bool onJunction = (e.from >= 0 && degree[static_cast<size_t>(e.from)] >= 3) ||
                                    (e.to >= 0 && degree[static_cast<size_t>(e.to)] >= 3);
            if (freeEnd && onJunction && length(e.points) < strokeWidth) continue;
            if (length(e.points) < 1.5f) continue;
            kept.push_back(e);
        }
        g.edges = kept;
    }
    for (bool joined = true; joined;) {
        joined = false;
        const std::vector<int> degree = degrees(g);
        for (size_t n = 0; n < g.nodes.size() && !joined; n++) {
            std::vector<size_t> at;
            for (size_t i = 0; i < g.edges.size(); i++) {
                const Edge& e = g.edges[i];
                if (e.from == static_cast<int>(n) && e.to == static_cast<int>(n)) continue;  // a ring
                if (e.from == static_cast<int>(n) || e.to == static_cast<int>(n)) at.push_back(i);
            }
            if (at.size() < 2) continue;
            // The straightest pair through the node.
            float best = -2;
            size_t bi = 0, bj = 0;
            for (size_t p = 0; p < at.size(); p++) {
                for (size_t q = p + 1; q < at.size(); q++) {
                    const guiVec2f u = leaving(g.edges[at[p]], static_cast<int>(n), strokeWidth * 1.5f);
                    const guiVec2f v = leaving(g.edges[at[q]], static_cast<int>(n), strokeWidth * 1.5f);
                    const float straight = -(u.x * v.x + u.y * v.y);  // 1 when opposite
                    if (straight > best) {
                        best = straight;
                        bi = at[p];
                        bj = at[q];
                    }
                }
            }
            // Two edges always join (a corner is split again later); at a junction only a near-straight pair.
            if (degree[n] == 2 || best > std::cos(40 * 3.14159265358979323846 / 180)) {
                join(g, std::min(bi, bj), std::max(bi, bj), static_cast<int>(n));
                joined = true;
            }
        }
    }
}

// Moving average over a few pixels; ends stay, a ring wraps around.
// A ring is a stroke whose ends meet.
inline bool isRing(const std::vector<guiVec2f>& s) {
    return s.size() > 3 && std::hypot(s.front().x - s.back().x, s.front().y - s.back().y) < 0.01f;
}

// Moving average over radius pixels either side (a ring wraps around), then
// Douglas-Peucker; the ends of an open stroke stay where they are.
inline std::vector<guiVec2f> smoothed(const std::vector<guiVec2f>& points, int radius, float tolerance) {
    const bool ring = isRing(points);
    GUI_Polyline line(ring ? std::vector<guiVec2f>(points.begin(), points.end() - 1) : points);
    if (ring) line.close();
    GUI_Polyline smooth = line.getSmoothed(radius + 1, 1);
    std::vector<guiVec2f>& v = smooth.getVertices();
    if (ring) {
        v.push_back(v.front());
    } else {
        v.front() = points.front();
        v.back() = points.back();
    }
    smooth.setClosed(false);
    smooth.simplify(tolerance);
    return smooth.getVertices();
}

// Lengthens an end by reach along its last segment.
inline void extendEnd(std::vector<guiVec2f>& s, bool atStart, float reach) {
    if (s.size() < 2) return;
    guiVec2f& end = atStart ? s.front() : s.back();
    const guiVec2f& before = atStart ? s[1] : s[s.size() - 2];
    const float d = std::hypot(end.x - before.x, end.y - before.y);
    if (d > 0) end = guiVec2f(end.x + (end.x - before.x) / d * reach, end.y + (end.y - before.y) / d * reach);
}

// The strokes of the ink in b (thinned in place), strokePixels the width of
// the face's strokes. The thinning stops short of a free end by about half
// the width, and columns that meet at a junction should overlap there: both
// kinds of end are lengthened.
inline std::vector<std::vector<guiVec2f>> strokes(Bitmap& b, float strokePixels) {
    constexpr int kSmoothRadius = 2;         // pixels either side
    constexpr float kSimplifyPixels = 0.7f;  // Douglas-Peucker tolerance
    constexpr float kFreeEndReach = 0.3f;    // of the stroke width
    constexpr float kJunctionEndReach = 0.25f;
    thin(b);
    dropStaircases(b);
    SkeletonGraph graph = traceSkeleton(b);
    tidy(graph, strokePixels);
    const std::vector<int> degree = degrees(graph);
    auto reach = [&](int node) {
        return strokePixels *
               (node >= 0 && degree[static_cast<size_t>(node)] == 1 ? kFreeEndReach : kJunctionEndReach);
    };
    std::vector<std::vector<guiVec2f>> out;
    for (const Edge& e : graph.edges) {
        std::vector<guiVec2f> s = smoothed(e.points, kSmoothRadius, kSimplifyPixels);
        if (s.size() < 2) continue;
        if (!isRing(s)) {
            extendEnd(s, true, reach(e.from));
            extendEnd(s, false, reach(e.to));
        }
        out.push_back(s);
    }
    return out;
}

}  // namespace GlyphCentreLines
