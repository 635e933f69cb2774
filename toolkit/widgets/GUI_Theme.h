#pragma once
// Default colours and spacings of the newer `gui` widgets (buttons, groups,
// panels, tool bars, folders, the stepper, tool tips). One shared, read-only
// object: readers copy single values out of gui::defaultTheme.
#include <SDL_pixels.h>

namespace gui {

class Theme {
public:
    struct Colors {
        SDL_Color background;
        SDL_Color colorDF;
        SDL_Color text;
        SDL_Color color4F;
        SDL_Color clear;
        SDL_Color border;
        SDL_Color controlBackground;
        SDL_Color colorFF;
        SDL_Color color2C80F6;
        SDL_Color accent;
        SDL_Color button[17];
        SDL_Color textField[1];
        SDL_Color misc[3];
        SDL_Color toolTip[4];  // shadow, background, border, text
    } color;

    struct Metrics {
        // [3] separator side margin, [4] a group's last-child margin, [5] button corner radius.
        float values[6];
        float inner[2];  // button padding: right, bottom and left = [0], top = [1]
    } metric;

    Theme();
    // An opaque-or-not colour from 0xRRGGBB (bits above 23 ignored) and an alpha byte.
    static SDL_Color hex(unsigned int rgb, unsigned char alpha = 255);
};

extern const Theme defaultTheme;

}  // namespace gui

// Border colour of the optional tool-box panels.
extern const SDL_Color borderColor;
