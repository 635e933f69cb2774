#pragma once
// A bordered icon button showing one glyph of the icon font in state
// colours (normal, pressed, inactive), and the functions that render an
// icon-font glyph into a texture at one of three sizes.
#include <functional>

#include "toolkit/widgets/GUI_Label.h"

struct SDL_Surface;

class GUI_ButtonFontAwesome : public GUI_Label {
public:
    std::function<void(GUI_ButtonFontAwesome*)> onClick;
    SDL_Color normalBackground;
    SDL_Color pressedBackground;
    SDL_Color normalTitleColor;
    SDL_Color pressedTitleColor;
    SDL_Color normalIconColor;
    SDL_Color pressedIconColor;
    bool active = true;
    bool isPressed = false;
    bool isTracking = false;

    // The title argument is not shown; a caption comes from create() or setTitle.
    GUI_ButtonFontAwesome(GUI_View* parent, unsigned short glyph, const char* title, int x, int y, int w, int h,
                          SDL_Color color, int alignment, int fontSize,
                          std::function<void(GUI_ButtonFontAwesome*)> onClick = nullptr);
    // An icon button with its caption under it in a small column; null when
    // the icon font cannot be opened. The caller sets onClick.
    static GUI_ButtonFontAwesome* create(GUI_View* parent, unsigned short glyph, const char* caption, int x, int y,
                                         int w, int h, SDL_Color color, int alignment, int fontSize);
    void setActive(bool isActiveNow);
    bool handleEvents(SDL_Event* event) override;
    void draw() override;

    // One glyph in the colour at icon size 0..2 (16, 18, 24 units); the caller owns it.
    static SDL_Texture* createTextureFormUnicode(unsigned short glyph, int* width, int* height, SDL_Color color,
                                                 int size);
    // The same as a surface; never opens fonts (null when the size is not open).
    static SDL_Surface* createSurfaceFormUnicode(unsigned short glyph, int* width, int* height, SDL_Color color,
                                                 int size);
    // Closes the three icon fonts.
    static void Quit();
};
