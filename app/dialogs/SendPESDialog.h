#pragma once
// "Export to VornStick...": checks that the stick answers, and on Send puts
// the whole design on it as "VornPES.pes" (PES version 5): mount, upload,
// unmount. Every step is a message the dialog posts to itself, one per
// frame, so the status line shows what runs; a step's request is carried by
// the frames (HttpExchange.h) and the next step follows its answer, so a
// silent stick never freezes the window. Modal; one exists at a time.
#include <SDL_stdinc.h>

#include <functional>
#include <string>

#include "app/dialogs/StickDialogFrame.h"

class GUI_Button;
class GUI_ButtonFontAwesome;
class GUI_Label;
class wkBuffer;

// The window id every message of the send dialog carries.
constexpr int kSendPESDialogWindowId = 445;

class SendPESDialog : public StickDialogFrame {
public:
    explicit SendPESDialog(GUI_View* parent);
    // A dialog closed while the stick's storage is mounted unmounts it.
    ~SendPESDialog() override;

    bool handleUserEvents(SDL_Event* event) override;
    void InitDialog() override;
    // The upload step for a buffer already made, with the same outcomes as
    // the design upload; the storage must be mounted. Returns at once.
    void sendBuffer2VornStick(const wkBuffer& file);

    // Null until the check step built them.
    GUI_Label* sendingStatus = nullptr;  // the running step, then the result
    GUI_ButtonFontAwesome* bttnOK = nullptr;      // Send
    GUI_ButtonFontAwesome* bttnCancel = nullptr;  // the cross
    GUI_Button* bttnClose = nullptr;              // "OK" after a send

    bool statusConnected = false;  // the stick answered the check
    bool mounted = false;
    bool success = false;
    bool uploaded = false;
    bool unmounted = false;

private:
    void post(Uint32 message);
    void check();
    void checked(bool connected);
    void announce(const char* text, Uint32 next);
    // The completion of a mount or upload: `next` unless the dialog closed
    // meanwhile, in which case the stick is released.
    std::function<void(bool)> afterStorageStep(void (SendPESDialog::*next)(bool));
    void mountVornStick();
    void mountAnswered(bool ok);
    void send2VornStick();
    void uploadAnswered(bool ok);
    void unmountVornStick();
    void unmountAnswered(bool ok);
    // Ends the chain at an error line; the stick is released when mounted.
    void stopWithError(const std::string& text);
    void releaseStorage();

    bool storageMounted = false;  // mounted and not yet unmounted
    bool storageBusy = false;     // a mount or upload of this dialog is under way
    bool running = false;         // a chain is under way
};
