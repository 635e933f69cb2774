// Another language chosen in the settings while a tab other than the text
// tab shows: the text tab, shown again, is laid out and drawn as a fresh
// start in that language lays it out and draws it, and its controls answer
// where they are drawn.
#include "UserActions.h"

#include <sstream>

#include "app/dialogs/SettingDialog.h"
#include "app/panels/PES_CSVBox.h"
#include "engine/core/LocalizedString.h"
#include "engine/core/PESSettingsFile.h"
#include "engine/design/PESMachineTable.h"
#include "toolkit/widgets/gui_ToggleSwitch.h"

namespace {

using namespace startup_testing;

constexpr int kEnglish = 0, kThai = 1;  // rows of the settings' language list

// Where each shown view of the text tab lies, in tree order (what they
// show is compared in pixels).
std::vector<std::string> layoutOf(const GUI_View* view) {
    std::vector<std::string> views;
    for (const GUI_View* child : view->children) {
        if (child == nullptr || child->hidden) continue;
        std::ostringstream line;
        line << child->area.x << "," << child->area.y << " " << child->area.w << "x" << child->area.h;
        views.push_back(line.str());
        for (const std::string& below : layoutOf(child)) views.push_back("  " + below);
    }
    return views;
}

class LanguageSwitch : public UserSession {
protected:
    void TearDown() override {
        UserSession::TearDown();
        saveLanguage(kEnglish);
        LSTR_setLocale("en");
    }

    // The settings file of a user who chose that language.
    static void saveLanguage(int row) {
        __pes_setting_init();
        languageSelectedIndex = row;
        ASSERT_TRUE(PES_SaveSettings());
    }

    // The text tab as the user sees it: its views' places and its pixels.
    struct TextTab {
        std::vector<std::string> layout;
        std::vector<Uint32> pixels;
    };

    // The font list's rows show the fonts' pictures only at the first start
    // of a process (a later one finds the list filled already): their pixels
    // are left out.
    TextTab textTabNow() {
        frames(40);  // the size list has scrolled its row into sight
        TextTab tab;
        tab.layout = layoutOf(viewScalableTab);
        const std::vector<Uint32> all = frame();
        const SDL_Rect page = viewScalableTab->area;
        const SDL_Rect fonts = scalableFontList->area;
        for (int y = page.y; y < page.y + page.h; ++y) {
            for (int x = page.x; x < page.x + page.w; ++x) {
                const SDL_Point p{x, y};
                tab.pixels.push_back(SDL_PointInRect(&p, &fonts) ? 0 : all[static_cast<size_t>(y) * frameWidth + x]);
            }
        }
        return tab;
    }
};

TEST_F(LanguageSwitch, TheTextTabAfterAChangeOnTheNameListTabIsAsAFreshStartDrawsIt) {
    saveLanguage(kThai);
    start();
    ASSERT_EQ(LSTR_locale(), "th");
    const TextTab fresh = textTabNow();
    saveFrame("language-switch-fresh");
    shutDown();

    saveLanguage(kEnglish);
    start();
    ASSERT_EQ(LSTR_locale(), "en");
    clickAt(CSVTab);
    menu(MenuSettings);
    auto* settings = toolkit_newest<SettingDialog>();
    ASSERT_NE(settings, nullptr) << "no settings dialog";
    chooseRow(settings->ddLanguage, kThai);
    clickAt(settings->btConfirm);
    frames(2);
    ASSERT_EQ(LSTR_locale(), "th");
    clickAt(scalableFontTab);
    const TextTab switched = textTabNow();
    saveFrame("language-switch-switched");

    ASSERT_EQ(switched.layout.size(), fresh.layout.size());
    for (size_t i = 0; i < fresh.layout.size(); ++i) {
        EXPECT_EQ(switched.layout[i], fresh.layout[i]) << "view " << i;
    }
    EXPECT_TRUE(switched.pixels == fresh.pixels) << "the text tab is drawn otherwise";

    // The effect list's arrow opens the list; the switch below stays as it was.
    const bool slanted = swScalableTextItalic->isSwitchOn();
    const SDL_Rect effect = ddScalableFontEffect->area;
    clickPoint((effect.x + effect.w - 10 * GUI_scale) / GUI_scale, (effect.y + effect.h / 2) / GUI_scale);
    EXPECT_TRUE(ddScalableFontEffect->isOpen) << "the arrow did not open the effect list";
    EXPECT_EQ(swScalableTextItalic->isSwitchOn(), slanted) << "the click toggled Slant & Italic";
    ddScalableFontEffect->closeDropdownMenu();
}

}  // namespace
