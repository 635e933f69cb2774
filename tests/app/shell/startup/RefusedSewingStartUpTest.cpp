// Edits the design budget refuses, in the started program: a drawing far
// larger than any hoop opens cheaply with neither fill nor stroke, and its
// pattern fill is refused; so are a name far longer than any hoop, added or
// put in place of a short one. Each with the program's box, the design's
// project record and the undo history as they were, and the dialog showing
// the value the layer kept.
#include "UserActions.h"

#include <functional>
#include <string>

#include "app/panels/PES_CSVBox.h"
#include "app/panels/PES_ParameterBox.h"
#include "app/panels/PES_ScalableFontBox.h"
#include "app/panels/PES_SVGBox.h"
#include "engine/design/UndoRedo.h"
#include "engine/lettering/ScalableFontTables.h"

namespace {

using namespace startup_testing;

// The row of the stroke and fill panel's fill menu that opens the pattern dialog.
constexpr int kFillPatternRow = 6;

// A vector layer of the outline given as path data (design units), with
// neither fill nor stroke: it costs nothing to open, whatever its size.
PESData bareOutline(const std::string& title, const std::string& d, int side) {
    const std::string svg = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + std::to_string(side) +
                            "\" height=\"" + std::to_string(side) + "\"><path fill=\"#202080\" stroke=\"#000000\" fill-rule=\"evenodd\" d=\"" +
                            d + "\"/></svg>";
    PESData outline;
    outline.parameter.setType(PESData::ObjectVector);
    outline.parameter.text = title;
    wkBuffer bytes;
    bytes.append(svg);
    EXPECT_TRUE(outline.loadSVGFromBuffer(bytes, true, false));
    outline.parameter.fillType = PESData::FillDisable;
    outline.parameter.fillTypeIndex = 2;  // "Fill: Disable"
    outline.parameter.strokeType = PESData::StrokeNone;
    outline.parameter.strokeTypeIndex = 0;
    outline.blocks.clear();
    outline.recalculate();
    return outline;
}

std::string square(int from, int to) {
    const std::string a = std::to_string(from), b = std::to_string(to);
    return "M " + a + " " + a + " L " + b + " " + a + " L " + b + " " + b + " L " + a + " " + b + " Z ";
}

// A square 6 m a side, whose fill alone would take millions of stitches,
// and a short name in the largest size of the text tab.
void writeHugeSquareAndNameProject(const std::string& path) {
    PESData name;
    name.parameter.setType(PESData::ObjectVector);
    name.parameter.isOXSFPath = true;
    name.parameter.fontIndex = 1001;  // a bundled font
    name.parameter.fontSizeIndex = name.parameter.lastFontSizeIndex = kScalableFontSizeCount - 1;
    name.parameter.text = "WW";
    pesdataList = {bareOutline("square", square(0, 60000), 60000), name};
    ASSERT_TRUE(saveOXPJ(path));
    pesdataList.clear();
}

std::string projectBytes() {
    wkBuffer bytes;
    EXPECT_TRUE(PES_CreateOXPJBuffer(bytes));
    return std::string(bytes.getData(), bytes.size());
}

template <class T>
T* findIn(GUI_View* view) {
    if (auto* found = dynamic_cast<T*>(view)) return found;
    for (GUI_View* child : view->children) {
        if (T* found = findIn<T>(child)) return found;
    }
    return nullptr;
}

GUI_Button* okButton(GUI_View* dialog) {
    for (GUI_View* child : dialog->children) {
        auto* button = dynamic_cast<GUI_Button*>(child);
        if (button != nullptr && button->title.find("OK") != std::string::npos) return button;
        if (GUI_Button* found = okButton(child)) return found;
    }
    return nullptr;
}

class RefusedSewing : public UserSession {
public:
    // The stroke and fill panel, which the window does not show yet, put in
    // its tool box as a window that offers it does, and shown as its tab
    // would: the layer rows moved down, clear of its menus.
    void showStrokeAndFillPanel() {
        PES_CreateSVGBox();
        PES_HideScalableFontBox();
        PES_HideParameterBox();
        PES_HideCSVBox();
        PES_ShowSVGBox();
        frames(2);
        const int x = (layerLabel->area.x + 4) / GUI_scale;
        const int y = (layerLabel->area.y + layerLabel->area.h / 2) / GUI_scale;
        const int below = (toolBox->area.y + 520 * GUI_scale) / GUI_scale;
        mouse(SDL_MOUSEMOTION, x, y);
        mouse(SDL_MOUSEBUTTONDOWN, x, y);
        mouse(SDL_MOUSEMOTION, x, below);
        mouse(SDL_MOUSEBUTTONUP, x, below);
        frames(2);
    }

    void openHugeSquareAndName() {
        writeHugeSquareAndNameProject(documents() + "huge.oxpj");
        start();
        recordedBoxes().clear();  // offline: the start-up's notice of no connection
        open("huge.oxpj");
        ASSERT_EQ(pesdataList.size(), 2u);
        ASSERT_TRUE(recordedBoxes().empty()) << recordedBoxes().front();
        ASSERT_TRUE(allStitches(pesdataList[0]).empty());
        ASSERT_FALSE(allStitches(pesdataList[1]).empty());
    }

    // The name's row chosen, which shows its size in the text tab, and the
    // words typed there.
    void typeOverTheName(const std::string& words) {
        selectLayer(1);
        clickAt(scalableFontTab);
        retype(scalableText, words);
        ASSERT_EQ(listScalableFontSize->selectedIndex, kScalableFontSizeCount - 1);
        ASSERT_EQ(scalableText->title, words);
    }
};

// A name far longer than any hoop holds, in the largest size: its stitches
// overfill the one colour block a machine file keeps.
const std::string kEndlessName(2000, 'W');

// What the user does before the step that is refused, the step, and what
// the panel or dialog shows afterwards (the layer's kept value).
struct RefusalCase {
    const char* name;
    std::function<void(RefusedSewing&)> prepare;
    std::function<void(RefusedSewing&)> refusedStep;
    std::function<void(RefusedSewing&)> expectShown;
};

TEST_F(RefusedSewing, AnEditTooCostlyToSewIsRefusedWithTheLayerAndHistoryKept) {
    const RefusalCase cases[] = {
        {"Add Text",
         [](RefusedSewing& t) { t.typeOverTheName(kEndlessName); },
         [](RefusedSewing& t) { t.clickAt(btlayerTextButton); },
         [](RefusedSewing&) {}},
        {"update of the text",
         [](RefusedSewing& t) { t.typeOverTheName(kEndlessName); },
         [](RefusedSewing& t) { t.clickAt(btnUpdateScalableFont); },
         [](RefusedSewing&) {}},
        {"pattern fill",
         [](RefusedSewing& t) {
             t.selectLayer(0);
             t.showStrokeAndFillPanel();
             t.chooseRow(ddFill, kFillPatternRow);
         },
         [](RefusedSewing& t) {
             GUI_List* list = findIn<GUI_List>(GUI_modalWindow);
             t.clickAt(list->getCellAtIndex(3));
         },
         [](RefusedSewing& t) {
             ASSERT_NE(GUI_modalWindow, nullptr) << "the dialog closed";
             GUI_List* list = findIn<GUI_List>(GUI_modalWindow);
             EXPECT_EQ(list->selectedIndex, pesdataList[0].parameter.patternFill.patternIndex)
                 << "the dialog shows a choice the layer did not take";
             t.clickAt(okButton(GUI_modalWindow));
             EXPECT_EQ(GUI_modalWindow, nullptr) << "the dialog stayed open";
         }},
    };
    openHugeSquareAndName();
    ASSERT_FALSE(HasFatalFailure());
    for (const RefusalCase& c : cases) {
        SCOPED_TRACE(c.name);
        c.prepare(*this);
        ASSERT_FALSE(HasFatalFailure());
        recordedBoxes().clear();
        const std::string bytes = projectBytes();
        const size_t undoSteps = undoRedo.undoCount();
        const std::string topCommand = undoRedo.getUndoName();

        c.refusedStep(*this);
        ASSERT_FALSE(HasFatalFailure());
        ASSERT_EQ(recordedBoxes().size(), 1u);
        EXPECT_EQ(recordedBoxes()[0].rfind("Cannot Sew: ", 0), 0u) << recordedBoxes()[0];
        EXPECT_TRUE(projectBytes() == bytes) << "the design's record changed";
        EXPECT_EQ(undoRedo.undoCount(), undoSteps);
        EXPECT_EQ(undoRedo.getUndoName(), topCommand);
        c.expectShown(*this);
    }
}

}  // namespace
