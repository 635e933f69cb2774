#pragma once
// The tool-box tabs in a real (offscreen) window tall enough for a whole
// page, over a resource folder holding the fonts the build writes, with a
// layer list stood in for by the document hooks: the rows are the document's
// objects and one int is the selection. Tests press controls, step frames,
// read what the document holds and save the pages as PNG for a look.
#include "../../AppTestWindow.h"
#include "app/shell/AppHooks.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "app/panels/PES_CSVBox.h"
#include "app/panels/PES_EffectDialog.h"
#include "app/panels/PES_ParameterBox.h"
#include "app/panels/PES_ScalableFontBox.h"
#include "app/panels/PES_TabShell.h"
#include "engine/core/AppState.h"
#include "engine/design/CSVImport.h"
#include "engine/lettering/OXSF_FontList.h"
#include "engine/net/PESResourcePath.h"
#include "toolkit/widgets/GUI_EditText.h"

namespace tabs_test {

constexpr int kWindowWidth = 480;
constexpr int kWindowHeight = 640;
constexpr int kToolBoxWidth = 240;

using app_testing::buildFolder;

// The resource folder of the test process, with the built fonts and their icons.
inline void installResources() {
    namespace fs = boost::filesystem;
    const std::string prefs = testing_support::temporaryHome() + "/prefs/";
    fs::create_directories(prefs);
    std::strncpy(pref_path, prefs.c_str(), kPrefPathCapacity - 1);
    __pes_resource_path_init();
    const fs::path resources = getPESResourcePath();
    for (const char* folder : {"OXSF", "OXSFIcon"}) {
        fs::create_directories(resources / folder);
        for (const fs::directory_entry& e : fs::directory_iterator(buildFolder() + "/content/" + folder)) {
            fs::copy_file(e.path(), resources / folder / e.path().filename(), fs::copy_option::overwrite_if_exists);
        }
    }
}

// The layer list as the document sees it.
struct FakeLayerList {
    int selected = -1;
    int selections = 0;           // selectLayer calls
    std::vector<int> rendered;    // rows whose thumbnails were drawn
    std::vector<std::string> titles;
};

class TabsTest : public app_testing::AppWindowTest {
protected:
    TabsTest() : AppWindowTest(kWindowWidth, kWindowHeight, "tabs-frames") {}

    void SetUp() override {
        AppWindowTest::SetUp();
        static const bool installed = (installResources(), true);
        (void)installed;
        root->setBackgroundColor(cWhite);
        toolBox = GUI_View::createView(root, "ToolBox", 0, 0, kToolBoxWidth, kWindowHeight);
        toolBox->setBackgroundColor(SDL_Color{0xEE, 0xF0, 0xF4, 0xFF});
        toolBox->setBorder(0);
        toolBox->draggable = false;

        // The window's own hooks, with a stand-in for its layer list.
        installApplicationHooks();
        PESDocumentHooks& h = pesDocumentHooks;
        h.selectedLayer = [this] { return list.selected; };
        h.selectLayer = [this](int row) {
            list.selected = row;
            ++list.selections;
            PES_UpdateScalableFontBox();
        };
        h.insertLayerRow = [this](int row, const std::string& title) {
            list.titles.insert(list.titles.begin() + row, title);
        };
        h.renderLayer = [this](int row) { list.rendered.push_back(row); };
        tabShellHooks().enableInput = [this](bool on) { inputSwitches.push_back(on); };

        numOXSFFile = 0;  // as at start-up: the tab is built before the fonts are listed
        PES_CreateScalableFontBox(toolBox);
        PES_CreateParameterBox(toolBox);
        PES_CreateCSVBox(toolBox);
        PES_HideCSVBox();  // the tool box opens on the scalable-text page
        updateOXSFList();
        stepFrame(2);
    }

    void TearDown() override {
        clearApplicationHooks();
        AppWindowTest::TearDown();
        mergeData.clear();
        presetData.clear();
        bEffectDialogOpen = false;
    }

    // The frame, or its left part, as "<build>/tabs-frames/<name>.png".
    void saveFrame(const std::string& name, int width = kWindowWidth) {
        const SDL_Rect part{0, 0, width, kWindowHeight};
        AppWindowTest::saveFrame(name, &part);
    }

    // Types the text and adds it with the controls as they are.
    PESData& addText(const std::string& text) {
        scalableText->setText(text);
        PES_AddScalableText();
        return pesdataList.back();
    }

    GUI_View* toolBox = nullptr;
    FakeLayerList list;
    std::vector<bool> inputSwitches;
};

// Longest stitch of the object that is not a jump, design units.
inline float longestStitch(const PESData& object) {
    float longest = 0;
    for (const StitchBlock& block : object.blocks) {
        for (size_t i = 1; i < block.stitches.size(); ++i) {
            if (block.stitches[i].jump) continue;
            const float dx = block.stitches[i].x - block.stitches[i - 1].x;
            const float dy = block.stitches[i].y - block.stitches[i - 1].y;
            longest = std::max(longest, std::sqrt(dx * dx + dy * dy));
        }
    }
    return longest;
}

}  // namespace tabs_test
