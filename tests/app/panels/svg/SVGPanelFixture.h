#pragma once
// The main window's bars and tool box in a real (offscreen) window large
// enough for the tool box's stroke and fill controls and the floating
// dialogs beside it, over a resource folder with one TrueType font copied
// from the system at test time. Torn down after every test.
#include "../../shell/ShellWindow.h"

#include <boost/filesystem.hpp>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "app/panels/PES_SVGBox.h"
#include "engine/core/wkBuffer.h"
#include "engine/design/UndoRedo.h"
#include "engine/net/PESResourcePath.h"
#include "toolkit/widgets/GUI_Label.h"

namespace svg_panel_test {

constexpr int kWindowWidth = 1024;
constexpr int kWindowHeight = 723;
constexpr const char* kSystemFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

inline std::string buildFolder() { return MARUVEL_BINARY_DIR; }

// The resource folder of the test process with one font in "TTF_Font".
inline void installFont() {
    namespace fs = boost::filesystem;
    __pes_resource_path_init();
    const fs::path folder = fs::path(getPESResourcePath()) / "TTF_Font";
    fs::create_directories(folder);
    ASSERT_TRUE(fs::exists(kSystemFont)) << "the test font comes from fonts-dejavu-core";
    fs::copy_file(kSystemFont, folder / "DejaVuSans.ttf", fs::copy_option::overwrite_if_exists);
}

// Two outlined and filled shapes side by side, 40 x 30 mm and 30 mm round.
inline const char* kTwoShapes =
    "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"1000\" height=\"1000\">"
    "<rect x=\"100\" y=\"100\" width=\"400\" height=\"300\" fill=\"#ff0000\" stroke=\"#0000ff\" stroke-width=\"2\"/>"
    "<circle cx=\"700\" cy=\"250\" r=\"150\" fill=\"#00a000\" stroke=\"#000000\" stroke-width=\"2\"/>"
    "</svg>";

class SVGPanelTest : public shell_testing::ShellTest {
protected:
    SVGPanelTest() : ShellTest(kWindowWidth, kWindowHeight, "svg-panel-frames") {}

    void SetUp() override {
        ShellTest::SetUp();
        root->setBackgroundColor(cWhite);
        installFont();
    }

    void route(Uint32 type, int x, int y) { routeMouse(type, x, y); }

    // What a window with a stroke and fill tab does when the tab is chosen:
    // the other pages go and the panel shows. The layers label is dragged
    // below the panel, as a user would, so that the frames show it whole.
    void chooseSVGTab() {
        PES_HideScalableFontBox();
        PES_HideParameterBox();
        PES_HideCSVBox();
        PES_ShowSVGBox();
        stepFrame(2);
        const int x = layerLabel->area.x + 4;  // left of the drop-downs lying over the label
        const int y = layerLabel->area.y + layerLabel->area.h / 2;
        const int below = toolBox->area.y + 520;
        route(SDL_MOUSEBUTTONDOWN, x, y);
        routeMouse(SDL_MOUSEMOTION, x, below);
        route(SDL_MOUSEBUTTONUP, x, below);
        stepFrame(2);
    }

    // The two shapes as a vector layer inserted after the selected one (and selected).
    int addShapesLayer(const std::string& title = "shapes") {
        PESData object;
        object.parameter.setType(PESData::ObjectVector);
        object.parameter.text = title;
        wkBuffer bytes;
        bytes.set(kTwoShapes, std::strlen(kTwoShapes));
        object.loadSVGFromBuffer(bytes, true, false);
        return insertLayer(object);
    }
};

// Stitches of all blocks, jumps included.
inline size_t stitchTotal(const PESData& object) {
    size_t total = 0;
    for (const StitchBlock& block : object.blocks) total += block.stitches.size();
    return total;
}

// Stitches of the stroke blocks (the second half), and of the fill blocks.
inline size_t strokeStitches(const PESData& object) {
    size_t total = 0;
    for (size_t b = object.blocks.size() / 2; b < object.blocks.size(); ++b) total += object.blocks[b].stitches.size();
    return total;
}
inline size_t fillStitches(const PESData& object) { return stitchTotal(object) - strokeStitches(object); }

// Every stitch position in order, to tell two stitch runs apart.
inline std::vector<std::pair<int, int>> stitchPoints(const PESData& object) {
    std::vector<std::pair<int, int>> points;
    for (const StitchBlock& block : object.blocks) {
        for (const Stitch& s : block.stitches) points.emplace_back(static_cast<int>(s.x), static_cast<int>(s.y));
    }
    return points;
}

}  // namespace svg_panel_test
