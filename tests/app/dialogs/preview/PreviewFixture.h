#pragma once
// The main window on the test root view, with small designs of thread rows
// and the lookups the preview, file command and top bar tests share.
#include "../../shell/ShellWindow.h"

#include <boost/filesystem.hpp>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/design/PESPalette.h"
#include "support/TestEnvironment.h"
#include "toolkit/widgets/GUI_FileDialog.h"
#include "toolkit/widgets/GUI_Init.h"
#include "toolkit/widgets/GUI_MessageBox.h"

namespace preview_testing {

// Window of these tests, logical units: the preview (532 square) and the
// About panel (360 wide) fit inside with the main window around them.
constexpr int kDialogWindowWidth = 800;
constexpr int kDialogWindowHeight = 600;

// Message boxes shown since the test began (none reaches the screen), by title.
inline std::vector<std::string>& messageBoxes = toolkit_testing::shownMessageBoxes();

// The main window in a window large enough for the dialogs.
class DialogShellTest : public shell_testing::ShellTest {
protected:
    DialogShellTest() : ShellTest(kDialogWindowWidth, kDialogWindowHeight) {}

    void SetUp() override {
        ShellTest::SetUp();
        recordMessageBoxes(
            [](const std::string& title, const std::string&, const std::vector<std::string>&) { return title; });
    }
};

// The palette entry whose colour scores highest.
template <class Score>
int threadScoring(Score score) {
    int best = 1;
    for (int p = 2; p <= 61; ++p) {
        if (score(getEmbroideryColor(p)) > score(getEmbroideryColor(best))) best = p;
    }
    return best;
}
// The palette entries most nearly pure red and pure blue.
inline int reddestThread() { return threadScoring([](SDL_Color c) { return c.r - c.g - c.b; }); }
inline int bluestThread() { return threadScoring([](SDL_Color c) { return c.b - c.r - c.g; }); }

// Rows of stitches `step` apart across the rectangle, back and forth, in
// stitches of at most `length` units: a fill as a machine sews it.
inline StitchBlock rowsBlock(int left, int top, int right, int bottom, int thread, int step = 4, int length = 25) {
    StitchBlock block;
    bool rightward = true;
    for (int y = top; y <= bottom; y += step) {
        const int from = rightward ? left : right, to = rightward ? right : left;
        const int dir = rightward ? 1 : -1;
        for (int x = from; dir * (to - x) > 0; x += dir * length) block.stitches.push_back(Stitch(x, y, false));
        block.stitches.push_back(Stitch(to, y, false));
        rightward = !rightward;
    }
    block.setColorFromIndex(thread);
    return block;
}

inline PESData stitchDesign(std::vector<StitchBlock> blocks) {
    PESData object;
    object.parameter.type = PESData::ObjectStitch;
    object.blocks = std::move(blocks);
    object.recalculate();
    return object;
}

using toolkit_testing::newestChild;

inline GUI_FileDialog* openFileDialog() { return newestChild<GUI_FileDialog>(topView); }

inline std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

inline std::string bytesOf(const wkBuffer& buffer) {
    return std::string(reinterpret_cast<const char*>(buffer.getData()), buffer.size());
}

inline std::string scratchFolder(const std::string& name) {
    const std::string folder = testing_support::temporaryHome() + "/" + name;
    boost::filesystem::remove_all(folder);
    boost::filesystem::create_directories(folder);
    return folder;
}

// Files of a folder, by name.
inline std::vector<std::string> filesIn(const std::string& folder) {
    std::vector<std::string> names;
    for (const auto& entry : boost::filesystem::directory_iterator(folder)) {
        names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

}  // namespace preview_testing
