// GUI_Polyline drawing on an SDL renderer.
#include <SDL_render.h>

#include <vector>

#include "engine/geometry/GUI_Polyline.h"
#include "engine/geometry/GUI_Primitives.h"
#include "toolkit/drawing/GUI_PrimitivesDraw.h"

// Vertices are offset, rounded and joined in order; with drawPoints each one also gets a filled
// dot of radius GUI_scale. A closed polyline adds the segment from the last vertex back to the
// first, whose ends go through guiTruncatedPixel.
void GUI_Polyline::draw(SDL_Renderer* renderer, int x, int y, SDL_Color colour, bool drawPoints) const {
    if (renderer == nullptr || vertices.empty()) {
        return;
    }
    const std::vector<SDL_Point> points = guiRoundedPixels(vertices, x, y);
    GUI_DrawConnectedLines(renderer, points, colour);
    if (drawPoints) {
        for (const SDL_Point& p : points) {
            GUI_FillCircle(renderer, p.x, p.y, GUI_scale, colour);
        }
    }
    if (closed) {
        const guiVec2f& last = vertices.back();
        const guiVec2f& first = vertices.front();
        GUI_DrawLine(renderer, guiTruncatedPixel(last.x, x), guiTruncatedPixel(last.y, y),
                     guiTruncatedPixel(first.x, x), guiTruncatedPixel(first.y, y), colour);
    }
}

void GUI_Polyline::drawSmooth(SDL_Renderer* renderer, int x, int y, SDL_Color colour) const {
    if (renderer == nullptr) {
        return;
    }
    const GUI_Polyline smoothed = getSmoothed(5, 0);
    const int n = static_cast<int>(smoothed.size());
    // For an empty result lineCount is 0 or -1, so the modulo below never runs with n = 0. When
    // the line is closed, the last pass wraps to index 0 through % n.
    const int lineCount = closed ? n : n - 1;
    for (int i = 0; i < lineCount; ++i) {
        const guiVec2f& a = smoothed[i];
        const guiVec2f& b = smoothed[(i + 1) % n];
        GUI_DrawLine(renderer, guiTruncatedPixel(a.x, x), guiTruncatedPixel(a.y, y),
                     guiTruncatedPixel(b.x, x), guiTruncatedPixel(b.y, y), colour);
    }
}

// Draws one line per vertex, from the vertex along its normal times length. Only the normal's x
// and y are used, and the offset is added before rounding.
void GUI_Polyline::drawNormal(SDL_Renderer* renderer, int x, int y, SDL_Color colour, float length) const {
    if (renderer == nullptr) {
        return;
    }
    SDL_SetRenderDrawColor(renderer, colour.r, colour.g, colour.b, colour.a);
    for (int i = 0; i < static_cast<int>(vertices.size()); ++i) {
        const ofVec3f normal = getNormalAtIndex(i);
        const float px = vertices[i].x + static_cast<float>(x);
        const float py = vertices[i].y + static_cast<float>(y);
        SDL_RenderDrawLine(renderer, guiRoundedPixel(px, 0), guiRoundedPixel(py, 0),
                           guiRoundedPixel(px + normal.x * length, 0),
                           guiRoundedPixel(py + normal.y * length, 0));
    }
}
