// Every key the interface asks LSTR for while the user goes through the main
// window (bars, tool box, main menu and its submenus, the tabs, the undo
// history, notices and message boxes) has an entry in every shipped table.
// The keys are recorded as they are asked, so a new menu row, tooltip or
// command name without a translation fails here; and every caption and
// tooltip drawn on the way must be the text of an asked key (or one drawn
// as it stands in every language), so a caption that never asks fails too.
#include "ShellWindow.h"
#include "../InterfaceTexts.h"
#include "../UndoableCommands.h"

#include <SDL_messagebox.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "app/canvas/PESViewHooks.h"
#include "app/commands/DocumentFlows.h"
#include "app/commands/FileCommands.h"
#include "app/commands/LayerEditActions.h"
#include "app/dialogs/AboutPanel.h"
#include "engine/core/LocalizedString.h"
#include "engine/core/PES_Config.h"
#include "engine/design/UndoRedo.h"
#include "engine/net/NetworkEndpoints.h"
#include "support/LoopbackServer.h"
#include "support/ShippedTables.h"
#include "toolkit/widgets/GUI_Button.h"
#include "toolkit/widgets/GUI_MessageBox.h"
#include "toolkit/widgets/gui_TexturedButton.h"

namespace {

std::vector<std::string> messageTexts;
int recordMessage(Uint32, const std::string& title, const std::string& message, const std::vector<std::string>&) {
    messageTexts.push_back(title + ": " + message);
    return 0;
}

class InterfaceKeys : public shell_testing::ShellTest {
protected:
    void SetUp() override {
        LSTR_setKeyObserver([this](const std::string& key) {
            if (!key.empty()) asked.insert(key);
        });
        GUI_SetMessageBoxHandler(recordMessage);
        messageTexts.clear();
        // The stick's dialogs talk to the stick: here to nothing on loopback.
        savedEndpoints = networkEndpoints;
        networkEndpoints.stickAddress = "127.0.0.1";
        networkEndpoints.stickStoragePort = testing_support::closedLoopbackPort();
        networkEndpoints.stickRpcPort = testing_support::closedLoopbackPort();
        networkEndpoints.probeHost = "127.0.0.1";
        networkEndpoints.probePort = testing_support::closedLoopbackPort();
        ShellTest::SetUp();
    }
    void TearDown() override {
        ShellTest::TearDown();
        LSTR_setKeyObserver(nullptr);
        GUI_SetMessageBoxHandler(nullptr);
        networkEndpoints = savedEndpoints;
        numberOfOpenRecent = 0;
        openRecent[0].clear();
    }

    void openAndCloseMainMenu() {
        PES_OpenMainMenu();
        ASSERT_NE(mainMenu, nullptr);
        PES_CloseMainMenu();
        stepFrame(2);
    }

    void hoverRow(int id) {
        mainMenu->setSelectedIndex(MenuID2MenuIndex(id, 0));
        mainMenu->onHover(mainMenu);
    }

    void click(GUI_View* view) {
        ASSERT_NE(view, nullptr);
        const GUI_Rect area = view->getAbsoluteArea();
        routeMouse(SDL_MOUSEBUTTONDOWN, area.x + area.w / 2, area.y + area.h / 2);
        routeMouse(SDL_MOUSEBUTTONUP, area.x + area.w / 2, area.y + area.h / 2);
        stepFrame();
    }

    // Every caption and tooltip on screen now that holds an English word and
    // is not drawn as it stands.
    void noteDrawnTexts(GUI_View* view = nullptr) {
        if (view == nullptr) view = GUI_TopView;
        for (GUI_View* child : view->children) {
            if (child == nullptr || child->hidden) continue;
            const bool titleDrawn = child->titleTexture != nullptr && child->titleColor.a != 0;
            for (const std::string* text : {&child->title, &child->toolTip}) {
                if (text == &child->title && !titleDrawn) continue;
                if (app_testing::hasLatinWord(*text) && !app_testing::isDrawnAsItStands(child, *text)) {
                    drawn.insert(*text);
                }
            }
            noteDrawnTexts(child);
        }
    }

    std::set<std::string> asked;
    std::set<std::string> drawn;
    NetworkEndpoints savedEndpoints;
};

TEST_F(InterfaceKeys, EveryKeyAskedForWhileUsingTheWindowIsInEveryTable) {
    // The main menu and each of its submenus, with a document, a clipboard
    // and a recent file that has gone missing.
    makeLayers(2, 1);
    hasClipboard = true;
    openRecent[0] = testing_support::temporaryHome() + "/gone.oxpj";
    numberOfOpenRecent = 1;
    PES_OpenMainMenu();
    ASSERT_NE(mainMenu, nullptr);
    for (int id : {MenuImport, MenuExport, MenuEditLayer, MenuOpenRecent}) {
        hoverRow(id);
        stepFrame();
    }
    ASSERT_NE(openRecentSubmenu, nullptr);
    noteDrawnTexts();
    openRecentSubmenu->selectChanged(0);  // "Could not find file"
    stepFrame(2);
    EXPECT_EQ(mainMenu, nullptr);
    EXPECT_EQ(messageTexts.size(), 1u);

    // The tabs of the tool box, one after the other.
    for (gui::TexturedButton* tab : {parameterTab, CSVTab, scalableFontTab}) {
        click(tab);
        noteDrawnTexts();
    }

    // The status bar, up to the warning for a very large design.
    totalStitchWarning = false;
    pesdataList[0].stitchCount = 250000;
    updatePESInfo();
    EXPECT_EQ(messageTexts.size(), 2u);

    // Every undoable command as the history rows name it, undo then redo.
    makeLayers(3, 1);
    for (const auto& command : app_testing::everyUndoableCommand(1)) {
        undoRedo.clear();
        undoRedo.pushCommand(command);
        openAndCloseMainMenu();
    }
    undoRedo.clear();
    for (ObjectAlignment where : {AlignLeft, AlignCenter, AlignRight}) {
        align(where);
        openAndCloseMainMenu();
        undoRedo.undo();
        openAndCloseMainMenu();
    }
    // A new text layer, whose default text is a key as well.
    undoRedo.clear();
    pesdataList.clear();
    layerList->deleteAll();
    addNewText();
    openAndCloseMainMenu();

    // The rows that open dialogs and notices rather than menus.
    for (int id : {MenuPreview, MenuExportSVG, MenuSettings, MenuStickSettings, MenuExportStick}) {
        PES_RunMenuAction(id);
        stepFrame();
        noteDrawnTexts();
    }
    SaveAsPES();
    // The gallery asks a server on loopback where nothing listens.
    const NetworkEndpoints savedEndpoints = networkEndpoints;
    networkEndpoints.contentServer = "127.0.0.1";
    networkEndpoints.contentPort = testing_support::closedLoopbackPort();
    OpenAbout();
    if (btTemplate != nullptr && btTemplate->onClick) btTemplate->onClick(btTemplate);
    stepFrame(2);
    networkEndpoints = savedEndpoints;
    stepFrame();
    saveFrame("shell-interface-keys");
    noteDrawnTexts();
    LSTR_setKeyObserver(nullptr);

    // What the walk must have reached: one key of each kind.
    for (const char* key : {"Open...", "Import PES...", "Export XXX...", "Duplicate", "Could not find file", "Undo ",
                            "Redo ", "Merge Down", "Align Right", "Text", "Layers", "Select All", "Move Layer Up",
                            "Apply the preset to every text", "Size: %.1f x %.1f mm.  Total stitches: %i",
                            "STITCH_WARNING_MSG", "Setting", "Hoop size(cm.)", "Show Design Center",
                            "Enter text to search", "Cloud Download", "Preview", "About", "Version %s"}) {
        EXPECT_TRUE(asked.count(key)) << "never asked for \"" << key << "\"";
    }
    // Drop-downs ask for every item; thread colours, machines and hoop sizes
    // are drawn as they stand and need no entry.
    std::set<std::string> needed;
    for (const std::string& key : asked) {
        if (app_testing::hasLatinWord(key) && !app_testing::isDrawnAsItStands(nullptr, key)) needed.insert(key);
    }
    EXPECT_EQ(testing_support::keysMissingFromShippedTables(needed), std::vector<std::string>{});

    app_testing::ShownTexts lookedUp;
    for (const std::string& key : asked) lookedUp.add(LSTR(key));
    std::vector<std::string> neverLookedUp;
    for (const std::string& text : drawn) {
        if (!lookedUp.shows(text)) neverLookedUp.push_back(text);
    }
    EXPECT_EQ(neverLookedUp, std::vector<std::string>{}) << "drawn without asking for a translation";
}

}  // namespace
