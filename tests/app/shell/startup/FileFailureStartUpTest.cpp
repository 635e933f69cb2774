// Files the program cannot read or write, met through its own menus and
// file dialogs as main starts it: every export, save, import and open that
// fails says why in a message box naming the file (and the layer), keeps its
// dialog open, and leaves the design and the files as they were. Pictures
// that declare more than the program holds are refused so from their
// headers, before a byte of them is decoded. A whole path typed into a
// dialog's name field is used as it stands.
#include "StartedProgram.h"

#include <functional>
#include <map>
#include <set>

#include "app/bars/ToolBox.h"
#include "engine/core/LocalizedString.h"
#include "engine/design/PESDocument.h"
#include "engine/design/PictureLimit.h"
#include "engine/design/ProjectFile.h"
#include "engine/design/UndoRedo.h"
#include "support/LongStitchFiles.h"
#include "support/ProjectBytes.h"
#include "support/ShippedTables.h"
#include "toolkit/widgets/GUI_ButtonFontAwesome.h"
#include "toolkit/widgets/gui_TexturedButton.h"

namespace {

using namespace startup_testing;

namespace fs = boost::filesystem;

std::string readBytes(const std::string& path) {
    const wkBuffer bytes = wkBufferFromFile(path, true);
    return std::string(bytes.getData(), bytes.size());
}

void writeBytes(const std::string& path, const std::string& bytes) {
    wkBuffer buffer;
    buffer.append(bytes);
    ASSERT_TRUE(wkBufferToFile(path, buffer, true));
}

// A PES file of a zigzag in one thread.
std::string zigzagPES() {
    PESData design;
    design.parameter.type = PESData::ObjectStitch;
    StitchBlock block;
    for (int i = 0; i < 40; ++i) block.stitches.push_back(Stitch(-300 + i * 15, i % 2 ? 80 : -80, false));
    block.setColorFromIndex(5);
    design.blocks.push_back(block);
    design.recalculate();
    const wkBuffer bytes = PES_CreatePES5Buffer(&design, 0);
    return std::string(bytes.getData(), bytes.size());
}

const char kBar[] =
    "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"200\" height=\"200\">"
    "<path d=\"M 10 90 L 180 90 L 180 101.3 L 10 101.3 Z\" fill=\"none\" stroke=\"#202080\"/></svg>";

// A project of one outline layer sewn as a running stitch, stored at a
// size whose right end lies 5 m from the centre: it opens, and no machine
// file can hold it.
std::string farProject() {
    const std::string svg = kBar;
    return "#OXPJ\nnumLayer=1\n\nLayerId=0\ntype=4\nstrokeType=1\nfillType=0\nbound.x=20000.00\nbound.y=0.00\n"
           "bound.width=30000.00\nbound.height=40.00\nbyteLength=" +
           std::to_string(svg.size()) + "\n[VORNDATA]\n" + svg + "\xFF\xFF\xFF\xFF";
}

// A PES file of `colours` short runs, each in another thread than the last.
std::string manyColoursPES(int colours) {
    constexpr int kThreads = 60;  // of the PES palette
    PESData design;
    design.parameter.type = PESData::ObjectStitch;
    for (int k = 0; k < colours; ++k) {
        StitchBlock block;
        for (int i = 0; i < 4; ++i) block.stitches.push_back(Stitch(-200 + k * 3 + i, i % 2 ? 40 : -40, false));
        block.setColorFromIndex(1 + k % kThreads);
        design.blocks.push_back(block);
    }
    design.recalculate();
    const wkBuffer bytes = PES_CreatePES5Buffer(&design, 0);
    return std::string(bytes.getData(), bytes.size());
}

// The same project declaring more layers than a design holds.
std::string crowdedProject(int layers) {
    std::string text = "#OXPJ\nnumLayer=" + std::to_string(layers) + "\n";
    for (int k = 0; k < layers; ++k) {
        text += "LayerId=" + std::to_string(k) + "\ntype=2\nshapeIndex=0\n";
    }
    return text + "[VORNDATA]\n\xFF\xFF\xFF\xFF";
}

// What the user's design is at one moment: its layers' kinds and stitches.
struct Design {
    std::vector<int> kinds;
    std::vector<std::vector<Stitch>> stitches;
    bool operator==(const Design& other) const {
        if (kinds != other.kinds || stitches.size() != other.stitches.size()) return false;
        for (size_t k = 0; k < stitches.size(); ++k) {
            const std::vector<Stitch>& a = stitches[k];
            const std::vector<Stitch>& b = other.stitches[k];
            if (a.size() != b.size()) return false;
            for (size_t i = 0; i < a.size(); ++i) {
                if (a[i].x != b[i].x || a[i].y != b[i].y || a[i].jump != b[i].jump) return false;
            }
        }
        return true;
    }
};

Design designNow() {
    Design d;
    for (const PESData& layer : pesdataList) {
        d.kinds.push_back(layer.parameter.type);
        d.stitches.push_back(allStitches(layer));
    }
    return d;
}

// Every file under the folder with its bytes (a folder as "<folder>").
std::map<std::string, std::string> filesIn(const std::string& folder) {
    std::map<std::string, std::string> files;
    for (fs::recursive_directory_iterator it(folder), end; it != end; ++it) {
        const std::string path = it->path().string();
        files[path] = fs::is_directory(it->path()) ? "<folder>" : readBytes(path);
    }
    return files;
}

class FileFailures : public ApplicationStartUp {
public:
    using ApplicationStartUp::pickFile;
    using ApplicationStartUp::typeFileName;
    using ApplicationStartUp::menu;
    using ApplicationStartUp::retype;

    // The design holds the zigzag, imported as a user does.
    void importZigzag() {
        menu(MenuNew);
        menu(MenuImport, MenuImportPES);
        pickFile("zigzag.pes");
        ASSERT_EQ(pesdataList.size(), 1u);
    }

    GUI_FileDialog* openDialog() {
        GUI_FileDialog* dialog = toolkit_newest<GUI_FileDialog>();
        return dialog != nullptr && !dialog->closeRequested ? dialog : nullptr;
    }
};

struct Failure {
    const char* name;
    std::function<void(FileFailures&)> prepare;  // the design before the attempt
    std::function<void(FileFailures&)> attempt;  // the command, through the menu and its dialog
    std::string title;                           // the message box's title
    std::vector<std::string> said;               // what its message names
};

TEST_F(FileFailures, EveryFailedFileCommandSaysWhyAndChangesNothing) {
    const std::string docs = documents();
    writeBytes(docs + "zigzag.pes", zigzagPES());
    const std::string zigzag = zigzagPES();
    writeBytes(docs + "truncated.pes", zigzag.substr(0, zigzag.size() / 2));
    const wkBuffer longBlock = long_stitch_files::pesWithOneBlockOf(kMachineStitchLimit + kMachineStitchLimit / 10);
    writeBytes(docs + "long-block.pes", std::string(longBlock.getData(), longBlock.size()));
    writeBytes(docs + "broken.svg", std::string(kBar).substr(0, 60));
    writeBytes(docs + "broken.png", "\x89PNG\r\n\x1a\n this is no picture");
    writeBytes(docs + "far.oxpj", farProject());
    writeBytes(docs + "broken.csv", "Name,Size\nANNA\n");
    // A folder where the file would go: nothing can be written under that name.
    fs::create_directories(docs + "taken.dst");
    fs::create_directories(docs + "taken.oxpj");
    // A few hundred bytes declaring 24000 x 24000 (2.2 GB decoded), and
    // twice the side a picture may have as a BMP.
    using project_bytes::png;
    writeBytes(docs + "huge.png", png(24000, 24000, false));
    writeBytes(docs + "wide.bmp", project_bytes::bmp(16384, 16384));
    // Fifteen layers, each of the largest side a picture may have.
    const project_bytes::Layer fullPicture = {"type=3\n", png(kPictureSideLimit, kPictureSideLimit, false)};
    writeBytes(docs + "pictures.oxpj", project_bytes::project(project_bytes::repeated(fullPicture, 15)));
    writeBytes(docs + "huge.oxpj", project_bytes::project({{"type=3\n", png(24000, 24000, false)}}));
    const std::string pictureSide = "larger than " + std::to_string(kPictureSideLimit) + " pixels a side";
    start();

    const std::vector<Failure> failures = {
        {"export beyond the machine's range",
         [](FileFailures& t) {
             t.menu(MenuOpen);
             t.pickFile("far.oxpj");
             ASSERT_EQ(pesdataList.size(), 1u) << "the far project did not open";
         },
         [](FileFailures& t) {
             t.menu(MenuExport, MenuExportDST);
             t.typeFileName("far.dst");
         },
         "Export", {"far.dst", "beyond the range"}},
        {"export into a name the folder cannot take", [](FileFailures& t) { t.importZigzag(); },
         [](FileFailures& t) {
             t.menu(MenuExport, MenuExportDST);
             t.typeFileName("taken.dst");
         },
         "Export", {"taken.dst", "cannot be written: a folder has that name"}},
        {"save over an imported design", [](FileFailures& t) { t.importZigzag(); },
         [](FileFailures& t) {
             t.menu(MenuSave);
             t.typeFileName("zigzag.oxpj");
         },
         "Save", {"zigzag.pes", "Nothing was saved"}},
        {"save into a name the folder cannot take", [](FileFailures& t) { t.importZigzag(); },
         [](FileFailures& t) {
             t.menu(MenuSave);
             t.typeFileName("taken.oxpj");
         },
         "Save", {"taken.oxpj", "cannot be written: a folder has that name"}},
        {"import a truncated PES", [](FileFailures& t) { t.importZigzag(); },
         [](FileFailures& t) {
             t.menu(MenuImport, MenuImportPES);
             t.pickFile("truncated.pes");
         },
         "Import", {"truncated.pes", "cannot be read"}},
        {"import a PES of a colour block over the stitch limit", [](FileFailures& t) { t.importZigzag(); },
         [](FileFailures& t) {
             t.menu(MenuImport, MenuImportPES);
             t.pickFile("long-block.pes");
         },
         "Import", {"long-block.pes", std::to_string(kMachineStitchLimit)}},
        {"import a broken drawing", [](FileFailures& t) { t.importZigzag(); },
         [](FileFailures& t) {
             t.menu(MenuImport, MenuImportPES);
             t.pickFile("broken.svg");
         },
         "Import", {"broken.svg", "cannot be read"}},
        {"import a broken picture", [](FileFailures& t) { t.importZigzag(); },
         [](FileFailures& t) {
             t.menu(MenuImport, MenuImportPES);
             t.pickFile("broken.png");
         },
         "Import", {"broken.png", "cannot be read"}},
        {"trace a picture declaring 24000 x 24000", [](FileFailures& t) { t.importZigzag(); },
         [](FileFailures& t) {
             t.menu(MenuImport, MenuImportPES);
             t.pickFile("huge.png");
         },
         "Import", {"huge.png", pictureSide}},
        {"trace a picture of 16384 pixels a side", [](FileFailures& t) { t.importZigzag(); },
         [](FileFailures& t) {
             t.menu(MenuImport, MenuImportPES);
             t.pickFile("wide.bmp");
         },
         "Import", {"wide.bmp", pictureSide}},
        {"open a project of fifteen pictures of the largest side", [](FileFailures& t) { t.importZigzag(); },
         [](FileFailures& t) {
             t.menu(MenuOpen);
             t.pickFile("pictures.oxpj");
         },
         "Open", {"pictures.oxpj", "layer 3", "more memory than one design may"}},
        {"open a project whose picture declares 24000 x 24000", [](FileFailures& t) { t.importZigzag(); },
         [](FileFailures& t) {
             t.menu(MenuOpen);
             t.pickFile("huge.oxpj");
         },
         "Open", {"huge.oxpj", "layer 1", pictureSide}},
        {"import a name list with a broken row", [](FileFailures& t) { t.importZigzag(); },
         [](FileFailures& t) {
             t.menu(MenuImport, MenuImportCSV);
             t.pickFile("broken.csv");
         },
         "Import", {"broken.csv", "cannot be read"}},
        {"open a project cut inside a layer's payload",
         [](FileFailures& t) {
             t.importZigzag();
             // A saved project whose last layer, the drawing, lost its end.
             t.menu(MenuImport, MenuImportPES);
             t.typeFileName(workFolder() + "bar.svg");
             ASSERT_EQ(pesdataList.size(), 2u);
             t.menu(MenuSave);
             t.typeFileName(workFolder() + "whole.oxpj");
             const std::string whole = readBytes(workFolder() + "whole.oxpj");
             ASSERT_FALSE(whole.empty());
             writeBytes(documents() + "cut.oxpj", whole.substr(0, whole.size() - 40));
         },
         [](FileFailures& t) {
             t.menu(MenuOpen);
             t.pickFile("cut.oxpj");
         },
         "Open", {"cut.oxpj", "the file is cut short"}},
        {"open a project whose layer does not decode",
         [](FileFailures& t) {
             t.importZigzag();
             t.menu(MenuSave);
             t.typeFileName(workFolder() + "whole.oxpj");
             std::string bytes = readBytes(workFolder() + "whole.oxpj");
             const size_t record = bytes.find("#VORN");
             ASSERT_NE(record, std::string::npos);
             bytes[record + 4] = 'X';  // the stitch record's magic
             writeBytes(documents() + "damaged.oxpj", bytes);
         },
         [](FileFailures& t) {
             t.menu(MenuOpen);
             t.pickFile("damaged.oxpj");
         },
         "Open", {"damaged.oxpj", "layer 1 cannot be read"}},
        // Its drawing's outline is read within the budget; its satin, sewn
        // again as the layer takes its place in the design, is not.
        {"open a project whose layer would cost more than a design may",
         [](FileFailures& t) {
             t.importZigzag();
             writeBytes(documents() + "costly.oxpj",
                        readBytes(testing_support::sourcePath(
                            "tests/fuzz/corpus/project/satin-sewn-again-past-the-budget.oxpj")));
         },
         [](FileFailures& t) {
             t.menu(MenuOpen);
             t.pickFile("costly.oxpj");
         },
         "Open",
         {"costly.oxpj cannot be opened: the stitches of layer 1 “Text” cannot be built. The fill or stroke would "
          "take too many stitches"}},
        {"a whole path to a file that is not there", [](FileFailures& t) { t.importZigzag(); },
         [](FileFailures& t) {
             t.menu(MenuImport, MenuImportPES);
             t.typeFileName(workFolder() + "missing.pes");
         },
         "Open", {workFolder() + "missing.pes"}},
    };

    writeBarDrawing();
    // Every text the messages ask for must be in every language's table.
    std::set<std::string> asked;
    for (const Failure& failure : failures) {
        SCOPED_TRACE(failure.name);
        failure.prepare(*this);
        if (HasFatalFailure()) return;
        ASSERT_EQ(openDialog(), nullptr) << "a dialog is still open before the attempt";
        const Design before = designNow();
        const auto files = filesIn(docs);
        recordedBoxes().clear();

        LSTR_setKeyObserver([&asked](const std::string& key) { asked.insert(key); });
        failure.attempt(*this);
        LSTR_setKeyObserver(nullptr);
        if (HasFatalFailure()) return;
        frames(2);

        ASSERT_EQ(recordedBoxes().size(), 1u) << "no word, or more than one, about the failure";
        const std::string box = recordedBoxes()[0];
        EXPECT_EQ(box.substr(0, failure.title.size() + 2), failure.title + ": ") << box;
        for (const std::string& word : failure.said) EXPECT_NE(box.find(word), std::string::npos) << box;
        EXPECT_TRUE(designNow() == before) << "the design changed";
        EXPECT_TRUE(filesIn(docs) == files) << "the files changed";
        GUI_FileDialog* dialog = openDialog();
        ASSERT_NE(dialog, nullptr) << "the dialog closed as if it had worked";
        clickAt(dialog->btCancel);
        frames(2);
    }
    std::set<std::string> needed;
    for (const std::string& key : asked) {
        if (key.find(' ') != std::string::npos) needed.insert(key);
    }
    EXPECT_EQ(testing_support::keysMissingFromShippedTables(needed), std::vector<std::string>{});
}

// The project is what the user asked to save; its PES copy only rides
// along. A copy that cannot be written leaves the project saved, byte for
// byte the design, and a box says which copy was not written and why. The
// dialog closes: the save was done.
struct CopyRefusal {
    const char* name;
    std::function<void(FileFailures&)> prepare;  // the design to save
    std::string project;                          // the name typed
    std::vector<std::string> said;                // what the box names
};

TEST_F(FileFailures, ASaveWhosePESCopyCannotBeWrittenKeepsTheProjectAndSaysWhy) {
    const std::string docs = documents();
    writeBytes(docs + "zigzag.pes", zigzagPES());
    writeBytes(docs + "far.oxpj", farProject());
    // Three of these make a design of more colours than a PES file holds.
    writeBytes(docs + "colours.pes", manyColoursPES(100));
    fs::create_directories(docs + "held.pes");
    start();

    const std::vector<CopyRefusal> refusals = {
        {"stitches beyond the machine's range",
         [](FileFailures& t) {
             t.menu(MenuOpen);
             t.pickFile("far.oxpj");
         },
         "far-saved.oxpj", {"far-saved.pes was not written", "beyond the range"}},
        {"more colours than a PES file holds",
         [](FileFailures& t) {
             t.menu(MenuNew);
             for (int i = 0; i < 3; ++i) {
                 t.menu(MenuImport, MenuImportPES);
                 t.pickFile("colours.pes");
             }
             ASSERT_EQ(pesdataList.size(), 3u);
         },
         "colours-saved.oxpj", {"colours-saved.pes was not written", "more colours than the file can hold"}},
        {"a folder holding the copy's name", [](FileFailures& t) { t.importZigzag(); }, "held.oxpj",
         {"held.pes cannot be written", "a folder has that name"}},
    };
    for (const CopyRefusal& refusal : refusals) {
        SCOPED_TRACE(refusal.name);
        refusal.prepare(*this);
        if (HasFatalFailure()) return;
        ASSERT_FALSE(pesdataList.empty());
        wkBuffer expected;
        ASSERT_TRUE(PES_CreateOXPJBuffer(expected));
        recordedBoxes().clear();
        menu(MenuSave);
        typeFileName(refusal.project);
        frames(2);

        ASSERT_EQ(recordedBoxes().size(), 1u) << "no word, or more than one, about the copy";
        const std::string box = recordedBoxes()[0];
        EXPECT_EQ(box.rfind("Save: The project was saved, but not its PES copy.", 0), 0u) << box;
        for (const std::string& word : refusal.said) EXPECT_NE(box.find(word), std::string::npos) << box;
        EXPECT_EQ(openDialog(), nullptr) << "the save dialog stayed open";

        const std::string copy = refusal.project.substr(0, refusal.project.size() - 5) + ".pes";
        EXPECT_FALSE(fs::is_regular_file(docs + copy));
        EXPECT_FALSE(fs::exists(docs + copy + ".tmp.pes")) << "a temporary file was left";
        EXPECT_TRUE(readBytes(docs + refusal.project) == std::string(expected.getData(), expected.size()))
            << "the project written is not the design";
    }
    EXPECT_TRUE(fs::is_directory(docs + "held.pes"));
}

// The all-formats save (the canvas's S key) of a design of more colours
// than a PES file holds: the machine files are written, and the box names
// the PES files and the colours, not the folder.
TEST_F(FileFailures, TheAllFormatsSaveSaysWhichWriterRefusedTheDesignAndWhy) {
    writeBytes(documents() + "colours.pes", manyColoursPES(100));
    start();
    for (int i = 0; i < 3; ++i) {
        menu(MenuImport, MenuImportPES);
        pickFile("colours.pes");
    }
    ASSERT_EQ(pesdataList.size(), 3u);
    recordedBoxes().clear();
    key(SDLK_s);
    typeFileName(workFolder() + "all.pes");
    ASSERT_EQ(recordedBoxes().size(), 1u);
    const std::string box = recordedBoxes()[0];
    EXPECT_EQ(box.rfind("Save: " + workFolder() + "all.pes was not written: the design has more colours", 0), 0u)
        << box;
    EXPECT_EQ(box.find("cannot be written"), std::string::npos) << box;
    for (const char* ending : {".dst", ".exp", ".jef", ".xxx"}) {
        EXPECT_TRUE(fs::is_regular_file(workFolder() + "all" + ending)) << ending;
    }
    EXPECT_FALSE(fs::exists(workFolder() + "all.pes"));
    EXPECT_NE(openDialog(), nullptr) << "the dialog closed as if it had worked";
}

// A project cut short anywhere in its text part (a copy or a download that
// stopped before its data) is refused in so many words, and the open design
// and its undo history stay as they were; the dialog stays open.
TEST_F(FileFailures, AProjectCutShortInItsTextPartIsRefusedAndTheDesignKept) {
    writeBytes(documents() + "zigzag.pes", zigzagPES());
    start();
    // A project saved as the user makes one: stitches, a drawing and a name.
    importZigzag();
    writeBarDrawing();
    menu(MenuImport, MenuImportPES);
    typeFileName(workFolder() + "bar.svg");
    clickAt(scalableFontTab);
    retype(scalableText, "Anna");
    clickAt(btlayerTextButton);
    ASSERT_EQ(pesdataList.size(), 3u);
    menu(MenuSave);
    typeFileName(workFolder() + "whole.oxpj");
    const std::string whole = readBytes(workFolder() + "whole.oxpj");
    const size_t data = whole.find("[VORNDATA]\n");
    ASSERT_NE(data, std::string::npos);
    const std::vector<size_t> cuts = {120, data / 3, 2 * data / 3, data - 1, data + 5, data + 11};
    for (size_t cut : cuts) writeBytes(documents() + "cut-" + std::to_string(cut) + ".oxpj", whole.substr(0, cut));

    // The design open when the user tries: the zigzag, its import undoable.
    importZigzag();
    const size_t undos = undoRedo.undoCount();
    ASSERT_GT(undos, 0u);
    const Design before = designNow();
    for (size_t cut : cuts) {
        const std::string name = "cut-" + std::to_string(cut) + ".oxpj";
        SCOPED_TRACE(name);
        recordedBoxes().clear();
        menu(MenuOpen);
        pickFile(name);
        frames(2);
        ASSERT_EQ(recordedBoxes().size(), 1u) << "no word, or more than one, about the cut";
        const std::string box = recordedBoxes()[0];
        for (const std::string& word : {std::string("Open: "), name, std::string("the file is cut short")}) {
            EXPECT_NE(box.find(word), std::string::npos) << box;
        }
        EXPECT_TRUE(designNow() == before) << "the design changed";
        EXPECT_EQ(undoRedo.undoCount(), undos) << "the undo history changed";
        GUI_FileDialog* dialog = openDialog();
        ASSERT_NE(dialog, nullptr) << "the dialog closed as if it had worked";
        clickAt(dialog->btCancel);
        frames(2);
    }
    EXPECT_EQ(testing_support::keysMissingFromShippedTables(
                  {"%1 cannot be opened: the file is cut short. The design was not changed."}),
              std::vector<std::string>{});
}

TEST_F(FileFailures, AProjectOfMoreLayersThanADesignHoldsSaysWhichWereLeftOut) {
    writeBytes(documents() + "crowded.oxpj", crowdedProject(static_cast<int>(kMaxLayers) + 4));
    start();
    recordedBoxes().clear();
    menu(MenuOpen);
    pickFile("crowded.oxpj");
    EXPECT_EQ(pesdataList.size(), kMaxLayers);
    ASSERT_EQ(recordedBoxes().size(), 1u);
    const std::string box = recordedBoxes()[0];
    for (const std::string& word : {std::string("crowded.oxpj"), std::to_string(kMaxLayers + 4) + " layers",
                                    "the first " + std::to_string(kMaxLayers)}) {
        EXPECT_NE(box.find(word), std::string::npos) << box;
    }
    EXPECT_EQ(openDialog(), nullptr) << "the project opened: its dialog closes";
}

TEST_F(FileFailures, AWholePathTypedIntoTheNameFieldIsUsedAsItStands) {
    writeBytes(documents() + "zigzag.pes", zigzagPES());
    const std::string elsewhere = workFolder() + "elsewhere/";
    fs::create_directories(elsewhere);
    writeBytes(elsewhere + "far-away.pes", zigzagPES());
    start();

    menu(MenuImport, MenuImportPES);
    typeFileName(elsewhere + "far-away.pes");
    EXPECT_EQ(pesdataList.size(), 1u) << "the file the path names was not imported";
    EXPECT_EQ(openDialog(), nullptr);

    menu(MenuExport, MenuExportDST);
    typeFileName(elsewhere + "out.dst");
    EXPECT_TRUE(fs::exists(elsewhere + "out.dst"));
    EXPECT_EQ(openDialog(), nullptr);

    // A folder that is not there is named, and nothing is written.
    recordedBoxes().clear();
    menu(MenuExport, MenuExportDST);
    typeFileName(elsewhere + "gone/out.dst");
    ASSERT_EQ(recordedBoxes().size(), 1u);
    EXPECT_NE(recordedBoxes()[0].find(elsewhere + "gone/"), std::string::npos) << recordedBoxes()[0];
    EXPECT_FALSE(fs::exists(elsewhere + "gone"));
    EXPECT_NE(openDialog(), nullptr);
}

}  // namespace
