// Start-up with Thai or Japanese saved in the settings file: the main
// window comes up in that language from the shipped tables, and the texts
// of the main menu and the notices fit where they are drawn.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>
#include <dlfcn.h>

#include <boost/filesystem.hpp>
#include <ostream>
#include <string>
#include <vector>

#include "app/shell/AppGlobals.h"
#include "app/commands/DocumentFlows.h"
#include "toolkit/widgets/GUI_Button.h"
#include "toolkit/drawing/GUI_Fonts.h"
#include "toolkit/widgets/GUI_List.h"
#include "toolkit/widgets/GUI_ListCell.h"
#include "toolkit/widgets/GUI_MainLoop.h"
#include "toolkit/widgets/GUI_WindowGlobals.h"
#include "engine/core/LocalizedString.h"
#include "app/shell/MainWindow.h"
#include "engine/design/PESMachineTable.h"
#include "engine/core/PESSettingsFile.h"
#include "app/bars/TopBar.h"
#include "support/TestEnvironment.h"
#include "../../UndoableCommands.h"
#include "engine/core/wkFilePath.h"

namespace {

constexpr int kNoticeWidth = 320;  // logical units, the notice box

struct LanguageCase {
    const char* code;
    int settingsIndex;
    const char* newRow;  // the "New" row in this language
};

void PrintTo(const LanguageCase& language, std::ostream* out) { *out << language.code; }

class LanguageStartUp : public ::testing::TestWithParam<LanguageCase> {};

int textWidth(const std::string& text) {
    int w = 0, h = 0;
    if (GUI_fonts[0] != nullptr) TTF_SizeUTF8(GUI_fonts[0], text.c_str(), &w, &h);
    return w;
}

void saveFrame(const std::string& name) {
    int width = 0, height = 0;
    SDL_GetRendererOutputSize(GUI_renderer, &width, &height);
    SDL_Surface* shot = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_RenderReadPixels(GUI_renderer, nullptr, SDL_PIXELFORMAT_RGBA32, shot->pixels, shot->pitch);
    const std::string folder = std::string(MARUVEL_BINARY_DIR) + "/toolkit-frames";
    boost::filesystem::create_directories(folder);
    EXPECT_EQ(IMG_SavePNG(shot, (folder + "/" + name + ".png").c_str()), 0);
    SDL_FreeSurface(shot);
}

TEST_P(LanguageStartUp, MainWindowSpeaksTheSavedLanguageAndItsTextsFit) {
    const LanguageCase& language = GetParam();
    // See StartUp: keeps the EGL driver's lifetime allocation reachable.
    static void* const heldDriver = dlopen("libEGL.so.1", RTLD_NOW | RTLD_GLOBAL);
    (void)heldDriver;
    wkSetDataPathRoot(std::string(MARUVEL_BINARY_DIR) + "/data/");
    // The settings file a user who chose this language has.
    __pes_setting_init();
    machineSelectedIndex = hoopsSelectedIndex = measureUnitSelectedIndex = dispmode = 0;
    languageSelectedIndex = language.settingsIndex;
    ASSERT_TRUE(PES_SaveSettings());
    languageSelectedIndex = -1;

    std::vector<std::string> texts = {"maruvel",      "-content-server", "127.0.0.1",    "-content-port",
                                      "9",            "-probe-host",     "127.0.0.1",    "-probe-port",
                                      "9",            "-stick-subnet",   "127.0.0.254.", "-address-probe",
                                      "127.0.0.1"};
    std::vector<char*> argv;
    for (std::string& text : texts) argv.push_back(text.data());
    argv.push_back(nullptr);
    ASSERT_EQ(PES_StartUp(static_cast<int>(texts.size()), argv.data()), 0);
    EXPECT_EQ(languageSelectedIndex, language.settingsIndex);
    for (int i = 0; i < 5; ++i) doGuiLoop();

    EXPECT_EQ(LSTR("New"), language.newRow);
    ASSERT_NE(btTemplate, nullptr);
    EXPECT_EQ(btTemplate->title, LSTR("Template"));
    EXPECT_NE(btTemplate->title, "Template");

    // Every row's title, where it is drawn, ends inside the menu.
    PES_OpenMainMenu();
    ASSERT_NE(mainMenu, nullptr);
    for (int i = 0; i < 2; ++i) doGuiLoop();
    EXPECT_EQ(mainMenu->cells[MenuID2MenuIndex(MenuNew, 0)]->title, language.newRow);
    for (GUI_ListCell* cell : mainMenu->cells) {
        if (cell->isSeparator) continue;
        // Icons in one column at 20 units, titles in another at 50.
        EXPECT_EQ(cell->iconRect.x, 20 * GUI_scale) << cell->title;
        EXPECT_EQ(cell->titleRect.x, 50 * GUI_scale) << cell->title;
        EXPECT_GT(cell->titleRect.w, 0) << cell->title;
        EXPECT_LE(cell->titleRect.x + textWidth(cell->title), cell->getPhysicalWidth()) << cell->title;
    }
    // The history rows name the command they undo or redo: each name fits too.
    std::vector<std::string> names = {"Align Left", "Align Center", "Align Right"};
    for (const auto& command : app_testing::everyUndoableCommand(0)) names.push_back(command->name);
    const int titleX = mainMenu->cells[MenuID2MenuIndex(MenuUndo, 0)]->titleRect.x;
    const int menuWidth = mainMenu->cells[MenuID2MenuIndex(MenuUndo, 0)]->getPhysicalWidth();
    for (const std::string& name : names) {
        for (const char* prefix : {"Undo ", "Redo "}) {
            const std::string title = LSTR(prefix) + LSTR(name);
            EXPECT_LE(titleX + textWidth(title), menuWidth) << title;
        }
    }
    // Submenus size themselves to their rows; the Export one is the widest.
    mainMenu->setSelectedIndex(MenuID2MenuIndex(MenuExport, 0));
    mainMenu->onHover(mainMenu);
    ASSERT_NE(exportSubmenu, nullptr);
    EXPECT_EQ(exportSubmenu->cells[0]->title, LSTR("Export to VornStick..."));
    for (int i = 0; i < 3; ++i) doGuiLoop();
    for (GUI_ListCell* cell : exportSubmenu->cells) {
        if (cell->isSeparator) continue;
        EXPECT_LE(cell->titleRect.x + textWidth(cell->title), cell->getPhysicalWidth()) << cell->title;
    }
    saveFrame(std::string("startup-menu-") + language.code);
    PES_CloseMainMenu();
    for (int i = 0; i < 2; ++i) doGuiLoop();

    // The notices' titles and lines fit their width.
    for (const char* key : {"Some files could not be saved in:", "Export BULK",
                            "VornStick Settings...", "Export to VornStick..."}) {
        EXPECT_LE(textWidth(LSTR(key)), (kNoticeWidth - 20) * GUI_scale) << LSTR(key);
    }

    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    PES_RunMainLoop();
    EXPECT_EQ(PES_Shutdown(), 0);
    LSTR_setLocale("en");
    wkSetDataPathRoot(testing_support::temporaryDataFolder());
}

INSTANTIATE_TEST_SUITE_P(SavedLanguage, LanguageStartUp,
                         ::testing::Values(LanguageCase{"th", 1, "สร้างใหม่"}, LanguageCase{"jp", 2, "新規"}),
                         [](const ::testing::TestParamInfo<LanguageCase>& info) { return std::string(info.param.code); });

}  // namespace
