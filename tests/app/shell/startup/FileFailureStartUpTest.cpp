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

#include "engine/core/LocalizedString.h"
#include "engine/design/PESDocument.h"
#include "engine/design/PictureLimit.h"
#include "support/ProjectBytes.h"
#include "support/ShippedTables.h"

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
           std::to_string(svg.size()) + "\n[VORNDATA]\n" + svg;
}

// The same project declaring more layers than a design holds.
std::string crowdedProject(int layers) {
    std::string text = "#OXPJ\nnumLayer=" + std::to_string(layers) + "\n";
    for (int k = 0; k < layers; ++k) {
        text += "LayerId=" + std::to_string(k) + "\ntype=2\nshapeIndex=0\n";
    }
    return text;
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
         "Export", {"taken.dst", "cannot be written"}},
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
         "Save", {"taken.oxpj", "cannot be written"}},
        {"import a truncated PES", [](FileFailures& t) { t.importZigzag(); },
         [](FileFailures& t) {
             t.menu(MenuImport, MenuImportPES);
             t.pickFile("truncated.pes");
         },
         "Import", {"truncated.pes", "cannot be read"}},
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
        {"open a project whose layer does not decode",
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
         "Open", {"cut.oxpj", "layer 2 cannot be read"}},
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
         "Open", {"costly.oxpj", "would take more than one design may"}},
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
