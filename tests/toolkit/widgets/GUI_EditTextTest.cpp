/*
 * Tests GUI_EditText with key, text-input and mouse events routed through GUI_RouteEvent under a
 * fake clock, counting change callbacks. The cases cover caret steps and deletes by Thai clusters
 * of a base letter plus marks, Shift selection, and number and password fields. They also cover
 * clipboard shortcuts, the shared contextual menu, caret blinking and scrolling of long texts.
 * Each test starts with an empty, laid-out field at time 20000, and TearDown empties the
 * clipboard.
 */
#include <SDL.h>
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <string>

#include "../ToolkitWindow.h"
#include "support/LogRecorder.h"
#include "toolkit/drawing/GUI_Fonts.h"
#include "toolkit/widgets/GUI_Clock.h"
#include "toolkit/widgets/GUI_EditText.h"
#include "toolkit/widgets/GUI_List.h"
#include "toolkit/widgets/GUI_ListCell.h"
#include "toolkit/widgets/GUI_MainLoop.h"
#include "toolkit/widgets/GUI_WindowGlobals.h"

using toolkit_testing::ToolkitTest;

namespace {

// U+0E01 (a consonant), U+0E34 (a vowel above it), U+0E49 (a tone mark).
const std::string kKoKai = u8"\u0E01";
// Each of these code points takes 3 bytes in UTF-8, so the caret positions below are byte offsets
// that move in steps of 3.
const std::string kSaraI = u8"\u0E34";
const std::string kMaiTho = u8"\u0E49";

Uint32 now = 0;
Uint32 clockNow() { return now; }
void noSleep(Uint32) {}
// Incremented by the field's change callback and reset in SetUp.
int changes = 0;
void countChange(GUI_EditText*) { ++changes; }

class EditTextTest : public ToolkitTest {
protected:
    void SetUp() override {
        ToolkitTest::SetUp();
        now = 20000;
        changes = 0;
        GUI_SetClock(clockNow, noSleep);
        field = new GUI_EditText(root, "", 10, 10, 200, 0, cBlack, 0x10, 0, countChange);
        stepFrame();
    }
    void TearDown() override {
        // Empties the clipboard so text left by one test cannot satisfy a paste in the next.
        SDL_SetClipboardText("");
        GUI_SetClock(nullptr, nullptr);
        ToolkitTest::TearDown();
    }
    // Shift is sent as its own key-down and key-up with these helpers, while mod carries Ctrl or
    // GUI for shortcuts.
    void key(SDL_Scancode scancode, SDL_Keycode keycode = SDLK_UNKNOWN, Uint16 mod = KMOD_NONE,
             Uint32 type = SDL_KEYDOWN) {
        SDL_Event event;
        SDL_zero(event);
        event.type = type;
        event.key.keysym.scancode = scancode;
        event.key.keysym.sym = keycode;
        event.key.keysym.mod = mod;
        GUI_RouteEvent(&event);
    }
    void type(const std::string& text) {
        SDL_Event event;
        SDL_zero(event);
        event.type = SDL_TEXTINPUT;
        // SDL_strlcpy truncates to the event's fixed text buffer and always null-terminates it.
        SDL_strlcpy(event.text.text, text.c_str(), sizeof(event.text.text));
        GUI_RouteEvent(&event);
    }
    void focusWith(const std::string& text, int caretAt) {
        field->setTitle(text, -1);
        field->setFocus();
        // The caret and both selection ends are set to caretAt, so there is no selection.
        field->caret = caretAt;
        field->selectionStart = field->selectionEnd = caretAt;
    }
    // A point 20 pixels in from the field's left edge at mid height.
    SDL_Point inside() const { return SDL_Point{field->area.x + 20, field->area.y + field->area.h / 2}; }
    GUI_EditText* field = nullptr;
};

}  // namespace

TEST_F(EditTextTest, TheCaretStepsOverThaiClustersAndBackspaceTakesOneMarkOff) {
    const std::string cluster = kKoKai + kSaraI + kMaiTho;
    // Three code points of 3 bytes each make 9 bytes.
    ASSERT_EQ(cluster.size(), 9u);
    focusWith(cluster, 0);
    // Right crosses the whole cluster, from byte 0 to 9, and Delete then removes all of it as one
    // change.
    key(SDL_SCANCODE_RIGHT);
    EXPECT_EQ(field->caret, 9);
    key(SDL_SCANCODE_LEFT);
    EXPECT_EQ(field->caret, 0);
    key(SDL_SCANCODE_DELETE);
    EXPECT_EQ(field->title, "");
    EXPECT_EQ(changes, 1);

    focusWith(cluster, 9);
    // Backspace takes off only the last mark: first the tone mark, then the vowel, leaving the
    // consonant with the caret at byte 3.
    key(SDL_SCANCODE_BACKSPACE);
    EXPECT_EQ(field->title, kKoKai + kSaraI);
    key(SDL_SCANCODE_BACKSPACE);
    EXPECT_EQ(field->title, kKoKai);
    EXPECT_EQ(field->caret, 3);
}

TEST_F(EditTextTest, ALeadingMarkIsAStepOfItsOwn) {
    focusWith(kMaiTho + kKoKai, 0);
    // A mark with no base letter before it is a step of its own, 3 bytes.
    key(SDL_SCANCODE_RIGHT);
    EXPECT_EQ(field->caret, 3);
    key(SDL_SCANCODE_LEFT);
    EXPECT_EQ(field->caret, 0);
}

TEST_F(EditTextTest, AsciiStepsAndDeleteAtTheEndChangesNothing) {
    focusWith("ab", 0);
    key(SDL_SCANCODE_RIGHT);
    EXPECT_EQ(field->caret, 1);
    key(SDL_SCANCODE_RIGHT);
    EXPECT_EQ(field->caret, 2);
    // Delete at the end of the text changes nothing and sends no notification.
    key(SDL_SCANCODE_DELETE);
    EXPECT_EQ(field->title, "ab");
    EXPECT_EQ(changes, 0);
    key(SDL_SCANCODE_LEFT);
    EXPECT_EQ(field->caret, 1);
}

TEST_F(EditTextTest, ShiftExtendsTheSelectionByClusters) {
    focusWith(kKoKai + kSaraI + "xy", 0);
    // With Shift held, the first Right selects the 6-byte cluster and the second adds "x", ending
    // at 7.
    key(SDL_SCANCODE_LSHIFT);
    key(SDL_SCANCODE_RIGHT);
    key(SDL_SCANCODE_RIGHT);
    EXPECT_EQ(field->selectionStart, 0);
    EXPECT_EQ(field->selectionEnd, 7);
    key(SDL_SCANCODE_LSHIFT, SDLK_UNKNOWN, KMOD_NONE, SDL_KEYUP);
    // After Shift is released, Left collapses the selection to its start at 0.
    key(SDL_SCANCODE_LEFT);
    EXPECT_EQ(field->caret, 0);
    EXPECT_FALSE(field->textSelectionIsSelected());
    key(SDL_SCANCODE_LSHIFT);
    // Shift+End extends the selection to the text's end, 6 + 2 = 8 bytes.
    key(SDL_SCANCODE_END);
    EXPECT_EQ(field->selectionEnd, 8);
    key(SDL_SCANCODE_LSHIFT, SDLK_UNKNOWN, KMOD_NONE, SDL_KEYUP);
    key(SDL_SCANCODE_HOME);
    EXPECT_FALSE(field->textSelectionIsSelected());
}

TEST_F(EditTextTest, SetTextNotifiesOnlyOnAChange) {
    EXPECT_TRUE(field->setText("abc"));
    EXPECT_EQ(changes, 1);
    // Setting the same text again returns false and skips the callback.
    EXPECT_FALSE(field->setText("abc"));
    EXPECT_EQ(changes, 1);
}

TEST_F(EditTextTest, TypingInsertsAtTheCaretAndNumberFieldsTakeDigitsAndPoints) {
    focusWith("", 0);
    type("a");
    type(kKoKai);
    EXPECT_EQ(field->title, "a" + kKoKai);
    // "a" takes 1 byte and the consonant 3, so the caret ends at 4, and each typed piece counts as
    // one change.
    EXPECT_EQ(field->caret, 4);
    EXPECT_EQ(changes, 2);
    field->setTitle("", -1);
    field->caret = 0;
    field->setType(GUI_EditText::Number);
    // A number field drops "x" but takes every digit and point, even a second point.
    for (const char* t : {"1", "x", ".", ".", "5"}) {
        type(t);
    }
    EXPECT_EQ(field->title, "1..5");
}

TEST_F(EditTextTest, PasswordsAreMaskedAndHoldSingleByteCharactersOnly) {
    field->isPassword = true;
    focusWith("abc", 3);
    stepFrame();
    int starsWidth = 0;
    TTF_SizeUTF8(GUI_fonts[0], "***", &starsWidth, nullptr);
    // The drawn width equals three asterisks in GUI_fonts[0], while title keeps the real text.
    EXPECT_EQ(field->titleRect.w, starsWidth);
    EXPECT_EQ(field->title, "abc");
    // Non-ASCII input is refused in a password field, while "d" is taken.
    type(kKoKai);
    EXPECT_EQ(field->title, "abc");
    type("d");
    EXPECT_EQ(field->title, "abcd");

    // Copying and cutting are refused; pasting non-ASCII is refused.
    SDL_SetClipboardText("keep");
    field->textSelectionSelectAll();
    key(SDL_SCANCODE_C, SDLK_c, KMOD_LCTRL);
    char* clip = SDL_GetClipboardText();
    // Copying from a password field leaves the clipboard as it was.
    EXPECT_STREQ(clip, "keep");
    SDL_free(clip);
    SDL_SetClipboardText(("x" + kKoKai).c_str());
    EXPECT_FALSE(field->textSelectionIsValidClipboardText());

    // Switched to password mode while holding a Thai text: emptied on the next frame.
    auto* other = new GUI_EditText(root, kKoKai.c_str(), 10, 60, 200, 0, cBlack, 0x10, 0);
    other->isPassword = true;
    // After one frame, a password field holding non-ASCII text is emptied.
    stepFrame();
    EXPECT_EQ(other->title, "");
}

TEST_F(EditTextTest, NumberFieldsPasteOnlyDigitsAndPoints) {
    field->setType(GUI_EditText::Number);
    focusWith("", 0);
    // An empty clipboard and text with a letter are refused, while digits with one or more points
    // are accepted.
    const std::pair<const char*, bool> cases[] = {{"12a", false}, {"1.5", true}, {"1..2", true}, {"", false}};
    for (const auto& [text, valid] : cases) {
        SDL_SetClipboardText(text);
        EXPECT_EQ(field->textSelectionIsValidClipboardText(), valid) << text;
    }
    SDL_SetClipboardText("1.5");
    key(SDL_SCANCODE_V, SDLK_v, KMOD_LCTRL);
    EXPECT_EQ(field->title, "1.5");
    EXPECT_EQ(changes, 1);
}

TEST_F(EditTextTest, TheCaretBlinksEveryHalfSecond) {
    root->setBackgroundColor(cWhite);
    field->setTitle("", -1);
    field->setFocus();
    const int x = field->area.x + field->titleRect.x;
    const int y = field->area.y + field->area.h / 2;
    now = 20000;  // an even half second: hidden
    stepFrame();
    EXPECT_EQ(pixelAt(x, y), cWhite);
    // At 20500 the caret is shown and drawn black at the title's left edge.
    now = 20500;
    stepFrame();
    saveFrame("text-field-caret");
    EXPECT_EQ(pixelAt(x, y), cBlack);
}

TEST_F(EditTextTest, APressOutsideDropsTheFocusAndReachesTheViewBelow) {
    int presses = 0;
    GUI_View* below = GUI_View::create(root, "below", 10, 150, 100, 50);
    // The handler counts only presses and returns false.
    below->setEventHandler([&presses](GUI_View*, SDL_Event* e) {
        presses += e->type == SDL_MOUSEBUTTONDOWN;
        return false;
    });
    stepFrame();
    const SDL_Point p = inside();
    routeMouse(SDL_MOUSEBUTTONDOWN, p.x, p.y);
    EXPECT_TRUE(field->focused);
    EXPECT_EQ(GUI_focusWindow, field);
    routeMouse(SDL_MOUSEBUTTONUP, p.x, p.y);
    // A press outside the field drops its focus and is still delivered to the view below, so
    // presses becomes 1.
    routeMouse(SDL_MOUSEBUTTONDOWN, 20, 160);
    EXPECT_FALSE(field->focused);
    EXPECT_EQ(GUI_focusWindow, nullptr);
    EXPECT_EQ(presses, 1);
}

TEST_F(EditTextTest, ALongPressOpensTheMenuOnRelease) {
    focusWith("hello", 0);
    const SDL_Point p = inside();
    routeMouse(SDL_MOUSEBUTTONDOWN, p.x, p.y);
    // A 499 ms hold creates the menu but leaves it hidden, while a 500 ms hold on the second press
    // shows it.
    now += 499;
    routeMouse(SDL_MOUSEBUTTONUP, p.x, p.y);
    ASSERT_NE(textSelectionContextualMenuList, nullptr);
    EXPECT_FALSE(textSelectionContextualMenuList->isVisible());
    routeMouse(SDL_MOUSEBUTTONDOWN, p.x, p.y);
    now += 500;
    routeMouse(SDL_MOUSEBUTTONUP, p.x, p.y);
    EXPECT_TRUE(textSelectionContextualMenuList->isVisible());
    stepFrame();
    saveFrame("text-field-menu");
}

TEST_F(EditTextTest, TheMenuOffersWhatTheFieldCanDoAndActsOnItsOwnField) {
    auto* second = new GUI_EditText(root, "", 10, 100, 200, 0, cBlack, 0x10, 0);
    stepFrame();
    // Empty field: Select All is off.
    field->setFocus();
    field->textSelectionShowContextualMenuList(true, field->area.x + 5, field->area.y + 5);
    GUI_List* menu = textSelectionContextualMenuList;
    ASSERT_NE(menu, nullptr);
    // On an empty field, row 0 is also disabled.
    EXPECT_FALSE(menu->getCellAtIndex(5)->isEnabled);
    EXPECT_FALSE(menu->getCellAtIndex(0)->isEnabled);

    SDL_SetClipboardText("pasted");
    second->setFocus();
    second->textSelectionShowContextualMenuList(true, second->area.x + 5, second->area.y + 5);
    EXPECT_TRUE(menu->getCellAtIndex(2)->isEnabled);
    // The one global menu, shown last for second, pastes into second rather than field and then
    // hides.
    menu->selectChanged(2);
    EXPECT_EQ(second->title, "pasted");
    EXPECT_EQ(field->title, "");
    EXPECT_FALSE(menu->isVisible());

    // Keys drive the open menu: Down skips disabled rows and the separator.
    second->textSelectionSelectAll();
    second->textSelectionShowContextualMenuList(true, second->area.x + 5, second->area.y + 5);
    // With all text selected, the highlight starts on row 0.
    EXPECT_EQ(menu->selectedIndex, 0);
    key(SDL_SCANCODE_DOWN, SDLK_DOWN);
    key(SDL_SCANCODE_DOWN, SDLK_DOWN);
    key(SDL_SCANCODE_DOWN, SDLK_DOWN);
    // Three Downs take the highlight from 0 to 3, and Up brings it back to 2.
    EXPECT_EQ(menu->selectedIndex, 3);
    key(SDL_SCANCODE_UP, SDLK_UP);
    EXPECT_EQ(menu->selectedIndex, 2);
    key(SDL_SCANCODE_ESCAPE, SDLK_ESCAPE);
    EXPECT_FALSE(menu->isVisible());
}

TEST_F(EditTextTest, DestroyingAFieldClosesTheMenu) {
    field->setFocus();
    field->textSelectionShowContextualMenuList(true, field->area.x + 5, field->area.y + 5);
    GUI_List* menu = textSelectionContextualMenuList;
    delete field;
    field = nullptr;
    // Deleting the field that showed the menu marks the menu for closing, and the global pointer
    // is cleared when the menu is removed on the next frame.
    EXPECT_TRUE(menu->closeRequested);
    stepFrame();
    EXPECT_EQ(textSelectionContextualMenuList, nullptr);
}

TEST_F(EditTextTest, TheTextNeverReachesTheLog) {
    testing_support::LogRecorder recorder;
    field->isPassword = true;
    // The tag shows up in the "SetFocus 7" log line, while the password text itself must not reach
    // the log.
    field->tag = 7;
    focusWith("s3cret", 0);
    type("x");
    field->killFocus();
    EXPECT_FALSE(recorder.contains("s3cret"));
    EXPECT_TRUE(recorder.contains("SetFocus 7"));
}

TEST_F(EditTextTest, LongTextsScrollToKeepTheCaretInView) {
    const std::string longText(80, 'm');
    focusWith("", 0);
    for (char c : longText) {
        type(std::string(1, c));
    }
    // Eighty 'm' characters are wider than the 200-pixel field, so the offset has moved past the
    // start.
    EXPECT_GT(field->textOffset, 0);  // the start scrolled out to the left
    const int shownBefore = field->textOffset;
    key(SDL_SCANCODE_BACKSPACE);
    // The text from the offset no longer fits after one more cluster, so the offset stays.
    EXPECT_LE(field->textOffset, shownBefore);
    // A click in the focused field shows the text from its start again.
    const SDL_Point p = inside();
    routeMouse(SDL_MOUSEBUTTONDOWN, p.x, p.y);
    EXPECT_EQ(field->textOffset, 0);
    routeMouse(SDL_MOUSEBUTTONUP, p.x, p.y);
    stepFrame();
    saveFrame("text-field-long");
}

TEST_F(EditTextTest, CommandShortcutsSelectCutAndPaste) {
    focusWith("hello", 0);
    key(SDL_SCANCODE_A, SDLK_a, KMOD_LCTRL);
    EXPECT_TRUE(field->textSelectionIsSelected());
    // Ctrl+X moves the selected text into the clipboard and empties the field.
    key(SDL_SCANCODE_X, SDLK_x, KMOD_LCTRL);
    EXPECT_EQ(field->title, "");
    char* clip = SDL_GetClipboardText();
    EXPECT_STREQ(clip, "hello");
    SDL_free(clip);
    // Paste also works with the GUI modifier. The cut and the paste count one change each, giving
    // 2.
    key(SDL_SCANCODE_V, SDLK_v, KMOD_LGUI);
    EXPECT_EQ(field->title, "hello");
    EXPECT_EQ(changes, 2);
}
