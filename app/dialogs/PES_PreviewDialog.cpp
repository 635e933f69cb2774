#include "app/dialogs/PES_PreviewDialog.h"

#include <SDL_render.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "app/canvas/PESDataRendering.h"
#include "engine/core/GUI_Log.h"
#include "engine/core/LocalizedString.h"
#include "engine/design/MachineExport.h"
#include "engine/design/PESData.h"
#include "engine/design/PESDocument.h"
#include "engine/geometry/GUI_Primitives.h"
#include "toolkit/drawing/GUI_Image.h"
#include "toolkit/drawing/GUI_WindowPrimitives.h"
#include "toolkit/widgets/GUI_MainLoop.h"
#include "toolkit/widgets/GUI_WindowGlobals.h"

int PES_PreviewDialog::_MAX_TEXTURE_SIZE_W = 0;
int PES_PreviewDialog::_MAX_TEXTURE_SIZE_H = 0;

namespace {

constexpr int kPanelSide = 532;            // logical units
constexpr int kPictureSide = 512;          // logical units, times GUI_scale in pixels
constexpr float kMaxEnlargement = 3;       // a small design grows at most this much
constexpr float kDesignInset = 2.5f;       // design units between the picture edge and the design
constexpr int kThreadDisplayMode = 0;      // plain thread strips, no light map
// The legend, in picture pixels from the right edge.
constexpr int kLegendBoxInset = 36;
constexpr int kLegendBoxTop = 4;
constexpr int kLegendBoxWidth = 32;
constexpr int kLegendBoxMargin = 8;  // box height beyond the swatches
constexpr int kSwatchInset = 32;
constexpr int kSwatchTop = 8;
constexpr int kSwatchSide = 24;
constexpr Uint8 kLegendBoxAlpha = 80;
constexpr int kLegendGap = 4;        // picture pixels between the design and the legend
constexpr int kStripAllowance = 6;   // picture pixels kept for the strips' width at the far edges
constexpr int kPanelBottom = 10;     // logical units under the picture

// Draws the colour runs' swatches, top to bottom, into the current target.
void drawLegend(const std::vector<SDL_Color>& colours, int pictureWidth) {
    if (colours.empty()) return;
    const int n = static_cast<int>(colours.size());
    const int boxHeight = kSwatchSide * n + kLegendBoxMargin;
    const SDL_Color box = {255, 255, 255, kLegendBoxAlpha};
    GUI_FillRect(pictureWidth - kLegendBoxInset, kLegendBoxTop, kLegendBoxWidth, boxHeight, box);
    GUI_DrawRect(pictureWidth - kLegendBoxInset, kLegendBoxTop, kLegendBoxWidth, boxHeight, cBlack);
    for (int k = 0; k < n; ++k) {
        const SDL_Color swatch = {colours[k].r, colours[k].g, colours[k].b, 255};
        const int y = kSwatchTop + kSwatchSide * k;
        GUI_FillRect(pictureWidth - kSwatchInset, y, kSwatchSide, kSwatchSide, swatch);
        GUI_DrawRect(pictureWidth - kSwatchInset, y, kSwatchSide, kSwatchSide, cBlack);
    }
}

}  // namespace

PES_PreviewDialog::PES_PreviewDialog()
    : gui::Panel(GUI_TopView, GUI_LayoutVertical, 0, 0, kPanelSide, kPanelSide) {
    createTitle(LSTR("Preview"), true);
    if (_MAX_TEXTURE_SIZE_W == 0) {
        _MAX_TEXTURE_SIZE_W = kPictureSide * GUI_scale;
        _MAX_TEXTURE_SIZE_H = kPictureSide * GUI_scale;
    }
    const int W = _MAX_TEXTURE_SIZE_W;
    const int H = _MAX_TEXTURE_SIZE_H;

    // One plain-stitch object of the whole design: each block one colour run.
    const PESData merged = PES_mergeDesign(pesdataList);
    const int width = merged.textureWidth;
    const int height = merged.textureHeight;

    SDL_Texture* previousTarget = SDL_GetRenderTarget(GUI_renderer);
    if (width > 0 && height > 0) {
        PES_LoadStitchTexture();
        previewTexture =
            SDL_CreateTexture(GUI_renderer, SDL_PIXELFORMAT_RGBA8888, SDL_TEXTUREACCESS_TARGET, W, H);
        if (!previewTexture) GUI_LogError("PES_PreviewDialog") << "cannot create texture " << SDL_GetError();
        // The design keeps clear of the legend's column at the right edge,
        // and its outermost strips (a thread's width) stay inside the picture.
        const int designWidth = W - kLegendBoxInset - kLegendGap - kStripAllowance;
        const int designHeight = H - kStripAllowance;
        float s = std::min(static_cast<float>(designWidth) / width, static_cast<float>(designHeight) / height);
        if (s >= 1) s = std::min(s, kMaxEnlargement);

        if (previewTexture) {
            SDL_SetTextureBlendMode(previewTexture, SDL_BLENDMODE_BLEND);
            SDL_SetRenderTarget(GUI_renderer, previewTexture);
            const SDL_Rect clip = {0, 0, W, H};
            SDL_RenderSetClipRect(GUI_renderer, &clip);
            SDL_SetRenderDrawColor(GUI_renderer, 255, 255, 255, 0);
            SDL_RenderClear(GUI_renderer);

            // The design's top-left corner lands a quarter millimetre inside.
            const float ox = static_cast<float>(std::lround(kDesignInset - merged.left));
            const float oy = static_cast<float>(std::lround(kDesignInset - merged.top));
            SDL_RenderSetScale(GUI_renderer, s, s);
            PES_DrawBlocksAsThreads(merged, ox, oy, kThreadDisplayMode);
            SDL_RenderSetScale(GUI_renderer, 1, 1);

            std::vector<SDL_Color> legend;
            for (const StitchBlock& block : merged.blocks) legend.push_back(block.color);
            drawLegend(legend, W);
            SDL_RenderSetClipRect(GUI_renderer, nullptr);
        }
        auto* image = new GUI_Image(this, previewTexture, 0, 0, 0, 0);
        // The dialog destroys the picture, exactly once.
        image->setIcon(previewTexture, true);
        image->draggable = false;
        // The panel holds its title bar and the whole picture.
        updateLayout();
        const int needed = (image->area.y + image->area.h - area.y) / GUI_scale + kPanelBottom;
        if (needed > getViewHeight()) {
            requestedHeight = needed;
            resize(getViewWidth(), needed);
        }
    }
    SDL_SetRenderTarget(GUI_renderer, previousTarget);
    GUI_SetModal(this, false);
    centerToParent();
}

PES_PreviewDialog::~PES_PreviewDialog() {
    if (previewTexture) SDL_DestroyTexture(previewTexture);
    previewTexture = nullptr;
}
