#pragma once
// Drawing helpers shared by the thumbnails, the canvas and the hoop picture
// (the members themselves are declared with PESData).
#include <SDL_rect.h>

#include <memory>

#include "engine/design/PESThreadRaster.h"

class PESData;
class SDLSmartTexture;
class guiRectangle;
struct Stitch;
struct SDL_Texture;

// The thread texture: the stitch picture and its light map in one (null
// before PESData::Init_ThreadTexture or when the stitch picture did not
// load).
SDL_Texture* PES_StitchTexture();
// The thread texture, loaded now when it is not yet; a stitch picture that
// did not load is tried again at the next call. Freed with the thread textures.
SDL_Texture* PES_LoadStitchTexture();
// How stitches are drawn as thread strips: the stitch texture tinted with
// the block colour, along each stitch, thickness high (at the renderer's
// scale).
struct PES_StripStyle {
    float thickness;
    bool mirrorLeftward;  // leftward strips keep their shaded edge below (canvas)
    bool widenLeftward;   // leftward strips grow half a pixel (not satin columns)
    bool lit;             // the light map over every strip
    bool hiddenLeftOut = true;  // strips that later ones wholly hide are not drawn (the same picture)
};
// The object's thumbnail drawn at `scale` picture pixels per design unit:
// its stitches rasterised in the block colours of the display mode (a vector
// object without stitches: its outlines), half the padding in from the
// top-left corner. Empty when no texture could be made.
std::shared_ptr<SDLSmartTexture> PES_DrawThumbnailPicture(PESData& object, float scale);
// The scale of the object's canvas picture of the whole drawing at zoom:
// the zoom, capped so that the picture stays within 4096 pixels a side and
// 1 MiB. Beyond the cap the canvas draws the part the window shows.
float PES_CanvasPictureScale(const PESData& object, float zoom);
// Brings the object's canvas pictures to `zoom` with the canvas offset
// (ox, oy): the whole drawing again when it was drawn at another scale, and
// beyond the cap the part the window shows, again when a scroll leaves it.
// A picture is drawn over as many frames as it needs, for at most `seconds`
// in this one (spent time is taken off; nothing is drawn at 0); until it is
// complete the canvas shows the previous one scaled.
void PES_FollowCanvasZoom(PESData& object, float zoom, int ox, int oy, double& seconds);
// Every sewn stitch of object as a strip, shifted by (ox, oy).
void PES_DrawThreadStrips(const PESData& object, float ox, float oy, const PES_StripStyle& style);
// Every colour block of object as strips (modes 0, 1) or lines (mode 2),
// shifted by (ox, oy), under the renderer's current scale.
void PES_DrawBlocksAsThreads(const PESData& object, float ox, float oy, int displayMode);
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
