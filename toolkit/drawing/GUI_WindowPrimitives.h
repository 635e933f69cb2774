#pragma once
// Shapes drawn on the window's renderer (GUI_renderer) in the physical
// pixels of the current viewport. Filled rounded shapes and circles are
// stretched from white circle glyphs of the icon font, rendered once at
// start-up, which gives smooth corners at any size; until those textures
// exist they fall back to the renderer-level shapes.
#include <SDL_pixels.h>
#include <SDL_rect.h>

// Forwarders to the renderer-level shapes on GUI_renderer.
void GUI_DrawRect(int x, int y, int w, int h, SDL_Color colour);
void GUI_FillRect(int x, int y, int w, int h, SDL_Color colour);
void GUI_FillRect(int cx, int cy, int w, int h, int angle, SDL_Color colour);
void GUI_DrawLine(int x1, int y1, int x2, int y2, SDL_Color colour);

// One-pixel outline with corner radius r (midpoint corner walk).
void GUI_DrawRoundRectHW(int x, int y, int w, int h, int r, SDL_Color colour);
void GUI_DrawRoundRect(int x, int y, int w, int h, int r, SDL_Color colour);
void GUI_FillRoundRectHW(int x, int y, int w, int h, int r, SDL_Color colour);
void GUI_FillRoundRect(int x, int y, int w, int h, int r, SDL_Color colour);
// Turned form (a rounded w x h rectangle centred on (x, y)).
void GUI_FillRoundRectHW(int x, int y, int w, int h, int r, int angle, SDL_Color colour);
// Per-corner radii: top left, top right, bottom right, bottom left; 0 = square.
void GUI_DrawRoundRect(int x, int y, int w, int h, const int* radii, SDL_Color colour);
// Draws only once the glyph textures exist.
void GUI_FillRoundRect(int x, int y, int w, int h, const int* radii, SDL_Color colour);

void GUI_DrawCircleHW(int cx, int cy, int r, SDL_Color colour);
void GUI_DrawCircle(int cx, int cy, int r, SDL_Color colour);
void GUI_FillCircle0(int cx, int cy, int r, SDL_Color colour);
void GUI_FillCircle(int cx, int cy, int r, SDL_Color colour);

// Software-surface forms of the same shapes.
void GUI_DrawRoundRectSW(int x, int y, int w, int h, int r, SDL_Color colour);
void GUI_FillRoundRectSW(int x, int y, int w, int h, int r, SDL_Color colour);
void GUI_DrawCircleSW(int cx, int cy, int r, SDL_Color colour);

// Fills the whole window whatever the viewport and clip, and restores both.
void GUI_ClearViewport(SDL_Color colour);

// Sets the viewport and a clip rectangle relative to it (null: no clipping).
// Always use this rather than the two SDL calls: the OpenGL renderers place
// their scissor box only when the clip rectangle changes, so a new viewport
// with an unchanged clip (siblings of one size) would stay clipped to the
// old viewport's place and draw nothing.
void GUI_SetViewportAndClip(const SDL_Rect& viewport, const SDL_Rect* clip);

// Renders the three circle glyphs once; true when they exist.
bool GUI_InitFontAwesomeTexture();
void GUI_DeleteFontAwesomeTexture();
bool GUI_HasFontAwesomeTexture();
