// Message boxes: the seam tests record through, and the toolkit's own box
// drawn in the window with the interface font, so Thai and Japanese read
// right; a shown message never waits, an asked one waits for its answer
// and gives way to a quit.
#include <gtest/gtest.h>

#include <SDL_ttf.h>

#include <string>
#include <vector>

#include "../ToolkitWindow.h"
#include "support/LogRecorder.h"
#include "toolkit/drawing/GUI_Fonts.h"
#include "toolkit/widgets/GUI_MessageBox.h"

using toolkit_testing::ToolkitTest;

namespace {

std::vector<std::string> shown;
int answerSecond(Uint32, const std::string& title, const std::string& message,
                 const std::vector<std::string>& buttons) {
    shown.push_back(title + "|" + message + "|" + std::to_string(buttons.size()));
    return 1;
}

// Ink (dark pixels) per column inside the area of the last frame.
int inkColumns(ToolkitTest& test, const GUI_Rect& area, SDL_Color (ToolkitTest::*pixel)(int, int)) {
    int columns = 0;
    for (int x = area.x; x < area.x + area.w; ++x) {
        for (int y = area.y; y < area.y + area.h; ++y) {
            const SDL_Color c = (test.*pixel)(x, y);
            if (c.r + c.g + c.b < 300) {
                ++columns;
                break;
            }
        }
    }
    return columns;
}

class MessageBoxTest : public ToolkitTest {
public:
    MessageBoxTest() : ToolkitTest(480, 320) {}
    using ToolkitTest::pixelAt;
};

}  // namespace

TEST(GUI_MessageBox, BoxesGoThroughTheSeam) {
    GUI_SetMessageBoxHandler(answerSecond);
    testing_support::LogRecorder recorder;
    GUI_ShowMessage(SDL_MESSAGEBOX_ERROR, "Network ERROR", "no route");
    EXPECT_EQ(GUI_AskMessage(SDL_MESSAGEBOX_WARNING, "Delete", "Delete x?", {"Cancel", "Delete"}), 1);
    GUI_SetMessageBoxHandler(nullptr);
    EXPECT_EQ(shown, (std::vector<std::string>{"Network ERROR|no route|1", "Delete|Delete x?|2"}));
    // A run nobody watches keeps every message in the log.
    EXPECT_TRUE(recorder.contains("Network ERROR: no route"));
    EXPECT_TRUE(recorder.contains("Delete: Delete x?"));
}

TEST(GUI_MessageBox, WithoutAWindowNothingWaits) {
    GUI_View* top = GUI_TopView;
    GUI_TopView = nullptr;
    GUI_ShowMessage(SDL_MESSAGEBOX_ERROR, "t", "m");
    EXPECT_EQ(GUI_AskMessage(SDL_MESSAGEBOX_ERROR, "t", "m", {"OK"}), -1);
    GUI_TopView = top;
}

TEST(GUI_MessageBox, LongTextWrapsBetweenWordsAndInsideAnOverlongWord) {
    auto width = [](const std::string& text) { return static_cast<int>(text.size()); };
    EXPECT_EQ(GUI_WrapText("one two three", 7, width), (std::vector<std::string>{"one two", "three"}));
    EXPECT_EQ(GUI_WrapText("a\nb", 7, width), (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(GUI_WrapText("abcdefghij", 4, width), (std::vector<std::string>{"abcd", "efgh", "ij"}));
    // Thai marks stay on their consonant: "ได้" is never cut before "้".
    for (const std::string& line : GUI_WrapText("ได้ได้", 6, width)) {
        EXPECT_NE(line.substr(0, 3), "้") << line;
    }
}

TEST_F(MessageBoxTest, ShownBoxDrawsThaiAndJapaneseAndReturnsAtOnce) {
    const std::string thai = "ไม่สามารถติดต่อ server ได้";
    const std::string japanese = "サーバーに接続できません";
    GUI_ShowMessage(SDL_MESSAGEBOX_ERROR, "No INTERNET connection", thai + "\n" + japanese);
    auto* box = toolkit_testing::newestChild<GUI_MessageDialog>(root);
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(GUI_modalWindow, box);
    stepFrame(2);
    saveFrame("message-box");
    ASSERT_EQ(box->lineViews.size(), 2u);
    for (const std::string& text : {thai, japanese}) {
        std::u32string codes;
        for (size_t i = 0; i < text.size();) {
            const unsigned char c = text[i];
            const int length = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
            char32_t code = length == 1 ? c : c & (0xFF >> (length + 1));
            for (int k = 1; k < length; ++k) code = code << 6 | (text[i + k] & 0x3F);
            codes.push_back(code);
            i += length;
        }
        for (char32_t code : codes) EXPECT_TRUE(TTF_GlyphIsProvided32(GUI_def_font, code)) << int(code);
    }
    // Each line is drawn to the width the font gives it.
    for (size_t i = 0; i < 2; ++i) {
        int w = 0, h = 0;
        TTF_SizeUTF8(GUI_def_font, (i == 0 ? thai : japanese).c_str(), &w, &h);
        const int ink = inkColumns(*this, box->lineViews[i]->area, &MessageBoxTest::pixelAt);
        EXPECT_GT(ink, w * 6 / 10) << i;
        EXPECT_LE(ink, w) << i;
    }
    // A click beside the box does nothing; OK closes it.
    click(5, 5);
    stepFrame();
    EXPECT_EQ(toolkit_testing::newestChild<GUI_MessageDialog>(root), box);
    click(box->buttonViews.at(0));
    stepFrame(2);
    EXPECT_EQ(toolkit_testing::newestChild<GUI_MessageDialog>(root), nullptr);
    EXPECT_EQ(GUI_modalWindow, nullptr);
}

TEST_F(MessageBoxTest, ClosingTheBoxGivesTheModalRoleBack) {
    GUI_View* panel = GUI_View::create(root, "panel", 0, 0, 100, 100);
    GUI_SetModal(panel, false);
    GUI_ShowMessage(SDL_MESSAGEBOX_INFORMATION, "Maruvel Update", "4.10.00");
    auto* box = toolkit_testing::newestChild<GUI_MessageDialog>(root);
    ASSERT_NE(box, nullptr);
    SDL_Event escape{};
    escape.type = SDL_KEYDOWN;
    escape.key.keysym.sym = SDLK_ESCAPE;
    box->handleEvents(&escape);
    stepFrame(2);
    EXPECT_EQ(GUI_modalWindow, panel);

    // The panel closes while a box is up: the box leaves nothing modal.
    GUI_ShowMessage(SDL_MESSAGEBOX_INFORMATION, "t", "m");
    box = toolkit_testing::newestChild<GUI_MessageDialog>(root);
    panel->close();
    stepFrame(2);
    box->choose(0);
    stepFrame(2);
    EXPECT_EQ(GUI_modalWindow, nullptr);
}

TEST_F(MessageBoxTest, AskedBoxWaitsForItsAnswerAndGivesWayToAQuit) {
    SDL_Event enter{};
    enter.type = SDL_KEYDOWN;
    enter.key.keysym.sym = SDLK_RETURN;
    SDL_PushEvent(&enter);
    // Return picks the last button, the safe one.
    EXPECT_EQ(GUI_AskMessage(SDL_MESSAGEBOX_WARNING, "Delete", "Delete x?", {"Delete", "Cancel"}), 1);
    stepFrame(2);
    EXPECT_EQ(toolkit_testing::newestChild<GUI_MessageDialog>(root), nullptr);

    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    EXPECT_EQ(GUI_AskMessage(SDL_MESSAGEBOX_WARNING, "Delete", "Delete x?", {"Delete", "Cancel"}), -1);
    // The quit is kept for the main loop.
    SDL_PumpEvents();
    EXPECT_EQ(SDL_PeepEvents(nullptr, 0, SDL_PEEKEVENT, SDL_QUIT, SDL_QUIT), 1);
    SDL_FlushEvent(SDL_QUIT);
}
