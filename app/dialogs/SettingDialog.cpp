/*
 * Builds and runs the settings dialog as a vertical stack: a top bar, a content view holding the
 * choice lists, steppers and switches, and a bottom bar with cancel and confirm. The steppers and
 * switches write to PESData as soon as they change. The model, hoop, language and display lists
 * are read only by confirm, which copies them into the settings globals, switches the locale and
 * writes the settings file. Cancel restores the four switches from values captured while they were
 * built. The hoop lists live in the static ddHoops array, one per listed model, and only the
 * chosen model's list is shown.
 */
#include "app/dialogs/SettingDialog.h"

#include <algorithm>
#include <vector>

#include "engine/core/GUI_Log.h"
#include "engine/core/LocalizedString.h"
#include "engine/core/PESSettingsFile.h"
#include "engine/design/PESData.h"
#include "toolkit/drawing/GUI_WindowPrimitives.h"
#include "toolkit/widgets/GUI_ButtonFontAwesome.h"
#include "toolkit/widgets/GUI_Dropdown.h"
#include "toolkit/widgets/GUI_Label.h"
#include "toolkit/widgets/GUI_MainLoop.h"
#include "toolkit/widgets/GUI_Switch.h"
#include "toolkit/widgets/GUI_ToolBar.h"
#include "toolkit/widgets/GUI_WindowGlobals.h"
#include "toolkit/widgets/SimpleDialog.h"
#include "toolkit/widgets/gui_Digit.h"
#include "toolkit/widgets/gui_Group.h"

// Filled by buildChoices with one hoop list per listed model; slots past the model count stay
// null, and the loops over the array pass null slots by.
GUI_Dropdown* SettingDialog::ddHoops[kMachineLabelRows] = {};
// These three arrays run in parallel by index: language row i shows ltext[i] and confirm switches
// the interface to locale[i]; mode holds the display rows, whose index confirm hands to
// setDisplayMode.
const char* SettingDialog::ltext[3] = {"English", "Thai", "Japanese"};
const char* SettingDialog::mode[3] = {"Normal", "3D Effect", "Underlay"};
const char* SettingDialog::locale[3] = {"en", "th", "jp"};

namespace {

// Layout in logical units.
constexpr int kDialogWidth = 320;
constexpr int kDialogHeight = 540;
constexpr int kTopBarHeight = 44;
constexpr int kBottomBarHeight = 40;
// 456 units: the dialog height less both bars, so the content view fills the space between them.
constexpr int kContentHeight = kDialogHeight - kTopBarHeight - kBottomBarHeight;
constexpr int kLeftColumn = 14;    // labels of the left column
constexpr int kRightColumn = 182;  // labels of the right column
// A list sits at its caption's position plus (2, 28): the model list at (16, 32), the language
// list at (16, 92).
constexpr int kListIndent = 2;     // a list sits this far right of its label
constexpr int kChoiceRow0 = 4;     // model and hoop labels
constexpr int kChoiceRow1 = 64;    // language and display labels
constexpr int kListDrop = 28;      // a list sits this far below its label
constexpr int kLeftListWidth = 160;
constexpr int kRightListWidth = 120;
constexpr int kListHeight = 25;
// The stepper group starts at y 193, below the second row of lists (92 + 25), with 14 units of
// padding on each side.
constexpr int kSteppersY = 193;
constexpr int kSteppersSide = 14;
constexpr int kSwitchX = 260;
constexpr int kSwitchUnit = 12;
constexpr int kBarButtonY = 5;
constexpr int kBarButtonHeight = 25;
constexpr int kCancelWidth = 50;
constexpr int kConfirmWidth = 80;
constexpr int kBarButtonMargin = 5;

constexpr int kModelRowsVisible = 6;
constexpr int kHoopRowsVisible = 6;
constexpr int kLanguageRows = 3;
constexpr int kDisplayRows = 3;

constexpr unsigned kBarColour = 0x1E2638BB;
constexpr unsigned kListBorder = 0xA0A0A0FF;
constexpr unsigned kPressedButton = 0x2D89F9FF;
const SDL_Color kListColour = {64, 70, 128, 255};
constexpr int kGlyphSize = 1;  // icon font size index (18 units)
constexpr unsigned short kCogGlyph = 0xF013;
constexpr unsigned short kCrossGlyph = 0xF00D;
constexpr unsigned short kTickGlyph = 0xF00C;

// Stepper ranges (mm) and steps.
constexpr float kHomeMin = -500;
constexpr float kHomeMax = 500;
constexpr float kHomeStep = 5;
constexpr float kTrimMin = 4;
constexpr float kTrimMax = 20;
constexpr float kTrimStep = 1;

// Caps the listed models at kMachineLabelRows, the number of ddHoops slots, so every listed model
// has a hoop-list slot.
int modelListCount() { return std::min(static_cast<int>(machines.size()), kMachineLabelRows); }

// Hoops offered for a model index: 0 when machinesHoop has no entry for it, never more than
// kMachineLabelSlots; confirm uses the same count to reject a hoop row out of range.
int hoopCount(int model) {
    const auto hoops = machinesHoop.find(model);
    if (hoops == machinesHoop.end()) return 0;
    return std::min(static_cast<int>(hoops->second.size()), kMachineLabelSlots);
}

GUI_Label* addCaption(GUI_View* content, const char* key, int x, int y) {
    return new GUI_Label(content, LSTR(key).c_str(), x, y, 0, 0, cGrey, GUI_AlignCenterVertical, 0);
}

GUI_Dropdown* addList(GUI_View* content, const char* title, const char** items, int count, int x, int y, int w,
                      int visibleRows) {
    auto* list = new GUI_Dropdown(content, title, items, count, x, y, w, kListHeight, nullptr, kListColour,
                                  GUI_AlignCenterVertical, 0);
    list->setMaxVisibleCell(visibleRows);
    list->borderColor = sdl_color(kListBorder);
    return list;
}

// Keeps one menu open at a time: each list's onOpen closes the lists it names, and withHoops also
// closes every hoop list; null entries are passed over.
void closeMenus(std::initializer_list<GUI_Dropdown*> lists, bool withHoops) {
    for (GUI_Dropdown* list : lists) {
        if (list != nullptr) list->closeDropdownMenu();
    }
    if (!withHoops) return;
    for (GUI_Dropdown* hoops : SettingDialog::ddHoops) {
        if (hoops != nullptr) hoops->closeDropdownMenu();
    }
}

// Bottom-bar icon button, aligned right within the bar, grey at rest and blue while pressed; the
// click handler is moved into the button.
GUI_ButtonFontAwesome* addBarButton(GUI_ToolBar* bar, unsigned short glyph, int width,
                                    std::function<void(GUI_ButtonFontAwesome*)> onClick) {
    auto* button = new GUI_ButtonFontAwesome(bar, glyph, "", 0, kBarButtonY, width, kBarButtonHeight, cWhite,
                                             GUI_AlignCenterHorizontal | GUI_AlignCenterVertical, kGlyphSize,
                                             std::move(onClick));
    button->setAlignment(GUI_AlignRight);
    button->setMargin(kBarButtonMargin, kBarButtonMargin, kBarButtonMargin, kBarButtonMargin);
    button->normalBackground = cGrey;
    button->pressedBackground = sdl_color(kPressedButton);
    return button;
}

GUI_ToolBar* addBar(GUI_View* dialog, int type, int height) {
    auto* bar = new GUI_ToolBar(dialog, type, nullptr, height);
    bar->setBackgroundColor(sdl_color(kBarColour));
    bar->titleColor = cWhite;
    return bar;
}

}  // namespace

SettingDialog::SettingDialog(GUI_View* parent)
    : GUI_Dialog(parent, LSTR("Setting").c_str(), 0, 0, kDialogWidth, kDialogHeight) {
    __pes_setting_init();
    setLayout(GUI_LayoutVertical);
    draggable = false;
    GUI_SetModal(this, true);
    // A click outside is swallowed: only the two buttons end the dialog.
    GUI_SetModalAutoClose(false);

    GUI_ToolBar* top = addBar(this, GUI_ToolBar::TopBar, kTopBarHeight);
    GUI_Label* caption = top->addLabel(LSTR("Setting"), "", 0);
    caption->titleColor = cWhite;
    int w = 0;
    int h = 0;
    caption->setIcon(GUI_ButtonFontAwesome::createTextureFormUnicode(kCogGlyph, &w, &h, cWhite, kGlyphSize));
    caption->updateSubLayout();

    // Added before buildButtons runs, so in the vertical layout the content view comes between the
    // top bar and the bottom bar.
    GUI_View* content = GUI_View::create(this, "", 0, 0, -1, kContentHeight);
    buildChoices(content);
    buildSteppers(content);
    buildSwitches(content);
    // Callbacks go on before the initial selection below, so selecting the model can reach
    // showHoopsOfModel and reveal that model's list; every hoop list starts hidden.
    attachMenuCallbacks();
    // The hoop list of the stored model shows the stored hoop; without a
    // settings file the first model with its 10 x 10 cm hoop.
    if (hoopsSelectedIndex == -1 || machineSelectedIndex == -1) {
        ddModel->setSelectIndex(0, true);
    } else {
        // A stored model index at or past the listed count has no hoop list, so no stored hoop is
        // preset for it.
        if (machineSelectedIndex < modelListCount()) {
            ddHoops[machineSelectedIndex]->setSelectIndex(hoopsSelectedIndex, false);
        }
        ddModel->setSelectIndex(machineSelectedIndex, true);
    }
    buildButtons();
    // Layout runs once every child exists; only then is the dialog centred in its parent.
    updateLayout();
    centerToParent();
}

SettingDialog::~SettingDialog() {
    // The lists die with this dialog; a later dialog sets its own.
    for (GUI_Dropdown*& hoops : ddHoops) {
        // A slot is cleared only when its list's grandparent is this dialog (list, content view,
        // dialog), so slots that a newer dialog has filled keep their lists.
        if (hoops != nullptr && hoops->parent != nullptr && hoops->parent->parent == this) hoops = nullptr;
    }
}

void SettingDialog::buildChoices(GUI_View* content) {
    const int models = modelListCount();
    addCaption(content, "Model", kLeftColumn, kChoiceRow0);
    ddModel = addList(content, models > 0 ? machines[0] : "", machines.data(), models, kLeftColumn + kListIndent,
                      kChoiceRow0 + kListDrop, kLeftListWidth, kModelRowsVisible);
    addCaption(content, "Hoop size(cm.)", kRightColumn, kChoiceRow0);
    // All slots are reset first, so slots past this dialog's model count keep no list from an
    // earlier dialog.
    std::fill(std::begin(ddHoops), std::end(ddHoops), nullptr);
    for (int i = 0; i < models; ++i) {
        const char** labels = const_cast<const char**>(cz_hoops[i]);
        // A null first label gives an empty title; the list shows hoopCount(i) rows, so a model
        // missing from machinesHoop gets an empty list.
        GUI_Dropdown* hoops = addList(content, labels[0] != nullptr ? labels[0] : "", labels, hoopCount(i),
                                      kRightColumn + kListIndent, kChoiceRow0 + kListDrop, kRightListWidth,
                                      kHoopRowsVisible);
        // Every list starts on its first hoop and hidden; showHoopsOfModel reveals one at a time.
        hoops->setSelectIndex(0, false);
        hoops->hide();
        ddHoops[i] = hoops;
    }
    // The first model's list defaults to its second row (index 1) instead.
    if (ddHoops[0] != nullptr) ddHoops[0]->setSelectIndex(1, false);

    addCaption(content, "Language", kLeftColumn, kChoiceRow1);
    ddLanguage = addList(content, ltext[0], ltext, 3, kLeftColumn + kListIndent, kChoiceRow1 + kListDrop,
                         kLeftListWidth, kLanguageRows);
    // -1 means no stored choice, and the first row (English) is used.
    ddLanguage->setSelectIndex(languageSelectedIndex == -1 ? 0 : languageSelectedIndex, false);

    addCaption(content, "Display Mode", kRightColumn, kChoiceRow1);
    ddDisplayMode = addList(content, mode[0], mode, 3, kRightColumn + kListIndent, kChoiceRow1 + kListDrop,
                            kRightListWidth, kDisplayRows);
    dispmode = PESData::getDisplayMode();
    // dispmode takes PESData's current mode; -1 falls back to the first row (Normal).
    ddDisplayMode->setSelectIndex(dispmode == -1 ? 0 : dispmode, false);
}

void SettingDialog::buildSteppers(GUI_View* content) {
    auto* group = new gui::Group(content, GUI_LayoutVertical, 0, kSteppersY, -1, 0);
    group->setAlignment(0);
    group->setPadding(0, kSteppersSide, 0, kSteppersSide);
    // Each stepper is a right-aligned row of the group that shows whole numbers (%.0f).
    auto stepper = [group](float value, float min, float max, float step, const char* caption) {
        gui::Digit* digit = group->addDigit(value, min, max, step, LSTR(caption), "%.0f");
        digit->setAlignment(GUI_AlignRight);
        return digit;
    };
    dgHomeX = stepper(static_cast<float>(PESData::getHomePositionX()), kHomeMin, kHomeMax, kHomeStep,
                      "Home Position X (mm.) ");
    dgHomeY = stepper(static_cast<float>(PESData::getHomePositionY()), kHomeMin, kHomeMax, kHomeStep,
                      "Home Position Y (mm.) ");
    dgTrim = stepper(static_cast<float>(PESData::getTrimAtLength()), kTrimMin, kTrimMax, kTrimStep,
                     "Trim after (mm.) ");
    // Shared by both home steppers because setHomePosition takes both coordinates, so a change to
    // X resends Y's current value too; values are truncated to int.
    auto home = [this](gui::Digit*, float, float) {
        PESData::setHomePosition(static_cast<int>(dgHomeX->getValue()), static_cast<int>(dgHomeY->getValue()));
    };
    dgHomeX->onChange = home;
    dgHomeY->onChange = home;
    // Trim length takes effect at once, truncated to int, e.g. 12.0 gives 12.
    dgTrim->onChange = [](gui::Digit* digit, float, float) {
        PESData::setTrimAtLength(static_cast<int>(digit->getValue()));
    };
}

void SettingDialog::buildSwitches(GUI_View* content) {
    // One row per canvas aid: caption key, row y (40 units apart), the member that keeps the
    // switch, and the PESData getter and setter it mirrors.
    struct Aid {
        const char* key;
        int y;
        GUI_Switch* SettingDialog::*widget;
        bool (*isOn)();
        void (*set)(bool);
    };
    const Aid aids[] = {
        {"Show jump stitches", 303, &SettingDialog::swShowJump, PESData::isShowJump, PESData::setShowJump},
        {"Show Grid", 343, &SettingDialog::swShowGrid, PESData::isShowGrid, PESData::setShowGrid},
        {"Show Rulers", 383, &SettingDialog::swShowRulers, PESData::isShowRulers, PESData::setShowRulers},
        {"Show Design Center", 423, &SettingDialog::swShowDesignCenter, PESData::isShowDesignCenter,
         PESData::setShowDesignCenter},
    };
    for (const Aid& aid : aids) {
        addCaption(content, aid.key, kLeftColumn, aid.y);
        auto* toggle = new GUI_Switch(content, "", kSwitchX, aid.y, kSwitchUnit, cWhite, 0);
        // Set before the callback exists, so opening changes nothing.
        if (aid.isOn()) toggle->setSwitchOn();
        // The setter is captured by value and called on every toggle, so the aid changes at once,
        // before any confirm.
        toggle->onToggle = [set = aid.set](GUI_Switch*, bool on) { set(on); };
        // The member pointer stores the switch in the field named by the table row.
        this->*aid.widget = toggle;
    }
    // Read after the switches are built; cancel restores these values.
    openedShowJump = PESData::isShowJump();
    openedShowGrid = PESData::isShowGrid();
    openedShowRulers = PESData::isShowRulers();
    openedShowDesignCenter = PESData::isShowDesignCenter();
}

void SettingDialog::attachMenuCallbacks() {
    // Choosing a model row swaps the visible hoop list; the hoop choice itself is read only by
    // confirm.
    ddModel->onSelect = [this](GUI_Dropdown*, GUI_List*, int row, const char*) { showHoopsOfModel(row); };
    ddModel->onOpen = [this](GUI_Dropdown*) { closeMenus({ddLanguage, ddDisplayMode}, true); };
    ddLanguage->onOpen = [this](GUI_Dropdown*) { closeMenus({ddModel, ddDisplayMode}, true); };
    ddDisplayMode->onOpen = [this](GUI_Dropdown*) { closeMenus({ddModel, ddLanguage}, true); };
    for (GUI_Dropdown* hoops : ddHoops) {
        // Opening a hoop list closes only the model menu; the language and display lists are left
        // as they are.
        if (hoops != nullptr) hoops->onOpen = [this](GUI_Dropdown*) { closeMenus({ddModel}, false); };
    }
}

// Shows only the list at index model and hides the rest; an index with no list leaves them all
// hidden.
void SettingDialog::showHoopsOfModel(int model) {
    for (int i = 0; i < kMachineLabelRows; ++i) {
        if (ddHoops[i] == nullptr) continue;
        if (i == model) {
            ddHoops[i]->show();
        } else {
            ddHoops[i]->hide();
        }
    }
}

void SettingDialog::buildButtons() {
    GUI_ToolBar* bottom = addBar(this, GUI_ToolBar::BottomBar, kBottomBarHeight);
    btCancel = addBarButton(bottom, kCrossGlyph, kCancelWidth, [this](GUI_ButtonFontAwesome*) { cancel(); });
    btConfirm = addBarButton(bottom, kTickGlyph, kConfirmWidth, [this](GUI_ButtonFontAwesome*) { confirm(); });
}

void SettingDialog::confirm() {
    // Example: m = -1 (no model chosen) gives no list and h = -1; a hoop row of 5 when
    // hoopCount(m) is 4 also fails. Either way the dialog closes with nothing stored.
    const int m = ddModel->getSelectedIndex();
    GUI_Dropdown* hoopList = m >= 0 && m < kMachineLabelRows ? ddHoops[m] : nullptr;
    const int h = hoopList != nullptr ? hoopList->getSelectedIndex() : -1;
    if (h < 0 || h >= hoopCount(m)) {
        // No hoop to apply: nothing is stored that the file could not read back.
        GUI_LogWarning("SettingDialog", "no hoop chosen for model %i", m);
        close();
        return;
    }
    // h < hoopCount(m) proves that machinesHoop holds m and that its list has row h; the point's x
    // and y are the hoop size handed to setHoopSize.
    const SDL_Point hoop = machinesHoop[m][static_cast<size_t>(h)];
    PESData::setHoopSize(hoop.x, hoop.y);
    machineSelectedIndex = m;
    hoopsSelectedIndex = h;
    // A -1 from an empty selection becomes 0, so locale is indexed with 0 ("en") below, never with
    // -1.
    languageSelectedIndex = std::max(0, ddLanguage->getSelectedIndex());
    dispmode = std::max(0, ddDisplayMode->getSelectedIndex());
    // The switches already wrote PESData; their states are copied into the settings globals before
    // save runs.
    showjump = PESData::isShowJump();
    showGrid = PESData::isShowGrid();
    showRulers = PESData::isShowRulers();
    showDesignCenter = PESData::isShowDesignCenter();
    PESData::setDisplayMode(dispmode);
    const std::string code = locale[languageSelectedIndex];
    // previous is read before the switch, so onLanguageChanged receives both the new code and the
    // old one; save runs after the locale change and before the callback.
    const std::string previous = LSTR_locale();
    LSTR_setLocale(code);
    save();
    if (onLanguageChanged) onLanguageChanged(code, previous);
    close();
}

void SettingDialog::cancel() {
    // Uses the values captured in buildSwitches; each setter runs even when its aid was not
    // changed.
    PESData::setShowJump(openedShowJump);
    PESData::setShowGrid(openedShowGrid);
    PESData::setShowRulers(openedShowRulers);
    PESData::setShowDesignCenter(openedShowDesignCenter);
    close();
}

void SettingDialog::draw() {
    // Dims the whole window before the dialog paints over it; a hidden dialog dims nothing.
    if (isVisible()) clearViewport(SDL_Color{0, 0, 0, GUI_DimmingAlpha});
    GUI_Dialog::draw();
}

void SettingDialog::clearViewport(SDL_Color colour) { GUI_ClearViewport(colour); }

bool SettingDialog::load() { return PES_LoadSettings(); }

bool SettingDialog::save() { return PES_SaveSettings(); }
