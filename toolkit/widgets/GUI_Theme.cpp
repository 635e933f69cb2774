/*
 * Fills the single default theme with fixed colours and spacings when the program starts, and
 * widgets read their values from gui::defaultTheme. borderColor, declared outside the namespace,
 * holds the same value as the theme's border colour.
 */
#include "toolkit/widgets/GUI_Theme.h"

#include "engine/geometry/GUI_Primitives.h"

namespace gui {

// Takes red, green and blue from bits 16–23, 8–15 and 0–7: 0x123456 gives 0x12, 0x34 and 0x56,
// with the given alpha.
SDL_Color Theme::hex(unsigned int rgb, unsigned char alpha) {
    return SDL_Color{static_cast<Uint8>((rgb >> 16) & 0xFF), static_cast<Uint8>((rgb >> 8) & 0xFF),
                     static_cast<Uint8>(rgb & 0xFF), alpha};
}

Theme::Theme() {
    const SDL_Color clearColour = {0, 0, 0, 0};
    const SDL_Color whiteColour = {255, 255, 255, 255};
    color.background = hex(0xF0F0F0);
    color.colorDF = hex(0xDFDFDF);
    color.text = hex(0x242424);
    color.color4F = hex(0x4F4F4F);
    color.clear = clearColour;
    color.border = hex(0xA0A0A0);
    color.controlBackground = hex(0xFFFFFF);
    color.colorFF = hex(0xFFFFFF);
    color.color2C80F6 = hex(0x2C80F6);
    color.accent = hex(0x6495ED);
    const SDL_Color buttons[17] = {hex(0xF4F4F4), clearColour,   clearColour,   hex(0xD8D8D8), hex(0x707070),
                                   clearColour,   hex(0x6B6B6B), hex(0x6B6B6B), hex(0x4F4F4F), whiteColour,
                                   whiteColour,   whiteColour,   whiteColour,   hex(0x4F4F4F), hex(0x4F4F4F),
                                   hex(0x4F4F4F), whiteColour};
    // The loop copies the table entry by entry; its 17 entries match the size of color.button.
    for (int i = 0; i < 17; ++i) {
        color.button[i] = buttons[i];
    }
    color.textField[0] = hex(0x000000);
    color.misc[0] = hex(0xFFFFFF);
    color.misc[1] = hex(0xC0C0C0);
    color.misc[2] = hex(0x7D7D7D);
    color.toolTip[0] = sdl_color(0x70707080);
    color.toolTip[1] = hex(0xF0F0F0);
    color.toolTip[2] = hex(0xA0A0A0);
    color.toolTip[3] = hex(0x242424);
    const float values[6] = {10.0f, 1.0f, 5.0f, 5.0f, 3.0f, 5.0f};
    for (int i = 0; i < 6; ++i) {
        metric.values[i] = values[i];
    }
    metric.inner[0] = 10.0f;
    metric.inner[1] = 0.0f;
}

const Theme defaultTheme;

}  // namespace gui

const SDL_Color borderColor = {0xA0, 0xA0, 0xA0, 0xFF};
