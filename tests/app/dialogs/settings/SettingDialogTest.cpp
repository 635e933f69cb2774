// The settings dialog opened from the main menu: what it shows with and
// without a settings file, what confirming applies and writes (and what
// start-up reads back), what cancelling leaves, and how it holds the main
// window while open.
#include <gtest/gtest.h>

#include "DialogsFixture.h"
#include "app/commands/DocumentFlows.h"
#include "engine/core/PES_Config.h"
#include "toolkit/widgets/GUI_ButtonFontAwesome.h"
#include "toolkit/widgets/GUI_Dropdown.h"
#include "toolkit/widgets/GUI_List.h"
#include "toolkit/widgets/GUI_Switch.h"
#include "toolkit/widgets/gui_Digit.h"
#include "toolkit/widgets/gui_ThemedButton.h"

namespace {

using dialogs_testing::DialogsTest;
using dialogs_testing::readFile;

class SettingDialogTest : public DialogsTest {
protected:
    SettingDialog* open() {
        OpenSetting();
        stepFrame(2);
        return find<SettingDialog>();
    }

    // The hoop lists on show; exactly one while the dialog is open.
    static std::vector<int> visibleHoopLists() {
        std::vector<int> shown;
        for (int i = 0; i < kMachineLabelRows; ++i) {
            if (SettingDialog::ddHoops[i] != nullptr && SettingDialog::ddHoops[i]->isVisible()) shown.push_back(i);
        }
        return shown;
    }

    std::string settingsBytes() const { return readFile(PES_SettingsFilePath()); }
};

TEST_F(SettingDialogTest, WithoutASettingsFileItShowsTheFirstModelAndTheCurrentDisplayMode) {
    PESData::setDisplayMode(1);
    SettingDialog* dialog = open();
    ASSERT_NE(dialog, nullptr);
    EXPECT_FALSE(mainWindowTakesInput());
    EXPECT_EQ(dialog->ddModel->getSelectedIndex(), 0);
    EXPECT_EQ(dialog->ddModel->title, "NV-18E");
    EXPECT_EQ(visibleHoopLists(), std::vector<int>{0});
    EXPECT_EQ(SettingDialog::ddHoops[0]->title, "10.0 x 10.0");
    EXPECT_EQ(dialog->ddLanguage->title, "English");
    EXPECT_EQ(dialog->ddDisplayMode->title, "3D Effect");
    EXPECT_TRUE(dialog->swShowGrid->isSwitchOn());
    EXPECT_TRUE(dialog->swShowRulers->isSwitchOn());
    EXPECT_FALSE(dialog->swShowJump->isSwitchOn());
    EXPECT_FALSE(dialog->swShowDesignCenter->isSwitchOn());
    EXPECT_FLOAT_EQ(dialog->dgTrim->getValue(), static_cast<float>(PESData::getTrimAtLength()));
    // Centred in the window, and the window behind it dimmed.
    EXPECT_EQ(dialog->area.w, 320);
    EXPECT_EQ(dialog->area.h, 540);
    EXPECT_NEAR(dialog->area.x, (dialogs_testing::kWindowWidth - 320) / 2, 1);
    const SDL_Color behind = pixelAt(dialog->area.x - 20, dialog->area.y + dialog->area.h - 10);
    stepFrame();
    saveFrame("settings-dialog-fresh");
    EXPECT_LT(behind.r + behind.g + behind.b, 3 * 0xEE * 160 / 255) << behind;
    // Nothing is applied or written by opening it.
    EXPECT_EQ(PESData::getDisplayMode(), 1);
    EXPECT_FALSE(boost::filesystem::exists(PES_SettingsFilePath()));
}

TEST_F(SettingDialogTest, ConfirmAppliesTheChoicesWritesTheFileAndStartUpReadsItBack) {
    makeLayers(2, 0);
    SettingDialog* dialog = open();
    ASSERT_NE(dialog, nullptr);
    dialog->ddModel->setSelectIndex(12, true);  // VR
    EXPECT_EQ(visibleHoopLists(), std::vector<int>{12});
    SettingDialog::ddHoops[12]->setSelectIndex(11, true);  // 4.5 x 2.4
    dialog->ddLanguage->setSelectIndex(1, true);           // Thai
    dialog->ddDisplayMode->setSelectIndex(2, true);        // underlay
    // Choices wait for the tick; the canvas aids act at once.
    EXPECT_EQ(PESData::getHoopSizeInMM(), std::make_pair(100, 100));
    EXPECT_EQ(PESData::getDisplayMode(), 0);
    click(dialog->swShowGrid);
    click(dialog->swShowJump);
    EXPECT_FALSE(PESData::isShowGrid());
    EXPECT_TRUE(PESData::isShowJump());
    stepFrame();
    saveFrame("settings-dialog-changed");

    click(dialog->btConfirm);
    EXPECT_EQ(PESData::getHoopSizeInMM(), std::make_pair(45, 24));
    EXPECT_EQ(PESData::getDisplayMode(), 2);
    EXPECT_EQ(LSTR("Layers"), "เลเยอร์");
    // The opener's language callback retitled the main window.
    EXPECT_EQ(layerLabel->title, LSTR("Layers"));
    // Model, hoop, unit (never read: 0xFF), display, language, jump, grid, rulers, centre.
    const std::string bytes = settingsBytes();
    ASSERT_EQ(bytes.size(), 126u);
    EXPECT_EQ(bytes.substr(0, 10), std::string("\x67\x0C\x0B\xFF\x02\x01\x01\x00\x01\x00", 10));
    EXPECT_EQ(bytes.substr(10), std::string(116, '\0'));
    stepFrame(2);
    EXPECT_EQ(find<SettingDialog>(), nullptr);
    EXPECT_TRUE(mainWindowTakesInput());
    EXPECT_EQ(SettingDialog::ddHoops[12], nullptr);
    saveFrame("settings-dialog-confirmed-thai");

    // The next start reads the same choices back.
    machineSelectedIndex = hoopsSelectedIndex = languageSelectedIndex = -1;
    PESData::setHoopSize(100, 100);
    PESData::setDisplayMode(0);
    PESData::setShowGrid(true);
    PESData::setShowJump(false);
    LSTR_setLocale("en");
    ASSERT_TRUE(SettingDialog::load());
    EXPECT_EQ(machineSelectedIndex, 12);
    EXPECT_EQ(hoopsSelectedIndex, 11);
    EXPECT_EQ(PESData::getHoopSizeInMM(), std::make_pair(45, 24));
    EXPECT_EQ(PESData::getDisplayMode(), 2);
    EXPECT_FALSE(PESData::isShowGrid());
    EXPECT_TRUE(PESData::isShowJump());
    EXPECT_EQ(LSTR("Layers"), "เลเยอร์");

    // And the dialog opens on what was stored.
    dialog = open();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->ddModel->title, "VR");
    EXPECT_EQ(visibleHoopLists(), std::vector<int>{12});
    EXPECT_EQ(SettingDialog::ddHoops[12]->getSelectedIndex(), 11);
    EXPECT_EQ(SettingDialog::ddHoops[12]->title, "4.5 x 2.4");
    // The choices speak the language now in force.
    EXPECT_EQ(dialog->ddLanguage->getSelectedIndex(), 1);
    EXPECT_EQ(dialog->ddLanguage->title, "ไทย");
    EXPECT_EQ(dialog->ddDisplayMode->getSelectedIndex(), 2);
    EXPECT_EQ(dialog->ddDisplayMode->title, "ด้ายรองพื้น");
    EXPECT_FALSE(dialog->swShowGrid->isSwitchOn());
    EXPECT_TRUE(dialog->swShowJump->isSwitchOn());
    stepFrame();
    saveFrame("settings-dialog-reopened-thai");
}

TEST_F(SettingDialogTest, CancelDropsTheChoicesAndPutsTheAidsBack) {
    SettingDialog* dialog = open();
    ASSERT_NE(dialog, nullptr);
    dialog->ddModel->setSelectIndex(16, true);  // PR-1000
    SettingDialog::ddHoops[16]->setSelectIndex(6, true);
    dialog->ddLanguage->setSelectIndex(2, true);
    dialog->ddDisplayMode->setSelectIndex(1, true);
    click(dialog->swShowGrid);
    click(dialog->swShowDesignCenter);
    click(dialog->dgTrim->plusButton);
    const int trim = PESData::getTrimAtLength();
    click(dialog->btCancel);

    EXPECT_EQ(PESData::getHoopSizeInMM(), std::make_pair(100, 100));
    EXPECT_EQ(PESData::getDisplayMode(), 0);
    EXPECT_EQ(LSTR("Layers"), "Layers");
    EXPECT_TRUE(PESData::isShowGrid());
    EXPECT_FALSE(PESData::isShowDesignCenter());
    EXPECT_EQ(machineSelectedIndex, -1);
    EXPECT_EQ(languageSelectedIndex, -1);
    EXPECT_FALSE(boost::filesystem::exists(PES_SettingsFilePath()));
    // The trim length is not one of the dialog's choices: it stays, and is stored already.
    EXPECT_EQ(trim, saved.trim + 1);
    EXPECT_NE(readFile(APP_PreferenceFolder() + "config.ini").find("trimAtLength = " + std::to_string(trim)),
              std::string::npos);
    stepFrame(2);
    EXPECT_EQ(find<SettingDialog>(), nullptr);
    EXPECT_TRUE(mainWindowTakesInput());
}

TEST_F(SettingDialogTest, HomePositionFollowsTheSteppersAtOnce) {
    PESData::setHomePosition(0, 0);
    SettingDialog* dialog = open();
    ASSERT_NE(dialog, nullptr);
    click(dialog->dgHomeX->plusButton);
    click(dialog->dgHomeY->minusButton);
    click(dialog->dgHomeY->minusButton);
    EXPECT_EQ(PESData::getHomePositionX(), 5);
    EXPECT_EQ(PESData::getHomePositionY(), -10);
    click(dialog->btCancel);
    EXPECT_EQ(PESData::getHomePositionX(), 5);
}

TEST_F(SettingDialogTest, OpeningOneMenuClosesTheOthers) {
    SettingDialog* dialog = open();
    ASSERT_NE(dialog, nullptr);
    click(dialog->ddModel);
    stepFrame();
    ASSERT_NE(dialog->ddModel->menuList, nullptr);
    EXPECT_TRUE(dialog->ddModel->menuList->isVisible());
    saveFrame("settings-dialog-model-menu");
    // The open model menu lies over the language list: the keyboard or a
    // program opens that one.
    dialog->ddLanguage->toggleDropdownMenu();
    stepFrame();
    EXPECT_FALSE(dialog->ddModel->menuList->isVisible());
    ASSERT_NE(dialog->ddLanguage->menuList, nullptr);
    EXPECT_TRUE(dialog->ddLanguage->menuList->isVisible());
    click(SettingDialog::ddHoops[0]);
    stepFrame();
    EXPECT_TRUE(SettingDialog::ddHoops[0]->menuList->isVisible());
    // A hoop list closes only the model menu.
    EXPECT_TRUE(dialog->ddLanguage->menuList->isVisible());
    click(dialog->ddModel);
    stepFrame();
    EXPECT_FALSE(SettingDialog::ddHoops[0]->menuList->isVisible());
    EXPECT_FALSE(dialog->ddLanguage->menuList->isVisible());
}

TEST_F(SettingDialogTest, ChoosingAModelFromItsMenuShowsThatModelsHoops) {
    SettingDialog* dialog = open();
    ASSERT_NE(dialog, nullptr);
    click(dialog->ddModel);
    stepFrame();
    GUI_List* menu = dialog->ddModel->menuList;
    ASSERT_NE(menu, nullptr);
    menu->selectChanged(8);  // NV-750E
    stepFrame();
    EXPECT_EQ(dialog->ddModel->title, "NV-750E");
    EXPECT_EQ(visibleHoopLists(), std::vector<int>{8});
    SettingDialog::ddHoops[8]->setSelectIndex(2, true);
    click(dialog->btConfirm);
    EXPECT_EQ(PESData::getHoopSizeInMM(), std::make_pair(130, 180));
}

TEST_F(SettingDialogTest, OutsideClicksAreSwallowedAndAResizeClosesIt) {
    SettingDialog* dialog = open();
    ASSERT_NE(dialog, nullptr);
    // A click on the tool box behind the dialog reaches nothing.
    click(layerLabel);
    stepFrame();
    EXPECT_EQ(find<SettingDialog>(), dialog);
    EXPECT_TRUE(dialog->isVisible());

    SDL_Event resize{};
    resize.type = SDL_WINDOWEVENT;
    resize.window.event = SDL_WINDOWEVENT_SIZE_CHANGED;
    GUI_RouteEvent(&resize);
    stepFrame(2);
    EXPECT_EQ(find<SettingDialog>(), nullptr);
    EXPECT_TRUE(mainWindowTakesInput());
    EXPECT_FALSE(boost::filesystem::exists(PES_SettingsFilePath()));
}

}  // namespace
