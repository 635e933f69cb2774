/*
 * Shows at most one tool tip, using state held in this file. ToolTips_HitTest takes pointer
 * positions and uses two deadlines to decide when a tip appears and when it hides. ToolTips_Render
 * then draws the tip below the point where it first appeared, or fades out the last one drawn. The
 * text texture is cached by its text and rebuilt only when the text changes; ToolTips_Reset frees
 * it and restores every value.
 */
#include "toolkit/widgets/GUI_ToolTips.h"

#include <SDL_render.h>

#include <cmath>

#include "engine/core/GUI_Log.h"
#include "engine/geometry/GUI_Math.h"
#include "toolkit/drawing/GUI_Fonts.h"
#include "toolkit/drawing/GUI_Shapes.h"
#include "toolkit/widgets/GUI_Clock.h"
#include "toolkit/widgets/GUI_MainLoop.h"
#include "toolkit/widgets/GUI_Theme.h"
#include "toolkit/widgets/GUI_View.h"
#include "toolkit/widgets/GUI_WindowGlobals.h"

namespace gui {

namespace {

constexpr Uint32 kShowDelayMs = 1000;
constexpr Uint32 kHideDelayMs = 500;
constexpr int kBelowPointer = 20;  // logical
constexpr int kInset = 5;          // logical, left and right of the text
constexpr int kShadowOffset = 2;   // logical
// Logical, above and below the text: room for the marks Thai stacks above
// and below a letter, which reach the edges of the text's line.
constexpr int kTextRoom = 3;
constexpr int kMicroFont = 2;
constexpr float kFadeStep = 0.1f;

// t1 is when a hovered tip may show and t2 is when an unhovered one hides; 0 means the deadline is
// not armed.
Uint32 t1 = 0;
Uint32 t2 = 0;
bool found_tooltip = false;
std::string tooltip;
int posX = 0;
int posY = 0;
SDL_Texture* __tooltip_texture = nullptr;
std::string __tooltip_cache;
SDL_Rect __tooltip_rect = {0, 0, 0, 0};
float __fadeValue = 255;

// Keeps the box (with its shadow) inside the window.
void keepInside(int& x, int& y, int width, int height) {
    // The window size is logical and is scaled here. For example, with window width 800 at scale
    // 1, x 750 and width 70, overRight = 750 + 2 + 70 − 800 = 22, so x becomes 728. Only the right
    // and bottom edges are checked.
    const int s = GUI_scale;
    const int overRight = x + kShadowOffset * s + width - GUI_windowWidth * s;
    if (overRight > 0) {
        x -= overRight;
    }
    const int overBottom = y + kShadowOffset * s + height - GUI_windowHeight * s;
    if (overBottom > 0) {
        y -= overBottom;
    }
}

SDL_Color withAlpha(SDL_Color colour, Uint8 alpha) {
    colour.a = alpha;
    return colour;
}

}  // namespace

bool ToolTips_HitTest(int x, int y) {
    if (GUI_TopView == nullptr && GUI_modalWindow == nullptr) {
        return false;
    }
    const Uint32 now = GUI_GetTicks();
    GUI_View* base = GUI_modalWindow != nullptr ? GUI_modalWindow : GUI_TopView;
    GUI_View* hit = base->hitTest(x, y, true);
    if (hit != nullptr && hit->hasToolTip()) {
        // t1 is cleared only when the hide deadline passes, so moving onto another view with a tip
        // within 500 ms of leaving shows that tip at once. The anchor moves only when the text
        // changes, so a tip keeps its place while the pointer moves.
        if (t1 == 0) {
            t1 = now + kShowDelayMs;
        } else if (now >= t1) {
            found_tooltip = true;
            t2 = 0;
            const std::string text = hit->getToolTip();
            if (text != tooltip) {
                tooltip = text;
                posX = x;
                posY = y;
            }
        }
    } else {
        // t2 is zeroed only when a tip shows. After a hide it stays in the past, so leaving before
        // the next tip appears resets t1 at once.
        if (t2 == 0) {
            t2 = now + kHideDelayMs;
        }
        if (now >= t2) {
            found_tooltip = false;
            t1 = 0;
            tooltip.clear();
        }
    }
    return found_tooltip;
}

bool ToolTips_Render() {
    const int x = posX;
    const int y = posY + kBelowPointer * GUI_scale;
    if (found_tooltip) {
        drawToolTip(tooltip, x, y);
        return true;
    }
    fadeoutToolTip(__tooltip_cache, x, y);
    // Returns true while something is still on screen to draw.
    return __fadeValue > 0;
}

void drawToolTip(const std::string& text, int x, int y) {
    if (text.empty()) {
        return;
    }
    const Theme& theme = defaultTheme;
    // The texture is rebuilt only for new text. A failed build leaves the cache empty, so the next
    // call tries again.
    if (__tooltip_texture == nullptr || text != __tooltip_cache) {
        if (__tooltip_texture != nullptr) {
            SDL_DestroyTexture(__tooltip_texture);
        }
        __tooltip_texture = nullptr;
        __tooltip_cache.clear();
        __tooltip_rect = SDL_Rect{0, 0, 0, 0};
        __tooltip_texture = GUI_createTextTexture(text.c_str(), kMicroFont, &__tooltip_rect);
        if (__tooltip_texture != nullptr) {
            const SDL_Color ink = theme.color.toolTip[3];
            SDL_SetTextureColorMod(__tooltip_texture, ink.r, ink.g, ink.b);
            __tooltip_cache = text;
        }
    }
    if (__tooltip_texture == nullptr) {
        GUI_LogWarning("drawToolTip", "load text texture fail");
        return;
    }
    const int s = GUI_scale;
    const int inset = kInset * s;
    // For example, text 100 by 20 pixels at scale 2 gives a 120 by 32 box, with 10 pixels on each
    // side and 6 above and below the text.
    const int width = __tooltip_rect.w + 2 * inset;
    const int height = __tooltip_rect.h + 2 * kTextRoom * s;
    keepInside(x, y, width, height);
    GUI_FillRect(GUI_renderer, x + kShadowOffset * s, y + kShadowOffset * s, width, height, theme.color.toolTip[0]);
    GUI_FillRect(GUI_renderer, x, y, width, height, theme.color.toolTip[1]);
    GUI_DrawRect(GUI_renderer, x, y, width, height, theme.color.toolTip[2]);
    // Drawing the tip in full resets the fade, so a tip shown again mid-fade appears opaque.
    __fadeValue = 255;
    SDL_SetTextureAlphaMod(__tooltip_texture, 255);
    const SDL_Rect target{x + inset, y + kTextRoom * s, __tooltip_rect.w, __tooltip_rect.h};
    SDL_RenderCopy(GUI_renderer, __tooltip_texture, nullptr, &target);
}

void fadeoutToolTip(const std::string& text, int x, int y) {
    if (text.empty() || __tooltip_texture == nullptr) {
        return;
    }
    // Each call moves the fade toward 0, and the text is dropped once the fade reaches 0 or below.
    __fadeValue = guiLerp(__fadeValue, 0.0f, kFadeStep);
    if (__fadeValue <= 0) {
        tooltip.clear();
    }
    const Theme& theme = defaultTheme;
    const int s = GUI_scale;
    const int inset = kInset * s;
    const int width = __tooltip_rect.w + 2 * inset;
    const int height = __tooltip_rect.h + 2 * kTextRoom * s;
    keepInside(x, y, width, height);
    // The fade alpha replaces the theme alphas of the background and border and also sets the
    // text's alpha; no shadow is drawn while fading.
    const Uint8 alpha = static_cast<Uint8>(std::lround(guiClamp(__fadeValue, 0.0f, 255.0f)));
    GUI_FillRect(GUI_renderer, x, y, width, height, withAlpha(theme.color.toolTip[1], alpha));
    GUI_DrawRect(GUI_renderer, x, y, width, height, withAlpha(theme.color.toolTip[2], alpha));
    SDL_SetTextureAlphaMod(__tooltip_texture, alpha);
    const SDL_Rect target{x + inset, y + kTextRoom * s, __tooltip_rect.w, __tooltip_rect.h};
    SDL_RenderCopy(GUI_renderer, __tooltip_texture, nullptr, &target);
}

bool ToolTips_IsFound() { return found_tooltip; }
bool ToolTips_IsFadeOut() { return found_tooltip || __fadeValue > 0; }
std::string ToolTips_Get() { return tooltip; }

void ToolTips_Reset() {
    if (__tooltip_texture != nullptr) {
        SDL_DestroyTexture(__tooltip_texture);
    }
    __tooltip_texture = nullptr;
    __tooltip_cache.clear();
    __tooltip_rect = SDL_Rect{0, 0, 0, 0};
    t1 = t2 = 0;
    found_tooltip = false;
    tooltip.clear();
    posX = posY = 0;
    __fadeValue = 255;
}

}  // namespace gui
