#pragma once
// The toolkit's lowest drawing layer: line and filled-circle primitives.
// Every primitive draws on the renderer it is given.
#include <SDL_pixels.h>
#include <SDL_rect.h>

#include <vector>

struct SDL_Renderer;

// Joins the points with lines in the colour.
void GUI_DrawConnectedLines(SDL_Renderer* renderer, const std::vector<SDL_Point>& points, SDL_Color colour);

// Logs a failed drawing call at notice level.
void gfx_utils_error(const char* function, int code);

// One line, both ends included; blends only when the colour is translucent.
void GUI_DrawLine(SDL_Renderer* renderer, int x1, int y1, int x2, int y2, SDL_Color colour);
// Filled circle of the radius centred on (cx, cy).
void GUI_FillCircle(SDL_Renderer* renderer, int cx, int cy, int radius, SDL_Color colour);
