// The hoop around and between the design objects: the hoop with its grid,
// jump lines, the design-centre mark and the rulers with their labels.
#include <SDL_render.h>

#include <map>
#include <string>

#include "app/canvas/PESDataRendering.h"
#include "app/canvas/gfxDrawUtils.h"
#include "engine/design/PESData.h"
#include "engine/design/ProjectFile.h"
#include "engine/geometry/GUI_Math.h"
#include "engine/geometry/GUI_Primitives.h"
#include "toolkit/drawing/GUI_Fonts.h"
#include "toolkit/drawing/GUI_WindowPrimitives.h"
#include "toolkit/widgets/GUI_WindowGlobals.h"

namespace {

constexpr int kLargestHoopUnits = 3600;  // design units, the 360 mm hoop
constexpr int kHoopCornerRadius = 32;    // pixels
constexpr float kUnitsPerMillimetre = 10;
constexpr int kRulerLabelRange = 60;     // labels -600 .. 600 mm
constexpr int kRulerLabelMicroFont = 2;
constexpr int kLabelMargin = 3;          // logical
constexpr int kCentreMarkRadius = 25;    // pixels, whatever the zoom
constexpr int kCentreMarkArm = 50;
constexpr SDL_Color kCanvasBackground = {0xC0, 0xC0, 0xC0, 0xFF};  // the canvas view's own colour (cGrey)

struct Label {
    SDL_Texture* texture = nullptr;
    int w = 0, h = 0;
};
// Keyed -60..60, each holding the text of key × 10 (mm). It is filled by PES_MakeRulerLabels,
// emptied by PES_DestroyRulerLabels and looked up by drawRuler.
std::map<int, Label> rulerLabels;

// The viewport centre is shifted by half the pan offset in pixels. Example: viewport width 800, ox
// 20, scale 2 gives (800 + 40) / 2 = 420.
SDL_Point hoopCentre(int ox, int oy) {
    SDL_Rect viewport;
    SDL_RenderGetViewport(GUI_renderer, &viewport);
    return {(viewport.w + ox * GUI_scale) / 2, (viewport.h + oy * GUI_scale) / 2};
}

// Labels whose texture failed are skipped. A turned label is rotated 90 degrees about the centre
// of dst; the vertical ruler uses this.
void copyLabel(const Label& label, const SDL_Rect& dst, bool turned) {
    if (!label.texture) return;
    if (turned) SDL_RenderCopyEx(GUI_renderer, label.texture, nullptr, &dst, 90, nullptr, SDL_FLIP_NONE);
    else SDL_RenderCopy(GUI_renderer, label.texture, nullptr, &dst);
}

}  // namespace

// Thins the labels as the zoom drops: at s 0.6 every second label shows, at 0.45 every third, at
// 0.3 every fourth. Below 0.25 or above 3 none show.
bool PES_RulerLabelShown(int i, float s) {
    if (s >= 0.75f && s <= 3.0f) return true;
    if (s >= 0.5f && s <= 0.7499f) return i % 2 == 0;
    if (s >= 0.4f && s <= 0.4999f) return i % 3 == 0;
    if (s >= 0.25f && s <= 0.3999f) return i % 4 == 0;
    return false;
}

void PES_MakeRulerLabels() {
    // Freeing the old textures first lets this run again, for example after a scale change,
    // without keeping the earlier ones.
    PES_DestroyRulerLabels();
    for (int i = -kRulerLabelRange; i <= kRulerLabelRange; ++i) {
        Label label;
        SDL_Rect rect = {0, 0, 0, 0};
        label.texture = GUI_createTextTexture(std::to_string(i * 10).c_str(), kRulerLabelMicroFont, &rect);
        if (label.texture) {
            SDL_SetTextureColorMod(label.texture, 64, 64, 64);
            SDL_SetTextureBlendMode(label.texture, SDL_BLENDMODE_BLEND);
            label.w = rect.w;
            label.h = rect.h;
        }
        // A failed texture still stores an entry with a null texture and zero size; copyLabel
        // skips it.
        rulerLabels[i] = label;
    }
}

void PES_DestroyRulerLabels() {
    for (auto& entry : rulerLabels) {
        if (entry.second.texture) SDL_DestroyTexture(entry.second.texture);
    }
    rulerLabels.clear();
}

int PES_BackgroundWidthMm() { return PESBackgroundWidth; }
int PES_BackgroundHeightMm() { return PESBackgroundHeight; }

// A square of the 3600-unit hoop scaled by s around the hoop centre: at s 0.1 its side is 360
// pixels.
SDL_Rect PESData::getMaxHoopRect(float s, int ox, int oy) {
    const SDL_Point c = hoopCentre(ox, oy);
    const int side = static_cast<int>(kLargestHoopUnits * s);
    return {static_cast<int>(c.x - kLargestHoopUnits / 2 * s), static_cast<int>(c.y - kLargestHoopUnits / 2 * s),
            side, side};
}

// Paints the area of the largest hoop in the canvas colour, then the current hoop as a white
// rounded rectangle over it, then the optional grid. Example: a 100 mm hoop at s 0.5 is 100 × 10 ×
// 0.5 = 500 pixels wide.
void PESData::drawGrid(float s, int ox, int oy) {
    SDL_Rect viewport;
    SDL_RenderGetViewport(GUI_renderer, &viewport);
    const SDL_Point c = hoopCentre(ox, oy);
    const std::pair<int, int> hoop = getHoopSizeInMM();
    const float hw = hoop.first * kUnitsPerMillimetre * s;
    const float hh = hoop.second * kUnitsPerMillimetre * s;
    const int hx = static_cast<int>(c.x - 0.5f * hw);
    const int hy = static_cast<int>(c.y - 0.5f * hh);
    const int largest = guiRoundToInt(kLargestHoopUnits * s);
    GUI_FillRect(guiRoundToInt(c.x - 0.5f * kLargestHoopUnits * s), guiRoundToInt(c.y - 0.5f * kLargestHoopUnits * s),
                 largest, largest, kCanvasBackground);
    GUI_FillRoundRect(hx, hy, static_cast<int>(hw), static_cast<int>(hh), kHoopCornerRadius, cWhite);
    if (isShowGrid()) {
        const SDL_Rect all = {0, 0, viewport.w, viewport.h};
        // gfxDrawGrid sets its own viewport: hand it the current one.
        const SDL_Rect rect = {viewport.x, viewport.y, all.w, all.h};
        gfxDrawGrid(rect, kUnitsPerMillimetre, s, {ox, oy});
    }
}

// Positions are in pixels, so the scale is reset to 1. Label i sits i × 100 units from the centre:
// i 5 at s 1 is 500 pixels away. Horizontal labels stand on the top band; turned labels run down
// the side band.
void PESData::drawRuler(float s, int ox, int oy) {
    if (!isShowRulers()) return;
    SDL_RenderSetScale(GUI_renderer, 1, 1);
    SDL_Rect viewport;
    SDL_RenderGetViewport(GUI_renderer, &viewport);
    gfxDrawRuler(viewport, kUnitsPerMillimetre, s, {ox, oy});

    const float band = static_cast<float>(kRulerBandWidth * GUI_scale);
    const float cx = static_cast<float>((viewport.w + ox * GUI_scale) / 2);
    const float cy = static_cast<float>((viewport.h + oy * GUI_scale) / 2);
    const float m = static_cast<float>(kLabelMargin * GUI_scale);
    const int maxX = GUI_windowWidth * GUI_scale;
    const int maxY = GUI_windowHeight * GUI_scale;
    for (int i = 0; i <= kRulerLabelRange; ++i) {
        if (!PES_RulerLabelShown(i, s)) continue;
        const float d = i * 100 * s;
        const auto positive = rulerLabels.find(i);
        const auto negative = rulerLabels.find(-i);
        if (positive != rulerLabels.end()) {
            const Label& l = positive->second;
            if (guiInRange(static_cast<int>(cx + d), 0, maxX)) {
                copyLabel(l, {static_cast<int>(cx + d + m), static_cast<int>(band - l.h), l.w, l.h}, false);
            }
            // Vertical labels are drawn only below the band, so none overlap the horizontal ruler
            // in the corner.
            if (guiInRange(static_cast<int>(cy + d), static_cast<int>(band) + 1, maxY)) {
                copyLabel(l,
                          {static_cast<int>(band - (l.h + l.w) / 2.0f),
                           static_cast<int>(cy + d - m - (l.w + l.h) / 2.0f), l.w, l.h},
                          true);
            }
        }
        // Key 0 has no separate negative, so it is drawn only once.
        if (i == 0 || negative == rulerLabels.end()) continue;
        const Label& l = negative->second;
        if (guiInRange(static_cast<int>(cx - d), 0, maxX)) {
            copyLabel(l, {static_cast<int>(cx - d + m), static_cast<int>(band - l.h), l.w, l.h}, false);
        }
        if (guiInRange(static_cast<int>(cy - d), static_cast<int>(band) + 1, maxY)) {
            const int y = static_cast<int>(cy - d - m - (l.w + l.h) / 2.0f);
            if (guiInRange(y, static_cast<int>(band) + 1, 2 * GUI_windowHeight)) {
                copyLabel(l, {static_cast<int>(band - (l.h + l.w) / 2.0f), y, l.w, l.h}, true);
            }
        }
    }
}

// Drawn at scale 1, so the mark keeps a fixed pixel size: a 25-pixel circle with arms 100 pixels
// long and 3 thick.
void PESData::drawDesignCenter(float, int ox, int oy) {
    if (!isShowDesignCenter()) return;
    SDL_RenderSetScale(GUI_renderer, 1, 1);
    const SDL_Point c = hoopCentre(ox, oy);
    GUI_DrawCircle(c.x, c.y, kCentreMarkRadius, cRed);
    GUI_FillRect(c.x - kCentreMarkArm, c.y - 1, 2 * kCentreMarkArm, 3, cRed);
    GUI_FillRect(c.x - 1, c.y - kCentreMarkArm, 3, 2 * kCentreMarkArm, cRed);
}

void PESData::drawJump(const Stitch& a, const Stitch& b, float s, int ox, int oy, SDL_Color colour) {
    SDL_Rect viewport;
    SDL_RenderGetViewport(GUI_renderer, &viewport);
    // The centre is divided by s because the renderer scale multiplies every coordinate. Viewport
    // 800, ox 0, s 2 gives cx 200, so a stitch at x 0 lands on pixel 400.
    const int cx = guiRoundToInt((viewport.w + ox * GUI_scale) / s / 2);
    const int cy = guiRoundToInt((viewport.h + oy * GUI_scale) / s / 2);
    SDL_RenderSetScale(GUI_renderer, s, s);
    SDL_SetRenderDrawColor(GUI_renderer, colour.r, colour.g, colour.b, colour.a);
    SDL_RenderDrawLine(GUI_renderer, a.x + cx, a.y + cy, b.x + cx, b.y + cy);
    // The scale is put back so that later drawing is not scaled by s.
    SDL_RenderSetScale(GUI_renderer, 1, 1);
}
