// An imported stitch design keeps its stitches through save and open: a
// PES file is imported from the menu and exported as DST, the project
// saved, the program started again and the project opened, and the DST
// exported again holds the very same bytes, jumps still jumps, trims still
// trims, no stitch added. Also with the design after other layers.
#include "UserActions.h"

#include "engine/core/wkFile.h"
#include "engine/design/PESFileTestSupport.h"
#include "support/ThreadRuns.h"

#include <algorithm>
#include <fstream>
#include <iterator>

namespace {

using namespace startup_testing;
using pes_test::jumpTo;
using pes_test::makeDesign;
using pes_test::trimTo;

// Design units (0.1 mm); a run of stitches 2 mm apart from (x, y) to the right.
std::vector<Stitch> run(int x, int y, int count) {
    std::vector<Stitch> stitches;
    for (int i = 0; i < count; ++i) stitches.push_back(Stitch(x + 20 * i, y + (i % 2 ? 15 : 0), false));
    return stitches;
}

std::vector<Stitch> operator+(std::vector<Stitch> a, const std::vector<Stitch>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

std::string fileBytes(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

// A stitch file as the user is handed it.
struct HandedFile {
    const char* name;
    PESData stitches;
};

// Jumps of 9 mm (past the 8 mm at which a machine file cuts) and of 30 mm
// (past the 12.1 mm a DST record moves), trims, colour changes.
const HandedFile kFiles[] = {
    {"jumps-in-a-colour.pes",
     makeDesign({{12, run(-300, 0, 8) + std::vector<Stitch>{jumpTo(-70, 0)} + run(-60, 5, 6) +
                          std::vector<Stitch>{jumpTo(360, -40)} + run(370, -40, 6)}})},
    {"jump-into-a-colour.pes",
     makeDesign({{5, run(-400, -100, 10)}, {20, std::vector<Stitch>{jumpTo(100, 150)} + run(100, 150, 10)}})},
    {"trims-and-colours.pes",
     makeDesign({{3, run(-500, 0, 6) + std::vector<Stitch>{trimTo(-350, 0)} + run(-340, 0, 5)},
                 {9, std::vector<Stitch>{trimTo(200, 300)} + run(200, 300, 6)},
                 {3, std::vector<Stitch>{jumpTo(-200, -300)} + run(-190, -300, 5) +
                         std::vector<Stitch>{jumpTo(400, -300)} + run(410, -290, 5)}})},
};

class ImportedStitches : public UserSession {
public:
    void SetUp() override {
        UserSession::SetUp();
        ASSERT_TRUE(writeZigzag(documents() + "zigzag.pes"));
        for (const HandedFile& file : kFiles) {
            ASSERT_TRUE(design_files::writeStitchesAsHeld(documents() + file.name, file.stitches))
                << file.name;
        }
    }

    // Export > DST with the name typed; the bytes written.
    std::string exportDST(const std::string& name) {
        menu(MenuExport, MenuExportDST);
        typeFileName(name);
        EXPECT_TRUE(boost::filesystem::exists(documents() + name)) << name << " was not written";
        return fileBytes(documents() + name);
    }

    // The design exported, saved, opened in a new start and exported
    // again: the second DST must be the first.
    void expectSameDSTAfterSaveAndOpen(const std::string& stem) {
        const std::string before = exportDST(stem + "-before.dst");
        ASSERT_FALSE(before.empty());
        saveAs(stem + ".oxpj");
        if (HasFatalFailure()) return;
        shutDown();
        start();
        open(stem + ".oxpj");
        ASSERT_FALSE(pesdataList.empty()) << "the project did not open";
        const std::string after = exportDST(stem + "-after.dst");
        EXPECT_EQ(after.substr(0, 512), before.substr(0, 512)) << "the DST headers differ";
        EXPECT_TRUE(after == before) << "the DST records differ: " << after.size() << " bytes, expected "
                                     << before.size();
    }
};

class ImportedFile : public ImportedStitches, public ::testing::WithParamInterface<std::string> {};

TEST_P(ImportedFile, SewsTheSameAfterSaveAndOpen) {
    start();
    importFile(GetParam());
    ASSERT_EQ(pesdataList.size(), 1u) << "nothing was imported";
    expectSameDSTAfterSaveAndOpen(GetParam().substr(0, GetParam().size() - 4) + "-saved");
}

// The program's own PES, then files as other programs write them.
INSTANTIATE_TEST_SUITE_P(EachFile, ImportedFile,
                         ::testing::Values("zigzag.pes", kFiles[0].name, kFiles[1].name, kFiles[2].name),
                         [](const ::testing::TestParamInfo<std::string>& info) {
                             std::string name = info.param.substr(0, info.param.size() - 4);
                             std::replace(name.begin(), name.end(), '-', '_');
                             return name;
                         });

// The first colour of the file with the long jumps is the last of the
// zigzag's: the machine file sews them as one run, the travel between them
// a jump.
TEST_F(ImportedStitches, ImportedPESLayersAfterOtherLayersSewTheSameAfterSaveAndOpen) {
    start();
    addName("ANNA");
    importFile("zigzag.pes");
    importFile(kFiles[0].name);
    importFile(kFiles[2].name);
    ASSERT_EQ(pesdataList.size(), 4u);
    expectSameDSTAfterSaveAndOpen("layered");
}

// A PES file from elsewhere whose colours are red, blue holding only a
// jump, red and green, imported as a user imports it: the PES copy the
// project's Save writes beside it, Export PES V1 and V5 and every machine
// export sew each stitch in its thread as in the input.
TEST_F(ImportedStitches, AColourOfOnlyAJumpLeavesEveryStitchInItsThread) {
    const thread_runs::FileCase& file = thread_runs::jumpOnlyColourFiles().front();
    wkBuffer input = thread_runs::pesOf(file.runs);
    ASSERT_TRUE(wkBufferToFile(documents() + "jump-only.pes", input, true));
    const std::vector<thread_runs::Drop> drops = thread_runs::dropsOf(file.runs);
    start();
    importFile("jump-only.pes");
    ASSERT_EQ(pesdataList.size(), 1u) << "nothing was imported";
    saveAs("jump-only-saved.oxpj");
    if (HasFatalFailure()) return;
    thread_runs::expectFileKeepsThreads("jump-only-saved.pes", fileBytes(documents() + "jump-only-saved.pes"), drops);
    const struct {
        int row;
        const char* name;
    } exports[] = {{MenuExportPES1, "export-v1.pes"}, {MenuExportPES5, "export-v5.pes"}, {MenuExportDST, "export.dst"},
                   {MenuExportEXP, "export.exp"},    {MenuExportJEF, "export.jef"},    {MenuExportXXX, "export.xxx"}};
    for (const auto& wanted : exports) {
        menu(MenuExport, wanted.row);
        typeFileName(wanted.name);
        thread_runs::expectFileKeepsThreads(wanted.name, fileBytes(documents() + wanted.name), drops);
    }
}

}  // namespace
