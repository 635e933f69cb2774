#pragma once
// The main window's bars and tool box in a real (offscreen) window tall
// enough for the optional panels, with an empty document. Tests build the
// panels they need into the tool box, drive their widgets as a user would
// (menus opened and rows chosen, fields typed, sliders released), read what
// the document and the undo history hold and save frames as PNG.
#include "../../shell/ShellWindow.h"

#include <string>
#include <vector>

#include "app/panels/PES_EmoticonPicker.h"
#include "engine/design/UndoRedo.h"
#include "toolkit/widgets/GUI_Dropdown.h"
#include "toolkit/widgets/GUI_Slider.h"

namespace panels_test {

// Logical units; tall enough for the effect panel to start expanded.
constexpr int kWindowWidth = 640;
constexpr int kWindowHeight = 800;

class PanelsTest : public shell_testing::ShellTest {
protected:
    PanelsTest() : ShellTest(kWindowWidth, kWindowHeight, "panels-frames") {}

    void SetUp() override {
        static const bool thumbnailsFreed = (toolkit_testing::atToolkitShutdown(PES_FreeEmoticonThumbnails), true);
        (void)thumbnailsFreed;
        ShellTest::SetUp();
        root->setBackgroundColor(cWhite);
    }

    // The tool box's own pages out of the way, as a host's panel tab would.
    void hideToolBoxPages() {
        PES_HideScalableFontBox();
        PES_HideParameterBox();
        PES_HideCSVBox();
    }

    // Drags the "Layers" label down by dy logical units, as the user does.
    void dragLayerLabel(int dy) {
        const int x = layerLabel->area.x + 10;
        const int y = layerLabel->area.y + layerLabel->area.h / 2;
        for (const auto& [type, at] : {std::pair<Uint32, int>{SDL_MOUSEBUTTONDOWN, y},
                                       {SDL_MOUSEMOTION, y + dy * GUI_scale}, {SDL_MOUSEBUTTONUP, y + dy * GUI_scale}}) {
            SDL_Event event = toolkit_testing::mouseEvent(type, x, at);
            layerLabel->eventHandler(layerLabel, &event);
        }
    }

    // A layer and its row appended to the document; the row is not selected.
    void appendLayer(const PESData& object, const char* title = "layer") {
        pesdataList.push_back(object);
        GUI_ListCell* row = layerList->addCell(title);
        if (row == nullptr) return;
        PES_DecorateLayerRow(row);
        pesdataList.back().renderToTexture(row);
    }

    // Chooses a row as the user does: opens the menu and picks the row.
    static void choose(GUI_Dropdown* dropdown, int row) {
        ASSERT_NE(dropdown, nullptr);
        if (!dropdown->isOpen) dropdown->toggleDropdownMenu();
        ASSERT_NE(dropdown->menuList, nullptr);
        dropdown->menuList->selectChanged(row);
    }

    // A knob dragged to value and let go.
    static void dragSlider(GUI_Slider* slider, float value) {
        ASSERT_NE(slider, nullptr);
        slider->setValue(value, true);
        if (slider->onEndDrag) slider->onEndDrag(slider, slider->getValue());
    }
};

// A plain stitch design of one block per thread in `threads`, each a small
// square, side by side.
inline PESData stitchDesign(const std::vector<int>& threads) {
    PESData object;
    object.parameter.setType(PESData::ObjectStitch);
    int x = -100;
    for (int thread : threads) {
        StitchBlock block;
        for (const auto& [dx, dy] : {std::pair{0, 0}, {40, 0}, {40, 40}, {0, 40}}) {
            block.addStitch(Stitch(x + dx, -20 + dy, false));
        }
        block.setColorFromIndex(thread);
        object.addStitchBlock(block);
        x += 50;
    }
    object.recalculate();
    object.storeMergedData();
    return object;
}

// The document's stitches as text, for before-and-after comparisons.
inline std::string stitchesOf(const PESData& object) {
    std::string out;
    for (const StitchBlock& block : object.blocks) {
        out += "#" + std::to_string(block.colorIndex) + ":";
        for (const Stitch& s : block.stitches) out += std::to_string(s.x) + "," + std::to_string(s.y) + " ";
    }
    return out;
}

}  // namespace panels_test
