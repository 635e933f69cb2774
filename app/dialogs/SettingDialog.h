#pragma once
// The settings dialog: machine model and hoop, interface language, display
// mode, machine home position, trim length and the four canvas aids. The
// aids, the home position and the trim length act at once; model, hoop,
// language and display mode only when the dialog is confirmed, which also
// writes the settings file. The dialog is modal and dims the window behind
// it; the opener (the main menu) sets onLanguageChanged, the event handler
// and the destroy callback.
#include <SDL_pixels.h>

#include <functional>
#include <string>

#include "engine/design/PESMachineTable.h"
#include "toolkit/widgets/GUI_Dialog.h"

class GUI_ButtonFontAwesome;
class GUI_Dropdown;
class GUI_Switch;
namespace gui {
class Digit;
}

class SettingDialog : public GUI_Dialog {
public:
    // Called on confirm with the chosen language code ("en", "th", "jp") and
    // the one the interface was shown in, after the choices were applied and
    // the settings file written.
    std::function<void(const std::string& code, const std::string& previous)> onLanguageChanged;

    // One hoop list per model (the first kMachineLabelRows models), shared by
    // the dialog's callbacks; the newest dialog owns them, null without one.
    static GUI_Dropdown* ddHoops[kMachineLabelRows];
    // Item lists of the language and display lists, and the language codes
    // in the order of the language list.
    static const char* ltext[3];
    static const char* mode[3];
    static const char* locale[3];

    GUI_Dropdown* ddModel = nullptr;
    GUI_Dropdown* ddLanguage = nullptr;
    GUI_Dropdown* ddDisplayMode = nullptr;
    gui::Digit* dgHomeX = nullptr;
    gui::Digit* dgHomeY = nullptr;
    gui::Digit* dgTrim = nullptr;
    GUI_Switch* swShowJump = nullptr;
    GUI_Switch* swShowGrid = nullptr;
    GUI_Switch* swShowRulers = nullptr;
    GUI_Switch* swShowDesignCenter = nullptr;
    GUI_ButtonFontAwesome* btCancel = nullptr;
    GUI_ButtonFontAwesome* btConfirm = nullptr;

    explicit SettingDialog(GUI_View* parent);
    ~SettingDialog() override;
    void draw() override;

    // The tick: applies model, hoop, language and display mode, keeps the
    // aids, writes the settings file, tells onLanguageChanged and closes.
    void confirm();
    // The cross: puts the canvas aids back as they were at opening and
    // closes; the home position and trim length keep their new values.
    void cancel();

    // Fills the whole window (the dimming behind the dialog).
    static void clearViewport(SDL_Color colour);
    // Reads the settings file and applies it; false when there was none to apply.
    static bool load();
    // Writes the settings file from the settings state; false when it could not be written.
    static bool save();

private:
    // The canvas aids as they were when the dialog opened.
    bool openedShowJump = false;
    bool openedShowGrid = true;
    bool openedShowRulers = true;
    bool openedShowDesignCenter = false;

    void buildChoices(GUI_View* content);
    void buildSteppers(GUI_View* content);
    void buildSwitches(GUI_View* content);
    void buildButtons();
    void attachMenuCallbacks();
    void showHoopsOfModel(int model);
};
