#pragma once
// Drawing helpers shared by the thumbnails, the canvas and the hoop picture
// (the members themselves are declared with PESData).
#include <SDL_rect.h>

class PESData;
class guiRectangle;
struct Stitch;
struct SDL_Texture;

// The stitch and light-map textures (null before PESData::Init_ThreadTexture
// or when their file did not load).
SDL_Texture* PES_StitchTexture();
SDL_Texture* PES_LightMapTexture();
// The stitch texture, loaded now when it is not yet; a file that did not
// load is tried again at the next call. Freed with the thread textures.
SDL_Texture* PES_LoadStitchTexture();
// How stitches are drawn as thread strips: the stitch texture tinted with
// the block colour, along each stitch, thickness high (at the renderer's
// scale).
struct PES_StripStyle {
    float thickness;
    bool mirrorLeftward;  // leftward strips keep their shaded edge below (canvas)
    bool widenLeftward;   // leftward strips grow half a pixel (not satin columns)
    bool lit;             // the light map over every strip
};
// Every sewn stitch of object as a strip, shifted by (ox, oy).
void PES_DrawThreadStrips(const PESData& object, float ox, float oy, const PES_StripStyle& style);
// Every colour block of object as strips (modes 0, 1) or lines (mode 2),
// shifted by (ox, oy), under the renderer's current scale.
void PES_DrawBlocksAsThreads(const PESData& object, float ox, float oy, int displayMode);
// A jump with a machine command (trim, colour change) is no sewn segment.
bool PES_SkipStitchPair(const Stitch& cur);
// The object's rectangle on screen for a viewport of the given size.
SDL_Rect PES_ObjectRect(const PESData& object, float s, int ox, int oy, int viewportWidth, int viewportHeight);
// Selection frame, rotation handle and (vector objects) scale handles around r.
void PES_DrawSelection(const PESData& object, const SDL_Rect& r, float s, int ox, int oy);
void PES_DrawRotatedBound(const guiRectangle& bound, float degrees);

// Ruler labels "-600" .. "600" (mm from the hoop centre), made with the
// thread textures and freed with them.
void PES_MakeRulerLabels();
void PES_DestroyRulerLabels();
// The background picture size (mm), as the project file sets it.
int PES_BackgroundWidthMm();
int PES_BackgroundHeightMm();
// Whether ruler label i (i * 10 mm from the centre) shows at zoom s: every
// label from 0.75 to 3, fewer as the zoom falls, none below 0.25 or above 3.
bool PES_RulerLabelShown(int i, float s);
