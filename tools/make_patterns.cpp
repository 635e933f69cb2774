// Writes the tile patterns (".pas") and motifs (".pmf") that ship in
// data/Pattern/, all drawn here from simple geometry:
//
//   make_patterns <output folder>
//
// Tile patterns are drawn in a 1024-unit tile; lines that cross the rows of
// a fill show as a relief. Motifs are drawn in a 1024-unit square as one
// polyline from (0, 512) to (1024, 512), so motifs placed end to end join.
#include <cmath>
#include <cstdio>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

namespace {

constexpr int kTileSide = 1024;    // pattern units per tile and per motif
constexpr int kMotifMiddle = 512;  // y of a motif's start and end
constexpr int kMotifFileVersion = 10000;
constexpr size_t kPointsPerTextLine = 12;  // longer polylines continue with " \"
constexpr double kPi = 3.14159265358979323846;

using Point = std::pair<int, int>;
using Polyline = std::vector<Point>;

Point roundedPoint(double x, double y) {
    return {static_cast<int>(std::lround(x)), static_cast<int>(std::lround(y))};
}

// The fields of one polyline, wrapped onto continuation lines.
std::string polylineText(const std::string& key, const std::string& prefix, const Polyline& points) {
    std::string text = key + " " + prefix + std::to_string(points.size());
    for (size_t i = 0; i < points.size(); ++i) {
        if (i > 0 && i % kPointsPerTextLine == 0) {
            text += " \\\n";
        }
        text += " " + std::to_string(points[i].first) + " " + std::to_string(points[i].second);
    }
    return text + "\n";
}

bool writeFile(const std::string& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary);
    out << text;
    out.close();
    if (!out) {
        std::fprintf(stderr, "make_patterns: cannot write %s\n", path.c_str());
        return false;
    }
    return true;
}

bool writeTile(const std::string& folder, const std::string& name, const std::vector<Polyline>& lines) {
    std::string text = "@TILE 1\n";
    for (const Polyline& line : lines) {
        text += polylineText("@TILELINE", "0 ", line);
    }
    return writeFile(folder + "/" + name + ".pas", text);
}

bool writeMotif(const std::string& folder, const std::string& name, const Polyline& line) {
    std::string text = "@VERSION " + std::to_string(kMotifFileVersion) + "\n";
    text += polylineText("@LINE", "", line);
    return writeFile(folder + "/" + name + ".pmf", text);
}

// count points of the circle (closed: the first point repeated at the end),
// starting at angle `start` (radians).
Polyline circle(double cx, double cy, double radius, int count, double start) {
    Polyline points;
    for (int i = 0; i <= count; ++i) {
        const double a = start + 2 * kPi * i / count;
        points.push_back(roundedPoint(cx + radius * std::cos(a), cy + radius * std::sin(a)));
    }
    return points;
}

Polyline star(double cx, double cy, double outer, double inner, int spikes) {
    Polyline points;
    for (int i = 0; i <= 2 * spikes; ++i) {
        const double radius = i % 2 == 0 ? outer : inner;
        const double a = -kPi / 2 + kPi * i / spikes;
        points.push_back(roundedPoint(cx + radius * std::cos(a), cy + radius * std::sin(a)));
    }
    return points;
}

std::vector<std::pair<std::string, std::vector<Polyline>>> tilePatterns() {
    const int s = kTileSide;
    const int h = s / 2;
    const int q = s / 4;
    std::vector<std::pair<std::string, std::vector<Polyline>>> tiles;
    // Diamond lattice.
    tiles.push_back({"pat01", {{{0, 0}, {s, s}}, {{0, s}, {s, 0}}}});
    // Vertical stripes.
    tiles.push_back({"pat02", {{{q, 0}, {q, s}}, {{3 * q, 0}, {3 * q, s}}}});
    // Bricks: a course joint and two offset head joints.
    tiles.push_back({"pat03", {{{0, h}, {s, h}}, {{q, 0}, {q, h}}, {{3 * q, h}, {3 * q, s}}}});
    // Chevrons.
    tiles.push_back(
        {"pat04", {{{0, q}, {h, 3 * q}, {s, q}}, {{0, 3 * q + q / 2}, {h, s}, {s, 3 * q + q / 2}}}});
    // A circle in every tile.
    tiles.push_back({"pat05", {circle(h, h, 384, 32, 0)}});
    // Nested squares.
    tiles.push_back({"pat06",
                     {{{64, 64}, {960, 64}, {960, 960}, {64, 960}, {64, 64}},
                      {{h - 192, h - 192},
                       {h + 192, h - 192},
                       {h + 192, h + 192},
                       {h - 192, h + 192},
                       {h - 192, h - 192}}}});
    // Fish scales: half circles that overlap the next tile.
    {
        Polyline upper;
        Polyline lower;
        for (int i = 0; i <= 16; ++i) {
            const double a = kPi * i / 16;
            upper.push_back(roundedPoint(h + h * std::cos(a), h - h * std::sin(a) + h));
            lower.push_back(roundedPoint(h * std::cos(a), s - h * std::sin(a) + h));
        }
        tiles.push_back({"pat07", {upper, lower}});
    }
    // A five-pointed star.
    tiles.push_back({"pat08", {star(h, h, 448, 180, 5)}});
    // Honeycomb: half a hexagon and its stem.
    tiles.push_back({"pat09", {{{0, h}, {q, 0}, {3 * q, 0}, {s, h}, {3 * q, s}, {q, s}, {0, h}}}});
    // Waves.
    {
        Polyline wave;
        for (int i = 0; i <= 32; ++i) {
            const double x = static_cast<double>(s) * i / 32;
            wave.push_back(roundedPoint(x, h + 320 * std::sin(2 * kPi * i / 32)));
        }
        tiles.push_back({"pat10", {wave}});
    }
    return tiles;
}

std::vector<std::pair<std::string, Polyline>> motifs() {
    const int s = kTileSide;
    const int m = kMotifMiddle;
    std::vector<std::pair<std::string, Polyline>> list;
    // Triangle wave.
    list.push_back({"motif001", {{0, m}, {256, 192}, {768, 832}, {s, m}}});
    // Diamond, crossed back to its far point.
    list.push_back({"motif002", {{0, m}, {m, 128}, {s, m}, {m, 896}, {0, m}, {s, m}}});
    // Square wave.
    list.push_back({"motif003", {{0, m}, {0, 192}, {m, 192}, {m, 832}, {s, 832}, {s, m}}});
    // One period of a sine.
    {
        Polyline wave;
        for (int i = 0; i <= 24; ++i) {
            wave.push_back(
                roundedPoint(static_cast<double>(s) * i / 24, m - 320 * std::sin(2 * kPi * i / 24)));
        }
        list.push_back({"motif004", wave});
    }
    // A loop: round a circle and on.
    {
        Polyline loop{{0, m}};
        Polyline ring = circle(m, m - 256, 256, 24, kPi / 2);
        loop.insert(loop.end(), ring.begin(), ring.end());
        loop.push_back({s, m});
        list.push_back({"motif005", loop});
    }
    // Leaf: two arcs meeting at the tips.
    {
        Polyline leaf;
        for (int i = 0; i <= 12; ++i) {
            const double t = static_cast<double>(i) / 12;
            leaf.push_back(roundedPoint(s * t, m - 320 * std::sin(kPi * t)));
        }
        for (int i = 11; i >= 0; --i) {
            const double t = static_cast<double>(i) / 12;
            leaf.push_back(roundedPoint(s * t, m + 320 * std::sin(kPi * t)));
        }
        leaf.push_back({s, m});
        list.push_back({"motif006", leaf});
    }
    // Arrow head.
    list.push_back({"motif007", {{0, m}, {640, m}, {448, 192}, {s, m}, {448, 832}, {640, m}, {s, m}}});
    // Star on a stem.
    {
        Polyline line{{0, m}};
        Polyline shape = star(m, m, 448, 180, 5);
        line.insert(line.end(), shape.begin(), shape.end());
        line.push_back({s, m});
        list.push_back({"motif008", line});
    }
    // Heart.
    list.push_back({"motif009",
                    {{0, m},
                     {m, 896},
                     {896, m},
                     {896, 256},
                     {704, 128},
                     {m, 320},
                     {320, 128},
                     {128, 256},
                     {128, m},
                     {m, 896},
                     {s, m}}});
    // Scallop.
    {
        Polyline scallop;
        for (int i = 0; i <= 16; ++i) {
            const double a = kPi * i / 16;
            scallop.push_back(roundedPoint(m - m * std::cos(a), m + m * 0.8 * std::sin(a)));
        }
        list.push_back({"motif010", scallop});
    }
    return list;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_patterns <output folder>\n");
        return 1;
    }
    const std::string folder = argv[1];
    bool ok = true;
    for (const auto& [name, lines] : tilePatterns()) {
        ok = writeTile(folder, name, lines) && ok;
    }
    for (const auto& [name, line] : motifs()) {
        ok = writeMotif(folder, name, line) && ok;
    }
    return ok ? 0 : 1;
}
