/*
 * Checks the process-wide input state returned by gui::Events() and the built-in colours and
 * metrics of gui::Theme. The input tests feed press, move, drag, scroll and key notifications into
 * the shared events object, then read them back through the free gui::Get* queries. Because that
 * state is global, the fixture resets it before and after each test.
 */
#include <gtest/gtest.h>

#include "toolkit/widgets/GUI_Events.h"
#include "toolkit/widgets/GUI_Theme.h"

#include <cstring>

namespace {
class InputStateTest : public ::testing::Test {
protected:
    // Resetting on both sides keeps a button or key left down by one test from showing up in the
    // next, and puts the stored position back at 0,0.
    void SetUp() override { gui::Events()->reset(); }
    void TearDown() override { gui::Events()->reset(); }
};
}  // namespace

TEST_F(InputStateTest, PressMoveReleaseTracksPositionsAndButtons) {
    gui::CoreEvents* events = gui::Events();
    events->notifyMousePressed(10, 20, 1);
    // The previous position is the one held before this press, which is 0,0 straight after reset.
    EXPECT_EQ(gui::GetPreviousMouseX(), 0);  // the initial position
    EXPECT_EQ(gui::GetPreviousMouseY(), 0);
    events->notifyMouseMoved(15, 25);
    EXPECT_TRUE(gui::GetMousePressed(1));
    // A button number of -1 asks whether any button is down, not one in particular.
    EXPECT_TRUE(gui::GetMousePressed(-1));
    EXPECT_EQ(gui::GetPreviousMouseX(), 10);
    EXPECT_EQ(gui::GetPreviousMouseY(), 20);
    EXPECT_EQ(gui::GetMouseX(), 15);
    EXPECT_EQ(gui::GetMouseY(), 25);
    events->notifyMouseReleased(15, 25, 1);
    EXPECT_FALSE(gui::GetMousePressed(1));
    EXPECT_FALSE(gui::GetMousePressed(-1));
    EXPECT_EQ(gui::GetPreviousMouseX(), 15);
}

TEST_F(InputStateTest, ButtonsAreASetAndPositionsAreTruncated) {
    gui::CoreEvents* events = gui::Events();
    events->notifyMouseReleased(1, 1, 3);  // never pressed: nothing changes
    EXPECT_FALSE(gui::GetMousePressed(-1));
    events->notifyMousePressed(10.9f, 4.2f, 1);
    // Buttons are kept as a set: after pressing 1 and 3 and releasing 1, button 3 keeps the
    // any-button query true.
    events->notifyMousePressed(10, 4, 3);
    events->notifyMouseReleased(10, 4, 1);
    EXPECT_TRUE(gui::GetMousePressed(-1));
    EXPECT_TRUE(gui::GetMousePressed(3));
    // Float coordinates are truncated, so 10.9 and 7.7 are stored as 10 and 7.
    events->notifyMouseDragged(10.9f, 7.7f, 3);
    EXPECT_EQ(gui::GetMouseX(), 10);
    EXPECT_EQ(gui::GetMouseY(), 7);
    // A scroll notification leaves the stored mouse position untouched, even with coordinates
    // 99,99.
    events->notifyMouseScrolled(99, 99, 1, 1);
    EXPECT_EQ(gui::GetMouseX(), 10);
    events->notifyKeyPressed(42, 0, 0, 0);
    EXPECT_TRUE(gui::GetKeyPressed(42));
    events->notifyKeyReleased(42, 0, 0, 0);
    // Once key 42 is released no key remains, so the any-key query with -1 is false.
    EXPECT_FALSE(gui::GetKeyPressed(-1));
}

TEST(GUI_Theme, HexColoursAndDefaults) {
    const SDL_Color colour = gui::Theme::hex(0x6495ED, 255);
    EXPECT_EQ(colour.r, 0x64);
    EXPECT_EQ(colour.g, 0x95);
    EXPECT_EQ(colour.b, 0xED);
    EXPECT_EQ(colour.a, 0xFF);
    // Bits above the low 24 are ignored: 0xAB6495ED still gives red 0x64, and alpha comes only
    // from the second argument.
    const SDL_Color high = gui::Theme::hex(0xAB6495ED, 7);
    EXPECT_EQ(high.r, 0x64);
    EXPECT_EQ(high.a, 7);

    const gui::Theme& theme = gui::defaultTheme;
    EXPECT_EQ(theme.color.text.r, 0x24);
    EXPECT_EQ(theme.color.border.g, 0xA0);
    EXPECT_EQ(theme.color.accent.b, 0xED);
    EXPECT_EQ(theme.color.button[6].r, 0x6B);
    EXPECT_EQ(theme.color.button[16].a, 0xFF);
    EXPECT_EQ(theme.color.button[1].a, 0);
    EXPECT_EQ(theme.color.toolTip[0].r, 0x70);
    EXPECT_EQ(theme.color.toolTip[0].a, 0x80);
    EXPECT_FLOAT_EQ(theme.metric.values[5], 5.0f);
    EXPECT_FLOAT_EQ(theme.metric.inner[0], 10.0f);
    // A fresh theme equals the shared one member by member.
    const gui::Theme fresh;
    // memcmp compares every byte of the object, so this holds only if default construction gives
    // exactly the bytes of defaultTheme.
    EXPECT_EQ(std::memcmp(&fresh, &theme, sizeof(gui::Theme)), 0);
}
