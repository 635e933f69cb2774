/*
 * Sends the current design to a VornStick through a chain of posted messages. InitDialog posts the
 * check, which builds the buttons and asks for the stick's state. The Send button starts mount,
 * prepare, send and unmount, each announced by one message that sets the status line and carried
 * out by the next. Storage answers come back through callbacks guarded by lifeGuard, so a closed
 * dialog is never touched. storageMounted and storageBusy decide who sends the unmount after a
 * mount request: the chain's last step, a failure, the destructor or a callback that outlives the
 * dialog.
 */
#include "app/dialogs/SendPESDialog.h"

#include "engine/core/GUI_Log.h"
#include "engine/core/LocalizedString.h"
#include "engine/core/wkBuffer.h"
#include "engine/design/MachineExport.h"
#include "engine/design/PESDocument.h"
#include "engine/design/PESWriter.h"
#include "engine/net/VornStick.h"
#include "engine/net/VornStickRPC.h"
#include "toolkit/widgets/GUI_Button.h"
#include "toolkit/widgets/GUI_ButtonFontAwesome.h"
#include "toolkit/widgets/GUI_Label.h"
#include "toolkit/widgets/GUI_MainLoop.h"
#include "toolkit/widgets/GUI_ToolBar.h"
#include "toolkit/widgets/GUI_WindowGlobals.h"

namespace {

constexpr char kModule[] = "SendPESDialog";
// Every send writes the design under this one name on the stick.
constexpr char kStickFileName[] = "VornPES.pes";

// Messages, all to kSendPESDialogWindowId.
constexpr Uint32 kCheck = GUI_EventUser + 77;
// Each Announce message only sets the status text and posts the message after it, so the text is
// in place before that step's work starts.
constexpr Uint32 kAnnounceMount = GUI_EventUser + 78;
constexpr Uint32 kMount = GUI_EventUser + 79;
constexpr Uint32 kAnnouncePrepare = GUI_EventUser + 80;
constexpr Uint32 kPrepare = GUI_EventUser + 81;
constexpr Uint32 kAnnounceSend = GUI_EventUser + 82;
constexpr Uint32 kSend = GUI_EventUser + 83;
constexpr Uint32 kAnnounceUnmount = GUI_EventUser + 84;
constexpr Uint32 kUnmount = GUI_EventUser + 85;
constexpr Uint32 kClose = GUI_EventUser + 99;

// Layout, logical units.
constexpr int kDialogWidth = 320;
constexpr int kDialogHeight = 264;
constexpr int kCaptionX = 14;
constexpr int kProgressY = 120;
constexpr int kButtonY = 5;
constexpr int kButtonHeight = 25;
constexpr int kTextButtonWidth = 80;
constexpr int kCrossWidth = 50;
constexpr int kButtonMargin = 5;
constexpr int kGlyphSize = 1;  // icon-font size index

constexpr unsigned short kGlyphCross = 0xF00D;
constexpr unsigned short kGlyphCheck = 0xF00C;

}  // namespace

SendPESDialog::SendPESDialog(GUI_View* parent)
    : StickDialogFrame(parent, LSTR("PES sending"), kDialogWidth, kDialogHeight) {}

// Sends the unmount when a mount was requested and no storage request is in flight; a request in
// flight sends it from its own callback.
SendPESDialog::~SendPESDialog() { releaseStorage(); }

void SendPESDialog::InitDialog() {
    addStatusArea();
    // Posted, not called, so the check runs from the event loop after initialisation.
    post(kCheck);
}

void SendPESDialog::post(Uint32 message) {
    GUI_PostMessage(message, kSendPESDialogWindowId, 0, dialogId, nullptr);
}

bool SendPESDialog::handleUserEvents(SDL_Event* event) {
    // The pointer tells this dialog's chain from a closed one's still in the queue.
    if (event->user.windowID != static_cast<Uint32>(kSendPESDialogWindowId) ||
        event->user.data1 != static_cast<void*>(dialogId)) {
        // Messages of another window, or of an older dialog's chain, are left for other handlers.
        return false;
    }
    switch (event->type) {
        case kCheck: check(); break;
        case kAnnounceMount: announce("Mounting VornStick...", kMount); break;
        case kMount: mountVornStick(); break;
        case kAnnouncePrepare: announce("File preparing...", kPrepare); break;
        case kPrepare:
            // No work happens here; the file is built in send2VornStick.
            setStatusLine(sendingStatus, "File prepared OK", cBlack);
            post(kAnnounceSend);
            break;
        case kAnnounceSend: announce("Sending file...", kSend); break;
        case kSend: send2VornStick(); break;
        case kAnnounceUnmount: announce("Unmounting VornStick...", kUnmount); break;
        case kUnmount: unmountVornStick(); break;
        case kClose: close(); break;
        default: return false;
    }
    return true;
}

void SendPESDialog::check() {
    // Close stays hidden until a successful send, and Send stays disabled until the check reports
    // a connected stick.
    sendingStatus = new GUI_Label(content, "", kCaptionX, kProgressY, 0, 0, cBlack, 0, 0);

    GUI_ToolBar* bar = addBottomBar();
    bttnClose = new GUI_Button(bar, "OK", 0, kButtonY, kTextButtonWidth, kButtonHeight, cWhite,
                               GUI_AlignCenterHorizontal | GUI_AlignCenterVertical, kGlyphSize,
                               [this](GUI_Button*) { close(); });
    bttnClose->setAlignment(GUI_AlignRight);
    bttnClose->setMargin(kButtonMargin, kButtonMargin, kButtonMargin, kButtonMargin);
    bttnClose->setBorder(1);
    bttnClose->borderColor = cWhite;
    bttnClose->cornerRadius = 4;
    bttnClose->hide();
    bttnCancel = addBarButton(bar, kGlyphCross, kCrossWidth);
    bttnCancel->onClick = [this](GUI_ButtonFontAwesome*) { close(); };
    bttnOK = addBarButton(bar, kGlyphCheck, kTextButtonWidth);
    bttnOK->setTitle(LSTR("Send"), kGlyphSize);
    bttnOK->disable();
    bttnOK->onClick = [this](GUI_ButtonFontAwesome*) {
        // A second press while the chain runs would start a second chain on the same stick.
        if (running || !statusConnected) return;
        running = true;
        bttnOK->disable();
        post(kAnnounceMount);
    };
    updateLayout();

    // The status line reads "Connecting..." while the frames carry the check.
    VornStick_RequestCheck([this, guard = lifeGuard()](bool connected) {
        // The check's answer may arrive after the dialog is gone; the expired guard drops it.
        if (guard.expired()) return;
        checked(connected);
    });
}

void SendPESDialog::checked(bool connected) {
    statusConnected = connected;
    if (statusConnected) {
        setStatusLine(status, "Online & VornStick OK", kStatusGreen);
        setStatusLine(sendingStatus, "Ready, press \xE2\x9C\x93 to send", kStatusGreen);
        bttnOK->enable();
    } else {
        setStatusLine(status, "Not connected", cRed);
        setStatusLine(sendingStatus, "ERROR: VornStick not connected", cRed);
    }
}

void SendPESDialog::announce(const char* text, Uint32 next) {
    setStatusLine(sendingStatus, text, cBlack);
    post(next);
}

std::function<void(bool)> SendPESDialog::afterStorageStep(void (SendPESDialog::*next)(bool)) {
    // Set before the request goes out; while it is set, releaseStorage leaves the unmount to this
    // callback.
    storageBusy = true;
    return [this, guard = lifeGuard(), next](bool ok) {
        // With the dialog gone nothing else would unmount, so the callback sends it with no answer
        // handler.
        if (guard.expired()) {
            // Closed meanwhile: the unmount it owed goes out now.
            VornStick_RequestUnmount(nullptr);
            return;
        }
        storageBusy = false;
        (this->*next)(ok);
    };
}

void SendPESDialog::mountVornStick() {
    // Owed even after a refused mount: only the unmount ends the stick's busy state.
    storageMounted = true;
    VornStick_RequestMount(afterStorageStep(&SendPESDialog::mountAnswered));
}

void SendPESDialog::mountAnswered(bool ok) {
    // success starts as the mount result and is ANDed with the upload and unmount results at the
    // end.
    mounted = success = ok;
    if (!mounted) {
        stopWithError("ERROR: Could not mount");
        return;
    }
    post(kAnnouncePrepare);
    setStatusLine(sendingStatus, "VornStick mouted", cBlack);
}

void SendPESDialog::send2VornStick() {
    wkBuffer file;
    // An empty list gives an empty buffer, which is logged here and stops the chain in
    // sendBuffer2VornStick; otherwise all objects are merged into one design first.
    if (!pesdataList.empty()) {
        PESData merged = PES_mergeDesign(pesdataList);
        file = PES_CreatePES5Buffer(&merged, 0);
    }
    if (file.size() == 0) GUI_LogError(kModule, "no design to send");
    sendBuffer2VornStick(file);
}

void SendPESDialog::sendBuffer2VornStick(const wkBuffer& file) {
    if (file.size() == 0) {
        stopWithError("ERROR: Upload failed");
        return;
    }
    // The buffer's size is passed as an int.
    VornStick_RequestUpload(kStickFileName, file.getData(), static_cast<int>(file.size()),
                            afterStorageStep(&SendPESDialog::uploadAnswered));
}

void SendPESDialog::uploadAnswered(bool ok) {
    if (!ok) {
        stopWithError("ERROR: Upload failed");
        return;
    }
    uploaded = true;
    post(kAnnounceUnmount);
}

void SendPESDialog::unmountVornStick() {
    // Cleared before the request so that a later releaseStorage does not send a second unmount.
    storageMounted = false;
    VornStick_RequestUnmount([this, guard = lifeGuard()](bool ok) {
        if (guard.expired()) return;
        unmountAnswered(ok);
    });
}

void SendPESDialog::unmountAnswered(bool ok) {
    unmounted = ok;
    running = false;
    // A stick left mounted cannot be read by the machine: that is no success.
    success = success && uploaded && unmounted;
    // On success Send and the cross give way to the Close button; on failure only Send is hidden,
    // so the cross still closes the dialog.
    if (success) {
        setStatusLine(sendingStatus, "File Sent Successfully", kStatusGreen);
        bttnOK->hide();
        bttnCancel->hide();
        bttnClose->show();
        bttnOK->parent->updateLayout();
    } else {
        setStatusLine(sendingStatus, "ERROR: Sending FAILED", cRed);
        bttnOK->hide();
        bttnOK->parent->updateLayout();
    }
}

void SendPESDialog::stopWithError(const std::string& text) {
    setStatusLine(sendingStatus, text, cRed);
    if (bttnOK != nullptr) bttnOK->disable();
    running = false;
    // After a failed storage step storageBusy is already false, so this sends the owed unmount at
    // once.
    releaseStorage();
}

void SendPESDialog::releaseStorage() {
    // A request still under way sends the unmount itself when it ends.
    if (!storageMounted || storageBusy) return;
    // Cleared first, so the destructor's call after a failure sends nothing more.
    storageMounted = false;
    VornStick_RequestUnmount(nullptr);
}
