// GUI_Path drawing on an SDL renderer (toolkit).
#include "engine/geometry/GUI_Path.h"
#include "engine/geometry/GUI_Primitives.h"

// Draws the outline only, one open polyline at a time; the path's own stroke colour wins over the
// argument when useShapeColor is set.
void GUI_Path::draw(SDL_Renderer* renderer, int x, int y, SDL_Color colour) const {
    const SDL_Color lineColour = useShapeColor ? strokeSDLColor : colour;
    for (const GUI_Polyline& polyline : getOutline()) {
        polyline.draw(renderer, x, y, lineColour, false);
    }
}

// The fill comes first so the outline lies on top; without useShapeColor the fill is grey and the
// outline black.
void GUI_Path::drawMesh(SDL_Renderer* renderer, int x, int y) const {
    if (filled) {
        getTessellation().draw(renderer, x, y, useShapeColor ? toSDL(fillColor) : cGrey);
    }
    if (hasOutline()) {
        const SDL_Color lineColour = useShapeColor ? toSDL(strokeColor) : cBlack;
        for (const GUI_Polyline& polyline : getOutline()) {
            polyline.draw(renderer, x, y, lineColour, false);
        }
    }
}

// The given colour is used for the fill only; the outline stays black.
void GUI_Path::drawMeshColor(SDL_Renderer* renderer, int x, int y, SDL_Color colour) const {
    if (filled) {
        getTessellation().draw(renderer, x, y, colour);
    }
    if (hasOutline()) {
        for (const GUI_Polyline& polyline : getOutline()) {
            polyline.draw(renderer, x, y, cBlack, false);
        }
    }
}
