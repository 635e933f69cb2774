// The status bar's size and stitch count, and the one-time warning for a
// design too large for a machine's memory.
#include "ShellWindow.h"

#include <SDL_messagebox.h>

#include "toolkit/widgets/GUI_Label.h"
#include "toolkit/widgets/GUI_MessageBox.h"

namespace {

using shell_testing::ShellTest;

// Counts the message boxes shown since the test last reset it; the handler below adds one per box.
int warningsShown = 0;
// Counts every box it is handed, whatever its flags, title or buttons, and returns 0 so no real
// box opens.
int countWarnings(Uint32, const std::string&, const std::string&, const std::vector<std::string>&) {
    ++warningsShown;
    return 0;
}

TEST_F(ShellTest, StatusBarShowsSizeAndStitchesOfEveryObject) {
    EXPECT_EQ(labelVersion->title, "Version: 4.05.00");
    // A 1000 by 500 unit rectangle shows as 100.0 x 50.0 mm, so one unit is 0.1 mm.
    PESData object = stitchObject(-500, -250, 500, 250);
    object.stitchCount = 12345;
    pesdataList = {object};
    updatePESInfo();
    EXPECT_EQ(pesInfoLabel->title, "Size: 100.0 x 50.0 mm.  Total stitches: 12345");
    EXPECT_EQ(totalStitches, 12345);

    // A hidden object far away still counts.
    PESData far = stitchObject(1000, 1000, 1500, 1250);
    // The size spans both objects, hidden or not: x from -500 to 1500 gives 200.0 mm and y from
    // -250 to 1250 gives 150.0 mm.
    far.parameter.visible = false;
    far.stitchCount = 5;
    pesdataList.push_back(far);
    updatePESInfo();
    EXPECT_EQ(pesInfoLabel->title, "Size: 200.0 x 150.0 mm.  Total stitches: 12350");

    pesdataList.clear();
    updatePESInfo();
    EXPECT_EQ(pesInfoLabel->title, "");
    EXPECT_EQ(totalStitches, 0);
    stepFrame();
    saveFrame("shell-status-bar");
}

TEST_F(ShellTest, LargeDesignWarnsOncePerRun) {
    GUI_SetMessageBoxHandler(countWarnings);
    // Cleared so that a warning from an earlier test does not hide this one.
    totalStitchWarning = false;
    warningsShown = 0;
    PESData object = stitchObject(-10, -10, 10, 10);
    object.stitchCount = 199999;
    pesdataList = {object};
    updatePESInfo();
    EXPECT_EQ(warningsShown, 0);
    // 199999 stitches stays silent and 200000 warns, so 200000 is the first count that warns.
    pesdataList[0].stitchCount = 200000;
    updatePESInfo();
    EXPECT_EQ(warningsShown, 1);
    pesdataList.clear();
    updatePESInfo();
    // Emptying the list does not clear the flag, so even 300000 stitches warns no second time.
    pesdataList = {object};
    pesdataList[0].stitchCount = 300000;
    updatePESInfo();
    EXPECT_EQ(warningsShown, 1);
    GUI_SetMessageBoxHandler(nullptr);
}

}  // namespace
