/*
 * Builds and runs the toolkit's own message box. GUI_WrapText fits the message to the window's
 * width. GUI_MessageDialog lays out a title strip, one label per line and a right-aligned button
 * row, and holds the modal role while it is open. GUI_ShowMessage opens a box and returns at once.
 * GUI_AskMessage opens one and draws frames through GUI_ModalFrame until the choice callback has
 * set its answer or a quit is asked. A handler set with GUI_SetMessageBoxHandler replaces the box
 * in both, and both log the message first.
 */
#include "toolkit/widgets/GUI_MessageBox.h"

#include <algorithm>

#include "engine/core/GUI_Log.h"
#include "engine/core/GUI_Utils.h"
#include "engine/core/UnicodeHelper.h"
#include "toolkit/drawing/GUI_Fonts.h"
#include "toolkit/widgets/GUI_Button.h"
#include "toolkit/widgets/GUI_Clock.h"
#include "toolkit/widgets/GUI_Label.h"
#include "toolkit/widgets/GUI_MainLoop.h"
#include "toolkit/widgets/GUI_WindowGlobals.h"

namespace {

constexpr char kModule[] = "MessageBox";
constexpr int kMinWidth = 300;          // logical
constexpr int kWindowMargin = 40;       // logical, kept free on both sides of the box
constexpr int kTitleHeight = 36;        // logical
constexpr int kSide = 20;               // logical padding left and right of the text
constexpr int kLineHeight = 24;         // logical
constexpr int kTextTop = 16;            // logical gap under the title strip
constexpr int kButtonRowHeight = 56;    // logical, the button row with its margins
constexpr int kButtonHeight = 32;       // logical
constexpr int kButtonMinWidth = 80;     // logical
constexpr int kButtonGap = 10;          // logical
constexpr SDL_Color kTitleStrip = {30, 38, 56, 255};
constexpr SDL_Color kBoxBackground = {255, 255, 255, 255};
constexpr SDL_Color kButtonFace = {227, 227, 227, 255};
// Target length of one waiting frame in GUI_AskMessage; a faster frame sleeps for the rest of it.
constexpr Uint32 kWaitFrameMs = 16;

// Set by GUI_SetMessageBoxHandler; while it is non-null, GUI_AskMessage and GUI_ShowMessage call
// it instead of opening a box.
GUI_MessageBoxHandler handler = nullptr;

// UTF-8 continuation bytes have the form 10xxxxxx and every other byte begins a character, so
// splitWord never cuts a multi-byte sequence.
bool startsUtf8Character(unsigned char c) { return (c & 0xC0) != 0x80; }

// Thai vowel and tone marks are drawn over or under the consonant before
// them: a line never starts with one.
bool isThaiMark(const std::string& character) {
    // Thai code points take three bytes in UTF-8, so any other length is not a mark. The code
    // point is rebuilt from the lead byte's low four bits and six bits of each continuation byte,
    // and th_isMark decides.
    if (character.size() != 3) return false;
    const char32_t code = (static_cast<unsigned char>(character[0]) & 0x0F) << 12 |
                          (static_cast<unsigned char>(character[1]) & 0x3F) << 6 |
                          (static_cast<unsigned char>(character[2]) & 0x3F);
    return th_isMark(code);
}

// Cuts a word that is wider than the line between UTF-8 characters.
std::vector<std::string> splitWord(const std::string& word, int maxWidth,
                                   const std::function<int(const std::string&)>& measure) {
    std::vector<std::string> pieces;
    std::string current;
    size_t i = 0;
    while (i < word.size()) {
        // next stops on the first lead byte after i, so character holds one whole UTF-8 sequence.
        size_t next = i + 1;
        while (next < word.size() && !startsUtf8Character(static_cast<unsigned char>(word[next]))) ++next;
        const std::string character = word.substr(i, next - i);
        // A piece is closed just before the character that would push it past maxWidth. The first
        // character of a piece is always kept, so a single character wider than maxWidth still
        // makes a one-character piece. A Thai mark stays with the piece before it even when that
        // overflows.
        if (!current.empty() && !isThaiMark(character) && measure(current + character) > maxWidth) {
            pieces.push_back(current);
            current.clear();
        }
        current += character;
        i = next;
    }
    if (!current.empty()) pieces.push_back(current);
    return pieces;
}

// The message box's level in the log.
void logMessage(Uint32 flags, const std::string& title, const std::string& message) {
    if (flags & SDL_MESSAGEBOX_ERROR) {
        GUI_LogError(kModule, "%s: %s", title.c_str(), message.c_str());
    } else if (flags & SDL_MESSAGEBOX_WARNING) {
        GUI_LogWarning(kModule, "%s: %s", title.c_str(), message.c_str());
    } else {
        GUI_LogNotice(kModule, "%s: %s", title.c_str(), message.c_str());
    }
}

// Depth-first search under root. view is only compared with the tree's pointers and is never
// dereferenced. A view with closeRequested set counts as not open.
bool isOpenView(GUI_View* root, GUI_View* view) {
    if (root == nullptr || view == nullptr) return false;
    if (root == view) return !root->closeRequested;
    for (GUI_View* child : root->children) {
        if (isOpenView(child, view)) return true;
    }
    return false;
}

}  // namespace

std::vector<std::string> GUI_WrapText(const std::string& text, int maxWidth,
                                      const std::function<int(const std::string&)>& measure) {
    std::vector<std::string> lines;
    // Every paragraph between newlines adds at least one line, so an empty paragraph yields an
    // empty line, and the number of lines sets the box's height.
    for (const std::string& paragraph : guiSplitString(text, "\n", false, false)) {
        std::string line;
        for (const std::string& word : guiSplitString(paragraph, " ", true, false)) {
            const std::string joined = line.empty() ? word : line + " " + word;
            if (measure(joined) <= maxWidth) {
                line = joined;
                continue;
            }
            // The word does not fit, so the line so far is emitted and the word is split. Every
            // piece but the last becomes its own line, and the last starts the new line so later
            // words can join it. A word that fits alone comes back as one piece. With 10 px per
            // character and maxWidth 100, a 25-character word gives two full lines and a
            // 5-character start.
            if (!line.empty()) lines.push_back(line);
            line.clear();
            std::vector<std::string> pieces = splitWord(word, maxWidth, measure);
            for (size_t i = 0; i + 1 < pieces.size(); ++i) lines.push_back(pieces[i]);
            if (!pieces.empty()) line = pieces.back();
        }
        lines.push_back(line);
    }
    return lines;
}

GUI_MessageDialog::GUI_MessageDialog(GUI_View* parent, Uint32, const std::string& title,
                                     const std::string& message, const std::vector<std::string>& buttons,
                                     ChoiceCallback choice)
    : GUI_Dialog(parent, title.c_str(), 0, 0, kMinWidth, kMinWidth), onChoice(std::move(choice)) {
    // Saved before GUI_SetModal overwrites them, so close can give the previous modal view its
    // role and flags back.
    previousModal = GUI_modalWindow;
    previousAutoHide = GUI_AutoHideModal;
    previousAutoClose = GUI_AutoCloseModal;
    // A box is answered with its buttons: a click beside it changes nothing.
    GUI_SetModal(this, false);
    draggable = false;
    titleColor = cClear;  // the strip shows the title
    setBackgroundColor(kBoxBackground);
    setBorder(1);

    // Leaves kWindowMargin on both sides of the window, but is never below kMinWidth: an 800-wide
    // window gives 720, and the text then wraps at 680 after the side padding.
    const int widest = std::max(kMinWidth, GUI_windowWidth - 2 * kWindowMargin);
    std::vector<std::string> lines =
        GUI_WrapText(message, widest - 2 * kSide, [](const std::string& text) { return GUI_TextWidth(text); });
    int width = kMinWidth;
    // The box grows to its widest line or its title plus padding, from kMinWidth up to widest.
    for (const std::string& line : lines) width = std::max(width, GUI_TextWidth(line) + 2 * kSide);
    width = std::max(width, GUI_TextWidth(title) + 2 * kSide);
    width = std::min(width, widest);
    int buttonsWidth = 0;
    std::vector<int> buttonWidths;
    // Each button is its text plus side padding, at least kButtonMinWidth; buttonsWidth counts a
    // gap after every button.
    for (const std::string& text : buttons) {
        buttonWidths.push_back(std::max(kButtonMinWidth, GUI_TextWidth(text) + 2 * kSide));
        buttonsWidth += buttonWidths.back() + kButtonGap;
    }
    // The button row wins over widest: the box is at least buttonsWidth + kSide, even beyond the
    // window's margins. Buttons of 90 and 80 give buttonsWidth 190, so the box is at least 210
    // wide.
    width = std::min(std::max(width, buttonsWidth + kSide), std::max(widest, buttonsWidth + kSide));
    // Two lines give 36 + 16 + 48 + 56 = 156.
    const int height = kTitleHeight + kTextTop + static_cast<int>(lines.size()) * kLineHeight + kButtonRowHeight;
    resize(width, height);

    auto* strip = new GUI_Label(this, title.c_str(), 0, 0, width, kTitleHeight, cWhite,
                                GUI_AlignCenterVertical, 0);
    strip->setBackgroundColor(kTitleStrip);
    strip->setPadding(0, kSide, 0, kSide);
    int y = kTitleHeight + kTextTop;
    for (const std::string& line : lines) {
        auto* label = new GUI_Label(this, line.c_str(), kSide, y, width - 2 * kSide, kLineHeight, cBlack,
                                    GUI_AlignCenterVertical, 0);
        label->setBackgroundColor(cClear);
        // The box's side margin is the line's: a label's own padding would
        // push the widest line's last glyph past the label's edge.
        label->setPadding(0, 0, 0, 0);
        lineViews.push_back(label);
        y += kLineHeight;
    }
    // x starts half a side padding from the right edge and steps back over every button and gap,
    // so the last button ends kSide from the box's edge. In a 400-wide box with buttons of 90 and
    // 80, x = 390 - 100 - 90 = 200, and the buttons span 200-290 and 300-380.
    int x = width - kSide / 2;
    for (size_t i = buttons.size(); i-- > 0;) x -= buttonWidths[i] + kButtonGap;
    // Centres the buttons in the row: their top sits 44 above the box's bottom, which leaves 12
    // below them.
    const int buttonY = height - (kButtonRowHeight + kButtonHeight) / 2;
    // Each button's click passes its index to choose, in the order of the texts.
    for (size_t i = 0; i < buttons.size(); ++i) {
        const int index = static_cast<int>(i);
        auto* button = new GUI_Button(this, buttons[i].c_str(), x, buttonY, buttonWidths[i], kButtonHeight, cBlack,
                                      GUI_AlignCenterHorizontal | GUI_AlignCenterVertical, 0,
                                      [this, index](GUI_Button*) { choose(index); });
        button->setBackgroundColor(kButtonFace);
        button->setBorder(1);
        button->cornerRadius = 4;
        buttonViews.push_back(button);
        x += buttonWidths[i] + kButtonGap;
    }
    centerToParent();
}

void GUI_MessageDialog::choose(int index) {
    // chosen makes choose one-shot: a later Return or Escape, or the choose(-1) of GUI_AskMessage,
    // does nothing. The callback runs before the box closes.
    if (chosen) return;
    chosen = true;
    if (onChoice) onChoice(index);
    close();
}

bool GUI_MessageDialog::handleEvents(SDL_Event* event) {
    // Once a choice is made, keys go to the dialog's own handling.
    if (event->type == SDL_KEYDOWN && !chosen) {
        const SDL_Keycode key = event->key.keysym.sym;
        if (key == SDLK_RETURN || key == SDLK_KP_ENTER) {
            // Return picks the last (rightmost) button; a box without buttons answers -1.
            choose(buttonViews.empty() ? -1 : static_cast<int>(buttonViews.size()) - 1);
            return true;
        }
        if (key == SDLK_ESCAPE) {
            choose(-1);
            return true;
        }
    }
    return GUI_Dialog::handleEvents(event);
}

GUI_View* GUI_MessageDialog::close() {
    // Only the current modal view restores anything; if another view became modal meanwhile, its
    // role is left as it is.
    if (GUI_modalWindow == this) {
        // The view that was modal before the box gets its role back, unless
        // it was closed meanwhile (it is then looked for, never touched).
        const bool reopened = isOpenView(GUI_TopView, previousModal);
        // GUI_SetModal with true resets the auto flags. The saved flags are put back only when the
        // previous view regains its role; otherwise no view is modal.
        GUI_SetModal(reopened ? previousModal : nullptr, true);
        if (reopened) {
            GUI_AutoHideModal = previousAutoHide;
            GUI_AutoCloseModal = previousAutoClose;
        }
    }
    return GUI_Dialog::close();
}

GUI_MessageDialog* GUI_OpenMessageDialog(Uint32 flags, const std::string& title, const std::string& message,
                                         const std::vector<std::string>& buttons,
                                         GUI_MessageDialog::ChoiceCallback onChoice) {
    // Without a root view or a renderer, nothing can draw the box.
    if (GUI_TopView == nullptr || GUI_renderer == nullptr) return nullptr;
    return new GUI_MessageDialog(GUI_TopView, flags, title, message, buttons, std::move(onChoice));
}

void GUI_SetMessageBoxHandler(GUI_MessageBoxHandler newHandler) { handler = newHandler; }

int GUI_AskMessage(Uint32 flags, const std::string& title, const std::string& message,
                   const std::vector<std::string>& buttons) {
    logMessage(flags, title, message);
    // The handler's answer is returned as it is, and no box opens.
    if (handler != nullptr) return handler(flags, title, message, buttons);
    int answer = -1;
    bool answered = false;
    // The callback writes into this function's locals, which is how the loop below learns of the
    // choice.
    GUI_MessageDialog* box = GUI_OpenMessageDialog(flags, title, message, buttons, [&](int index) {
        answer = index;
        answered = true;
    });
    if (box == nullptr) return -1;
    // Frames without the main loop's user messages and downloads: the code
    // that asked is still on the stack and must find its state unchanged.
    // A quit asked while the loop runs ends the wait too (the quit event
    // and the signals are seen by the frames themselves).
    while (!answered && !(GUI_running && GUI_QuitRequested())) {
        const Uint32 start = GUI_GetTicks();
        if (GUI_ModalFrame(box)) break;
        // A frame that took 5 ms sleeps 11 more, for about one frame per 16 ms; a slower frame
        // does not sleep.
        const Uint32 spent = GUI_GetTicks() - start;
        if (spent < kWaitFrameMs) GUI_Delay(kWaitFrameMs - spent);
    }
    // A box left unanswered by a quit is closed through choose(-1) so it does not stay on screen;
    // answer stays -1.
    if (!answered) box->choose(-1);
    return answer;
}

void GUI_ShowMessage(Uint32 flags, const std::string& title, const std::string& message) {
    logMessage(flags, title, message);
    if (handler != nullptr) {
        // The handler's answer is not used.
        handler(flags, title, message, {"OK"});
        return;
    }
    // The call does not wait: the box closes itself when its button is clicked.
    GUI_OpenMessageDialog(flags, title, message, {"OK"});
}
