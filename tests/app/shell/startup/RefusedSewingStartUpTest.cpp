// Edits the design budget refuses, in the started program: a drawing far
// larger than any hoop opens cheaply with neither fill nor stroke, and its
// pattern fill is refused; so are a name far longer than any hoop, added or
// put in place of a short one or laid out again by the effect panel, and a
// drawing whose edges all cross, told inside by the even-odd rule, at its
// import. Merge Down of two designs of one thread is refused when their
// block would pass what a file keeps. Each with the program's box, which
// names the layer and says what to change, the design's project record and
// the undo history as they were, and the dialog showing the value the layer
// kept. Passing the name-list page sews no name it never showed.
#include "UserActions.h"

#include <chrono>
#include <functional>
#include <string>

#include "app/panels/PES_CSVBox.h"
#include "app/panels/PES_ParameterBox.h"
#include "app/panels/PES_ScalableFontBox.h"
#include "app/panels/PES_SVGBox.h"
#include "engine/core/LocalizedString.h"
#include "engine/design/UndoRedo.h"
#include "engine/lettering/OXSF_Effect.h"
#include "engine/lettering/ScalableFontTables.h"
#include "support/LongStitchFiles.h"
#include "support/ProjectBytes.h"
#include "toolkit/widgets/gui_Digit.h"
#include "toolkit/widgets/gui_Group.h"
#include "toolkit/widgets/gui_TexturedButton.h"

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
    pesdataList = {bareOutline("square", square(0, 60000), 60000), largestSizeName("WW")};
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

    // A press released in the frame it is made, however long the frames of
    // a sanitizer build take: a click, never a held button. `clicks` counts
    // the presses of a double click.
    void quickPress(SDL_Point at, Uint8 clicks = 1) {
        SDL_Event event{};
        event.button.windowID = SDL_GetWindowID(GUI_window);
        event.button.button = SDL_BUTTON_LEFT;
        event.button.clicks = clicks;
        event.button.x = at.x;
        event.button.y = at.y;
        event.type = SDL_MOUSEBUTTONDOWN;
        event.button.state = SDL_PRESSED;
        SDL_PushEvent(&event);
        event.type = SDL_MOUSEBUTTONUP;
        event.button.state = SDL_RELEASED;
        SDL_PushEvent(&event);
        frames(1);
    }

    void quickClick(GUI_View* view) {
        ASSERT_NE(view, nullptr);
        ASSERT_TRUE(view->isVisible());
        const SDL_Point middle = {(view->area.x + view->area.w / 2) / GUI_scale,
                                  (view->area.y + view->area.h / 2) / GUI_scale};
        mouse(SDL_MOUSEMOTION, middle.x, middle.y);
        quickPress(middle);
        frames(2);
    }

    // The layer double-clicked in its middle on the canvas.
    void doubleClickLayer(int layer) {
        ASSERT_LT(layer, static_cast<int>(pesdataList.size()));
        const SDL_Rect r = PES_CanvasObjectRect(pesdataList[layer]);
        const SDL_Point middle = canvasPoint(r.x + r.w / 2, r.y + r.h / 2);
        mouse(SDL_MOUSEMOTION, middle.x, middle.y);
        quickPress(middle, 1);
        quickPress(middle, 2);
        frames(2);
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

// The open effect panel: the newest panel of the window.
gui::Panel* effectPanel() {
    for (auto it = GUI_TopView->children.rbegin(); it != GUI_TopView->children.rend(); ++it) {
        if (auto* panel = dynamic_cast<gui::Panel*>(*it)) return panel;
    }
    return nullptr;
}

gui::Digit* stepperCaptioned(GUI_View* view, const std::string& caption) {
    auto* digit = dynamic_cast<gui::Digit*>(view);
    if (digit != nullptr && digit->captionLabel != nullptr && digit->captionLabel->title == caption) return digit;
    for (GUI_View* child : view->children) {
        if (gui::Digit* found = stepperCaptioned(child, caption)) return found;
    }
    return nullptr;
}

// A project from elsewhere whose name layer keeps the outline of a short
// name in a wave while its text is the endless name: it opens cheaply,
// sewn from the outline it stores, and is laid out from its text again when
// an effect changes.
void writeEndlessNameInAShortOutline(RefusedSewing& t) {
    t.selectLayer(1);
    t.clickAt(scalableFontTab);
    t.chooseEffect(kEffectSineWave);
    t.clickAt(btnUpdateScalableFont);
    ASSERT_EQ(pesdataList[1].parameter.shapeIndex, kEffectSineWave);
    t.saveAs("wave.oxpj");
    if (t.HasFatalFailure()) return;
    std::string bytes = wkBufferFromFile(documents() + "wave.oxpj", true).getText();
    const std::string shortName = "\ntext=" + pesdataList[1].parameter.text + "\n";
    const size_t at = bytes.find(shortName);
    ASSERT_NE(at, std::string::npos);
    bytes.replace(at, shortName.size(), "\ntext=" + kEndlessName + "\n");
    wkBuffer edited(bytes);
    ASSERT_TRUE(wkBufferToFile(documents() + "endless-wave.oxpj", edited, true));
}

// What Merge Down would make of two one-thread designs of 600,000 stitches
// each: a block of 1,200,000.
constexpr size_t kHalfOfTheMerge = 600000;

// The lower of the two imported halves.
int firstHalfOfTheMerge() {
    for (size_t i = 0; i < pesdataList.size(); ++i) {
        if (pesdataList[i].stitchCount >= int(kHalfOfTheMerge)) return static_cast<int>(i);
    }
    return -1;
}

// The box names the layer as the layer list shows it (a new one by its
// text, cut short) and says what to change.
const std::string kTooLongText = "The text is too long for its size and effect: make it shorter or smaller.";

// What the user does before the step that is refused, the step, what the
// panel or dialog shows afterwards (the layer's kept value), and the box:
// its caption, and for a refused sewing the layer it names and the cause.
struct RefusalCase {
    const char* name;
    std::function<void(RefusedSewing&)> prepare;
    std::function<void(RefusedSewing&)> refusedStep;
    std::function<void(RefusedSewing&)> expectShown;
    const char* caption = "Cannot Sew";
    std::string layer = "";
    std::string cause = "";
};

TEST_F(RefusedSewing, AnEditTooCostlyToSewIsRefusedWithTheLayerAndHistoryKept) {
    const RefusalCase cases[] = {
        {"Add Text",
         [](RefusedSewing& t) { t.typeOverTheName(kEndlessName); },
         [](RefusedSewing& t) { t.clickAt(btlayerTextButton); },
         [](RefusedSewing&) {},
         "Cannot Sew",
         "the new layer “" + std::string(24, 'W') + "…”",
         kTooLongText},
        {"update of the text",
         [](RefusedSewing& t) { t.typeOverTheName(kEndlessName); },
         [](RefusedSewing& t) { t.clickAt(btnUpdateScalableFont); },
         [](RefusedSewing&) {},
         "Cannot Sew",
         "layer 2 “WW”",
         kTooLongText},
        {"wave of the effect panel",
         [](RefusedSewing& t) {
             writeEndlessNameInAShortOutline(t);
             if (t.HasFatalFailure()) return;
             t.open("endless-wave.oxpj");
             ASSERT_EQ(pesdataList.size(), 2u);
             ASSERT_EQ(pesdataList[1].parameter.text, kEndlessName);
             t.doubleClickLayer(1);
             ASSERT_NE(effectPanel(), nullptr) << "no effect panel";
             ASSERT_NE(stepperCaptioned(effectPanel(), LSTR("Magnitude")), nullptr);
         },
         [](RefusedSewing& t) { t.quickClick(stepperCaptioned(effectPanel(), LSTR("Magnitude"))->plusButton); },
         [](RefusedSewing& t) {
             gui::Panel* panel = effectPanel();
             ASSERT_NE(panel, nullptr) << "the panel closed";
             EXPECT_EQ(stepperCaptioned(panel, LSTR("Magnitude"))->getValue(),
                       static_cast<float>(pesdataList[1].parameter.waveMagnitude))
                 << "the stepper shows a magnitude the layer did not take";
             t.quickClick(panel->titleLabel->children.back());
             EXPECT_EQ(effectPanel(), nullptr) << "the panel stayed open";
             // The cases after this one go on in the fixture's design.
             t.open("huge.oxpj");
             ASSERT_EQ(pesdataList.size(), 2u);
         }},
        // The fill list's row opens the dialog, whose first pattern is
        // refused: the layer goes back to the fill it had before the row
        // was chosen, so a project saved then opens again as it was.
        {"pattern fill",
         [](RefusedSewing& t) {
             t.selectLayer(0);
             t.showStrokeAndFillPanel();
             t.saveAs("before the pattern.oxpj");
         },
         [](RefusedSewing& t) {
             t.chooseRow(ddFill, kFillPatternRow);
             ASSERT_NE(GUI_modalWindow, nullptr) << "no pattern dialog";
             GUI_List* list = findIn<GUI_List>(GUI_modalWindow);
             t.clickAt(list->getCellAtIndex(3));
         },
         [](RefusedSewing& t) {
             ASSERT_NE(GUI_modalWindow, nullptr) << "the dialog closed";
             GUI_List* list = findIn<GUI_List>(GUI_modalWindow);
             EXPECT_EQ(list->selectedIndex, pesdataList[0].parameter.patternFill.patternIndex)
                 << "the dialog shows a choice the layer did not take";
             EXPECT_EQ(ddFill->getSelectedIndex(), pesdataList[0].parameter.fillTypeIndex)
                 << "the fill list shows a fill the layer did not take";
             t.clickAt(okButton(GUI_modalWindow));
             EXPECT_EQ(GUI_modalWindow, nullptr) << "the dialog stayed open";
             const std::string before = projectBytes();
             t.saveAs("after the pattern.oxpj");
             EXPECT_TRUE(wkBufferFromFile(documents() + "after the pattern.oxpj", true).getText() ==
                         wkBufferFromFile(documents() + "before the pattern.oxpj", true).getText())
                 << "the saved project differs from one saved before the fill list's row";
             recordedBoxes().clear();
             t.open("after the pattern.oxpj");
             for (const std::string& box : recordedBoxes()) ADD_FAILURE() << "at Open: " << box;
             ASSERT_EQ(pesdataList.size(), 2u);
             EXPECT_TRUE(projectBytes() == before) << "the design reopened otherwise";
         },
         "Cannot Sew",
         "layer 1 “square”",
         "The fill or stroke would take too many stitches: make the layer smaller or choose a sparser fill or "
         "stroke."},
        {"Merge Down past the block limit",
         [](RefusedSewing& t) {
             wkBuffer half = long_stitch_files::pesWithOneBlockOf(kHalfOfTheMerge);
             for (const char* name : {"first half.pes", "second half.pes"}) {
                 ASSERT_TRUE(wkBufferToFile(documents() + name, half, true));
                 t.importFile(name);
             }
             ASSERT_EQ(pesdataList.size(), 4u);
             t.selectLayer(firstHalfOfTheMerge());
             ASSERT_GE(pesdataList[PES_HookSelectedLayer() + 1].stitchCount, int(kHalfOfTheMerge));
         },
         [](RefusedSewing& t) { t.clickAt(btLayerMerge); },
         [](RefusedSewing&) {
             EXPECT_EQ(pesdataList.size(), 4u);
             EXPECT_EQ(PES_HookSelectedLayer(), firstHalfOfTheMerge());
             EXPECT_NE(recordedBoxes().front().find(std::to_string(kMachineStitchLimit)), std::string::npos)
                 << "the box does not name the limit";
         },
         "Merge Down"},
        {"import of a drawing crossing itself, inside by the even-odd rule",
         [](RefusedSewing&) { writeStarDrawing("even-odd star.svg", 2000, "evenodd"); },
         [](RefusedSewing& t) { t.importFile("even-odd star.svg"); },
         [](RefusedSewing& t) {
             auto* dialog = t.toolkit_newest<GUI_FileDialog>();
             ASSERT_NE(dialog, nullptr) << "the import dialog closed";
             t.clickAt(dialog->btCancel);
         },
         "Import"},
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
        EXPECT_EQ(recordedBoxes()[0].rfind(LSTR(c.caption) + ": ", 0), 0u) << recordedBoxes()[0];
        if (!c.layer.empty()) {
            EXPECT_EQ(recordedBoxes()[0], "Cannot Sew: The stitches of " + c.layer + " were not built. " + c.cause +
                                              " The design was not changed.");
        }
        EXPECT_TRUE(projectBytes() == bytes) << "the design's record changed";
        EXPECT_EQ(undoRedo.undoCount(), undoSteps);
        EXPECT_EQ(undoRedo.getUndoName(), topCommand);
        c.expectShown(*this);
    }
}

// Going through the tool box's pages builds nothing: a name whose stored
// outline opened, but whose own text no layer's account affords, stays as
// it opened when the user only passes the name-list page, with no box.
TEST_F(RefusedSewing, PassingTheNameListPageLeavesANameItNeverShowedAlone) {
    openHugeSquareAndName();
    ASSERT_FALSE(HasFatalFailure());
    writeEndlessNameInAShortOutline(*this);
    ASSERT_FALSE(HasFatalFailure());
    open("endless-wave.oxpj");
    ASSERT_EQ(pesdataList.size(), 2u);
    ASSERT_EQ(pesdataList[1].parameter.text, kEndlessName);
    ASSERT_FALSE(allStitches(pesdataList[1]).empty());
    recordedBoxes().clear();
    const std::string bytes = projectBytes();
    const size_t undoSteps = undoRedo.undoCount();

    for (gui::TexturedButton* tab : {CSVTab, scalableFontTab, CSVTab, parameterTab}) {
        clickAt(tab);
        frames(2);
    }
    for (const std::string& box : recordedBoxes()) ADD_FAILURE() << box;
    EXPECT_TRUE(projectBytes() == bytes) << "passing the pages changed the design";
    EXPECT_EQ(undoRedo.undoCount(), undoSteps);
}

// A project from elsewhere holding the star crossing itself, inside by the
// even-odd rule, with no stitches: the window would show it filled, and
// working that fill out would take minutes. It is refused at Open, within
// the time a refusal takes, and the design stays as it was.
TEST_F(RefusedSewing, AProjectOfADrawingTooCostlyToShowIsRefusedAtOpen) {
    writeStarDrawing("star.svg", 2000, "evenodd");
    const std::string star = wkBufferFromFile(documents() + "star.svg", true).getText();
    const std::string keys = "type=4\nbound.x=0\nbound.y=0\nbound.width=0\nbound.height=0\nfillType=0\nstrokeType=0\n";
    wkBuffer project(project_bytes::project({{keys, star}}));
    ASSERT_TRUE(wkBufferToFile(documents() + "star.oxpj", project, true));
    start();
    boost::filesystem::copy_file(writeBarDrawing(), documents() + "bar.svg",
                                 boost::filesystem::copy_option::overwrite_if_exists);
    importFile("bar.svg");
    ASSERT_EQ(pesdataList.size(), 1u);
    recordedBoxes().clear();
    const std::string bytes = projectBytes();
    const size_t undoSteps = undoRedo.undoCount();

    const auto began = std::chrono::steady_clock::now();
    open("star.oxpj");
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
    ASSERT_EQ(recordedBoxes().size(), 1u);
    EXPECT_EQ(recordedBoxes()[0].rfind(LSTR("Open") + ": ", 0), 0u) << recordedBoxes()[0];
    EXPECT_TRUE(projectBytes() == bytes) << "the design changed";
    EXPECT_EQ(undoRedo.undoCount(), undoSteps);
    // A freeze is what is ruled out: the refusal itself takes seconds.
    EXPECT_LT(seconds, 60) << "the refusal took " << seconds << " s";
}

}  // namespace
