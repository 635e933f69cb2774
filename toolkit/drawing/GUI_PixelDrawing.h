#pragma once
// Drawing on the CPU into a picture of ARGB8888 pixels (the layout of the
// textures made from pixels), for pictures of more shapes than the
// renderer takes calls: there a filled triangle queues a command per pixel
// row, so an imported drawing of thousands of shapes took minutes and
// gigabytes; here it is a pass over the triangles.
#include <SDL_pixels.h>

#include <cstdint>

class guiMesh;
class GUI_Polyline;

struct GUI_PixelPicture {
    uint32_t* pixels = nullptr;  // width x height, row by row
    int width = 0;
    int height = 0;
    float scale = 1;    // pixels per unit
    float originX = 0;  // units added to every point before scaling
    float originY = 0;
};

// The mesh's triangles (complete index triples) filled: every pixel whose
// centre lies inside one, a centre on a left or top edge counting as in.
void GUI_FillMeshPixels(const GUI_PixelPicture& picture, const guiMesh& mesh, SDL_Color colour);
// The polyline as connected lines one pixel wide, back to the start when
// it is closed.
void GUI_DrawPolylinePixels(const GUI_PixelPicture& picture, const GUI_Polyline& polyline, SDL_Color colour);
// One line one pixel wide between two points in units, both ends included.
void GUI_DrawLinePixels(const GUI_PixelPicture& picture, float x0, float y0, float x1, float y1,
                        SDL_Color colour);
