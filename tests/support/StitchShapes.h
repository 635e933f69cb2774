#pragma once
// Ordinary shapes for judging stitches, in design units (10 per mm, y down):
// what a user draws and expects to see sewn. Shared by the stitch tests and
// the render_design tool.
#include <cmath>
#include <vector>

#include "engine/geometry/GUI_Path.h"

namespace stitch_shapes {

constexpr float kPi = 3.14159265f;

// A closed polygon; reversed walks it the other way round.
inline void addPolygon(GUI_Path& path, std::vector<guiVec2f> points, bool reversed = false) {
    if (reversed) {
        std::vector<guiVec2f> back(points.rbegin(), points.rend());
        points.swap(back);
    }
    path.moveTo(points[0].x, points[0].y);
    for (size_t i = 1; i < points.size(); ++i) {
        path.lineTo(points[i].x, points[i].y);
    }
    path.close(true);
}

// Rectangle, clockwise on screen (positive area) unless reversed.
inline void addRectangle(GUI_Path& path, float x, float y, float w, float h, bool reversed = false) {
    addPolygon(path, {{x, y}, {x + w, y}, {x + w, y + h}, {x, y + h}}, reversed);
}

// Circle as a polygon of `sides` vertices.
inline std::vector<guiVec2f> circlePoints(float cx, float cy, float r, int sides = 72) {
    std::vector<guiVec2f> points;
    for (int i = 0; i < sides; ++i) {
        const float a = 2 * kPi * static_cast<float>(i) / static_cast<float>(sides);
        points.emplace_back(cx + r * std::cos(a), cy + r * std::sin(a));
    }
    return points;
}

inline void addCircle(GUI_Path& path, float cx, float cy, float r, bool reversed = false, int sides = 72) {
    addPolygon(path, circlePoints(cx, cy, r, sides), reversed);
}

// Star of five 36-degree points, tips `outer` from the centre, first tip up.
inline std::vector<guiVec2f> starPoints(float cx, float cy, float outer) {
    const float inner = outer * std::sin(18 * kPi / 180) / std::sin(126 * kPi / 180);
    std::vector<guiVec2f> points;
    for (int i = 0; i < 10; ++i) {
        const float a = (-90 + 36 * static_cast<float>(i)) * kPi / 180;
        const float r = i % 2 == 0 ? outer : inner;
        points.emplace_back(cx + r * std::cos(a), cy + r * std::sin(a));
    }
    return points;
}

// --- The gallery ---

inline GUI_Path rectangle() {  // 60 x 40 mm
    GUI_Path path;
    addRectangle(path, 0, 0, 600, 400);
    return path;
}

inline GUI_Path circle() {  // 50 mm across
    GUI_Path path;
    addCircle(path, 250, 250, 250);
    return path;
}

inline GUI_Path ring() {  // 50 mm across, 24 mm hole drawn the other way
    GUI_Path path;
    addCircle(path, 250, 250, 250);
    addCircle(path, 250, 250, 120, true);
    return path;
}

// Star 60 mm across with a pentagon hole whose top vertex lies on a row of
// every grating spaced 0.2, 0.4 or 0.5 mm.
inline GUI_Path starWithHole() {
    GUI_Path path;
    addPolygon(path, starPoints(300, 300, 300));
    std::vector<guiVec2f> hole;
    for (int i = 0; i < 5; ++i) {
        const float a = (-90 + 72 * static_cast<float>(i)) * kPi / 180;
        hole.emplace_back(300 + 80 * std::cos(a), 300 + 80 * std::sin(a));
    }
    hole[0] = guiVec2f(300, 220);
    addPolygon(path, hole, true);
    return path;
}

// A C: the ring from 30 to 150 degrees... drawn as one contour, open to the right.
inline GUI_Path letterC() {
    GUI_Path path;
    std::vector<guiVec2f> points;
    const float cx = 250;
    const float cy = 300;
    for (int i = 0; i <= 40; ++i) {
        const float a = (40 + 280 * static_cast<float>(i) / 40) * kPi / 180;
        points.emplace_back(cx + 250 * std::cos(a), cy + 300 * std::sin(a));
    }
    for (int i = 40; i >= 0; --i) {
        const float a = (40 + 280 * static_cast<float>(i) / 40) * kPi / 180;
        points.emplace_back(cx + 140 * std::cos(a), cy + 190 * std::sin(a));
    }
    addPolygon(path, points);
    return path;
}

// `count` discs 6 mm across scattered over a square `side` units wide, all
// in one path and drawn in one direction.
inline GUI_Path discs(int count, float side) {
    GUI_Path path;
    unsigned int seed = 12345;
    auto next = [&seed]() {
        seed = seed * 1103515245u + 12345u;
        return static_cast<float>((seed >> 8) & 0xFFFF) / 65535.0f;
    };
    std::vector<guiVec2f> centres;
    while (static_cast<int>(centres.size()) < count) {
        const guiVec2f c(30 + next() * (side - 60), 30 + next() * (side - 60));
        bool apart = true;
        for (const guiVec2f& other : centres) {
            apart = apart && other.distance(c) > 70;
        }
        if (apart) {
            centres.push_back(c);
            addCircle(path, c.x, c.y, 30, false, 24);
        }
    }
    return path;
}

// Two separate 19 mm squares, the second drawn the other way round.
inline GUI_Path oppositeSquares() {
    GUI_Path path;
    addRectangle(path, 0, 0, 190, 190);
    addRectangle(path, 300, 0, 190, 190, true);
    return path;
}

// A 40 mm square with a 16 mm square hole drawn the same way round.
inline GUI_Path sameWoundHole() {
    GUI_Path path;
    addRectangle(path, 0, 0, 400, 400);
    addRectangle(path, 120, 120, 160, 160);
    return path;
}

// A 300 mm square with a grid of 10 x 10 holes 10 mm across.
inline GUI_Path plateWithHoles() {
    GUI_Path path;
    addRectangle(path, 0, 0, 3000, 3000);
    for (int r = 0; r < 10; ++r) {
        for (int c = 0; c < 10; ++c) {
            addCircle(path, 150 + 300 * static_cast<float>(c), 150 + 300 * static_cast<float>(r), 50, true, 24);
        }
    }
    return path;
}

// An L: a concave corner that straight connections would cut.
inline GUI_Path letterL() {
    GUI_Path path;
    addPolygon(path, {{0, 0}, {120, 0}, {120, 380}, {400, 380}, {400, 500}, {0, 500}});
    return path;
}

}  // namespace stitch_shapes
