/*
 * Builds and drives the shape tab of the tool box: a shape-kind drop-down, width and height fields
 * each paired with a slider, line-width and density fields with minus and plus steppers, and
 * Replace and Create buttons. Each widget is stored in a file-level pointer through made, which
 * sets that pointer back to null when the widget is destroyed, so every later access checks for
 * null. PES_CreateShapeBox needs the tool box to exist and leaves all its widgets hidden;
 * PES_ShapeBoxWidgets hands the live ones to whoever shows or hides the page. Both buttons build a
 * command, execute it and then push it onto undoRedo, so each edit can be undone.
 */
#include "app/panels/PES_ShapeBox.h"

#include <memory>
#include <string>

#include "app/bars/ToolBox.h"
#include "app/commands/TextShapeCommands.h"
#include "app/panels/LayerList.h"
#include "app/panels/PES_ScalableFontBox.h"
#include "engine/core/GUI_Utils.h"
#include "engine/core/LocalizedString.h"
#include "engine/design/PESDocument.h"
#include "engine/design/UndoRedo.h"
#include "engine/geometry/GUI_Math.h"
#include "toolkit/widgets/GUI_Button.h"
#include "toolkit/widgets/GUI_ButtonFontAwesome.h"
#include "toolkit/widgets/GUI_Dropdown.h"
#include "toolkit/widgets/GUI_EditText.h"
#include "toolkit/widgets/GUI_Label.h"
#include "toolkit/widgets/GUI_List.h"
#include "toolkit/widgets/GUI_Slider.h"

// These pointers sit outside the anonymous namespace, unlike the labels below. Each is null until
// PES_CreateShapeBox builds its widget, and null again once that widget is destroyed.
GUI_Dropdown* ddShape = nullptr;
GUI_EditText* tbshapeWidth = nullptr;
GUI_EditText* tbshapeHeight = nullptr;
GUI_Slider* sliderShapeWidth = nullptr;
GUI_Slider* sliderShapeHeight = nullptr;
GUI_EditText* tblineWidth = nullptr;
GUI_EditText* tbDensity = nullptr;
GUI_ButtonFontAwesome* btLineWidthDec = nullptr;
GUI_ButtonFontAwesome* btLineWidthInc = nullptr;
GUI_ButtonFontAwesome* btDensityDec = nullptr;
GUI_ButtonFontAwesome* btDensityInc = nullptr;
GUI_Button* shapeEditButton = nullptr;
GUI_Button* shapeCreateButton = nullptr;

namespace {

constexpr int kShapeKindCount = 9;
constexpr int kTitleAlignment = GUI_AlignCenterVertical;
constexpr int kCentred = GUI_AlignCenterHorizontal | GUI_AlignCenterVertical;
constexpr int kDigitsOnly = 1;  // text field type: digits and '.'
constexpr float kDefaultShapeSize = 5.0f;
constexpr float kStepperMin = 0.1f;  // line width and density
constexpr float kStepperMax = 1.0f;
constexpr float kStep = 0.1f;
constexpr unsigned short kGlyphArrowsH = 0xF07E;
constexpr unsigned short kGlyphArrowsV = 0xF07D;
constexpr unsigned short kGlyphMinus = 0xF068;
constexpr unsigned short kGlyphPlus = 0xF067;
const SDL_Color kBorderColor = {0xA0, 0xA0, 0xA0, 0xFF};
const SDL_Color kActionBlue = {51, 141, 251, 255};

// Row index = the layer's shapeIndex; the "---" rows cannot be chosen.
const char* shape[kShapeKindCount] = {"Line",       "Triangle",       "Rectangle",       "---",           "Satin Line",
                                      "Sharp Triangle", "Sharp Rectangle", "---", "Circle/Eclipse"};

// The panel's labels, which nothing outside reads.
GUI_Label* lbshapeWidth = nullptr;
GUI_Label* lbshapeHeight = nullptr;
GUI_Label* cm2 = nullptr;
GUI_Label* lh = nullptr;
GUI_Label* ld = nullptr;

// The destroy callback captures the caller's pointer by reference, so it clears that exact global
// rather than a copy. Free alignment lets every widget here keep the x, y it was given.
template <class Widget>
Widget* made(Widget*& global, Widget* widget) {
    global = widget;
    widget->setAlignment(GUI_AlignFree);
    widget->destroyCallback = [&global](GUI_View*) { global = nullptr; };
    return widget;
}

std::string oneDecimal(float value) { return guiToString<float>(value, 1); }

GUI_Label* sizeIcon(GUI_Label*& global, unsigned short glyph, int y) {
    made(global, new GUI_Label(toolBox, "", 14, y, 24, 32, cBlack, kCentred, 1));
    global->setIcon(GUI_ButtonFontAwesome::createTextureFormUnicode(glyph, nullptr, nullptr, cBlack, 0));
    return global;
}

// The field starts disabled and takes only digits and '.'. The changed function is handed to the
// field as its change callback.
GUI_EditText* numberField(GUI_EditText*& global, const char* value, int x, int y, int w, int alignment,
                          void (*changed)(GUI_EditText*)) {
    made(global, new GUI_EditText(toolBox, value, x, y, w, 32, hilightColor, alignment, 0, changed));
    global->setType(kDigitsOnly);
    global->borderColor = kBorderColor;
    global->disable();
    return global;
}

GUI_Slider* sizeSlider(GUI_Slider*& global, GUI_EditText** field, int y) {
    made(global, new GUI_Slider(toolBox, 80, y, 144, 32, (kDefaultShapeSize - kShapeSizeMin) /
                                                              (kShapeSizeMax - kShapeSizeMin), 12));
    global->setHilight(GUI_Slider::Left);
    global->onChanged = [field](GUI_Slider*, float v) {
        const float position = guiClamp(v, 0.0f, 1.0f);
        if (*field != nullptr) (*field)->setText(oneDecimal(kShapeSizeMin + (kShapeSizeMax - kShapeSizeMin) * position));
    };
    return global;
}

// Each click parses the field's text, adds step and clamps the result to 0.1..1.0. For example,
// "0.2" with step -0.1 gives 0.1, and "1.0" with +0.1 gives 1.1, which is clamped back to 1.0.
GUI_ButtonFontAwesome* stepper(GUI_ButtonFontAwesome*& global, unsigned short glyph, int x, GUI_EditText** field,
                               float step) {
    made(global, new GUI_ButtonFontAwesome(toolBox, glyph, "", x, 190, 32, 32, cBlack, kCentred, 2,
                                           [field, step](GUI_ButtonFontAwesome*) {
                                               if (*field == nullptr) return;
                                               const float value = guiClamp(guiToFloat((*field)->title) + step,
                                                                            kStepperMin, kStepperMax);
                                               (*field)->setText(oneDecimal(value));
                                           }));
    global->cornerRadius = 0;
    return global;
}

void setActive(GUI_ButtonFontAwesome* button, bool active) {
    if (button != nullptr) button->setActive(active);
}

void onLineWidthChanged(GUI_EditText* field) {
    const float value = guiToFloat(field->title);
    setActive(btLineWidthDec, !(value < 0.2f));
    setActive(btLineWidthInc, !(value > 0.9f));
}

// At 0.1 minus goes inactive, while 0.2 leaves it active; plus goes inactive once the value
// reaches 1.0.
void onDensityChanged(GUI_EditText* field) {
    const float value = guiToFloat(field->title);
    setActive(btDensityDec, !(value < 0.19f));
    setActive(btDensityInc, !(value >= kStepperMax));
}

GUI_Button* actionButton(GUI_Button*& global, const char* key, int x, std::function<void(GUI_Button*)> action) {
    made(global, new GUI_Button(toolBox, LSTR(key).c_str(), x, 230, 100, 32, cWhite, kCentred, 0, std::move(action)));
    global->setBackgroundColor(kActionBlue);
    return global;
}

// Acts only when the selected row is a shape object. A command whose execute is empty is neither
// run nor recorded, so the undo history holds only edits that ran, each pushed after it executed.
void replaceShape() {
    const int sel = PES_SelectedLayerRow();
    if (sel < 0 || pesdataList[sel].parameter.type != PESData::ObjectShape) return;
    auto command = std::make_shared<EditShapeCommand>(sel);
    if (!command->execute) return;
    command->execute();
    undoRedo.pushCommand(command);
}

// Unlike Replace, creating needs no selection and always executes and records its command.
void createShape() {
    auto command = std::make_shared<CreateShapeCommand>();
    command->execute();
    undoRedo.pushCommand(command);
}

}  // namespace

// Returns at once without a tool box, or when the drop-down already exists, so calling it again
// adds no duplicate widgets.
void PES_CreateShapeBox() {
    if (toolBox == nullptr || ddShape != nullptr) return;
    made(ddShape, new GUI_Dropdown(toolBox, shape[0], shape, kShapeKindCount, 16, 46, 204, 32, nullptr, hilightColor,
                                   kTitleAlignment, 0));
    ddShape->borderColor = kBorderColor;
    ddShape->cornerRadius = 5;
    ddShape->setSelectIndex(0, false);
    ddShape->disable();

    // The width row sits at y 85 and the height row at y 125, each with an icon, a field showing
    // 5.0 and a slider. The fields' change callbacks do nothing, so typing a size does not move
    // its slider.
    sizeIcon(lbshapeWidth, kGlyphArrowsH, 85);
    numberField(tbshapeWidth, "5.0", 38, 85, 40, GUI_AlignRight | GUI_AlignCenterVertical, [](GUI_EditText*) {});
    tbshapeWidth->cornerRadius = 5;
    sizeSlider(sliderShapeWidth, &tbshapeWidth, 85);
    sizeIcon(lbshapeHeight, kGlyphArrowsV, 125);
    numberField(tbshapeHeight, "5.0", 38, 125, 40, GUI_AlignRight | GUI_AlignCenterVertical, [](GUI_EditText*) {});
    tbshapeHeight->cornerRadius = 5;
    sizeSlider(sliderShapeHeight, &tbshapeHeight, 125);

    made(cm2, new GUI_Label(toolBox, "(cm.)", 160, 110, 64, 0, cBlack, GUI_AlignRight | GUI_AlignBottom, 0));
    cm2->setPadding(0, 0, 0, 0);
    made(lh, new GUI_Label(toolBox, LSTR("Line Width :").c_str(), 16, 165, -1, 0, cBlack, kTitleAlignment, 0));
    made(ld, new GUI_Label(toolBox, LSTR("Density :").c_str(), 128, 165, -1, 0, cBlack, kTitleAlignment, 0));

    // Both fields start disabled with 0.2 and 0.4. Each stepper pair shares its field's pointer
    // and adds -0.1 or +0.1 per click.
    numberField(tblineWidth, "0.2", 48, 190, 32, kCentred, onLineWidthChanged);
    stepper(btLineWidthDec, kGlyphMinus, 16, &tblineWidth, -kStep);
    stepper(btLineWidthInc, kGlyphPlus, 80, &tblineWidth, kStep);
    numberField(tbDensity, "0.4", 160, 190, 32, kCentred, onDensityChanged);
    stepper(btDensityDec, kGlyphMinus, 128, &tbDensity, -kStep);
    stepper(btDensityInc, kGlyphPlus, 192, &tbDensity, kStep);

    actionButton(shapeEditButton, "Replace", 16, [](GUI_Button*) { replaceShape(); });
    actionButton(shapeCreateButton, "Create", 124, [](GUI_Button*) { createShape(); });

    // The page starts hidden; callers show it through PES_ShapeBoxWidgets.
    for (GUI_View* widget : PES_ShapeBoxWidgets()) widget->hide();
}

// The widgets come in layout order, and any already destroyed (null) are left out, so the list can
// be shorter than its 18 entries.
std::vector<GUI_View*> PES_ShapeBoxWidgets() {
    std::vector<GUI_View*> widgets;
    for (GUI_View* widget : std::initializer_list<GUI_View*>{
             ddShape, lbshapeWidth, tbshapeWidth, sliderShapeWidth, lbshapeHeight, tbshapeHeight, sliderShapeHeight,
             cm2, lh, ld, tblineWidth, btLineWidthDec, btLineWidthInc, tbDensity, btDensityDec, btDensityInc,
             shapeEditButton, shapeCreateButton}) {
        if (widget != nullptr) widgets.push_back(widget);
    }
    return widgets;
}

void PES_ShapeBoxCloseMenus() {
    if (ddShape != nullptr) ddShape->closeDropdownMenu();
}

// Restores the values PES_CreateShapeBox set: row 0 (Line), 5.0 for width and height, 0.2 line
// width and 0.4 density. The sliders go back to the 5.0 position, computed as at creation.
void PES_ResetShapeBox() {
    if (ddShape != nullptr) ddShape->setSelectIndex(0, false);
    for (GUI_EditText* field : {tbshapeWidth, tbshapeHeight}) {
        if (field != nullptr) field->setText("5.0");
    }
    const float position = (kDefaultShapeSize - kShapeSizeMin) / (kShapeSizeMax - kShapeSizeMin);
    for (GUI_Slider* slider : {sliderShapeWidth, sliderShapeHeight}) {
        if (slider != nullptr) slider->setValue(position, true);
    }
    if (tblineWidth != nullptr) tblineWidth->setText("0.2");
    if (tbDensity != nullptr) tbDensity->setText("0.4");
}
