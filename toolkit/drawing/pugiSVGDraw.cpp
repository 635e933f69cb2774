// Drawing of an SVG document's shapes: toolkit side of pugiSVG.
#include "engine/geometry/GUI_Path.h"
#include "engine/svg/pugiSVG.h"

void pugiSVG::draw(SDL_Renderer* renderer) const {
    for (const GUI_Path* path : paths) path->draw(renderer, 0, 0, SDL_Color{0, 0, 0, 255});
}
