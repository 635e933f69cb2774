/*
 * Implements a numeric stepper: a caption label, a bordered value box, and minus and plus buttons
 * in one horizontal row. getValue clamps value to minValue and maxValue on every read, the box
 * shows it through format, and each button is inactive at its limit. A click steps once, takes
 * focus through GUI_mouseCapturedWindow and reports onChange with new and old values; held repeats
 * step silently, and a release after a long hold reports once. A mouse press or release where the
 * hit test finds nothing drops focus, and clear paints the focus fill right of the caption.
 */
#include "toolkit/widgets/gui_Digit.h"

#include "engine/geometry/GUI_Math.h"
#include "toolkit/widgets/GUI_MainLoop.h"
#include "toolkit/widgets/GUI_Theme.h"
#include "engine/core/GUI_Utils.h"
#include "toolkit/widgets/GUI_WindowGlobals.h"
#include "toolkit/drawing/GUI_WindowPrimitives.h"
#include "toolkit/widgets/gui_ThemedButton.h"

namespace gui {

namespace {
constexpr int kPlusTag = 111;
constexpr int kMinusTag = -111;
constexpr int kValueBoxWidth = 48;  // logical
constexpr int kButtonWidth = 24;    // logical
constexpr int kBoxMargin = 3;       // logical, left of the value box
}  // namespace

Digit::Digit(GUI_View* parent, const std::string& caption, const std::string& fmt, int x, int y, int width,
             int height, SDL_Color color, int align, int size)
    : GUI_Label(parent, "", x, y, width, height, color, align, size), format(fmt), focusColor(defaultTheme.color.accent) {
    setLayout(GUI_LayoutHorizontal);
    const Theme& theme = defaultTheme;
    captionLabel = new GUI_Label(this, caption.c_str(), 0, 0, 0, 0, cBlack, 0, 1);
    captionLabel->setTitle(caption, size);
    captionLabel->setPadding(3, 0, 3, 0);
    // captionWidth becomes the caption's width plus the scaled box margin; clear starts its fill
    // there.
    captionWidth = static_cast<float>(captionLabel->area.w);

    // The value is passed as double, so format must use a floating-point conversion.
    const std::string text = guiVAArgsToString(format.c_str(), static_cast<double>(getValue()));
    valueLabel = new GUI_Label(this, text.c_str(), 0, 0, kValueBoxWidth, 0, cDarkGrey,
                               GUI_AlignRight | GUI_AlignCenterVertical, 0);
    valueLabel->setTitle(text, 0);
    valueLabel->setPadding(3, 3, 3, 3);
    valueLabel->backgroundColor = theme.color.controlBackground;
    valueLabel->titleColor = theme.color.text;
    valueLabel->borderColor = theme.color.border;
    valueLabel->setMargin(0, 0, 0, kBoxMargin);
    valueLabel->setBorder(1);
    valueLabel->disable();
    captionWidth += kBoxMargin * GUI_scale;

    minusButton = new Button(this, "-", 0, 0, kButtonWidth, 0, theme.color.text, 0x12, 0);
    plusButton = new Button(this, "+", 0, 0, kButtonWidth, 0, theme.color.text, 0x12, 0);
    for (Button* button : {minusButton, plusButton}) {
        button->setPadding(3, 3, 3, 3);
        button->setCorners(0);
    }
    // stepBy steps up only for kPlusTag; any other tag steps down.
    minusButton->tag = kMinusTag;
    plusButton->tag = kPlusTag;
    setPadding(1, 1, 1, 1);

    for (Button* button : {minusButton, plusButton}) {
        button->onClick = [this](Button* pressed) {
            // Focus passes here: the view that held the capture before loses its focus flag.
            focused = true;
            if (GUI_mouseCapturedWindow != nullptr && GUI_mouseCapturedWindow != this) {
                GUI_mouseCapturedWindow->focused = false;
            }
            GUI_mouseCapturedWindow = this;
            stepBy(pressed, true);
        };
        // Repeats neither refresh the buttons nor notify; the release handler refreshes the
        // buttons afterwards.
        button->whileHeld = [this](Button* held, unsigned int) { stepBy(held, false); };
        button->onReleased = [this](Button*, unsigned int heldMs) {
            updateButtonState();
            // After a hold longer than kHoldDelayMs, onChange gets the current value as both new
            // and old.
            if (heldMs > Button::kHoldDelayMs && onChange) {
                const float now = getValue();
                onChange(this, now, now);
            }
        };
    }
    // Returns false in every case.
    eventHandler = [this](GUI_View*, SDL_Event* event) {
        if (event->type != SDL_MOUSEBUTTONDOWN && event->type != SDL_MOUSEBUTTONUP) {
            return false;
        }
        int px = 0;
        int py = 0;
        GUI_ScaledMousePosition(event, px, py);
        if (isEnable() && isActive() && hitTest(px, py, true) == nullptr) {
            focused = false;
            GUI_mouseCapturedWindow = nullptr;
        }
        return false;
    };
    drawCallback = [this](GUI_View*) {
        // Each draw sets the border width to 0 and the border colour from the focus flag.
        setBorder(0);
        borderColor = focused ? focusColor : cClear;
    };
    updateButtonState();
}

float Digit::getValue() {
    // The clamped value is written back, so a read also corrects an out-of-range value.
    value = guiClamp(value, minValue, maxValue);
    return value;
}

// Sets range, value and step without calling onChange.
void Digit::set(float min, float max, float newValue, float newStep) {
    minValue = min;
    maxValue = max;
    value = newValue;
    step = newStep;
    updateValueLabel();
    updateButtonState();
}

void Digit::setValue(float v) {
    value = v;
    updateValueLabel();
    // While disabled the buttons stay inactive; enable refreshes them.
    if (isEnable()) {
        updateButtonState();
    }
}

void Digit::updateValueLabel() {
    valueLabel->setTitle(guiVAArgsToString(format.c_str(), static_cast<double>(getValue())), 0);
}

void Digit::updateButtonState() {
    const float v = getValue();
    minusButton->setActive(minValue < v);
    plusButton->setActive(v < maxValue);
}

// One step in the button's direction; a click reports it, a repeat does not.
void Digit::stepBy(Button* button, bool notify) {
    const float old = getValue();
    // Example: value 9.5, step 1, max 10 gives next 10; at 10 next equals old and the method
    // returns without touching the label.
    const float direction = button->tag == kPlusTag ? step : -step;
    const float next = guiClamp(old + direction, minValue, maxValue);
    if (next == old) {
        return;
    }
    value = next;
    updateValueLabel();
    if (!notify) {
        return;
    }
    updateButtonState();
    if (onChange) {
        onChange(this, getValue(), old);
    }
}

void Digit::setCorners(int topLeft, int topRight, int bottomRight, int bottomLeft) {
    corners[0] = topLeft;
    corners[1] = topRight;
    corners[2] = bottomRight;
    corners[3] = bottomLeft;
}

void Digit::setCorners(int r) { setCorners(r, r, r, r); }

void Digit::enable() {
    GUI_View::enable();
    minusButton->enable();
    plusButton->enable();
    captionLabel->enable();
    updateButtonState();
}

void Digit::disable() {
    GUI_View::disable();
    minusButton->disable();
    plusButton->disable();
    captionLabel->disable();
    minusButton->setActive(false);
    plusButton->setActive(false);
}

void Digit::clear(GUI_Rect*) {
    GUI_View* holder = GUI_mouseCapturedWindow;
    // Fills only while focused and the captured view is this digit or one of its direct children.
    if (!focused || holder == nullptr || (holder != this && holder->parent != this)) {
        return;
    }
    const int s = GUI_scale;
    const int radii[4] = {corners[0] * s, corners[1] * s, corners[2] * s, corners[3] * s};
    // Example: captionWidth 40 and area.w 120 give a fill from x 40, 80 wide, with corner radii
    // scaled like the padding.
    const int start = static_cast<int>(captionWidth);
    GUI_FillRoundRect(start, 0, static_cast<int>(area.w - captionWidth), area.h, radii, focusColor);
}

void Digit::setCaptionFont(int fontSize) {
    captionLabel->setTitle(captionLabel->title, fontSize);
    // Recomputed as in the constructor, then the digit and its parent lay out again for the new
    // caption width.
    captionWidth = static_cast<float>(captionLabel->area.w + kBoxMargin * GUI_scale);
    updateLayout();
    if (parent != nullptr) parent->updateLayout();
}

}  // namespace gui
