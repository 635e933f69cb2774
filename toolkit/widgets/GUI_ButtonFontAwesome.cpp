/*
 * Implements an icon button that shows one glyph from three shared icon-font sizes, opened lazily
 * by openIconFonts and closed by Quit. The constructor turns the glyph into the icon texture only
 * if the smallest font is already open; create() opens the fonts first and wraps the button in a
 * vertical column with an optional caption label under it. handleEvents tracks press and release
 * with mouse capture. draw picks background, title and icon colours from active, enable and
 * isPressed on each frame before painting. createTextureFormUnicode renders a glyph through
 * createSurfaceFormUnicode, opening the fonts when the requested size is not open.
 */
#include "toolkit/widgets/GUI_ButtonFontAwesome.h"

#include <SDL_render.h>
#include <SDL_ttf.h>

#include <algorithm>

#include "toolkit/drawing/GUI_Fonts.h"
#include "engine/core/GUI_Log.h"
#include "engine/geometry/GUI_Math.h"
#include "toolkit/widgets/GUI_MainLoop.h"
#include "toolkit/widgets/GUI_WindowGlobals.h"
#include "toolkit/drawing/GUI_WindowPrimitives.h"

namespace {

constexpr unsigned int kNormalBackground = 0xFAFAFAFF;
constexpr unsigned int kPressedBackground = 0xD8D8D8FF;
constexpr unsigned int kTitleColour = 0x242424FF;
constexpr unsigned int kBorderColour = 0xA0A0A0FF;
constexpr unsigned int kInactiveColour = 0x00000040;
constexpr int kBorderWidth = 2;
constexpr int kCornerRadius = 5;    // logical
constexpr int kCaptionGap = 8;      // logical, above the icon in create()
// Indexed by the glyph functions' size argument after clampedSize, and multiplied by GUI_scale
// when the fonts open, so a new scale takes effect only after Quit and reopening.
const int kIconSizes[3] = {16, 18, 24};  // logical

// Opens every icon-font entry not open yet; false (with the error line) when one fails.
bool openIconFonts() {
    // TTF_Init runs only when SDL_ttf is not initialised yet; a failure returns before any font is
    // touched.
    if (TTF_WasInit() == 0 && TTF_Init() != 0) {
        GUI_LogError("GUI_FontAwesome", "TTF_Init fail");
        return false;
    }
    for (int i = 0; i < 3; ++i) {
        // Fonts already open are kept, so repeated calls open each size at most once; the loop
        // stops at the first failure and leaves later sizes closed.
        if (__ttfFontAwesome[i] == nullptr) {
            __ttfFontAwesome[i] = TTF_OpenFont(GUI_DataFilePath(kFontAwesomePath).c_str(), kIconSizes[i] * GUI_scale);
        }
        if (__ttfFontAwesome[i] == nullptr) {
            GUI_LogError("GUI_FontAwesome", "TTF_OpenFont fail");
            return false;
        }
    }
    return true;
}

// Turns any size into an index into the three fonts through guiClamp with bounds 0 and 2,
// truncating back to int.
int clampedSize(int size) { return static_cast<int>(guiClamp(static_cast<float>(size), 0.0f, 2.0f)); }

}  // namespace

GUI_ButtonFontAwesome::GUI_ButtonFontAwesome(GUI_View* parent, unsigned short glyph, const char*, int x, int y,
                                             int w, int h, SDL_Color color, int alignment, int fontSize,
                                             std::function<void(GUI_ButtonFontAwesome*)> click)
    : GUI_Label(parent, "", x, y, w, h, color, alignment, fontSize),
      onClick(std::move(click)),
      normalBackground(sdl_color(kNormalBackground)),
      pressedBackground(sdl_color(kPressedBackground)),
      normalTitleColor(sdl_color(kTitleColour)),
      pressedTitleColor(sdl_color(kTitleColour)),
      normalIconColor(color),
      pressedIconColor(color) {
    // Without an open font the button gets no icon; create() opens the fonts before constructing,
    // so its buttons always reach this call.
    if (__ttfFontAwesome[0] != nullptr) {
        setIcon(GUI_createTextureFormUnicode(glyph, 0, nullptr), false);
    }
    borderColor = sdl_color(kBorderColour);
    setBorder(kBorderWidth);
    cornerRadius = kCornerRadius;
    // The normal and pressed icon colours both start as this colour, so pressing changes only the
    // background unless pressedIconColor is changed.
    iconColor = color;
}

GUI_ButtonFontAwesome* GUI_ButtonFontAwesome::create(GUI_View* parent, unsigned short glyph, const char* caption,
                                                     int x, int y, int w, int h, SDL_Color color, int alignment,
                                                     int fontSize) {
    // Only the first size is checked, but openIconFonts opens all three.
    if (__ttfFontAwesome[0] == nullptr && !openIconFonts()) {
        return nullptr;
    }
    // The caption is rendered once only to measure it and destroyed at once; if rendering fails,
    // measured stays 0 by 0 and the column is w wide and kCaptionGap + h high.
    SDL_Rect measured{0, 0, 0, 0};
    if (SDL_Texture* text = GUI_createTextTexture(caption, fontSize, &measured)) {
        SDL_DestroyTexture(text);
    }
    // The gap above the icon is part of the column's height, so that the
    // caption under the icon is not cut off at the bottom.
    auto* column =
        new GUI_View(parent, "", x, y, std::max(measured.w, w), kCaptionGap + h + measured.h, cWhite);
    column->setLayout(GUI_LayoutVertical);
    column->draggable = false;
    column->setBackgroundColor(cClear);
    column->setBorder(0);
    // Example: w 40, h 40 and a caption measuring 60 by 20 give a column 60 wide and 8 + 40 + 20 =
    // 68 high, with the top padding taking up the gap.
    column->setPadding(kCaptionGap, 0, 0, 0);
    // The button's parent is the column, so the caller gets the button and reaches the column
    // through it.
    auto* button = new GUI_ButtonFontAwesome(column, glyph, "", 0, 0, w, h, color, alignment, fontSize);
    button->setAlignment(GUI_AlignCenterHorizontal);
    // An empty or one-character caption gets no label, though its measured size still widened and
    // heightened the column.
    if (caption != nullptr && std::char_traits<char>::length(caption) > 1) {
        auto* label = new GUI_Label(column, caption, 0, 0, measured.w, measured.h, sdl_color(kTitleColour),
                                    GUI_AlignCenterHorizontal, fontSize);
        label->setAlignment(GUI_AlignCenterHorizontal);
    }
    column->setAlignment(GUI_AlignCenterVertical);
    return button;
}

void GUI_ButtonFontAwesome::setActive(bool isActiveNow) { active = isActiveNow; }

bool GUI_ButtonFontAwesome::handleEvents(SDL_Event* event) {
    if (!isVisible()) {
        return false;
    }
    // Paint always passes; any input is refused when inactive or disabled.
    if (event->type != GUI_EventPaint && (!active || !isEnable())) {
        return false;
    }
    switch (event->type) {
        case SDL_MOUSEBUTTONDOWN:
            // A press must land on the button to start tracking.
            if (pointerOver(event)) {
                isPressed = true;
                isTracking = true;
                GUI_mouseCapturedWindow = this;
                return true;
            }
            // A press outside falls into the motion case: with no tracked press it returns false,
            // otherwise it only updates isPressed.
            [[fallthrough]];
        case SDL_MOUSEMOTION:
            if (!isTracking) {
                return false;
            }
            // Dragging off clears isPressed and coming back sets it, so the pressed colours show
            // only while the pointer is inside.
            isPressed = pointerOver(event);
            return isPressed;
        case SDL_MOUSEBUTTONUP:
            if (!isTracking) {
                return false;
            }
            GUI_mouseCapturedWindow = nullptr;
            isPressed = false;
            isTracking = false;
            // A release outside ends the press without a click.
            if (pointerOver(event) && onClick) {
                onClick(this);
                return true;
            }
            return false;
        default:
            GUI_View::handleEvents(event);
            return false;
    }
}

void GUI_ButtonFontAwesome::draw() {
    // The live colours are rewritten on each frame from the normal and pressed fields, so changing
    // backgroundColor, titleColor or iconColor directly is overwritten; change the stored fields
    // instead.
    if (!active || !isEnable()) {
        backgroundColor = normalBackground;
        titleColor = sdl_color(kInactiveColour);
        iconColor = sdl_color(kInactiveColour);
    } else if (isPressed) {
        backgroundColor = pressedBackground;
        titleColor = pressedTitleColor;
        iconColor = pressedIconColor;
    } else {
        backgroundColor = normalBackground;
        titleColor = normalTitleColor;
        iconColor = normalIconColor;
    }
    predraw();
    if (border != 0) {
        drawBorderOutline(borderColor);
    }
    if (icon != nullptr) {
        // Colour and alpha mods stay on the texture, so they are set again on each frame to match
        // the current state.
        SDL_SetTextureColorMod(icon, iconColor.r, iconColor.g, iconColor.b);
        SDL_SetTextureAlphaMod(icon, iconColor.a);
        SDL_RenderCopy(GUI_renderer, icon, nullptr, &iconRect);
    }
    if (titleTexture != nullptr) {
        SDL_SetTextureColorMod(titleTexture, titleColor.r, titleColor.g, titleColor.b);
        SDL_SetTextureAlphaMod(titleTexture, titleColor.a);
        SDL_RenderCopy(GUI_renderer, titleTexture, nullptr, &titleRect);
    }
}

SDL_Surface* GUI_ButtonFontAwesome::createSurfaceFormUnicode(unsigned short glyph, int* width, int* height,
                                                             SDL_Color color, int size) {
    // Nothing is opened here; the result is null when the chosen size is closed.
    TTF_Font* font = __ttfFontAwesome[clampedSize(size)];
    if (font == nullptr) {
        return nullptr;
    }
    SDL_Surface* surface = TTF_RenderGlyph_Blended(font, glyph, color);
    if (surface != nullptr) {
        // Width and height are written only on success; on failure they keep what the caller put
        // there.
        if (width != nullptr) {
            *width = surface->w;
        }
        if (height != nullptr) {
            *height = surface->h;
        }
    }
    return surface;
}

SDL_Texture* GUI_ButtonFontAwesome::createTextureFormUnicode(unsigned short glyph, int* width, int* height,
                                                             SDL_Color color, int size) {
    // The clamped size is checked, but opening tries all three fonts.
    if (__ttfFontAwesome[clampedSize(size)] == nullptr && !openIconFonts()) {
        return nullptr;
    }
    SDL_Surface* surface = createSurfaceFormUnicode(glyph, width, height, color, size);
    if (surface == nullptr) {
        return nullptr;
    }
    SDL_Texture* texture = SDL_CreateTextureFromSurface(GUI_renderer, surface);
    // The surface is freed after upload; the caller owns the texture and must destroy it.
    SDL_FreeSurface(surface);
    return texture;
}

void GUI_ButtonFontAwesome::Quit() {
    for (TTF_Font*& font : __ttfFontAwesome) {
        if (font != nullptr) {
            TTF_CloseFont(font);
            // Each entry is set to null so openIconFonts opens it again later.
            font = nullptr;
        }
    }
}
