/*
 * Every message box goes through one function pointer. When a handler is set, GUI_AskMessage calls
 * it. Otherwise it builds an SDL message box over GUI_window with one button per text, each
 * button's id equal to its position. GUI_ShowMessage is the single-button case.
 */
#include "GUI_MessageBox.h"

#include "GUI_WindowGlobals.h"

namespace {

int showWithSdl(Uint32 flags, const std::string& title, const std::string& message,
                const std::vector<std::string>& buttons) {
    std::vector<SDL_MessageBoxButtonData> data;
    for (size_t i = 0; i < buttons.size(); ++i) {
        SDL_MessageBoxButtonData button{};
        // Return picks the last button, the safe one ("Cancel" of a confirmation).
        button.flags = i + 1 == buttons.size() ? SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT : 0;
        // The id equals the position, so the id SDL reports is already the index the caller wants.
        button.buttonid = static_cast<int>(i);
        // These pointers borrow from the caller's strings, which outlive the blocking SDL call.
        button.text = buttons[i].c_str();
        data.push_back(button);
    }
    SDL_MessageBoxData box{};
    box.flags = flags;
    box.window = GUI_window;
    box.title = title.c_str();
    box.message = message.c_str();
    box.numbuttons = static_cast<int>(data.size());
    box.buttons = data.data();
    int chosen = -1;
    // An SDL failure also returns -1, the same value as a box closed without a choice.
    if (SDL_ShowMessageBox(&box, &chosen) != 0) {
        return -1;
    }
    return chosen;
}

GUI_MessageBoxHandler handler = nullptr;

}  // namespace

void GUI_SetMessageBoxHandler(GUI_MessageBoxHandler newHandler) { handler = newHandler; }

int GUI_AskMessage(Uint32 flags, const std::string& title, const std::string& message,
                   const std::vector<std::string>& buttons) {
    // The handler is read on each call, so a change takes effect on the next box.
    return (handler != nullptr ? handler : showWithSdl)(flags, title, message, buttons);
}

void GUI_ShowMessage(Uint32 flags, const std::string& title, const std::string& message) {
    GUI_AskMessage(flags, title, message, {"OK"});
}
