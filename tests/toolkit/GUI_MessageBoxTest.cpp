/*
 * Checks that message boxes go to the handler given to GUI_SetMessageBoxHandler, which records
 * each box as "title|message|button count".
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GUI_MessageBox.h"

namespace {
std::vector<std::string> shown;
int answerSecond(Uint32, const std::string& title, const std::string& message,
                 const std::vector<std::string>& buttons) {
    shown.push_back(title + "|" + message + "|" + std::to_string(buttons.size()));
    return 1;
}
}  // namespace

TEST(GUI_MessageBox, BoxesGoThroughTheSeam) {
    GUI_SetMessageBoxHandler(answerSecond);
    GUI_ShowMessage(SDL_MESSAGEBOX_ERROR, "Network ERROR", "no route");
    // answerSecond always returns 1, so the ask yields 1; the expected record of the plain message
    // shows it got one button.
    EXPECT_EQ(GUI_AskMessage(SDL_MESSAGEBOX_WARNING, "Delete", "Delete x?", {"Cancel", "Delete"}), 1);
    GUI_SetMessageBoxHandler(nullptr);
    EXPECT_EQ(shown, (std::vector<std::string>{"Network ERROR|no route|1", "Delete|Delete x?|2"}));
}
