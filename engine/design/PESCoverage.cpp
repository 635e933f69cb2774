#include "engine/design/PESCoverage.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr int kTileGrowth = 8;  // each level's tiles are this many of the level below a side

// The columns of pixel centres within [from, to], clamped to [first, last]
// (first > last when none lies there; far values are clamped before rounding).
void centreColumns(float from, float to, int first, int last, int& x0, int& x1) {
    const float low = std::max(from - 0.5f, static_cast<float>(first) - 1);
    const float high = std::min(to - 0.5f, static_cast<float>(last) + 1);
    x0 = std::max(first, static_cast<int>(std::ceil(low)));
    x1 = std::min(last, static_cast<int>(std::floor(high)));
}

// The x extent of quad between the heights top and bottom (a convex shape
// cut by two horizontals is the hull of its edges cut there); false when it
// lies wholly above or below.
bool extentBetween(const PES_Quad& quad, float top, float bottom, float& left, float& right) {
    left = HUGE_VALF;
    right = -HUGE_VALF;
    for (int i = 0; i < 4; ++i) {
        const int j = (i + 1) % 4;
        const float ax = quad.x[i], ay = quad.y[i], bx = quad.x[j], by = quad.y[j];
        if (ay == by) {
            if (ay < top || ay > bottom) continue;
            left = std::min(left, std::min(ax, bx));
            right = std::max(right, std::max(ax, bx));
            continue;
        }
        float t0 = (top - ay) / (by - ay), t1 = (bottom - ay) / (by - ay);
        if (t0 > t1) std::swap(t0, t1);
        t0 = std::max(t0, 0.0f);
        t1 = std::min(t1, 1.0f);
        if (t0 > t1) continue;
        const float x0 = ax + (bx - ax) * t0, x1 = ax + (bx - ax) * t1;
        left = std::min(left, std::min(x0, x1));
        right = std::max(right, std::max(x0, x1));
    }
    return left <= right;
}

// The rows of pixel centres quad reaches within [0, height).
void quadRows(const PES_Quad& quad, int height, int& y0, int& y1) {
    const float top = std::min(std::min(quad.y[0], quad.y[1]), std::min(quad.y[2], quad.y[3]));
    const float bottom = std::max(std::max(quad.y[0], quad.y[1]), std::max(quad.y[2], quad.y[3]));
    centreColumns(top, bottom, 0, height - 1, y0, y1);
}

}  // namespace

PES_Quad PES_StripQuad(float cx, float cy, float ux, float uy, float halfLength, float halfWidth) {
    const float ax = ux * halfLength, ay = uy * halfLength;    // along, to the far end
    const float nx = -uy * halfWidth, ny = ux * halfWidth;     // across, to one edge
    return {{cx + ax - nx, cx + ax + nx, cx - ax + nx, cx - ax - nx},
            {cy + ay - ny, cy + ay + ny, cy - ay + ny, cy - ay - ny}};
}

void PES_Coverage::reset(int width, int height) {
    pictureWidth = std::max(1, width);
    pictureHeight = std::max(1, height);
    pixels.assign(static_cast<size_t>(pictureWidth) * pictureHeight, 0);
    levels.clear();
    int partColumns = pictureWidth, partRows = pictureHeight;  // of the level below: pixels first
    for (int side = kTileGrowth;; side *= kTileGrowth) {
        Level level;
        level.side = side;
        level.columns = (partColumns + kTileGrowth - 1) / kTileGrowth;
        level.rows = (partRows + kTileGrowth - 1) / kTileGrowth;
        level.open.resize(static_cast<size_t>(level.columns) * level.rows);
        for (int r = 0; r < level.rows; ++r) {
            const int rows = std::min(kTileGrowth, partRows - r * kTileGrowth);
            for (int c = 0; c < level.columns; ++c) {
                const int columns = std::min(kTileGrowth, partColumns - c * kTileGrowth);
                level.open[static_cast<size_t>(r) * level.columns + c] = static_cast<uint16_t>(rows * columns);
            }
        }
        partColumns = level.columns;
        partRows = level.rows;
        levels.push_back(std::move(level));
        if (partColumns == 1 && partRows == 1) break;
    }
}

void PES_Coverage::cover(int x, int y) {
    if (x < 0 || y < 0 || x >= pictureWidth || y >= pictureHeight) return;
    uint8_t& pixel = pixels[static_cast<size_t>(y) * pictureWidth + x];
    if (pixel) return;
    pixel = 1;
    // Each level's count falls as its last open part closes.
    for (Level& level : levels) {
        uint16_t& open = level.open[static_cast<size_t>(y / level.side) * level.columns + x / level.side];
        if (--open != 0) return;
    }
}

void PES_Coverage::coverInside(const PES_Quad& quad) {
    int y0, y1;
    quadRows(quad, pictureHeight, y0, y1);
    for (int y = y0; y <= y1; ++y) {
        float left, right;
        if (!extentBetween(quad, y + 0.5f, y + 0.5f, left, right)) continue;
        int x0, x1;
        centreColumns(left, right, 0, pictureWidth - 1, x0, x1);
        for (int x = x0; x <= x1; ++x) cover(x, y);
    }
}

bool PES_Coverage::showsInside(const PES_Quad& quad) const {
    const Level& top = levels.back();
    for (int r = 0; r < top.rows; ++r) {
        for (int c = 0; c < top.columns; ++c) {
            if (tileShows(levels.size() - 1, c, r, quad)) return true;
        }
    }
    return false;
}

bool PES_Coverage::complete() const { return levels.back().open[0] == 0; }

// Whether the tile holds an open pixel whose centre lies inside quad: only
// the rows and columns of parts that quad reaches are looked into.
bool PES_Coverage::tileShows(size_t level, int column, int row, const PES_Quad& quad) const {
    const Level& tiles = levels[level];
    if (tiles.open[static_cast<size_t>(row) * tiles.columns + column] == 0) return false;
    const int x0 = column * tiles.side, y0 = row * tiles.side;
    const int x1 = std::min(x0 + tiles.side, pictureWidth) - 1, y1 = std::min(y0 + tiles.side, pictureHeight) - 1;
    const int part = level == 0 ? 1 : levels[level - 1].side;
    for (int partRow = y0 / part; partRow <= y1 / part; ++partRow) {
        const float top = partRow * part + 0.5f;
        const float bottom = std::min((partRow + 1) * part, pictureHeight) - 0.5f;
        float left, right;
        if (!extentBetween(quad, top, bottom, left, right)) continue;
        int first, last;
        centreColumns(left, right, x0, x1, first, last);
        for (int partColumn = first / part; first <= last && partColumn <= last / part; ++partColumn) {
            if (level == 0 ? !covered(partColumn, partRow) : tileShows(level - 1, partColumn, partRow, quad)) {
                return true;
            }
        }
    }
    return false;
}
