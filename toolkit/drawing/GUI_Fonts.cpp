/*
 * Opens the interface font file at three sizes and the icon font at two, keeps them in file-wide
 * pointers, and turns a text or a single glyph into a white texture. GUI_ConfigFont can change the
 * path and sizes only until GUI_CreateFont succeeds. GUI_CreateFont opens the title, nominal and
 * micro fonts, fills GUI_fonts by size index and then opens the icon fonts. GUI_CloseFonts closes
 * them all and allows configuring again. Sizes are multiplied by GUI_scale when a font opens, and
 * GUI_TextWidth divides back to logical units.
 */
#include "toolkit/drawing/GUI_Fonts.h"

#include <SDL_render.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cassert>
#include <cstdio>

#include "engine/core/GUI_Log.h"
#include "engine/core/wkFilePath.h"
#include "engine/geometry/GUI_Primitives.h"
#include "toolkit/widgets/GUI_WindowGlobals.h"

const char* fontPath = "data/DroidSans.ttf";
int microFontSize = 11;
int nominalFontSize = 14;
int titleFontSize = 18;
bool guiFontCreated = false;
TTF_Font* GUI_def_font = nullptr;
TTF_Font* GUI_title_font = nullptr;
TTF_Font* GUI_micro_font = nullptr;
TTF_Font* GUI_fonts[3] = {nullptr, nullptr, nullptr};
TTF_Font* __ttfFontAwesome[3] = {nullptr, nullptr, nullptr};
char __iOS_DOCUMENTS_FOLDER[512] = "";

namespace {

constexpr const char* kDataPrefix = "data/";

TTF_Font* openFont(const char* path, int size) {
    // size is in logical units; 14 at GUI_scale 2 opens at 28 points.
    return TTF_OpenFont(GUI_DataFilePath(path).c_str(), size * GUI_scale);
}

// A rendered surface as a white texture; `rect` gets its size (or zero).
SDL_Texture* textureFromSurface(SDL_Surface* surface, SDL_Rect* rect) {
    // A null surface, from a missing font or a failed render, gives a zeroed rect and no texture.
    if (surface == nullptr) {
        if (rect != nullptr) {
            *rect = SDL_Rect{0, 0, 0, 0};
        }
        return nullptr;
    }
    SDL_Texture* texture = SDL_CreateTextureFromSurface(GUI_renderer, surface);
    if (rect != nullptr) {
        *rect = SDL_Rect{0, 0, surface->w, surface->h};
    }
    // The texture holds its own copy of the pixels, so the surface is freed here even when texture
    // creation failed.
    SDL_FreeSurface(surface);
    return texture;
}

}  // namespace

std::string GUI_DataFilePath(const std::string& name) {
    // Names without the "data/" prefix pass through unchanged; "data/DroidSans.ttf" becomes
    // wkToDataPath("DroidSans.ttf", true).
    if (name.compare(0, std::string(kDataPrefix).size(), kDataPrefix) != 0) {
        return name;
    }
    return wkToDataPath(name.substr(std::string(kDataPrefix).size()), true);
}

void GUI_ConfigFont(const char* path, int micro, int nominal, int title) {
    // Once the fonts are open, the call changes nothing. fontPath keeps the caller's pointer, not
    // a copy, so that string must outlive its use.
    if (guiFontCreated) {
        return;
    }
    fontPath = path;
    if (micro != -1) {
        microFontSize = micro;
    }
    if (nominal != -1) {
        nominalFontSize = nominal;
    }
    if (title != -1) {
        titleFontSize = title;
    }
}

bool GUI_CreateFont() {
    // Opened in the order title, nominal, micro. On a failure it returns false, with earlier fonts
    // left open, GUI_fonts unset and guiFontCreated false.
    TTF_Font** targets[] = {&GUI_title_font, &GUI_def_font, &GUI_micro_font};
    const int sizes[] = {titleFontSize, nominalFontSize, microFontSize};
    for (int i = 0; i < 3; ++i) {
        *targets[i] = openFont(fontPath, sizes[i]);
        if (*targets[i] == nullptr) {
            log(GUI_LOGLEVEL_NOTICE, "", "font-spec %s not found", fontPath);
            return false;
        }
    }
    GUI_fonts[0] = GUI_def_font;
    GUI_fonts[1] = GUI_title_font;
    GUI_fonts[2] = GUI_micro_font;
    guiFontCreated = true;
    // The result also depends on the icon fonts; the text fonts stay open and marked created if
    // those fail.
    return GUI_CreateFontAwesome();
}

bool GUI_CreateFontAwesome() {
    // Only slots 0 and 1 are opened here. Open slots are skipped, so a second call opens only
    // those still null.
    const int sizes[] = {nominalFontSize + 2, titleFontSize};
    for (int i = 0; i < 2; ++i) {
        if (__ttfFontAwesome[i] != nullptr) {
            continue;
        }
        __ttfFontAwesome[i] = openFont(kFontAwesomePath, sizes[i]);
        if (__ttfFontAwesome[i] == nullptr) {
            log(GUI_LOGLEVEL_NOTICE, "", "font-awesome %s not found", kFontAwesomePath);
            return false;
        }
    }
    return true;
}

void GUI_CloseFonts() {
    // If SDL_ttf was never initialised, nothing is closed, and the pointers and guiFontCreated
    // stay as they are.
    if (TTF_WasInit() == 0) {
        return;
    }
    // Each closed pointer is set to null, so a second call closes nothing.
    for (TTF_Font** font : {&GUI_def_font, &GUI_title_font, &GUI_micro_font, &__ttfFontAwesome[0],
                            &__ttfFontAwesome[1], &__ttfFontAwesome[2]}) {
        if (*font != nullptr) {
            TTF_CloseFont(*font);
            *font = nullptr;
        }
    }
    GUI_fonts[0] = GUI_fonts[1] = GUI_fonts[2] = nullptr;
    guiFontCreated = false;
}

int GUI_TextWidth(const std::string& text, int fontSize) {
    assert(fontSize >= 0 && fontSize <= 2);
    int width = 0;
    int height = 0;
    // Returns 0 for a missing font, empty text or a sizing error.
    if (GUI_fonts[fontSize] == nullptr || text.empty() ||
        TTF_SizeUTF8(GUI_fonts[fontSize], text.c_str(), &width, &height) != 0) {
        return 0;
    }
    // Pixels back to logical units, rounded up: 29 pixels at scale 2 gives (29 + 1) / 2 = 15. A
    // scale below 1 counts as 1.
    const int scale = std::max(GUI_scale, 1);
    return (width + scale - 1) / scale;
}

SDL_Texture* GUI_createTextTexture(const char* text, int fontSize, SDL_Rect* rect) {
    assert(fontSize >= 0 && fontSize <= 2);
    // Null text is rendered as one space too, so a texture and its size still come back.
    const char* shown = text == nullptr || text[0] == '\0' ? " " : text;
    SDL_Surface* surface =
        GUI_fonts[fontSize] != nullptr ? TTF_RenderUTF8_Blended(GUI_fonts[fontSize], shown, cWhite) : nullptr;
    SDL_Texture* texture = textureFromSurface(surface, rect);
    if (texture == nullptr) {
        log(GUI_LOGLEVEL_NOTICE, "", "CreateTitle Texture failed.");
    }
    return texture;
}

SDL_Texture* GUI_createTextureFormUnicode(Uint16 glyph, int fontSize, SDL_Rect* rect) {
    // Only icon fonts 0 and 1 are accepted, although the array has three slots.
    assert(fontSize >= 0 && fontSize <= 1);
    if (__ttfFontAwesome[fontSize] == nullptr) {
        return nullptr;
    }
    return textureFromSurface(TTF_RenderGlyph_Blended(__ttfFontAwesome[fontSize], glyph, cWhite), rect);
}

SDL_Texture* GUI_createTextureFromUnicode(Uint16 glyph, int fontSize, SDL_Rect* rect) {
    return GUI_createTextureFormUnicode(glyph, fontSize, rect);
}

void GUI_iOS_Init() {
    // Only an Apple build has a sandboxed Documents folder; elsewhere the
    // file dialogs find it through the home folder.
}
