/*
 * Builds tool bars. The constructor sets up a horizontal row with a fixed background colour, and
 * the add methods create children with the bar as their parent, centred vertically. Buttons made
 * by addButton report clicks through reportClick, which logs the button's tag and passes it to the
 * bar's callback as the id. clear squares off the corners on the bar's inner edge.
 */
#include "toolkit/widgets/GUI_ToolBar.h"

#include "engine/core/GUI_Log.h"
#include "toolkit/drawing/GUI_ImageLoading.h"
#include "toolkit/drawing/GUI_WindowPrimitives.h"
#include "toolkit/widgets/GUI_Button.h"
#include "toolkit/widgets/GUI_ButtonFontAwesome.h"
#include "toolkit/widgets/GUI_EditText.h"
#include "toolkit/widgets/GUI_Label.h"
#include "toolkit/widgets/GUI_WindowGlobals.h"

namespace {
constexpr unsigned int kBarBackground = 0x3F51B5FF;
constexpr int kButtonSize = 32;  // logical
constexpr int kGap = 5;          // logical

// The button's parent is read as a tool bar, which holds for buttons made by addButton because the
// bar is their parent. The data argument passed on is always null.
void reportClick(GUI_Button* button) {
    log(GUI_LOGLEVEL_NOTICE, "", "Button: %i", button->tag);
    auto* bar = static_cast<GUI_ToolBar*>(button->parent);
    if (bar != nullptr && bar->callback != nullptr) {
        bar->callback(bar, button->tag, nullptr);
    }
}
}  // namespace

GUI_ToolBar::GUI_ToolBar(GUI_View* parent, int barType, Callback click, int height)
    : GUI_View(parent, "ToolBar", 0, 0, -1, height, cWhite), callback(click), type(barType) {
    // Only a bottom bar aligns to the bottom; any other type gets no alignment flags.
    setAlignment(barType == BottomBar ? GUI_AlignBottom : 0);
    setBorder(0);
    setLayout(GUI_LayoutHorizontal);
    setPadding(0, kGap, 0, kGap);
    draggable = false;
    backgroundColor = sdl_color(kBarBackground);
    titleColor = cWhite;
}

GUI_Button* GUI_ToolBar::addButton(const std::string& titleText, const std::string& iconPath, int id, int align,
                                   bool withMargin) {
    // An untitled button is 32 by 32; a titled one is given width 0 and gets the padding below for
    // its caption.
    auto* button = new GUI_Button(this, titleText.c_str(), 0, 0, titleText.empty() ? kButtonSize : 0, kButtonSize,
                                  cBlack, GUI_AlignCenterVertical, 0, reportClick);
    button->tag = id;
    button->setAlignment(align | GUI_AlignCenterVertical);
    button->backgroundColor = cClear;
    button->setLayout(GUI_LayoutVertical);
    if (!titleText.empty()) {
        button->setPadding(0, kGap, 0, 0);
    }
    if (withMargin) {
        // The gap goes on a different side for right-aligned buttons than for all other buttons.
        if (align & GUI_AlignRight) {
            button->setMargin(0, kGap, 0, 0);
        } else {
            button->setMargin(0, 0, 0, kGap);
        }
    }
    if (!iconPath.empty()) {
        button->setIcon(GUI_LoadDITexture(iconPath, GUI_renderer), false);
    }
    // This runs after the icon is set, so the sub-layout includes it.
    button->updateSubLayout();
    return button;
}

GUI_Label* GUI_ToolBar::addLabel(const std::string& titleText, const std::string& iconPath, int align) {
    auto* label = new GUI_Label(this, titleText.c_str(), 0, 0, 0, 0, cBlack, GUI_AlignCenterVertical, 1);
    label->tag = tag;
    label->setAlignment(align | GUI_AlignCenterVertical);
    label->backgroundColor = cClear;
    if (!titleText.empty()) {
        label->setPadding(0, kGap, 0, 0);
    }
    if (!iconPath.empty()) {
        label->setIcon(GUI_LoadDITexture(iconPath, GUI_renderer), false);
    }
    return label;
}

GUI_ButtonFontAwesome* GUI_ToolBar::addAwesomeButton(const std::string& titleText, int glyph, int align) {
    GUI_ButtonFontAwesome* button =
        GUI_ButtonFontAwesome::create(this, static_cast<unsigned short>(glyph), titleText.c_str(), 0, 0, kButtonSize,
                                      kButtonSize, cWhite, GUI_AlignCenterHorizontal | GUI_AlignCenterVertical, 1);
    // create can fail, and the caller then gets null.
    if (button == nullptr) {
        return nullptr;
    }
    button->normalBackground = cClear;
    button->setBorder(1);
    // The column that holds the button and its caption takes the bar's alignment.
    button->parent->setAlignment(align | GUI_AlignCenterVertical);
    button->setAlignment(GUI_AlignCenterHorizontal | GUI_AlignCenterVertical);
    return button;
}

GUI_EditText* GUI_ToolBar::addEditText(const std::string& titleText, int x, int y, int w, int h, int id, int, bool) {
    auto* field = new GUI_EditText(this, titleText.c_str(), x, y, w, h, cBlack, GUI_AlignCenterVertical, 1,
                                   [](GUI_EditText*) {});
    field->tag = id;
    // The bar is laid out again once the new field has joined it.
    updateLayout();
    return field;
}

void GUI_ToolBar::clear(GUI_Rect* rect) {
    GUI_View::clear(rect);
    if (cornerRadius == 0 || backgroundColor.a == 0) {
        return;
    }
    // After the base clear, a strip one corner radius tall is filled across the inner edge so only
    // the outer corners stay round. For example, radius 4 at scale 2 paints 8 pixels at the bottom
    // of a top bar or at the top of a bottom bar. Bars that are square or see-through skip this
    // step.
    const int r = cornerRadius * GUI_scale;
    if (type == TopBar) {
        GUI_FillRect(0, area.h - r, area.w, r, backgroundColor);
    } else if (type == BottomBar) {
        GUI_FillRect(0, 0, area.w, r, backgroundColor);
    }
}
