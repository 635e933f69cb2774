#pragma once
// One offscreen window per test program for the dialogs: the toolkit
// started once, the data folder of the build (interface fonts), a fresh
// root view per test, message boxes recorded, the layer list stood in for by
// the document hooks; frames are saved as "<build>/dialog-frames/<name>.png"
// for a look.
#include "../AppTestWindow.h"

#include <string>
#include <vector>

namespace dialog_test {

constexpr int kWindowWidth = 1024;
constexpr int kWindowHeight = 768;

using app_testing::buildFolder;

// Message boxes shown, as "title|message".
inline std::vector<std::string>& messageBoxes() { return toolkit_testing::shownMessageBoxes(); }

// The layer list as the document sees it.
struct FakeLayerList {
    int selected = -1;
    std::vector<std::string> titles;
    std::vector<int> rendered;
};

class DialogWindowTest : public app_testing::AppWindowTest {
protected:
    DialogWindowTest() : AppWindowTest(kWindowWidth, kWindowHeight, "dialog-frames") {}

    void SetUp() override {
        AppWindowTest::SetUp();
        recordMessageBoxes([](const std::string& title, const std::string& message, const std::vector<std::string>&) {
            return title + "|" + message;
        });
        root->setBackgroundColor(SDL_Color{0xEE, 0xF0, 0xF4, 0xFF});
        PESDocumentHooks& h = pesDocumentHooks;
        h.selectedLayer = [this] { return layers.selected; };
        h.selectLayer = [this](int row) { layers.selected = row; };
        h.insertLayerRow = [this](int row, const std::string& title) {
            layers.titles.insert(layers.titles.begin() + row, title);
        };
        h.renderLayer = [this](int row) { layers.rendered.push_back(row); };
        h.layerRowCount = [this] { return static_cast<int>(layers.titles.size()); };
        stepFrame(1);
    }

    // True when the view is still a child of the root view.
    bool onScreen(const GUI_View* view) const {
        for (const GUI_View* child : GUI_TopView->children)
            if (child == view) return true;
        return false;
    }

    FakeLayerList layers;
};

}  // namespace dialog_test
