/*
 * Runs the stick's WiFi setting dialog. InitDialog adds the status line and posts one message, and
 * handleUserEvents answers only that message by calling connect. connect asks the stick, then
 * checks the internet connection, reports the result on the status line and builds the form
 * whatever the answers. The form lists SSIDs, fills BSSID and security when one is picked, and its
 * buttons close the dialog, send the network to the stick or clear its design files. Each
 * completion that touches the dialog first checks lifeGuard, so an answer arriving after the
 * dialog closed does nothing.
 */
#include "app/dialogs/VornStickDialog.h"

#include <SDL_messagebox.h>

#include "engine/core/GUI_Log.h"
#include "engine/core/LocalizedString.h"
#include "engine/net/InternetProbe.h"
#include "engine/net/VornStick.h"
#include "engine/net/VornStickRPC.h"
#include "toolkit/widgets/GUI_Button.h"
#include "toolkit/widgets/GUI_ButtonFontAwesome.h"
#include "toolkit/widgets/GUI_Dropdown.h"
#include "toolkit/widgets/GUI_EditText.h"
#include "toolkit/widgets/GUI_Label.h"
#include "toolkit/widgets/GUI_MainLoop.h"
#include "toolkit/widgets/GUI_MessageBox.h"
#include "toolkit/widgets/GUI_ToolBar.h"
#include "toolkit/widgets/GUI_WindowGlobals.h"

namespace {

constexpr char kModule[] = "VornStickDialog";

// The one message: ask the stick and build the form. Told from another
// dialog's by the dialog pointer it carries.
constexpr Uint32 kInitMessage = GUI_EventUser;
constexpr int kInitWindowId = 0;

// Layout, logical units.
constexpr int kDialogWidth = 320;
constexpr int kDialogHeight = 364;
constexpr int kFieldWidth = 290;
constexpr int kFieldHeight = 25;
constexpr int kMaxOpenRows = 8;
constexpr int kButtonY = 5;
constexpr int kButtonHeight = 25;
constexpr int kClearWidth = 80;
constexpr int kCrossWidth = 50;
constexpr int kCheckWidth = 80;
constexpr int kButtonMargin = 5;
constexpr int kMicroFont = 2;  // interface font index
constexpr int kClearCorner = 4;

constexpr unsigned kDropdownColour = 0x404680FF;
constexpr unsigned kDropdownBorder = 0xA0A0A0FF;
constexpr unsigned short kGlyphCross = 0xF00D;
constexpr unsigned short kGlyphCheck = 0xF00C;

constexpr int kCaptionHeight = 24;  // logical: from a caption's top to its field's

GUI_Label* greyCaption(GUI_View* parent, const std::string& text, int x, int y) {
    // The height is the distance to the field below, so that a caption of a
    // taller script stays clear of its field.
    return new GUI_Label(parent, text.c_str(), x, y, 0, kCaptionHeight, cGrey, GUI_AlignCenterVertical, 0);
}

// A bordered line the width of a field for values the user reads but cannot edit; its padding
// equals the password box's.
GUI_Label* valueBox(GUI_View* parent, int x, int y) {
    auto* label = new GUI_Label(parent, "", x, y, kFieldWidth, kFieldHeight, cBlack, GUI_AlignCenterVertical, 0);
    label->setBorder(1);
    label->setPadding(3, 0, 0, 4);
    return label;
}

}  // namespace

// Maps a security text to an auth code by the first match; WPA2 is tested before WPA because
// "WPA2" contains "WPA". E.g. "WPA2-PSK" gives "psk2", "WPA-PSK" gives "psk", "WEP" gives "wep",
// and an empty text gives "none". Matching is case-sensitive.
std::string VornStick_AuthFromSecurity(const std::string& security) {
    if (security.find("WPA2") != std::string::npos) return "psk2";
    if (security.find("WPA") != std::string::npos) return "psk";
    if (security.find("WEP") != std::string::npos) return "wep";
    return "none";
}

VornStickDialog::VornStickDialog(GUI_View* parent)
    : StickDialogFrame(parent, LSTR("VornStick Setting"), kDialogWidth, kDialogHeight) {}

void VornStickDialog::InitDialog() {
    addStatusArea();
    // The form waits for this message, handled on a later frame; window id 0 and the dialog's id
    // in data1 let handleUserEvents tell this dialog's message from another's.
    GUI_PostMessage(kInitMessage, kInitWindowId, 0, dialogId, nullptr);
}

bool VornStickDialog::handleUserEvents(SDL_Event* event) {
    // All three must match; any other event is left unhandled (false).
    if (event->type != kInitMessage || event->user.windowID != static_cast<Uint32>(kInitWindowId) ||
        event->user.data1 != static_cast<void*>(dialogId)) {
        return false;
    }
    connect();
    return true;
}

void VornStickDialog::connect() {
    // The status line reads "Connecting..." while the frames carry the
    // requests; the form follows the answers.
    VornStick_RequestSettingInit([this, guard = lifeGuard()](bool connected) {
        if (guard.expired()) return;
        if (!connected) {
            setStatusLine(status, "Not connected", cRed);
            // The form is built even without the stick, so the dialog still offers its buttons.
            buildForm();
            return;
        }
        checkInternetAsync([this, guard](bool online) {
            if (guard.expired()) return;
            // Kept on the dialog as well as shown on the status line.
            statusOnline = online;
            if (statusOnline) {
                setStatusLine(status, "Online & VornStick OK", kStatusGreen);
            } else {
                setStatusLine(status, "Offline", cRed);
            }
            buildForm();
        });
    });
}

void VornStickDialog::buildForm() {
    // Copies each entry of ssidList2 into ssidItems, the list the dropdown shows and that
    // selectNetwork and apply index into.
    for (const char* ssid : ssidList2) ssidItems.emplace_back(ssid);

    // Rows of the form, at logical positions in the content view.
    greyCaption(content, LSTR("WiFi SSID:"), 14, 40);
    ddSSID = new GUI_Dropdown(content, "", ssidItems, 16, 64, kFieldWidth, kFieldHeight, nullptr,
                              sdl_color(kDropdownColour), GUI_AlignCenterVertical, 0);
    ddSSID->setMaxVisibleCell(kMaxOpenRows);
    ddSSID->borderColor = sdl_color(kDropdownBorder);
    // Picking an SSID fills BSSID and Security from the stick's network list.
    ddSSID->onSelect = [this](GUI_Dropdown*, GUI_List*, int row, const char*) { selectNetwork(row); };

    greyCaption(content, LSTR("Password:"), 14, 96);
    password = new GUI_EditText(content, "", 16, 120, kFieldWidth, kFieldHeight, cBlack, GUI_AlignCenterVertical, 0);
    password->setPadding(3, 0, 0, 4);
    password->isPassword = true;

    greyCaption(content, LSTR("BSSID"), 12, 152);
    lbBSSID = valueBox(content, 14, 176);
    greyCaption(content, LSTR("Security"), 12, 208);
    lbSecurity = valueBox(content, 14, 232);

    GUI_ToolBar* bar = addBottomBar();
    btClearFiles = new GUI_Button(bar, "Clear files", 0, kButtonY, kClearWidth, kButtonHeight, cWhite,
                                  GUI_AlignCenterHorizontal | GUI_AlignCenterVertical, kMicroFont,
                                  [this](GUI_Button*) { clearFiles(); });
    btClearFiles->setAlignment(0);
    btClearFiles->setMargin(kButtonMargin, kButtonMargin, kButtonMargin, kButtonMargin);
    btClearFiles->setBorder(1);
    btClearFiles->borderColor = cWhite;
    btClearFiles->cornerRadius = kClearCorner;
    // The text button keeps alignment 0; cross and tick are the frame's right-aligned icon
    // buttons.
    btCancel = addBarButton(bar, kGlyphCross, kCrossWidth);
    btCancel->onClick = [this](GUI_ButtonFontAwesome*) { close(); };
    btApply = addBarButton(bar, kGlyphCheck, kCheckWidth);
    btApply->onClick = [this](GUI_ButtonFontAwesome*) { apply(); };
    // The form is added after the answers came back, so layout runs again here.
    updateLayout();
}

void VornStickDialog::selectNetwork(int index) {
    // A row outside ssidItems changes nothing.
    if (index < 0 || index >= static_cast<int>(ssidItems.size())) return;
    const std::string& ssid = ssidItems[index];
    GUI_LogNotice(kModule, "Select: %s", ssid.c_str());
    // The stick may list one SSID on several access points: the last one shown wins.
    for (const VornStickNetwork& network : VornStick_WifiList()) {
        // Entries without a BSSID or an encryption are skipped; when none matches, both boxes keep
        // what they showed before.
        if (network.ssid != ssid || network.bssid.empty() || network.encryption.empty()) continue;
        lbBSSID->setTitle(network.bssid);
        lbSecurity->setTitle(network.encryption);
    }
}

void VornStickDialog::apply() {
    const int index = ddSSID->getSelectedIndex();
    // With no SSID chosen, the tick just closes the dialog.
    if (index < 0 || index >= static_cast<int>(ssidItems.size())) {
        close();
        return;
    }
    const std::string ssid = ssidItems[index];
    // These are the values on screen, so BSSID and security are whatever selectNetwork last
    // filled, and an empty security text becomes "none".
    const std::string key = password->title;
    const std::string bssid = lbBSSID->title;
    const std::string auth = VornStick_AuthFromSecurity(lbSecurity->title);
    // The password stays out of the log.
    GUI_LogNotice(kModule, "SSID: %s", ssid.c_str());
    GUI_LogNotice(kModule, "Security: %s", auth.c_str());
    GUI_LogNotice(kModule, "BSSID: %s", bssid.c_str());
    // An empty SSID or password, or a request still pending, leaves the dialog open and sends
    // nothing; applying and the disabled tick block a second request until the answer comes.
    if (ssid.empty() || key.empty() || applying) return;
    applying = true;
    btApply->disable();
    VornStick_RequestSetup(ssid, key, bssid, auth, [this, guard = lifeGuard()](bool done) {
        if (guard.expired()) return;
        applying = false;
        // The tick is enabled again before the outcome is checked, so a failed setup can be tried
        // again.
        btApply->enable();
        if (!done) {
            // Telling the user to wait for a restart that will not come would strand them.
            setStatusLine(status, "ERROR: WiFi setup failed", cRed);
            return;
        }
        // The dialog closes before the restart message is shown.
        close();
        GUI_ShowMessage(SDL_MESSAGEBOX_INFORMATION, LSTR("VornStick Restart"),
                        LSTR("Please wait 1 minute and reconnect to VornStick WiFi"));
    });
}

void VornStickDialog::clearFiles() {
    // Closed first, so the completion below captures nothing of the dialog and reports only
    // through message boxes.
    close();
    // Mount, delete the "*.pe*" files and unmount; the unmount runs whatever
    // failed before it. The answer comes over later frames, after the dialog went.
    VornStick_RequestClearDesigns([](bool cleared) {
        if (cleared) {
            GUI_AskMessage(SDL_MESSAGEBOX_INFORMATION, LSTR("Delete files"),
                           "Delete embroidery files on VornStick OK.", {LSTR("OK")});
        } else {
            GUI_AskMessage(SDL_MESSAGEBOX_ERROR, LSTR("Delete files"),
                           "ERROR: Could not delete embroidery files on VornStick.", {LSTR("OK")});
        }
    });
}
