/*
 * Rasterises meshes and lines straight into a CPU pixel buffer. Every point given in units is
 * shifted by the picture's origin and multiplied by its scale. Triangles are filled row by row at
 * pixel centres, lines are clipped to the picture and then stepped pixel by pixel, and each pixel
 * write blends through paint. Each public function returns at once when the picture has no pixels.
 */
#include "toolkit/drawing/GUI_PixelDrawing.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/geometry/GUI_Mesh.h"
#include "engine/geometry/GUI_Polyline.h"

namespace {

struct Point {
    float x, y;
};

// The origin is added before scaling: x 2 with originX 3 and scale 2 lands on pixel x 10.
Point toPixels(const GUI_PixelPicture& picture, float x, float y) {
    return Point{(x + picture.originX) * picture.scale, (y + picture.originY) * picture.scale};
}

// colour over the pixel ("source over", the renderer's blend mode).
void paint(uint32_t& pixel, SDL_Color colour) {
    if (colour.a == 255) {
        pixel = 0xff000000u | uint32_t(colour.r) << 16 | uint32_t(colour.g) << 8 | colour.b;
        return;
    }
    // Half-transparent red (a 128) over opaque white gives 0xffff7f7f: red (255*128 + 255*127 +
    // 127) / 255 = 255, green (255*127 + 127) / 255 = 127, alpha 128 + 127 = 255.
    const uint32_t a = colour.a, keep = 255 - a;
    auto mix = [&](int shift, uint32_t value) {
        return ((value * a + ((pixel >> shift) & 0xff) * keep + 127) / 255) << shift;
    };
    const uint32_t alpha = a + ((pixel >> 24) * keep + 127) / 255;
    pixel = alpha << 24 | mix(16, colour.r) | mix(8, colour.g) | mix(0, colour.b);
}

// Pixels of row y whose centres lie in [left, right).
void fillSpan(const GUI_PixelPicture& picture, int y, float left, float right, SDL_Color colour) {
    // A pixel is inside when its centre x + 0.5 is at least left, hence ceil(left - 0.5). A span
    // from 2.3 to 5.5 paints pixels 2, 3 and 4, since the centre 5.5 is excluded; both ends are
    // clamped to the row.
    const int first = std::max(0, static_cast<int>(std::ceil(left - 0.5f)));
    const int end = std::min(picture.width, static_cast<int>(std::ceil(right - 0.5f)));
    uint32_t* row = picture.pixels + static_cast<size_t>(y) * static_cast<size_t>(picture.width);
    for (int x = first; x < end; ++x) paint(row[x], colour);
}

// x where the edge from a to b crosses the height y (a.y <= y <= b.y, a.y < b.y).
float crossing(Point a, Point b, float y) { return a.x + (b.x - a.x) * (y - a.y) / (b.y - a.y); }

void fillTriangle(const GUI_PixelPicture& picture, Point a, Point b, Point c, SDL_Color colour) {
    // Three swaps sort the corners by y, so a is the top, c the bottom and b between them.
    if (a.y > b.y) std::swap(a, b);
    if (b.y > c.y) std::swap(b, c);
    if (a.y > b.y) std::swap(a, b);
    if (!(a.y < c.y)) return;  // no height (or not a number)
    // Rows whose centres lie in [a.y, c.y).
    const int first = std::max(0, static_cast<int>(std::ceil(a.y - 0.5f)));
    const int end = std::min(picture.height, static_cast<int>(std::ceil(c.y - 0.5f)));
    for (int y = first; y < end; ++y) {
        const float centre = static_cast<float>(y) + 0.5f;
        const float across = crossing(a, c, centre);
        // Each row runs from the long edge a-c to whichever short edge spans the row centre: a-b
        // above b, b-c below it.
        const float side = centre < b.y ? crossing(a, b, centre) : (b.y < c.y ? crossing(b, c, centre) : b.x);
        fillSpan(picture, y, std::min(across, side), std::max(across, side), colour);
    }
}

void plot(const GUI_PixelPicture& picture, int x, int y, SDL_Color colour) {
    // Pixels outside are dropped, since clip may return points on the far edges x = width or y =
    // height.
    if (x < 0 || y < 0 || x >= picture.width || y >= picture.height) return;
    paint(picture.pixels[static_cast<size_t>(y) * static_cast<size_t>(picture.width) + x], colour);
}

// Cuts the segment to the part within [0, width] x [0, height]; false when
// none of it is (Liang-Barsky).
bool clip(const GUI_PixelPicture& picture, Point& from, Point& to) {
    // Each edge narrows the segment's parameter range [enter, leave]. From (-10, 5) to (10, 5) in
    // a picture 8 wide, this gives enter 0.5 and leave 0.9, so the segment becomes (0, 5) to (8,
    // 5). A segment parallel to an edge and outside it is refused.
    const float dx = to.x - from.x, dy = to.y - from.y;
    float enter = 0, leave = 1;
    auto edge = [&](float towards, float room) {
        if (towards == 0) return room >= 0;
        const float t = room / towards;
        if (towards < 0) {
            enter = std::max(enter, t);
        } else {
            leave = std::min(leave, t);
        }
        return enter <= leave;
    };
    const float w = static_cast<float>(picture.width), h = static_cast<float>(picture.height);
    if (!(edge(-dx, from.x) && edge(dx, w - from.x) && edge(-dy, from.y) && edge(dy, h - from.y)))
        return false;
    to = Point{from.x + dx * leave, from.y + dy * leave};
    from = Point{from.x + dx * enter, from.y + dy * enter};
    return true;
}

void drawLine(const GUI_PixelPicture& picture, Point from, Point to, SDL_Color colour) {
    // A NaN or infinite coordinate makes the sum non-finite, so such lines are dropped.
    if (!std::isfinite(from.x + from.y + to.x + to.y) || !clip(picture, from, to)) return;
    const float dx = to.x - from.x, dy = to.y - from.y;
    // The longer side sets the step count: (0, 0) to (3, 1) takes 3 steps and plots (0, 0), (1,
    // 0), (2, 0) and (3, 1); equal ends plot one pixel.
    const int steps = static_cast<int>(std::ceil(std::max(std::fabs(dx), std::fabs(dy))));
    for (int i = 0; i <= steps; ++i) {
        const float t = steps == 0 ? 0 : static_cast<float>(i) / static_cast<float>(steps);
        plot(picture, static_cast<int>(std::floor(from.x + dx * t)),
             static_cast<int>(std::floor(from.y + dy * t)), colour);
    }
}

}  // namespace

void GUI_FillMeshPixels(const GUI_PixelPicture& picture, const guiMesh& mesh, SDL_Color colour) {
    if (picture.pixels == nullptr) return;
    const int vertexCount = mesh.getNumVertices();
    const int indexCount = mesh.getNumIndices();
    for (int t = 0; t + 2 < indexCount; t += 3) {
        Point corners[3];
        bool valid = true;
        for (int k = 0; k < 3 && valid; ++k) {
            const int index = mesh.getIndex(t + k);
            valid = index >= 0 && index < vertexCount;  // a broken mesh must not read past its vertices
            if (valid) {
                const guiVec2f v = mesh.getVertex(index);
                corners[k] = toPixels(picture, v.x, v.y);
            }
        }
        if (valid) fillTriangle(picture, corners[0], corners[1], corners[2], colour);
    }
}

void GUI_DrawLinePixels(const GUI_PixelPicture& picture, float x0, float y0, float x1, float y1,
                        SDL_Color colour) {
    if (picture.pixels == nullptr) return;
    drawLine(picture, toPixels(picture, x0, y0), toPixels(picture, x1, y1), colour);
}

void GUI_DrawPolylinePixels(const GUI_PixelPicture& picture, const GUI_Polyline& polyline, SDL_Color colour) {
    const int n = static_cast<int>(polyline.size());
    if (picture.pixels == nullptr || n == 0) return;
    for (int i = 0; i + 1 < n; ++i)
        GUI_DrawLinePixels(picture, polyline[i].x, polyline[i].y, polyline[i + 1].x, polyline[i + 1].y,
                           colour);
    // A single point becomes a line to itself, so it still shows as one pixel.
    if (n == 1 || polyline.isClosed())
        GUI_DrawLinePixels(picture, polyline[n - 1].x, polyline[n - 1].y, polyline[0].x, polyline[0].y,
                           colour);
}
