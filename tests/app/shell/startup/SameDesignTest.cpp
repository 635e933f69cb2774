// A layer sews the same stitches whatever the user does that does not
// change it: each kind of layer is made as a user makes it in the started
// program, then the text rebuilt with nothing changed, each row selected,
// every tab shown, the project saved and opened again, and the project run
// through the command-line batch pass with the layer's own tag value and
// opened again. After each, the design sews the very same DST file.
#include "UserActions.h"

#include <fstream>
#include <functional>

#include "app/dialogs/PES_ImageTracingDialog.h"
#include "app/panels/PES_ParameterBox.h"
#include "engine/lettering/OXSF_Effect.h"
#include "toolkit/widgets/gui_Digit.h"
#include "toolkit/widgets/gui_TexturedButton.h"
#include "toolkit/widgets/gui_ThemedButton.h"
#include "toolkit/widgets/gui_ToggleSwitch.h"

namespace {

using namespace startup_testing;

const char kThaiName[] = "\u0E2A\u0E21\u0E0A\u0E32\u0E22 \u0E43\u0E08\u0E14\u0E35";

// A template as the design gallery hands it out: a stitch-glyph text tagged
// "Name" and the place of its frame, tagged "Name-frame".
void writeFrameTemplate(const std::string& path) {
    std::ofstream file(path, std::ios::binary);
    file << "#OXPJ\nAppname=Vorn Maruvel 4.0\nCodename=4417_KTV2\nVersion=3.00\nnumLayer=2\n"
            "BackgroundWidth=130\nBackgroundHeight=180\n\n"
            "LayerId=0\ntype=0\ntext=NAME\nfontIndex=0\nfontSizeIndex=0\ncolorIndex=3\nvisible=1\n"
            "centerx=0\ncentery=0\nTag=Name\n\n"
            "LayerId=1\ntype=0\ntext=frame\nfontIndex=0\nfontSizeIndex=0\ncolorIndex=10\nvisible=1\n"
            "centerx=0\ncentery=0\nTag=Name-frame\n\n"
            "[VORNDATA]\n\xFF\xFF\xFF\xFF";
}

// The stitches of every layer and the machine file of the whole design.
struct Design {
    std::vector<std::vector<Stitch>> layers;
    std::string dst;
};

Design designNow() {
    Design d;
    for (const PESData& layer : pesdataList) d.layers.push_back(allStitches(layer));
    d.dst = dstBytes();
    return d;
}

// The first difference, or "" when the two sew the same.
std::string difference(const Design& expected, const Design& actual) {
    if (expected.layers.size() != actual.layers.size()) {
        return std::to_string(actual.layers.size()) + " layers, expected " + std::to_string(expected.layers.size());
    }
    for (size_t k = 0; k < expected.layers.size(); ++k) {
        const std::vector<Stitch>& a = expected.layers[k];
        const std::vector<Stitch>& b = actual.layers[k];
        const std::string layer = "layer " + std::to_string(k) + ": ";
        if (a.size() != b.size()) {
            return layer + std::to_string(b.size()) + " stitches, expected " + std::to_string(a.size());
        }
        for (size_t i = 0; i < a.size(); ++i) {
            if (a[i].x != b[i].x || a[i].y != b[i].y || a[i].jump != b[i].jump) {
                return layer + "stitch " + std::to_string(i) + " at (" + std::to_string(b[i].x) + ", " +
                       std::to_string(b[i].y) + "), expected (" + std::to_string(a[i].x) + ", " +
                       std::to_string(a[i].y) + ")";
            }
        }
    }
    return expected.dst == actual.dst ? "" : "the DST bytes differ";
}

// A circle text with its border as an older or hand-made project holds it:
// its settings only, without the arch lines and without an outline (no
// length line, no payload).
void writeHandMadeCircleText(const std::string& path) {
    std::ofstream(path, std::ios::binary)
        << "#OXPJ\nAppname=Vorn Maruvel 4.0\nCodename=4417_KTV2\nVersion=3.00\nnumLayer=1\n"
           "BackgroundWidth=130\nBackgroundHeight=180\n\n"
           "LayerId=0\ntype=4\ntext=ANNA\nfontIndex=1001\nfontSizeIndex=4\ncolorIndex=1\nvisible=1\n"
           "centerx=0\ncentery=0\nisOXSFPath=1\nfillType=4\nfillColorIndex=1\nfill.density=2.50\n"
           "border=1\nshapeIndex=3\nborderColorIndex=1\nlastFontSizeIndex=4\nTag=Name\n\n"
           "[VORNDATA]\n\xFF\xFF\xFF\xFF";
}

class SameDesign;

// A drawing the user was handed as a project: a bar with a step fill.
void writeFilledDrawing(const std::string& path) {
    const std::string svg =
        "<svg xmlns=\"http://www.w3.org/2000/svg\"><path d=\"M -300 -20 L 300 -20 L 300 20 L -300 20 Z\" "
        "fill=\"#202080\"/></svg>";
    std::ofstream file(path, std::ios::binary);
    file << "#OXPJ\nAppname=Vorn Maruvel 4.0\nCodename=4417_KTV2\nVersion=3.00\nnumLayer=1\n"
            "BackgroundWidth=130\nBackgroundHeight=180\n\n"
            "LayerId=0\ntype=4\ntext=Bar\ncolorIndex=4\nvisible=1\ncenterx=0\ncentery=0\nfillType=1\n"
            "fillTypeIndex=5\nfillColorIndex=4\nfill.density=4.00\nbyteLength="
         << svg.size() << "\nTag=\n\n[VORNDATA]\n"
         << svg << "\xFF\xFF\xFF\xFF";
}

// A kind of layer as the user makes it, and the tag value the batch pass
// is given for it (the layer's own settings; none when the kind has no
// tag, since a tag no layer carries is refused).
struct LayerKind {
    const char* name;
    const char* file;  // the start of the names of its files
    std::function<void(SameDesign&)> make;
    std::string tagValue;
};

void PrintTo(const LayerKind& kind, std::ostream* out) { *out << kind.name; }

class SameDesign : public UserSession, public ::testing::WithParamInterface<LayerKind> {
public:
    void SetUp() override {
        UserSession::SetUp();
        ASSERT_TRUE(writeZigzag(documents() + "zigzag.pes"));
        writeFrameTemplate(documents() + "frame-template.oxpj");
        writeFilledDrawing(documents() + "filled-drawing.oxpj");
        writeHandMadeCircleText(documents() + "circle-text.oxpj");
    }

    // The name typed into the text tab, with an effect and the border
    // chosen first, then the layer tagged "Name".
    void addTextWithEffect(const std::string& name, int effect) {
        start();
        clickAt(scalableFontTab);
        chooseEffect(effect);
        clickAt(swScalableFontBorder->switchButton);
        ASSERT_TRUE(swScalableFontBorder->isSwitchOn());
        addName(name);
        ASSERT_EQ(pesdataList.size(), 1u);
        ASSERT_TRUE(pesdataList[0].isOXSF());
        setTag("Name");
        ASSERT_EQ(pesdataList[0].parameter.Tag, "Name");
    }

    void importOnly(const std::string& file) {
        start();
        importFile(file);
        ASSERT_EQ(pesdataList.size(), 1u);
    }

    // A file name of this kind's own in the Documents folder.
    std::string fileName(const std::string& what) const {
        return std::string(GetParam().file) + "-" + what;
    }

    void expectSame(const char* after) {
        EXPECT_EQ(difference(made, designNow()), "") << after;
    }

    Design made;
};

struct Action {
    const char* name;
    std::function<void(SameDesign&)> act;
};

// In the order a user meets them: a rebuild first stores the arch values
// the layout chose, which everything after it then reads.
const Action kActions[] = {
    {"rebuilding with nothing changed",
     [](SameDesign& t) {
         t.selectLayer(0);
         t.clickAt(scalableFontTab);
         // Only scalable text has the button; other layers have nothing to rebuild.
         if (btnUpdateScalableFont->isVisible()) t.clickAt(btnUpdateScalableFont);
         t.clickAt(parameterTab);
         if (btnUpdateScalableFont2->isVisible() && btnUpdateScalableFont2->isActive()) {
             t.clickAt(btnUpdateScalableFont2);
         }
     }},
    {"selecting each row",
     [](SameDesign& t) {
         for (int row = 0; row < static_cast<int>(pesdataList.size()); ++row) t.selectLayer(row);
     }},
    {"showing every tab",
     [](SameDesign& t) {
         for (gui::TexturedButton* tab : {parameterTab, CSVTab, scalableFontTab, CSVTab, parameterTab, scalableFontTab}) {
             t.clickAt(tab);
         }
     }},
    {"saving and opening again",
     [](SameDesign& t) {
         t.saveAs(t.fileName("saved.oxpj"));
         t.shutDown();
         t.start();
         t.open(t.fileName("saved.oxpj"));
     }},
    {"moving with the arrow keys, saving and opening again, moving back",
     [](SameDesign& t) {
         const std::vector<std::pair<SDL_Keycode, SDL_Keycode>> moves = {
             {SDLK_RIGHT, SDLK_LEFT}, {SDLK_RIGHT, SDLK_LEFT}, {SDLK_DOWN, SDLK_UP}};
         t.selectLayer(0);
         const PESData before = pesdataList[0];
         for (const auto& move : moves) t.key(move.first);
         ASSERT_EQ(pesdataList[0].centerX, before.centerX + 2) << "the keys did not move the layer";
         ASSERT_EQ(pesdataList[0].centerY, before.centerY + 1);
         t.saveAs(t.fileName("moved.oxpj"));
         t.shutDown();
         t.start();
         t.open(t.fileName("moved.oxpj"));
         t.selectLayer(0);
         for (const auto& move : moves) t.key(move.second);
     }},
    {"an arrow-key move, then Undo",
     [](SameDesign& t) {
         const PESData before = pesdataList[0];
         t.nudge(0, SDLK_RIGHT);
         if (::testing::Test::HasFatalFailure()) return;
         ASSERT_EQ(pesdataList[0].centerX, before.centerX + 1) << "the key did not move the layer";
         t.menu(MenuUndo);
     }},
    {"the batch pass with the tag value, then opening its project",
     [](SameDesign& t) {
         t.saveAs(t.fileName("batch-in.oxpj"));
         t.shutDown();
         std::vector<std::string> arguments = {documents() + t.fileName("batch-in.oxpj"),
                                               documents() + t.fileName("batch-out.pes")};
         if (!t.GetParam().tagValue.empty()) arguments.push_back(t.GetParam().tagValue);
         t.start(9, arguments);
         t.expectSame("the batch pass");
         t.shutDown();
         t.start();
         t.open(t.fileName("batch-out.oxpj"));
     }},
};

TEST_P(SameDesign, NothingTheUserDoesThatKeepsTheLayerChangesItsStitches) {
    GetParam().make(*this);
    if (HasFatalFailure()) return;
    frames(2);
    made = designNow();
    ASSERT_FALSE(made.layers.empty());
    for (const std::vector<Stitch>& layer : made.layers) ASSERT_FALSE(layer.empty());
    for (const Action& action : kActions) {
        SCOPED_TRACE(action.name);
        action.act(*this);
        if (HasFatalFailure()) return;
        frames(2);
        expectSame(action.name);
    }
}

const LayerKind kKinds[] = {
    {"latin arch", "la", [](SameDesign& t) { t.addTextWithEffect("ANNA", kEffectArchTop); }, "Name=ANNA"},
    {"thai arch", "ta", [](SameDesign& t) { t.addTextWithEffect(kThaiName, kEffectArchTop); },
     std::string("Name=") + kThaiName},
    {"latin circle", "lc", [](SameDesign& t) { t.addTextWithEffect("ANNA", kEffectCircle); }, "Name=ANNA"},
    {"thai circle", "tc", [](SameDesign& t) { t.addTextWithEffect(kThaiName, kEffectCircle); },
     std::string("Name=") + kThaiName},
    {"heavy latin text", "ht",
     [](SameDesign& t) {
         t.addTextWithEffect("ANNA", kEffectNormal);
         // The weight takes effect when the text is rebuilt.
         for (int step = 0; step < 20; ++step) t.clickAt(dgScalableFontWeight->plusButton);
         t.clickAt(btnUpdateScalableFont);
         ASSERT_EQ(pesdataList[0].parameter.fontWeight, 120);
     },
     "Name=ANNA"},
    {"turned thai arch", "tt",
     [](SameDesign& t) {
         t.addTextWithEffect(kThaiName, kEffectArchTop);
         t.rotateWithKnob();
         ASSERT_NE(pesdataList[0].parameter.rotateValue, 0);
     },
     std::string("Name=") + kThaiName},
    {"handmade circle text", "hc",
     [](SameDesign& t) {
         t.start();
         t.open("circle-text.oxpj");
         ASSERT_EQ(pesdataList.size(), 1u);
         ASSERT_TRUE(pesdataList[0].isOXSF());
     },
     "Name=ANNA"},
    {"stitch text in a satin frame", "st",
     [](SameDesign& t) {
         t.start(9, {documents() + "frame-template.oxpj", documents() + "framed.pes", "Name=ANNA|0|0|0|0|0|0|0|0|1"});
         ASSERT_EQ(pesdataList.size(), 2u);
     },
     "Name=ANNA|0|0|0|0|0|0|0|0|1"},
    {"drawing with a fill", "dr",
     [](SameDesign& t) {
         t.start();
         t.open("filled-drawing.oxpj");
         ASSERT_EQ(pesdataList.size(), 1u);
     },
     ""},
    {"traced picture", "tr",
     [](SameDesign& t) {
         t.start();
         // The picture is written with the program's image library, started with it.
         boost::filesystem::copy_file(writeDiscPicture(), documents() + "disc.png",
                                      boost::filesystem::copy_option::overwrite_if_exists);
         t.importFile("disc.png");
         auto* tracer = t.toolkit_newest<PES_ImageTracingDialog>();
         ASSERT_NE(tracer, nullptr) << "the picture did not open the tracer";
         // Traced in colours and sewn with a fill at once.
         t.clickAt(tracer->btAdvance);
         t.clickAt(tracer->swAutoEmbroidery->switchButton);
         ASSERT_TRUE(tracer->swAutoEmbroidery->isSwitchOn());
         t.clickAt(tracer->btApply);
         t.clickAt(tracer->btAdvanceOK);
         ASSERT_EQ(pesdataList.size(), 1u);
     },
     ""},
    {"imported stitches", "pes", [](SameDesign& t) { t.importOnly("zigzag.pes"); }, ""},
};

INSTANTIATE_TEST_SUITE_P(EveryLayerKind, SameDesign, ::testing::ValuesIn(kKinds),
                         [](const ::testing::TestParamInfo<LayerKind>& info) {
                             std::string name = info.param.name;
                             std::replace(name.begin(), name.end(), ' ', '_');
                             return name;
                         });

}  // namespace
