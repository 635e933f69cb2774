// One user's session, as main starts the program, driven only by mouse and
// keyboard events: two names typed (English and Thai), another font, an
// effect, a border, a colour chosen, a name retyped and confirmed with
// Return, layers nudged with the arrow keys, an SVG and a PES file imported
// and a picture traced through the Import menu's file dialog, every
// tool-box tab visited, a layer turned and stretched with its handles; each
// step undone and redone from the main menu. After every step the status bar totals the layers,
// an undo gives back the design as it was before the step and a redo as it
// was after it, and no tab visit changes a layer. At the end the project is
// saved, the program started again and the project opened: the same DST.
// And a name neither bundled font can sew, typed in the text tab or given
// by a name list: nothing is added, shown or exported, and a box says why.
// Beside it, shorter sessions: an SVG drawing sized in millimetres
// imported, one project opened under two spellings of its path, and a name
// in a font this computer does not have: turned, duplicated and given a
// preset with its letters kept, and neither filled nor exported from a name
// list; and a name shown with a name list's row, put back whole when the
// page is left.
#include "UserActions.h"

#include <fstream>
#include <functional>

#include "app/dialogs/PES_ImageTracingDialog.h"
#include "app/panels/PES_CSVBox.h"
#include "app/panels/PES_ParameterBox.h"
#include "engine/core/LocalizedString.h"
#include "engine/design/CSVImport.h"
#include "engine/design/ProjectFile.h"
#include "engine/design/UndoRedo.h"
#include "engine/geometry/guiRectangle.h"
#include "engine/lettering/OXSF_Effect.h"
#include "engine/lettering/OXSF_FontList.h"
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

// The project as it would be saved: the layers' settings and outlines.
std::string projectBytes() {
    wkBuffer bytes;
    EXPECT_TRUE(PES_CreateOXPJBuffer(bytes));
    return bytes.getText();
}

// The stitch count a layer's row shows: the last number of its title.
int rowCount(const GUI_ListCell* row) {
    const std::string& title = row->title;
    const size_t end = title.find_last_of("0123456789");
    if (end == std::string::npos) return -1;
    const size_t start = title.find_last_not_of("0123456789", end);
    return std::stoi(title.substr(start == std::string::npos ? 0 : start + 1, end - start));
}

// Every layer's row shows the layer's stitch count.
void expectRowsShowTheirCounts(const char* when) {
    ASSERT_NE(layerList, nullptr);
    ASSERT_EQ(layerList->cells.size(), pesdataList.size()) << when;
    for (size_t k = 0; k < pesdataList.size(); ++k) {
        EXPECT_EQ(rowCount(layerList->cells[k]), pesdataList[k].stitchCount)
            << when << ": row " << k << " \"" << layerList->cells[k]->title << "\"";
    }
}

int layersTotal() {
    int total = 0;
    for (const PESData& layer : pesdataList) total += layer.stitchCount;
    return total;
}

class UserScenario;

struct Step {
    const char* name;
    std::function<void(UserScenario&)> act;
    int newLayers;  // layers the step adds
    bool changes;   // a change the history records (a tab visit changes nothing)
};

class UserScenario : public UserSession {
public:
    // The first layer of a kind, -1 when there is none.
    static int firstOfKind(int kind) {
        for (size_t k = 0; k < pesdataList.size(); ++k) {
            if (pesdataList[k].parameter.type == kind) return static_cast<int>(k);
        }
        return -1;
    }

    // The first imported drawing: a vector layer that is not scalable text.
    int firstDrawing() const {
        for (size_t k = 0; k < pesdataList.size(); ++k) {
            const PESData& layer = pesdataList[k];
            if (layer.parameter.type == PESData::ObjectVector && !layer.isOXSF()) return static_cast<int>(k);
        }
        return -1;
    }

    // Each step acted out; after it the status bar totals the layers, every
    // layer keeps its kind, and a step that changes the design leaves one
    // undo entry whose undo gives back the design as it was before the step
    // and whose redo the design as it was after it, DST bytes and all.
    template <size_t N>
    void runSteps(const Step (&steps)[N]) {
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
            expectRowsShowTheirCounts("the step");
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
            expectRowsShowTheirCounts("undo");
            menu(MenuRedo);
            frames(2);
            EXPECT_EQ(difference(after, designNow()), "") << "redo";
            EXPECT_EQ(totalStitches, layersTotal()) << "the status bar's total after redo";
            expectRowsShowTheirCounts("redo");
        }
    }

    // Each tool-box tab pressed, every one left and come back to.
    void visitEveryTab() {
        for (gui::TexturedButton* tab : {parameterTab, CSVTab, scalableFontTab, CSVTab, parameterTab,
                                         scalableFontTab}) {
            clickAt(tab);
        }
    }

    // The selected layer tagged "Name", and a name list whose one row fills
    // that column with "Bob" imported.
    void tagForANameList() {
        std::ofstream(documents() + "names.csv") << "Name\nBob\n";
        setTag("Name");
        ASSERT_EQ(pesdataList[PES_HookSelectedLayer()].parameter.Tag, "Name");
        menu(MenuImport, MenuImportCSV);
        pickFile("names.csv");
        ASSERT_EQ(mergeData.size(), 1u);
    }

    // A name from another computer, in a font this one does not have: added
    // here in the second bundled font, saved, and opened from a copy of the
    // project whose font line gives an id no font here carries.
    void openNameInAFontNotInstalled(int fontId) {
        ASSERT_FALSE(OXSF_FontInstalled(fontId));
        clickAt(scalableFontTab);
        ASSERT_EQ(scalableFontList->cells.size(), 2u) << "the two bundled fonts";
        clickAt(scalableFontList->cells[1]);  // the second: another font than the first
        addName("Anna");
        ASSERT_EQ(pesdataList.size(), 1u);
        const int installedId = pesdataList[0].parameter.fontIndex;
        saveAs("here.oxpj");
        if (HasFatalFailure()) return;
        std::string bytes = wkBufferFromFile(documents() + "here.oxpj", true).getText();
        const std::string fontLine = "fontIndex=" + std::to_string(installedId) + "\n";
        ASSERT_NE(bytes.find(fontLine), std::string::npos);
        bytes.replace(bytes.find(fontLine), fontLine.size(), "fontIndex=" + std::to_string(fontId) + "\n");
        wkBuffer elsewhere(bytes);
        ASSERT_TRUE(wkBufferToFile(documents() + "elsewhere.oxpj", elsewhere, true));

        open("elsewhere.oxpj");
        ASSERT_EQ(pesdataList.size(), 1u);
        ASSERT_EQ(pesdataList[0].parameter.fontIndex, fontId);
        ASSERT_TRUE(pesdataList[0].isOXSF());
    }
};


TEST_F(UserScenario, EveryStepOfASessionUndoesAndRedoesToTheSameDesign) {
    start();
    ASSERT_TRUE(writeZigzag(documents() + "zigzag.pes"));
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
        {"arched, bordered Latin name nudged", [](UserScenario& t) { t.nudge(0, SDLK_RIGHT); }, 0, true},
        {"Thai name arched and bordered",
         [](UserScenario& t) {
             t.selectLayer(1);
             t.chooseEffect(kEffectArchBottom);
             if (!swScalableFontBorder->isSwitchOn()) t.clickAt(swScalableFontBorder->switchButton);
             ASSERT_TRUE(swScalableFontBorder->isSwitchOn());
             t.clickAt(btnUpdateScalableFont);
         },
         0, true},
        {"arched, bordered Thai name nudged", [](UserScenario& t) { t.nudge(1, SDLK_UP); }, 0, true},
        {"thread colour",
         [](UserScenario& t) {
             t.selectLayer(0);
             t.chooseColour(5);
         },
         0, true},
        {"name retyped, then Return",
         [](UserScenario& t) {
             t.selectLayer(0);
             t.retype(scalableText, "ANNE");
             t.key(SDLK_RETURN);
             ASSERT_EQ(pesdataList[0].parameter.text, "ANNE");
         },
         0, true},
        {"import SVG", [](UserScenario& t) { t.importFile("bar.svg"); }, 1, true},
        {"import PES", [](UserScenario& t) { t.importFile("zigzag.pes"); }, 1, true},
        {"PES design nudged",
         [](UserScenario& t) { t.nudge(UserScenario::firstOfKind(PESData::ObjectStitch), SDLK_LEFT); }, 0, true},
        {"trace a picture",
         [](UserScenario& t) {
             t.importFile("disc.png");
             auto* tracer = t.toolkit_newest<PES_ImageTracingDialog>();
             ASSERT_NE(tracer, nullptr) << "the picture did not open the tracer";
             t.clickAt(tracer->btSimpleOK);
         },
         1, true},
        {"every tab", [](UserScenario& t) { t.visitEveryTab(); }, 0, false},
        {"rotate",
         [](UserScenario& t) {
             t.selectLayer(t.firstDrawing());  // the bar
             t.rotateWithKnob();
         },
         0, true},
        // A release off the layer deselects it: a click on its row picks it again.
        {"scale",
         [](UserScenario& t) {
             t.selectLayer(t.firstDrawing());
             t.scaleWithCorner();
         },
         0, true},
    };

    runSteps(steps);
    if (HasFatalFailure()) return;
    saveFrame("scenario-end");

    // Saved, the program started again, the project opened.
    const Design saved = designNow();
    saveAs("session.oxpj");
    ASSERT_TRUE(boost::filesystem::exists(documents() + "session.oxpj"));
    shutDown();
    start();
    open("session.oxpj");
    EXPECT_EQ(difference(saved, designNow()), "") << "the reopened project";
    EXPECT_EQ(totalStitches, layersTotal());
}

// The Japanese name neither bundled font has.
const std::string kHanako = "\u306F\u306A\u3053";
const std::string kHanakoLetters = "\u306F \u306A \u3053";

bool endsWith(const std::string& text, const std::string& end) {
    return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

// The one box the step showed must name the characters; none for a name that sews.
void expectBox(bool refused) {
    const std::vector<std::string>& boxes = recordedBoxes();
    if (!refused) {
        EXPECT_TRUE(boxes.empty()) << boxes.front();
        return;
    }
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].rfind(LSTR("Cannot Sew") + ": ", 0), 0u) << boxes[0];
    EXPECT_TRUE(endsWith(boxes[0], ": " + kHanakoLetters)) << boxes[0];
}

// A name typed in the text tab in either bundled font, with and without a
// border: one the font cannot sew adds no layer (no empty one, no border
// alone), and neither Return nor Update puts it on the selected layer.
TEST_F(UserScenario, ANameTheFontCannotSewIsNotAddedFromTheTextTab) {
    start();
    struct Case {
        std::string name;
        bool refused;
    };
    const Case cases[] = {
        {"Anna", false},
        {"\u0E19\u0E49\u0E33\u0E1D\u0E19", false},  // Thai with marks and SARA AM
        {kHanako, true},
        {"Al " + kHanako, true},
    };
    clickAt(scalableFontTab);
    ASSERT_EQ(scalableFontList->cells.size(), 2u) << "the two bundled fonts";
    for (int font : {0, 1}) {
        if (font == 1) {
            clickAt(swScalableFontBorder->switchButton);
            ASSERT_TRUE(swScalableFontBorder->isSwitchOn());
        }
        for (const Case& c : cases) {
            SCOPED_TRACE(c.name + (font == 0 ? " in the first font" : " in the second font, with a border"));
            clickAt(scalableFontList->cells[font]);
            recordedBoxes().clear();
            const size_t layers = pesdataList.size();
            const size_t undos = undoRedo.undoCount();
            addName(c.name);
            frames(2);
            expectBox(c.refused);
            if (c.refused) {
                EXPECT_EQ(pesdataList.size(), layers);
                EXPECT_EQ(undoRedo.undoCount(), undos);
            } else {
                ASSERT_EQ(pesdataList.size(), layers + 1);
                EXPECT_EQ(pesdataList.back().parameter.text, c.name);
                EXPECT_GT(pesdataList.back().stitchCount, 100);
            }
        }
    }
    ASSERT_EQ(pesdataList.size(), 4u);

    // The selected layer edited with the name: Return, then Update.
    selectLayer(0);
    const PESData before = pesdataList[0];
    for (bool update : {false, true}) {
        SCOPED_TRACE(update ? "Update" : "Return");
        recordedBoxes().clear();
        retype(scalableText, kHanako);
        if (update) {
            clickAt(btnUpdateScalableFont);
        } else {
            key(SDLK_RETURN);
        }
        frames(2);
        expectBox(true);
        EXPECT_EQ(pesdataList[0].parameter.text, before.parameter.text);
        EXPECT_TRUE(sameStitches(pesdataList[0], before));
    }
}

// A name list whose middle row neither bundled font can sew: choosing that
// row leaves the tagged layers as they were, and the bulk export writes the
// other rows and names the one it left out.
TEST_F(UserScenario, ANameListRowTheFontCannotSewIsNeitherShownNorExported) {
    namespace fs = boost::filesystem;
    for (const char* old : {"001.pes", "002.pes", "003.pes"}) fs::remove(documents() + old);
    writeTaggedNameProject(documents() + "tagged.oxpj");
    std::ofstream(documents() + "names.csv") << "Name\nAnna\n" << kHanako << "\n\u0E2A\u0E21\u0E0A\u0E32\u0E22\n";
    start(9, {documents() + "tagged.oxpj"});
    ASSERT_EQ(pesdataList.size(), 2u);
    menu(MenuImport, MenuImportCSV);
    pickFile("names.csv");
    ASSERT_EQ(mergeData.size(), 3u);
    clickAt(CSVTab);

    for (int row : {0, 1, 2}) {
        const bool refused = row == 1;
        SCOPED_TRACE("row " + std::to_string(row));
        const std::vector<PESData> before = pesdataList;
        recordedBoxes().clear();
        clickAt(listCSV->cells[row]);
        frames(2);
        expectBox(refused);
        EXPECT_EQ(listCSV->selectedIndex, refused ? -1 : row);
        for (size_t i = 0; i < before.size(); ++i) {
            EXPECT_EQ(sameStitches(pesdataList[i], before[i]), refused) << "layer " << i;
            EXPECT_EQ(pesdataList[i].parameter.text, "ZZ");
        }
    }

    menu(MenuExport, MenuExportBulk);
    frames(2);
    EXPECT_TRUE(fs::exists(documents() + "001.pes"));
    EXPECT_FALSE(fs::exists(documents() + "002.pes"));
    EXPECT_TRUE(fs::exists(documents() + "003.pes"));
    const std::vector<std::string> lines = noticeLines();
    EXPECT_NE(std::find(lines.begin(), lines.end(), LSTR("Not exported, the font cannot sew:")), lines.end());
    EXPECT_NE(std::find(lines.begin(), lines.end(), kHanako + ": " + kHanakoLetters), lines.end());
    mergeData.clear();
}

// A stitch-glyph text comes only from a project in this window: opened
// through the main menu, nudged by a press and by a held key, each one step
// that undoes to the same stitches.
TEST_F(UserScenario, AStitchGlyphTextFromAProjectNudgesAndUndoesExactly) {
    {
        PESData text;
        text.parameter.setType(PESData::ObjectStitchText);
        text.parameter.text = "ABC";
        text.parameter.fontIndex = 0;
        pesdataList = {text};
        ASSERT_TRUE(saveOXPJ(documents() + "glyphs.oxpj"));
        pesdataList.clear();
    }
    start();
    menu(MenuOpen);
    pickFile("glyphs.oxpj");
    ASSERT_EQ(pesdataList.size(), 1u);
    ASSERT_EQ(pesdataList[0].parameter.type, PESData::ObjectStitchText);
    ASSERT_GT(pesdataList[0].stitchCount, 0) << "the text was not sewn from its font";
    const Step steps[] = {
        {"a press", [](UserScenario& t) { t.nudge(0, SDLK_DOWN); }, 0, true},
        {"a held key",
         [](UserScenario& t) {
             t.nudge(0, SDLK_LEFT);
             for (int i = 0; i < 3; ++i) t.key(SDLK_LEFT, KMOD_NONE, true);
         },
         0, true},
    };
    runSteps(steps);
}

// A name from another computer, in a font this one does not have: turned
// with its knob it keeps its letters, its own outline turned and sewn where
// it now lies (laid out again it would take the first font), and it opens
// again as it was turned.
TEST_F(UserScenario, ATextInAFontNotInstalledKeepsItsLettersWhenTurned) {
    start();
    openNameInAFontNotInstalled(4242);
    if (HasFatalFailure()) return;
    const PESData stored = PES_DesignSnapshot(pesdataList[0]);
    const float turnBefore = stored.parameter.rotateValue;
    const Step steps[] = {
        {"turn", [](UserScenario& t) {
             t.selectLayer(0);
             t.rotateWithKnob();
         },
         0, true},
    };
    runSteps(steps);
    if (HasFatalFailure()) return;

    const PESData& turned = pesdataList[0];
    EXPECT_EQ(turned.parameter.fontIndex, 4242);
    EXPECT_EQ(turned.parameter.text, "Anna");
    ASSERT_NE(turned.parameter.rotateValue, turnBefore) << "the knob did not turn the name";
    PESData expected = PES_DesignSnapshot(stored);
    expected.recalculate();
    expected.rotate(turned.parameter.rotateValue - turnBefore);
    expected.blocks.clear();
    expected.applyOXSFFill();
    expected.recalculate();
    EXPECT_TRUE(sameStitches(turned, expected)) << "not the stored outline turned";

    const PESData afterTurn = PES_DesignSnapshot(turned);
    saveAs("turned.oxpj");
    open("turned.oxpj");
    ASSERT_EQ(pesdataList.size(), 1u);
    EXPECT_TRUE(sameStitches(pesdataList[0], afterTurn)) << "the turned name opened otherwise";
}

// The value of a column ("density3", "pull3") of a shipped preset row.
float presetValue(int row, const std::string& column) {
    for (const auto& [header, value] : presetData.at(row)) {
        if (header == column) return std::stof(value);
    }
    ADD_FAILURE() << "no column " << column;
    return 0;
}

// The same name keeps its letters through the other edits that sew it
// again: a visit to every tab (leaving the name-list page shows each text
// as its own again), Duplicate (the copy sews the original's stitches,
// moved beside it), and a stitch preset applied from the settings tab (each
// text's own outline sewn at the preset's density and pull). The font id is
// one the presets give values for.
TEST_F(UserScenario, ATextInAFontNotInstalledKeepsItsLettersWhenSewnAgain) {
    constexpr int kFontElsewhere = 3;
    start();
    openNameInAFontNotInstalled(kFontElsewhere);
    if (HasFatalFailure()) return;
    const PESData stored = PES_DesignSnapshot(pesdataList[0]);
    const Step steps[] = {
        {"every tab", [](UserScenario& t) { t.visitEveryTab(); }, 0, false},
        {"duplicate",
         [](UserScenario& t) {
             t.selectLayer(0);
             t.clickAt(btDuplicateLayer);
         },
         1, true},
    };
    runSteps(steps);
    if (HasFatalFailure()) return;

    ASSERT_EQ(pesdataList.size(), 2u);
    EXPECT_TRUE(sameStitches(pesdataList[0], stored)) << "the original changed";
    const PESData& copy = pesdataList[1];
    EXPECT_EQ(copy.parameter.fontIndex, kFontElsewhere);
    EXPECT_EQ(copy.parameter.text, "Anna");
    const int dx = static_cast<int>(copy.left - stored.left);
    const int dy = static_cast<int>(copy.top - stored.top);
    EXPECT_TRUE(dx > 0 && dy > 0) << "the copy lies on the original";
    PESData moved = PES_DesignSnapshot(stored);
    moved.translate(static_cast<float>(dx), static_cast<float>(dy));
    moved.recalculate();
    EXPECT_TRUE(sameStitches(copy, moved)) << "the copy's letters are not the original's";

    // A preset of other values than the name's own, chosen and applied.
    clickAt(parameterTab);
    const int row = 3;
    ASSERT_GT(listPresetParameters->cells.size(), static_cast<size_t>(row)) << "the shipped presets";
    const float density = presetValue(row, "density" + std::to_string(kFontElsewhere));
    const float pull = presetValue(row, "pull" + std::to_string(kFontElsewhere));
    ASSERT_NE(density, stored.parameter.fill.density);
    const std::vector<PESData> before = {PES_DesignSnapshot(stored), PES_DesignSnapshot(moved)};
    clickAt(listPresetParameters->cells[row]);
    clickAt(btnUpdateScalableFontAll);
    frames(2);
    for (size_t k = 0; k < before.size(); ++k) {
        SCOPED_TRACE("layer " + std::to_string(k));
        const PESData& layer = pesdataList[k];
        EXPECT_FLOAT_EQ(layer.parameter.fill.density, density);
        EXPECT_FLOAT_EQ(layer.parameter.pullCompensate, pull);
        PESData expected = PES_DesignSnapshot(before[k]);
        expected.parameter.fill.density = density;
        expected.parameter.pullCompensate = pull;
        expected.blocks.clear();
        expected.applyOXSFFill();
        expected.recalculate();
        EXPECT_FALSE(sameStitches(expected, before[k])) << "the preset changed no stitch";
        EXPECT_TRUE(sameStitches(layer, expected)) << "not its own outline at the preset's values";
    }
    EXPECT_EQ(totalStitches, layersTotal()) << "the status bar's total";
}

// The same name tagged, and a name list whose column fills it: laid out,
// the list's name would take another font's letters. Choosing the row and
// Export BULK are both refused with a box naming the layer and its font,
// no file is written, and the layer keeps its own outline and stitches
// byte for byte, after the choice and once the page is left.
TEST_F(UserScenario, ATextInAFontNotInstalledIsNeitherShownNorExportedFromANameList) {
    namespace fs = boost::filesystem;
    fs::remove(documents() + "001.pes");
    start();
    openNameInAFontNotInstalled(4242);
    if (HasFatalFailure()) return;
    selectLayer(0);
    tagForANameList();
    if (HasFatalFailure()) return;
    const Design own = designNow();
    const std::string ownProject = projectBytes();
    const std::string named = "Layer 1, tagged Name, is in scalable font 4242, which is not installed";
    const auto expectRefused = [&](const std::string& title) {
        ASSERT_EQ(recordedBoxes().size(), 1u);
        EXPECT_EQ(recordedBoxes()[0].rfind(LSTR(title) + ": ", 0), 0u) << recordedBoxes()[0];
        EXPECT_NE(recordedBoxes()[0].find(named), std::string::npos) << recordedBoxes()[0];
        recordedBoxes().clear();
    };
    const auto expectKept = [&](const char* when) {
        EXPECT_EQ(difference(own, designNow()), "") << when;
        EXPECT_TRUE(projectBytes() == ownProject) << when << ": the outline or settings changed";
    };

    clickAt(CSVTab);
    recordedBoxes().clear();
    clickAt(listCSV->cells[0]);
    frames(2);
    expectRefused("Cannot Sew");
    EXPECT_EQ(listCSV->selectedIndex, -1);
    expectKept("the row chosen");
    clickAt(scalableFontTab);
    expectKept("the page left");

    menu(MenuExport, MenuExportBulk);
    frames(2);
    expectRefused("Export BULK");
    EXPECT_FALSE(fs::exists(documents() + "001.pes"));
    expectKept("the bulk export");
    mergeData.clear();
}

// A name in a bundled font, stretched with its corner handle (its outline
// stretched where it lies and sewn there), tagged and shown with a name
// list's row: leaving the page puts the layer back exactly as it was, its
// outline and stitches byte for byte.
TEST_F(UserScenario, LeavingTheNameListPagePutsAShownLayerBackAsItWas) {
    start();
    addName("Anna");
    ASSERT_EQ(pesdataList.size(), 1u);
    selectLayer(0);
    scaleWithCorner();
    selectLayer(0);
    tagForANameList();
    if (HasFatalFailure()) return;
    const Design own = designNow();
    const std::string ownProject = projectBytes();

    for (gui::TexturedButton* leaveFor : {scalableFontTab, parameterTab}) {
        clickAt(CSVTab);
        clickAt(listCSV->cells[0]);
        frames(2);
        ASSERT_NE(difference(own, designNow()), "") << "the row's name was not shown";
        clickAt(leaveFor);
        EXPECT_EQ(pesdataList[0].parameter.text, "Anna");
        EXPECT_EQ(difference(own, designNow()), "") << "the layer came back otherwise";
        EXPECT_TRUE(projectBytes() == ownProject) << "the outline or settings came back otherwise";
    }
    mergeData.clear();
}

// New starts on the text tab whichever tab was open: the tab row shows it
// chosen and only its page is shown.
TEST_F(UserScenario, NewFromAnotherTabShowsTheTextTab) {
    start();
    for (gui::TexturedButton* from : {CSVTab, parameterTab}) {
        clickAt(from);
        ASSERT_TRUE(from->getToggleState());
        menu(MenuNew);
        frames(2);
        EXPECT_TRUE(scalableFontTab->getToggleState());
        EXPECT_FALSE(CSVTab->getToggleState());
        EXPECT_FALSE(parameterTab->getToggleState());
        EXPECT_TRUE(viewScalableTab->isVisible());
        EXPECT_FALSE(viewCSVTab->isVisible());
        EXPECT_FALSE(viewParameterTab->isVisible());
    }
}

// A drawing whose root gives its size in millimetres comes in at that size.
TEST_F(UserScenario, AnSVGInMillimetresIsImportedAtItsSize) {
    start();
    wkBuffer svg;
    svg.append(
        "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"60mm\" height=\"50mm\" viewBox=\"0 0 60 50\">"
        "<path d=\"M 5 5 H 51.2 V 45.1 H 5 Z\" fill=\"#202080\"/></svg>");
    ASSERT_TRUE(wkBufferToFile(documents() + "label.svg", svg, true));
    importFile("label.svg");
    ASSERT_EQ(pesdataList.size(), 1u);
    const guiRectangle box = pesdataList[0].getSVGBoundingBox();
    EXPECT_NEAR(box.width, 462, 1);
    EXPECT_NEAR(box.height, 401, 1);
}

// A project saved, opened again from the command line under another
// spelling of its path and then from the open dialog is one row of Open
// Recent, across the restart in between.
TEST_F(UserScenario, OpenRecentListsAProjectOnceHoweverItsPathIsSpelt) {
    start();
    addName("ANNA");
    saveAs("proj.oxpj");
    ASSERT_TRUE(boost::filesystem::exists(documents() + "proj.oxpj"));
    shutDown();

    boost::filesystem::create_directories(documents() + "sub");
    start(9, {documents() + "sub/../proj.oxpj"});
    ASSERT_EQ(pesdataList.size(), 1u) << "the project did not open from the command line";
    menu(MenuOpen);
    pickFile("proj.oxpj");
    int rows = 0;
    for (const std::string& row : openRecentRows()) rows += row.find("proj.oxpj") != std::string::npos;
    EXPECT_EQ(rows, 1);
}

}  // namespace
