// guiMesh drawing on an SDL renderer (toolkit).
#include <SDL2_gfxPrimitives.h>
#include <SDL_render.h>

#include <vector>

#include "engine/geometry/GUI_Mesh.h"
#include "engine/geometry/GUI_Primitives.h"
#include "toolkit/drawing/GUI_PrimitivesDraw.h"

// Fills each complete index triple as one triangle with SDL2_gfx; with 7 indices, triangles start
// at 0 and 3 and the last index is ignored. A triple with an out-of-range index is skipped on its
// own. Vertices are offset by (x, y), rounded and narrowed to Sint16 for the gfx call.
void guiMesh::draw(SDL_Renderer* renderer, int x, int y, SDL_Color colour) const {
    if (renderer == nullptr || vertices.empty() || indices.empty()) {
        return;
    }
    const int vertexCount = static_cast<int>(vertices.size());
    for (size_t t = 0; t + 2 < indices.size(); t += 3) {
        Sint16 px[3];
        Sint16 py[3];
        bool valid = true;
        for (int corner = 0; corner < 3; ++corner) {
            const int index = indices[t + corner];
            if (index < 0 || index >= vertexCount) {  // a broken mesh must not read past its vertices
                valid = false;
                break;
            }
            px[corner] = static_cast<Sint16>(guiRoundedPixel(vertices[index].x, x));
            py[corner] = static_cast<Sint16>(guiRoundedPixel(vertices[index].y, y));
        }
        if (valid) {
            filledTrigonRGBA(renderer, px[0], py[0], px[1], py[1], px[2], py[2], colour.r, colour.g, colour.b,
                             colour.a);
        }
    }
}

// One point per stored vertex, whether a triangle uses it or not; an empty mesh draws nothing.
void guiMesh::drawVertices(SDL_Renderer* renderer, int x, int y, SDL_Color colour) const {
    if (renderer == nullptr) {
        return;
    }
    SDL_SetRenderDrawColor(renderer, colour.r, colour.g, colour.b, colour.a);
    for (const guiVec2f& v : vertices) {
        SDL_RenderDrawPoint(renderer, guiRoundedPixel(v.x, x), guiRoundedPixel(v.y, y));
    }
}

// Joins the vertices in stored order as one open line, not along triangle edges, so it shows the
// vertex order rather than the triangles.
void guiMesh::drawWireframe(SDL_Renderer* renderer, int x, int y, SDL_Color colour) const {
    if (renderer == nullptr || vertices.empty()) {
        return;
    }
    const std::vector<SDL_Point> points = guiRoundedPixels(vertices, x, y);
    GUI_DrawConnectedLines(renderer, points, colour);
}
