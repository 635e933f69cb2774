/*
 * Builds the switch as a horizontal label holding a caption label and an icon-only button. A click
 * on the button calls toggleSwitch, which flips isOn, redraws the glyph and its tint through
 * showState, and reports the new state to onChange. setSwitchOn and setSwitchOff go through
 * toggleSwitch only when the state actually differs.
 */
#include "toolkit/widgets/gui_ToggleSwitch.h"

#include "toolkit/widgets/GUI_Button.h"
#include "toolkit/widgets/GUI_ButtonFontAwesome.h"
#include "toolkit/widgets/GUI_WindowGlobals.h"

namespace gui {

namespace {
constexpr unsigned short kSwitchedOffGlyph = 0xF204;
constexpr unsigned short kSwitchedOnGlyph = 0xF205;
constexpr int kGlyphSize = 2;     // icon size index: 24 units
constexpr int kCaptionGap = 10;  // logical, between the caption and the glyph
}  // namespace

Switch::Switch(GUI_View* parent, const char* caption, int x, int y, int w, int h, SDL_Color color, int alignment,
               int fontSize)
    : GUI_Label(parent, "", x, y, w, h, color, alignment, fontSize) {
    setLayout(GUI_LayoutHorizontal);
    auto* label = new GUI_Label(this, caption, 0, 0, 0, 0, color, GUI_AlignCenterVertical, fontSize);
    switchButton = new GUI_Button(this, "", 0, 0, 0, 0, cBlack, GUI_AlignCenterHorizontal | GUI_AlignCenterVertical, 1);
    switchButton->setPadding(0, 0, 0, 0);
    switchButton->setIcon(
        GUI_ButtonFontAwesome::createTextureFormUnicode(kSwitchedOffGlyph, nullptr, nullptr, cWhite, kGlyphSize), false);
    switchButton->iconColor = offColor;
    switchButton->setAlignment(GUI_AlignRight | GUI_AlignCenterVertical);
    switchButton->onClick = [this](GUI_Button*) { toggleSwitch(); };
    // The margin is logical while the icon width is physical; for example, a 48-pixel icon at
    // scale 2 gives 24 + 10 = 34.
    label->setMargin(0, switchButton->iconRect.w / GUI_scale + kCaptionGap, 0, 0);
    label->setAlignment(GUI_AlignCenterVertical);
    // isOn starts false, so this does nothing: the off glyph and off tint set above are what show,
    // and onChange is not called during construction.
    setSwitchOff();
}

void Switch::setSwitchOn() {
    if (!isOn) {
        toggleSwitch();
    }
}

void Switch::setSwitchOff() {
    if (isOn) {
        toggleSwitch();
    }
}

void Switch::toggleSwitch() {
    isOn = !isOn;
    showState();
    // onChange runs after the glyph is updated, so the handler sees the new state already drawn.
    if (onChange) {
        onChange(this, isOn);
    }
}

void Switch::showState() {
    const unsigned short glyph = isOn ? kSwitchedOnGlyph : kSwitchedOffGlyph;
    switchButton->setIcon(GUI_ButtonFontAwesome::createTextureFormUnicode(glyph, nullptr, nullptr, cWhite, kGlyphSize),
                          false);
    // The tint is set after setIcon, because setIcon may apply its own colour.
    switchButton->iconColor = isOn ? onColor : offColor;
}

}  // namespace gui
