// The two scalable fonts that ship with the program, on a first start with
// no network: each keeps its own id, so each sews its own stitches and stays
// the chosen font through the batch pass, the name-list preview, tab
// switches, selecting the layer and Duplicate.
#include <gtest/gtest.h>

#include <SDL.h>
#include <dlfcn.h>

#include <boost/filesystem.hpp>
#include <fstream>
#include <string>
#include <vector>

#include "app/shell/AppGlobals.h"
#include "toolkit/widgets/GUI_List.h"
#include "toolkit/widgets/GUI_ListCell.h"
#include "toolkit/widgets/GUI_MainLoop.h"
#include "toolkit/widgets/GUI_MessageBox.h"
#include "toolkit/widgets/GUI_WindowGlobals.h"
#include "app/panels/LayerList.h"
#include "app/shell/MainWindow.h"
#include "engine/lettering/OXSF_FontList.h"
#include "engine/lettering/OXSF_LayerRebuild.h"
#include "engine/design/CSVImport.h"
#include "engine/design/PESDocument.h"
#include "engine/design/ProjectFile.h"
#include "app/bars/ToolBox.h"
#include "app/panels/PES_CSVBox.h"
#include "app/panels/PES_ScalableFontBox.h"
#include "toolkit/widgets/GUI_ButtonFontAwesome.h"
#include "toolkit/widgets/gui_ThemedButton.h"
#include "toolkit/widgets/gui_TexturedButton.h"
#include "support/TestEnvironment.h"
#include "engine/core/wkFilePath.h"

namespace {

namespace fs = boost::filesystem;

// The ids the build gives the bundled fonts (content/fontid.ini).
constexpr int kSansId = 1001;
constexpr int kScriptId = 1002;

std::vector<std::pair<int, int>> stitchesOf(const PESData& layer) {
    std::vector<std::pair<int, int>> points;
    for (const StitchBlock& block : layer.blocks) {
        for (const Stitch& s : block.stitches) points.emplace_back(s.x - layer.centerX, s.y - layer.centerY);
    }
    return points;
}

// The layer rebuilt in another font (its text, size and place kept).
PESData inFont(PESData layer, int id, const std::string& text = "") {
    layer.parameter.fontIndex = id;
    recalcOXFPath(layer, text);
    return layer;
}

// A press and release of the left button in the middle of the view, as the
// next frame delivers them.
void click(GUI_View* view) {
    ASSERT_NE(view, nullptr);
    const GUI_Rect area = view->area;
    for (Uint32 type : {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP}) {
        SDL_Event event{};
        event.type = type;
        event.button.button = SDL_BUTTON_LEFT;
        event.button.x = static_cast<Sint32>((area.x + area.w / 2) / GUI_mouseScale);
        event.button.y = static_cast<Sint32>((area.y + area.h / 2) / GUI_mouseScale);
        SDL_PushEvent(&event);
    }
    for (int i = 0; i < 3; ++i) doGuiLoop();
}

// The tab's Update button. At the default window height the layer list
// lies over it, so it is pressed directly rather than clicked.
void pressUpdate() {
    ASSERT_FALSE(btnUpdateScalableFont->hidden);
    btnUpdateScalableFont->onClick(btnUpdateScalableFont);
    for (int i = 0; i < 2; ++i) doGuiLoop();
}

// The font row the tab shows as chosen, as the font's id.
int chosenFontId() {
    const int row = scalableFontList->selectedIndex;
    if (row < 0 || row >= static_cast<int>(listScalableFontNameIndex.size())) return -1;
    return oxsf_idex_2_id(listScalableFontNameIndex[row]);
}

TEST(BundledFontsStartUp, EachFontKeepsItsIdAndItsStitchesOffline) {
    // See StartUp: keeps the EGL driver's lifetime allocation reachable.
    static void* const heldDriver = dlopen("libEGL.so.1", RTLD_NOW | RTLD_GLOBAL);
    (void)heldDriver;
    wkSetDataPathRoot(std::string(MARUVEL_BINARY_DIR) + "/data/");
    const std::string folder = testing_support::temporaryHome() + "/bundled-fonts/";
    fs::remove_all(folder);
    fs::create_directories(folder);
    {
        PESData text;
        text.parameter.setType(PESData::ObjectVector);
        text.parameter.isOXSFPath = true;  // as the text tab makes it
        text.parameter.Tag = "Name";
        text.parameter.text = "ZZ";
        pesdataList = {text};
        ASSERT_TRUE(saveOXPJ(folder + "in.oxpj"));
        pesdataList.clear();
    }
    // The batch pass asks for the script font by its id.
    std::vector<std::string> texts = {"maruvel",      "-content-server", "127.0.0.1",    "-content-port",
                                      "9",            "-probe-host",     "127.0.0.1",    "-probe-port",
                                      "9",            "-stick-subnet",   "127.0.0.254.", "-address-probe",
                                      "127.0.0.1",    folder + "in.oxpj", folder + "out.dst",
                                      "Name=Anna|" + std::to_string(kScriptId)};
    std::vector<char*> argv;
    for (std::string& text : texts) argv.push_back(text.data());
    argv.push_back(nullptr);
    ASSERT_EQ(PES_StartUp(static_cast<int>(texts.size()), argv.data()), 0);
    for (int i = 0; i < 10 && !fs::exists(folder + "out.dst"); ++i) doGuiLoop();

    ASSERT_EQ(numOXSFFile, 2);
    ASSERT_EQ(pesdataList.size(), 1u);
    const PESData named = pesdataList[0];
    EXPECT_EQ(named.parameter.fontIndex, kScriptId);
    EXPECT_EQ(named.parameter.text, "Anna");
    ASSERT_FALSE(named.blocks.empty());
    const PESData sans = inFont(named, kSansId);
    ASSERT_FALSE(sans.blocks.empty());
    EXPECT_NE(stitchesOf(sans), stitchesOf(named));
    EXPECT_EQ(stitchesOf(inFont(named, kScriptId)), stitchesOf(named));
    EXPECT_GT(fs::file_size(folder + "out.dst"), 512u);

    // The offline message is answered first, as a person would.
    auto* box = dynamic_cast<GUI_MessageDialog*>(GUI_modalWindow);
    ASSERT_NE(box, nullptr);
    click(box->buttonViews.at(0));

    // Name list: the previewed name is drawn in the layer's own font.
    std::ofstream(folder + "names.csv") << "Name\nBob\n";
    ASSERT_TRUE(importCSV(folder + "names.csv"));
    click(CSVTab);
    ASSERT_EQ(listCSV->getSize(), 1);
    click(listCSV->cells[0]);
    EXPECT_EQ(stitchesOf(pesdataList[0]), stitchesOf(inFont(named, kScriptId, "Bob")));
    EXPECT_NE(stitchesOf(pesdataList[0]), stitchesOf(inFont(named, kSansId, "Bob")));

    // Back on the text tab, the selected layer shows the script font chosen,
    // and updating it keeps that font.
    click(parameterTab);
    click(scalableFontTab);
    ASSERT_GE(layerList->getSize(), 1);
    click(layerList->getCellAtIndex(0));
    EXPECT_EQ(chosenFontId(), kScriptId);
    pressUpdate();
    EXPECT_EQ(pesdataList[0].parameter.fontIndex, kScriptId);
    EXPECT_EQ(stitchesOf(pesdataList[0]), stitchesOf(named));

    // Duplicate: the copy sews the same script stitches.
    click(btDuplicateLayer);
    ASSERT_EQ(pesdataList.size(), 2u);
    EXPECT_EQ(pesdataList[1].parameter.fontIndex, kScriptId);
    EXPECT_EQ(stitchesOf(pesdataList[1]), stitchesOf(named));
    click(layerList->getCellAtIndex(1));
    EXPECT_EQ(chosenFontId(), kScriptId);

    // The sans font, chosen in the tab, is the one the selected layer takes.
    click(scalableFontList->cells.at(0));
    EXPECT_EQ(chosenFontId(), kSansId);
    pressUpdate();
    EXPECT_EQ(pesdataList[1].parameter.fontIndex, kSansId);
    click(parameterTab);
    click(scalableFontTab);
    click(layerList->getCellAtIndex(1));
    EXPECT_EQ(chosenFontId(), kSansId);

    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    PES_RunMainLoop();
    EXPECT_EQ(PES_Shutdown(), 0);
    mergeData.clear();
    wkSetDataPathRoot(testing_support::temporaryDataFolder());
}

}  // namespace
