// A project saved, the program shut down and started again (the window's
// views destroyed and built anew), the project opened through the File
// menu's dialogs: every layer kind, and every text effect with and without
// its border, comes back with the same stitches, colours and tags. And the
// undo history takes out the layer each import put in, wherever it moved.
#include "ShellWindow.h"
#include "DesignFiles.h"

#include <SDL_image.h>

#include <boost/filesystem.hpp>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "app/bars/TopBar.h"
#include "app/canvas/PictureLayer.h"
#include "app/commands/DocumentFlows.h"
#include "app/commands/FileCommands.h"
#include "app/commands/LayerCommands.h"
#include "app/commands/TextShapeCommands.h"
#include "app/dialogs/PES_ImageTracingDialog.h"
#include "app/shell/BatchPass.h"
#include "engine/core/wkFile.h"
#include "engine/design/MachineExport.h"
#include "engine/design/PESWriter.h"
#include "engine/design/ProjectFile.h"
#include "engine/lettering/OXSF_Effect.h"
#include "engine/lettering/OXSF_FontList.h"
#include "engine/lettering/OXSF_LayerRebuild.h"
#include "engine/net/PESResourcePath.h"
#include "toolkit/widgets/GUI_Dropdown.h"
#include "toolkit/widgets/GUI_EditText.h"
#include "toolkit/widgets/GUI_FileDialog.h"
#include "toolkit/widgets/gui_ThemedButton.h"
#include "toolkit/widgets/gui_ToggleSwitch.h"

namespace {

namespace fs = boost::filesystem;
using design_files::machineBytes;
using design_files::pesBytes;

// The fonts the build writes, where the program looks for them.
void installFonts() {
    const fs::path resources = getPESResourcePath();
    for (const char* folder : {"OXSF", "OXSFIcon", "VORN_FONTS"}) {
        const fs::path from = app_testing::buildFolder() + "/content/" + folder;
        for (const fs::directory_entry& e : fs::recursive_directory_iterator(from)) {
            const fs::path to = resources / folder / fs::relative(e.path(), from);
            if (fs::is_directory(e.path())) {
                fs::create_directories(to);
            } else {
                fs::create_directories(to.parent_path());
                fs::copy_file(e.path(), to, fs::copy_option::overwrite_if_exists);
            }
        }
    }
}

std::string folder() {
    static const std::string path = [] {
        const std::string p = testing_support::temporaryHome() + "/round-trip/";
        fs::remove_all(p);
        fs::create_directories(p);
        return p;
    }();
    return path;
}

std::string writeText(const std::string& name, const std::string& text) {
    const std::string path = folder() + name;
    std::ofstream(path, std::ios::binary) << text;
    return path;
}

// A PES file of a zigzag in two threads.
std::string writeStitchDesign() {
    const std::string path = folder() + "zigzag.pes";
    EXPECT_TRUE(design_files::writeZigzag(path));
    return path;
}

// A square with a square hole (even-odd) and a triangle, in points.
std::string writeDrawing() {
    return writeText("drawing.svg",
                     "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"200\" height=\"120\">"
                     "<path d=\"M10,10 L110,10 L110,110 L10,110 Z M40,40 L80,40 L80,80 L40,80 Z\" "
                     "fill=\"#204080\" fill-rule=\"evenodd\"/>"
                     "<path d=\"M130,110 L190,110 L160,20 Z\" fill=\"#C02020\" stroke=\"#000000\"/></svg>");
}

// A black disc on white, for the picture layer and the tracer.
std::string writeDisc() {
    constexpr int kSide = 64;
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, kSide, kSide, 32, SDL_PIXELFORMAT_RGBA8888);
    for (int y = 0; y < kSide; ++y) {
        auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(surface->pixels) + y * surface->pitch);
        for (int x = 0; x < kSide; ++x) {
            const int dx = x - kSide / 2, dy = y - kSide / 2;
            row[x] = dx * dx + dy * dy <= 20 * 20 ? 0x000000FF : 0xFFFFFFFF;
        }
    }
    const std::string path = folder() + "disc.png";
    EXPECT_EQ(IMG_SavePNG(surface, path.c_str()), 0);
    SDL_FreeSurface(surface);
    return path;
}

// What a reopened layer must give back.
struct LayerRecord {
    int type = 0;
    int colorIndex = 0;
    std::string tag;
    std::vector<int> blockColors;  // of the blocks that sew
    std::vector<Stitch> stitches;  // every block's, in order
    size_t pathCount = 0;
};

std::vector<LayerRecord> recordDocument() {
    std::vector<LayerRecord> records;
    for (const PESData& layer : pesdataList) {
        LayerRecord r;
        r.type = layer.parameter.type;
        r.colorIndex = layer.parameter.colorIndex;
        r.tag = layer.parameter.Tag;
        r.pathCount = layer.paths.size();
        for (const StitchBlock& block : layer.blocks) {
            // An empty block sews nothing: its thread is no part of the design.
            if (!block.stitches.empty()) r.blockColors.push_back(block.colorIndex);
            r.stitches.insert(r.stitches.end(), block.stitches.begin(), block.stitches.end());
        }
        records.push_back(r);
    }
    return records;
}

// The first stitch where two lists part, for a readable failure.
void expectSameStitches(const std::vector<Stitch>& before, const std::vector<Stitch>& after) {
    EXPECT_EQ(after.size(), before.size());
    for (size_t i = 0; i < before.size() && i < after.size(); ++i) {
        const Stitch& a = before[i];
        const Stitch& b = after[i];
        if (a.x != b.x || a.y != b.y || a.jump != b.jump) {
            ADD_FAILURE() << "stitch " << i << " was (" << a.x << ", " << a.y << (a.jump ? " jump" : "")
                          << "), is (" << b.x << ", " << b.y << (b.jump ? " jump" : "") << ")";
            return;
        }
    }
}

class ProjectRoundTrip : public shell_testing::ShellTest {
public:
    void SetUp() override {
        ShellTest::SetUp();
        static const bool installed = (__pes_resource_path_init(), installFonts(), true);
        (void)installed;
        updateOXSFList();
        stepFrame();
    }

    // Shut down and start again: the window's views go, new ones are built
    // over an empty document.
    void restart() {
        TearDown();
        SetUp();
        ASSERT_TRUE(pesdataList.empty());
    }

    GUI_FileDialog* fileDialog() { return newest<GUI_FileDialog>(); }

    // A row of the Import menu, then the file picked in its dialog.
    void importThroughMenu(int row, const std::string& path) {
        PES_RunMenuAction(row);
        GUI_FileDialog* dialog = fileDialog();
        ASSERT_NE(dialog, nullptr);
        EXPECT_TRUE(dialog->onFile(path.c_str()));
        dialog->close();
        stepFrame(2);
    }

    // Save... as the user does it: the dialog, a name, OK.
    void save(const std::string& path) {
        SaveFile();
        GUI_FileDialog* dialog = fileDialog();
        ASSERT_NE(dialog, nullptr);
        EXPECT_TRUE(dialog->onFile(path.c_str()));
        dialog->close();
        stepFrame(2);
    }

    void open(const std::string& path) {
        OpenFile();
        GUI_FileDialog* dialog = fileDialog();
        ASSERT_NE(dialog, nullptr);
        EXPECT_TRUE(dialog->onFile(path.c_str()));
        dialog->close();
        stepFrame(2);
    }

    // The scalable-text tab's add action with its controls set.
    void addScalableText(const std::string& text, int effect, bool border) {
        scalableText->setText(text);
        ddScalableFontEffect->setSelectIndex(effect, true);
        if (border) swScalableFontBorder->setSwitchOn();
        else swScalableFontBorder->setSwitchOff();
        stepFrame();
        const size_t before = pesdataList.size();
        PES_AddScalableText();
        ASSERT_EQ(pesdataList.size(), before + 1) << text;
        ASSERT_FALSE(pesdataList.back().blocks.empty()) << text;
    }

    void traceDisc() {
        PES_ImageTracingDialog* panel = PES_OpenImageTracing(writeDisc());
        stepFrame(2);
        ASSERT_NE(panel, nullptr);
        const size_t before = pesdataList.size();
        click(panel->btSimpleOK);
        stepFrame(2);
        ASSERT_EQ(pesdataList.size(), before + 1);
    }

    // Saves, restarts, opens; every layer and the machine files as before.
    void expectSameAfterReopening(const std::string& name) {
        ASSERT_FALSE(pesdataList.empty());
        const std::vector<LayerRecord> before = recordDocument();
        const std::string dst = machineBytes(MachineFormat::DST);
        const std::string project = folder() + name + ".oxpj";
        save(project);
        const std::string pesCopy = pesBytes();
        restart();
        open(project);
        const std::vector<LayerRecord> after = recordDocument();
        ASSERT_EQ(after.size(), before.size());
        for (size_t k = 0; k < before.size(); ++k) {
            SCOPED_TRACE(name + ", layer " + std::to_string(k));
            EXPECT_EQ(after[k].type, before[k].type);
            EXPECT_EQ(after[k].colorIndex, before[k].colorIndex);
            EXPECT_EQ(after[k].tag, before[k].tag);
            EXPECT_EQ(after[k].blockColors, before[k].blockColors);
            EXPECT_EQ(after[k].pathCount, before[k].pathCount);
            expectSameStitches(before[k].stitches, after[k].stitches);
        }
        EXPECT_TRUE(machineBytes(MachineFormat::DST) == dst) << name << ": the DST file changed";
        EXPECT_TRUE(pesBytes() == pesCopy) << name << ": the PES file changed";
    }
};

struct Case {
    const char* name;
    std::function<void(ProjectRoundTrip&)> make;
};

TEST_F(ProjectRoundTrip, EveryLayerKindComesBackTheSame) {
    const Case cases[] = {
        {"stitches", [](ProjectRoundTrip&) { ASSERT_TRUE(importPES(writeStitchDesign())); }},
        {"drawing",
         [](ProjectRoundTrip&) {
             ASSERT_TRUE(importSVG(writeDrawing()));
             PESData& drawing = pesdataList.back();
             drawing.parameter.fillType = PESData::FillStep;
             drawing.parameter.strokeType = PESData::StrokeRunning;
             drawing.parameter.colorIndex = 7;
             drawing.parameter.Tag = "Logo";
             drawing.applyFill(true);
             drawing.applyStroke(true);
         }},
        {"picture", [](ProjectRoundTrip&) { ASSERT_TRUE(importPNG(writeDisc())); }},
        {"traced",
         [](ProjectRoundTrip& t) {
             t.traceDisc();
             PESData& traced = pesdataList.back();
             traced.parameter.fillType = PESData::FillStep;
             traced.applyFill(true);
         }},
        {"stitch-glyph text",
         [](ProjectRoundTrip&) {
             PES_RunCommand(std::make_shared<AddTextCommand>(-1));
             ASSERT_EQ(pesdataList.size(), 1u);
             pesdataList[0].parameter.Tag = "Name";
         }},
        {"satin frame",
         [](ProjectRoundTrip&) {
             // The batch pass frames the tagged text in the frame layer's place.
             PES_RunCommand(std::make_shared<AddTextCommand>(-1));
             ASSERT_EQ(pesdataList.size(), 1u);
             pesdataList[0].parameter.Tag = "Name";
             PESData placeholder;
             placeholder.parameter.setType(PESData::ObjectStitch);
             placeholder.parameter.colorIndex = 10;
             placeholder.parameter.Tag = "Name-frame";
             pesdataList.push_back(placeholder);
             PES_ApplyTagParameters({"Name=ANNA|0|0|0|0|0|0|0|0|1"});
             ASSERT_FALSE(pesdataList[1].blocks.empty());
             EXPECT_EQ(pesdataList[1].parameter.Tag, "Name-frame");
             EXPECT_EQ(pesdataList[1].parameter.colorIndex, 10);
             EXPECT_EQ(pesdataList[1].blocks[0].colorIndex, 11);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        restart();
        c.make(*this);
        if (HasFatalFailure()) return;
        expectSameAfterReopening(c.name);
    }
    // A second batch run finds the reopened frame by its tag and frames the
    // new text again.
    const std::vector<Stitch> frame = recordDocument()[1].stitches;
    PES_ApplyTagParameters({"Name=ANNABELLE|0|0|0|0|0|0|0|0|1"});
    EXPECT_NE(recordDocument()[1].stitches.size(), frame.size());
    EXPECT_EQ(pesdataList[1].parameter.colorIndex, 10);
}

// Every text effect of the scalable-text tab, bare and with its border, on
// an English and a Thai line.
TEST_F(ProjectRoundTrip, EveryTextEffectComesBackTheSame) {
    for (int effect = kEffectNormal; effect <= kEffectInflate; ++effect) {
        PESData::Parameter settings;
        settings.shapeIndex = effect;
        if (OXSF_MakeEffect(settings) == nullptr) continue;  // a separator row
        SCOPED_TRACE("effect " + std::to_string(effect));
        restart();
        addScalableText("ANNA", effect, false);
        addScalableText("ANNA", effect, true);
        addScalableText("\u0E2A\u0E21\u0E0A\u0E32\u0E22", effect, true);
        if (HasFatalFailure()) return;
        for (PESData& text : pesdataList) EXPECT_EQ(text.parameter.shapeIndex, effect);
        expectSameAfterReopening("effect-" + std::to_string(effect));
        for (PESData& text : pesdataList) EXPECT_EQ(text.parameter.shapeIndex, effect);
    }
}

// Import a PES file and an SVG drawing through the main menu, trace a
// picture; Undo twice takes out the traced layer and the drawing,
// wherever the rows went, and leaves the stitches; Redo brings them back.
TEST_F(ProjectRoundTrip, UndoTakesOutTheLayersTheImportsPutIn) {
    importThroughMenu(MenuImportPES, writeStitchDesign());
    ASSERT_EQ(pesdataList.size(), 1u);
    const std::vector<LayerRecord> stitches = recordDocument();
    importThroughMenu(MenuImportSVG, writeDrawing());
    // The tracer puts its layer after the selected one: the stitch layer.
    layerList->setSelectedIndex(0);
    stepFrame();
    traceDisc();
    ASSERT_EQ(pesdataList.size(), 3u);
    EXPECT_EQ(pesdataList[1].parameter.type, PESData::ObjectVector);
    EXPECT_EQ(undoRedo.undoCount(), 3u);

    PES_RunMenuAction(MenuUndo);
    PES_RunMenuAction(MenuUndo);
    stepFrame();
    ASSERT_EQ(pesdataList.size(), 1u);
    EXPECT_EQ(pesdataList[0].parameter.type, PESData::ObjectStitch);
    expectSameStitches(stitches[0].stitches, recordDocument()[0].stitches);
    EXPECT_EQ(layerList->getSize(), 1);

    PES_RunMenuAction(MenuRedo);
    PES_RunMenuAction(MenuRedo);
    stepFrame();
    ASSERT_EQ(pesdataList.size(), 3u);
    EXPECT_EQ(pesdataList[0].parameter.type, PESData::ObjectStitch);
    EXPECT_EQ(pesdataList[1].paths.size(), 1u);  // the traced disc, back after the stitches
    EXPECT_EQ(layerList->getSize(), 3);
}

}  // namespace
