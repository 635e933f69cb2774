/*
 * Covers start-up: the pure scale rule, the shared rectangle from GUI_MakeRect, the user-event
 * reservation, and the window's flags and size. The fatal paths run as death tests and must exit
 * with status 1. Their log lines go to standard error through logToStandardError so EXPECT_EXIT
 * can match them. The splash test reads the picture from the build data folder.
 */
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdio>

#include "../ToolkitWindow.h"
#include "engine/core/GUI_Log.h"
#include "engine/core/wkFilePath.h"
#include "support/TestEnvironment.h"
#include "toolkit/drawing/GUI_Fonts.h"
#include "toolkit/drawing/GUI_Shapes.h"
#include "toolkit/widgets/GUI_Init.h"
#include "toolkit/widgets/GUI_MainLoop.h"
#include "toolkit/widgets/GUI_WindowGlobals.h"

using toolkit_testing::ToolkitTest;

namespace {

// One row of the scale table: window size in points, drawable size in pixels, then the expected
// scale, logical size, mouse scale and resize flag.
struct ScaleCase {
    const char* name;
    int pointWidth, pointHeight, drawableWidth, drawableHeight;
    int scale, logicalWidth, logicalHeight;
    float mouseScale;
    bool resized;
};

// Death-test children print their log lines where the parent can match them.
void logToStandardError(GUI_LOGLEVEL_, const std::string&, const std::string& message) {
    std::fprintf(stderr, "%s\n", message.c_str());
}

}  // namespace

TEST(GUI_ComputeScale, FollowsTheScaleRule) {
    // In the expected rows the logical size is the drawable size divided by the scale: the low
    // window at 2048x1000 drops from 2 to scale 1 and keeps 2048x1000, and the triple-density
    // window at 1800x1200 gets scale 2 and logical 900x600, while the mouse scale stays the full
    // ratio of 3.
    const ScaleCase cases[] = {
        {"double density keeps the logical size", 1024, 768, 2048, 1536, 2, 1024, 768, 2.0f, false},
        {"a low window drops one step", 1024, 500, 2048, 1000, 1, 2048, 1000, 2.0f, false},
        {"the larger ratio wins", 800, 600, 1600, 600, 2, 800, 600, 2.0f, false},
        {"a drawable smaller than the window shrinks it", 1200, 900, 1000, 700, 1, 1000, 700, 1.0f, true},
        {"plain density", 1024, 768, 1024, 768, 1, 1024, 768, 1.0f, false},
        {"triple density of a low window", 600, 400, 1800, 1200, 2, 900, 600, 3.0f, false},
    };
    for (const ScaleCase& c : cases) {
        // SCOPED_TRACE adds the case name to any failure inside this loop.
        SCOPED_TRACE(c.name);
        const GUI_ScaleResult result =
            GUI_ComputeScale(c.pointWidth, c.pointHeight, c.drawableWidth, c.drawableHeight);
        EXPECT_EQ(result.scale, c.scale);
        EXPECT_EQ(result.windowWidth, c.logicalWidth);
        EXPECT_EQ(result.windowHeight, c.logicalHeight);
        EXPECT_FLOAT_EQ(result.mouseScale, c.mouseScale);
        EXPECT_EQ(result.resized, c.resized);
    }
}

TEST(GUI_MakeRect, SharesOneRectangleThroughSixteenBits) {
    // Both calls return the same pointer, so the second call overwrites the first's fields.
    GUI_Rect* first = GUI_MakeRect(1, 2, 3, 4);
    GUI_Rect* second = GUI_MakeRect(40000, -1, 70000, -1);
    EXPECT_EQ(first, second);
    // Fields hold 16 bits: x and y are signed, so 40000 becomes 40000 - 65536 = -25536; w and h
    // are unsigned, so 70000 becomes 4464 and -1 becomes 65535.
    EXPECT_EQ(first->x, -25536);
    EXPECT_EQ(first->y, -1);
    EXPECT_EQ(first->w, 4464);
    EXPECT_EQ(first->h, 65535);
}

TEST_F(ToolkitTest, StartUpReservesTheUserEventBlockAtTheToolkitBase) {
    // The ToolkitTest fixture has already run GUI_Init at least once.
    EXPECT_GE(GUI_initialized, 1);
    // The block is taken: the next registration lands right behind it.
    EXPECT_EQ(SDL_RegisterEvents(1), GUI_EventID + GUI_UserEventCount);
    // A second GUI_Init reserves nothing more.
    const int runs = GUI_initialized;
    // A repeated GUI_Init returns 0 and raises the counter, and the next registration is just one
    // past the one made above.
    EXPECT_EQ(GUI_Init(), 0);
    EXPECT_EQ(GUI_initialized, runs + 1);
    EXPECT_EQ(SDL_RegisterEvents(1), GUI_EventID + GUI_UserEventCount + 1);
}

TEST_F(ToolkitTest, WindowHasTheFixedFlagsAndTheLogicalSize) {
    ASSERT_NE(GUI_window, nullptr);
    const Uint32 flags = SDL_GetWindowFlags(GUI_window);
    // Only the required bits are checked; the window may carry further flags.
    EXPECT_EQ(flags & GUI_WindowFlags, GUI_WindowFlags);
    EXPECT_EQ(GUI_WindowFlags, 0x2022u);
    EXPECT_EQ(GUI_windowWidth, toolkit_testing::kWindowWidth);
    EXPECT_EQ(GUI_windowHeight, toolkit_testing::kWindowHeight);
    EXPECT_EQ(GUI_scale, 1);
    // A second window is never made.
    EXPECT_EQ(GUI_CreateWindow("again", 100, 100, false, 0, 0, 0), GUI_window);
}

TEST(GUI_InitDeathTest, UserEventsOutsideTheToolkitBlockEndTheProgram) {
    // The threadsafe style re-runs the test binary for the child, so it starts without the
    // parent's SDL state.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            GUI_SetLogSink(logToStandardError);
            SDL_Init(SDL_INIT_VIDEO);
            SDL_RegisterEvents(1);  // someone took the first user event before the toolkit
            GUI_Init();
        },
        ::testing::ExitedWithCode(1), "User event ERROR.");
}

TEST(GUI_InitDeathTest, AMissingInterfaceFontEndsTheProgramWithStatusOne) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            GUI_SetLogSink(logToStandardError);
            wkSetDataPathRoot(testing_support::temporaryDataFolder());  // holds no fonts
            SDL_GUI_Init();
            GUI_CreateWindow("no fonts", 200, 100, false, -1, -1, 0);
        },
        ::testing::ExitedWithCode(1), "font-spec data/DroidSans.ttf not found\n(.|\n)*ERROR: Could not load fonts");
}

TEST_F(ToolkitTest, ASecondRootViewEndsTheProgram) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The fixture already made the root view; the empty regex accepts any output as long as the
    // exit status is 1.
    EXPECT_EXIT(GUI_CreateTopView("again", 0, 0, 10, 10, nullptr), ::testing::ExitedWithCode(1),
                "");
}

// The build draws the splash picture into the program's data folder: a hoop
// on a transparent ground.
TEST(GUI_Splash, ThePictureShipsWithTheProgram) {
    wkSetDataPathRoot(toolkit_testing::buildDataFolder());
    SDL_Surface* loaded = IMG_Load(GUI_DataFilePath(GUI_SplashPath).c_str());
    // The data root is restored before any ASSERT can return early, so a failure cannot leave it
    // pointing at the build folder.
    wkSetDataPathRoot(testing_support::temporaryDataFolder());
    ASSERT_NE(loaded, nullptr) << IMG_GetError();
    // Converting to RGBA32 puts alpha in byte 3 of each 4-byte pixel whatever the file's format,
    // which alphaAt relies on.
    SDL_Surface* picture = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->w, 520);
    EXPECT_EQ(picture->h, 200);
    const auto alphaAt = [picture](int x, int y) {
        // Rows are addressed through pitch, since a row may be longer than width × 4 bytes.
        return static_cast<const Uint8*>(picture->pixels)[y * picture->pitch + x * 4 + 3];
    };
    EXPECT_EQ(alphaAt(0, 0), 0);
    EXPECT_EQ(alphaAt(519, 199), 0);
    EXPECT_EQ(alphaAt(100, 100 - 78), 255);  // the hoop's rim above its centre
    SDL_FreeSurface(picture);
}
