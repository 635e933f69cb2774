#pragma once
// The grid and the rulers of the hoop canvas, in screen pixels. a is the
// number of design units per millimetre (10), s the zoom (pixels per design
// unit) and offset the canvas offset (logical) that places the hoop centre
// at ((rect.w + offset.x * GUI_scale) / 2, (rect.h + offset.y * GUI_scale) / 2).
#include <SDL_rect.h>

void gfxDrawGrid(const SDL_Rect& rect, float a, float s, const SDL_Point& offset);
void gfxDrawRuler(const SDL_Rect& rect, float a, float s, const SDL_Point& offset);

// The ruler's band width, logical units.
constexpr int kRulerBandWidth = 25;
