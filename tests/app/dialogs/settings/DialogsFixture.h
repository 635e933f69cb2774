#pragma once
// The main window's bars and tool box in a window of the program's minimum
// size, so that the settings dialog fits, with the settings state, the
// canvas switches, the language and the settings file put back after every
// test.
#include "../../shell/ShellWindow.h"

#include <boost/filesystem.hpp>
#include <fstream>
#include <sstream>
#include <string>

#include "app/dialogs/PES_EffectFlipDialog.h"
#include "app/dialogs/SettingDialog.h"
#include "engine/core/LocalizedString.h"
#include "engine/core/PESSettingsFile.h"
#include "engine/design/PESMachineTable.h"
#include "toolkit/widgets/GUI_Init.h"

namespace dialogs_testing {

constexpr int kWindowWidth = 1024;  // logical units: the program's minimum window
constexpr int kWindowHeight = 723;

// Everything the dialogs change outside themselves.
struct SavedSettings {
    int model = machineSelectedIndex, hoop = hoopsSelectedIndex, unit = measureUnitSelectedIndex;
    int display = dispmode, language = languageSelectedIndex;
    bool jump = showjump, grid = showGrid, rulers = showRulers, centre = showDesignCenter;
    std::pair<int, int> hoopSize = PESData::getHoopSizeInMM();
    int canvasDisplay = PESData::getDisplayMode();
    bool canvasJump = PESData::isShowJump(), canvasGrid = PESData::isShowGrid();
    bool canvasRulers = PESData::isShowRulers(), canvasCentre = PESData::isShowDesignCenter();
    int homeX = PESData::getHomePositionX(), homeY = PESData::getHomePositionY();
    int trim = PESData::getTrimAtLength();

    void restore() const {
        machineSelectedIndex = model;
        hoopsSelectedIndex = hoop;
        measureUnitSelectedIndex = unit;
        dispmode = display;
        languageSelectedIndex = language;
        showjump = jump;
        showGrid = grid;
        showRulers = rulers;
        showDesignCenter = centre;
        PESData::setHoopSize(hoopSize.first, hoopSize.second);
        PESData::setDisplayMode(canvasDisplay);
        PESData::setShowJump(canvasJump);
        PESData::setShowGrid(canvasGrid);
        PESData::setShowRulers(canvasRulers);
        PESData::setShowDesignCenter(canvasCentre);
        PESData::setHomePosition(homeX, homeY);
        if (PESData::getTrimAtLength() != trim) PESData::setTrimAtLength(trim);
        LSTR_setLocale("en");
    }
};

inline std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

class DialogsTest : public shell_testing::ShellTest {
protected:
    DialogsTest() : ShellTest(kWindowWidth, kWindowHeight) {}

    void SetUp() override {
        ShellTest::SetUp();
        // As start-up does before the settings are read (the data folder is set now).
        for (const char* language : {"en", "th", "jp"}) LSTR_load(language);
        __pes_setting_init();
        __pes_setting_initPrefPath();
        ASSERT_FALSE(PES_SettingsFilePath().empty());
        boost::filesystem::remove(PES_SettingsFilePath());
        // As at start-up without a settings file.
        machineSelectedIndex = hoopsSelectedIndex = measureUnitSelectedIndex = languageSelectedIndex = -1;
        PESData::setHoopSize(100, 100);
        PESData::setDisplayMode(0);
        PESData::setShowJump(false);
        PESData::setShowGrid(true);
        PESData::setShowRulers(true);
        PESData::setShowDesignCenter(false);
        EffectFlipDialogIsOpen = false;
    }
    void TearDown() override {
        ShellTest::TearDown();
        saved.restore();
        LSTR_clear();
        boost::filesystem::remove(PES_SettingsFilePath());
        EffectFlipDialogIsOpen = false;
    }

    // The newest view of type T on the root view, or null.
    template <class T>
    static T* find() {
        if (topView == nullptr) return nullptr;
        for (auto it = topView->children.rbegin(); it != topView->children.rend(); ++it) {
            if (auto* view = dynamic_cast<T*>(*it)) {
                if (!view->closeRequested) return view;
            }
        }
        return nullptr;
    }

    // Whether the main window takes input (the dialogs switch all four parts together).
    static bool mainWindowTakesInput() { return topBar->inputEnabled && toolBox->inputEnabled; }

    SavedSettings saved;
};

}  // namespace dialogs_testing
