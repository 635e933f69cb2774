#pragma once
// "VornStick Settings...": shows whether the stick answers (and then
// whether the internet does), lists the Wi-Fi networks the stick sees, and
// makes the stick join the chosen one with the password typed; "Clear
// files" deletes the embroidery files stored on the stick. The stick is
// asked from the frame after the dialog's contents first show, and the
// frames carry every request (HttpExchange.h): the form appears once the
// stick answered or failed, and the window never waits on it. Modal.
#include <string>
#include <vector>

#include "app/dialogs/StickDialogFrame.h"

class GUI_Button;
class GUI_ButtonFontAwesome;
class GUI_Dropdown;
class GUI_EditText;
class GUI_Label;

// The stick's "auth" value for a network's security text: "psk2", "psk",
// "wep" or "none" (first match, case-sensitive substrings).
std::string VornStick_AuthFromSecurity(const std::string& security);

class VornStickDialog : public StickDialogFrame {
public:
    explicit VornStickDialog(GUI_View* parent);

    bool handleUserEvents(SDL_Event* event) override;
    void InitDialog() override;

    // Null until the init message built the form.
    GUI_Dropdown* ddSSID = nullptr;
    GUI_EditText* password = nullptr;  // a password field: drawn as asterisks
    GUI_Label* lbBSSID = nullptr;
    GUI_Label* lbSecurity = nullptr;
    GUI_Button* btClearFiles = nullptr;
    GUI_ButtonFontAwesome* btCancel = nullptr;
    GUI_ButtonFontAwesome* btApply = nullptr;

    bool statusOnline = false;  // the internet answered while the stick did

private:
    void connect();
    void buildForm();
    void selectNetwork(int index);
    void apply();
    void clearFiles();

    std::vector<std::string> ssidItems;  // the drop-down's rows: the scanned SSIDs
    bool applying = false;               // a Wi-Fi setup is under way
};
