#pragma once
// Renderer-level shapes: rectangles (plain and turned), rounded rectangles
// and circle outlines on the renderer they are given, in the physical pixels
// of its current viewport. Failures are logged through gfx_utils_error and
// never reported to the caller: the rest of the frame draws on.
#include <SDL_pixels.h>

#include "engine/geometry/GUI_Primitives.h"

struct SDL_Renderer;

// Fills one shared rectangle through the 16-bit constructor rules and
// returns it; valid until the next call.
GUI_Rect* GUI_MakeRect(int x, int y, int w, int h);

// Opaque colours draw without blending, translucent ones blend.
void GUI_DrawRect(SDL_Renderer* renderer, int x, int y, int w, int h, SDL_Color colour);
void GUI_FillRect(SDL_Renderer* renderer, int x, int y, int w, int h, SDL_Color colour);
// A w x h rectangle centred on (cx, cy), turned clockwise by whole degrees.
void GUI_FillRect(SDL_Renderer* renderer, int cx, int cy, int w, int h, int angle, SDL_Color colour);

// The radius is limited to half the width, then to half the height.
void GUI_DrawRoundRect(SDL_Renderer* renderer, int x, int y, int w, int h, int r, SDL_Color colour);
void GUI_FillRoundRect(SDL_Renderer* renderer, int x, int y, int w, int h, int r, SDL_Color colour);
// Rounded w x h rectangle centred on (cx, cy), turned by `angle`; the radius is not limited.
void GUI_FillRoundRect(SDL_Renderer* renderer, int cx, int cy, int w, int h, int r, int angle,
                       SDL_Color colour);

void GUI_DrawCircle(SDL_Renderer* renderer, int cx, int cy, int r, SDL_Color colour);
