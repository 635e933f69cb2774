// One user's session, as main starts the program, driven only by mouse and
// keyboard events: two names typed (English and Thai), another font, an
// effect, a border, an SVG and a PES file imported and a picture traced
// through the Import menu's file dialog, every tool-box tab visited, a
// layer turned and stretched with its handles; each step undone and redone
// from the main menu. After every step the status bar totals the layers,
// an undo gives back the design as it was before the step and a redo as it
// was after it, and no tab visit changes a layer. At the end the project is
// saved, the program started again and the project opened: the same DST.
#include "UserActions.h"

#include <functional>

#include "toolkit/widgets/GUI_FileDialog.h"
#include "toolkit/widgets/GUI_List.h"
#include "toolkit/widgets/GUI_ListCell.h"
#include "toolkit/widgets/GUI_Dropdown.h"
#include "app/panels/LayerList.h"
#include "engine/design/PESDocumentHooks.h"
#include "engine/design/PESDataHandles.h"
#include "app/canvas/PESView.h"
#include "app/canvas/PESViewInput.h"
#include "app/bars/ToolBox.h"
#include "app/bars/TopBar.h"
#include "app/dialogs/PES_ImageTracingDialog.h"
#include "engine/lettering/OXSF_Effect.h"
#include "toolkit/widgets/GUI_ButtonFontAwesome.h"
#include "toolkit/widgets/gui_TexturedButton.h"
#include "toolkit/widgets/gui_ThemedButton.h"
#include "toolkit/widgets/gui_ToggleSwitch.h"

namespace {

using namespace startup_testing;

// What the user's design is at one moment.
struct Design {
    std::vector<uint64_t> serials;
    std::vector<int> kinds;
    std::vector<bool> scalableText;
    std::vector<std::string> texts;
    std::vector<std::vector<Stitch>> stitches;
    std::vector<std::vector<int>> bounds;  // left, top, right, bottom
    std::string dst;
};

Design designNow() {
    Design d;
    for (const PESData& layer : pesdataList) {
        d.serials.push_back(layer.layerSerial);
        d.kinds.push_back(layer.parameter.type);
        d.scalableText.push_back(layer.isOXSF());
        d.texts.push_back(layer.parameter.text);
        d.stitches.push_back(allStitches(layer));
        d.bounds.push_back({static_cast<int>(layer.left), static_cast<int>(layer.top), static_cast<int>(layer.right),
                            static_cast<int>(layer.bottom)});
    }
    d.dst = dstBytes();
    return d;
}

// The first difference between two designs, or "" when they are the same.
std::string difference(const Design& expected, const Design& actual) {
    if (expected.kinds.size() != actual.kinds.size()) {
        return std::to_string(actual.kinds.size()) + " layers, expected " + std::to_string(expected.kinds.size());
    }
    for (size_t k = 0; k < expected.kinds.size(); ++k) {
        const std::string layer = "layer " + std::to_string(k) + ": ";
        // A stitch layer's text is no part of its design (a project gives it the default one).
        const bool textMatters = expected.kinds[k] != PESData::ObjectStitch;
        if (expected.kinds[k] != actual.kinds[k] || expected.scalableText[k] != actual.scalableText[k] ||
            (textMatters && expected.texts[k] != actual.texts[k])) {
            return layer + "kind or text changed (now \"" + actual.texts[k] + "\")";
        }
        if (expected.bounds[k] != actual.bounds[k]) return layer + "its frame changed";
        const std::vector<Stitch>& a = expected.stitches[k];
        const std::vector<Stitch>& b = actual.stitches[k];
        if (a.size() != b.size()) {
            return layer + std::to_string(b.size()) + " stitches, expected " + std::to_string(a.size());
        }
        for (size_t i = 0; i < a.size(); ++i) {
            if (a[i].x != b[i].x || a[i].y != b[i].y || a[i].jump != b[i].jump) {
                return layer + "stitch " + std::to_string(i) + " moved";
            }
        }
    }
    if (expected.dst != actual.dst) return "the DST bytes differ";
    return "";
}

int layersTotal() {
    int total = 0;
    for (const PESData& layer : pesdataList) total += layer.stitchCount;
    return total;
}

class UserScenario : public UserSession {
public:
    // The first imported drawing: a vector layer that is not scalable text.
    int firstDrawing() const {
        for (size_t k = 0; k < pesdataList.size(); ++k) {
            const PESData& layer = pesdataList[k];
            if (layer.parameter.type == PESData::ObjectVector && !layer.isOXSF()) return static_cast<int>(k);
        }
        return -1;
    }
};

struct Step {
    const char* name;
    std::function<void(UserScenario&)> act;
    int newLayers;  // layers the step adds
    bool changes;   // a change the history records (a tab visit changes nothing)
};

TEST_F(UserScenario, EveryStepOfASessionUndoesAndRedoesToTheSameDesign) {
    start();
    writeZigzag(documents() + "zigzag.pes");
    boost::filesystem::copy_file(writeBarDrawing(), documents() + "bar.svg",
                                 boost::filesystem::copy_option::overwrite_if_exists);
    boost::filesystem::copy_file(writeDiscPicture(), documents() + "disc.png",
                                 boost::filesystem::copy_option::overwrite_if_exists);

    const Step steps[] = {
        {"English name", [](UserScenario& t) { t.addName("ANNA"); }, 1, true},
        {"Thai name", [](UserScenario& t) { t.addName("\u0E2A\u0E21\u0E0A\u0E32\u0E22"); }, 1, true},
        {"second font",
         [](UserScenario& t) {
             t.selectLayer(1);
             ASSERT_GE(scalableFontList->cells.size(), 2u);
             t.clickAt(scalableFontList->cells[1]);
             t.clickAt(btnUpdateScalableFont);
         },
         0, true},
        {"arch effect",
         [](UserScenario& t) {
             t.selectLayer(0);
             t.chooseEffect(kEffectArchTop);
             t.clickAt(btnUpdateScalableFont);
         },
         0, true},
        {"border",
         [](UserScenario& t) {
             t.clickAt(swScalableFontBorder->switchButton);
             ASSERT_TRUE(swScalableFontBorder->isSwitchOn());
             t.clickAt(btnUpdateScalableFont);
         },
         0, true},
        {"import SVG", [](UserScenario& t) { t.importFile("bar.svg"); }, 1, true},
        {"import PES", [](UserScenario& t) { t.importFile("zigzag.pes"); }, 1, true},
        {"trace a picture",
         [](UserScenario& t) {
             t.importFile("disc.png");
             auto* tracer = t.newest<PES_ImageTracingDialog>();
             ASSERT_NE(tracer, nullptr) << "the picture did not open the tracer";
             t.clickAt(tracer->btSimpleOK);
         },
         1, true},
        {"every tab",
         [](UserScenario& t) {
             for (gui::TexturedButton* tab : {parameterTab, CSVTab, scalableFontTab, CSVTab, parameterTab,
                                              scalableFontTab}) {
                 t.clickAt(tab);
             }
         },
         0, false},
        {"rotate",
         [](UserScenario& t) {
             t.selectLayer(t.firstDrawing());  // the bar
             t.rotateWithKnob();
         },
         0, true},
        {"scale", [](UserScenario& t) { t.scaleWithCorner(); }, 0, true},
    };

    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        const Design before = designNow();
        const size_t undos = undoRedo.undoCount();
        step.act(*this);
        if (HasFatalFailure()) return;
        frames(2);
        const Design after = designNow();
        ASSERT_EQ(after.kinds.size(), before.kinds.size() + step.newLayers);
        EXPECT_EQ(totalStitches, layersTotal()) << "the status bar's total";
        EXPECT_EQ(statusLine(), expectedStatus());
        // Every layer keeps its kind, wherever a new one went in.
        for (size_t k = 0; k < before.kinds.size(); ++k) {
            const auto at = std::find(after.serials.begin(), after.serials.end(), before.serials[k]);
            ASSERT_NE(at, after.serials.end()) << "layer " << k << " is gone";
            const size_t now = static_cast<size_t>(at - after.serials.begin());
            EXPECT_EQ(after.kinds[now], before.kinds[k]) << "layer " << k << " changed kind";
            EXPECT_EQ(after.scalableText[now], before.scalableText[k]) << "layer " << k;
        }
        if (!step.changes) {
            EXPECT_EQ(difference(before, after), "") << "a visit changed the design";
            continue;
        }
        EXPECT_NE(difference(before, after), "") << "the step changed nothing";
        ASSERT_EQ(undoRedo.undoCount(), undos + 1) << "the step left no undo entry";
        menu(MenuUndo);
        frames(2);
        EXPECT_EQ(difference(before, designNow()), "") << "undo";
        EXPECT_EQ(totalStitches, layersTotal()) << "the status bar's total after undo";
        menu(MenuRedo);
        frames(2);
        EXPECT_EQ(difference(after, designNow()), "") << "redo";
        EXPECT_EQ(totalStitches, layersTotal()) << "the status bar's total after redo";
    }
    saveFrame("scenario-end");

    // Saved, the program started again, the project opened.
    const Design saved = designNow();
    menu(MenuSave);
    auto* dialog = newest<GUI_FileDialog>();
    ASSERT_NE(dialog, nullptr);
    clickAt(dialog->etFileName);
    key(SDLK_a, KMOD_LCTRL);
    typeText("session.oxpj");
    clickAt(dialog->btOK);
    frames(2);
    ASSERT_TRUE(boost::filesystem::exists(documents() + "session.oxpj"));
    shutDown();
    start();
    menu(MenuOpen);
    pickFile("session.oxpj");
    frames(2);
    EXPECT_EQ(difference(saved, designNow()), "") << "the reopened project";
    EXPECT_EQ(totalStitches, layersTotal());
}

}  // namespace
