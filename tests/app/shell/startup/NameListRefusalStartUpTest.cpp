// A name list one of whose rows is too costly to sew, in the started
// program: choosing the row leaves the tagged layer as it was (its project
// record byte for byte) with the program's box, the other rows show and the
// page left gives the layer's own self back; Export BULK writes every other
// row's file from that row's own stitches, none for a refused row, and its
// notice names each refused row.
#include "UserActions.h"

#include <fstream>

#include "app/panels/PES_CSVBox.h"
#include "engine/core/LocalizedString.h"
#include "engine/design/CSVImport.h"
#include "engine/design/UndoRedo.h"
#include "engine/lettering/OXSF_Effect.h"
#include "support/ShippedTables.h"

namespace {

using namespace startup_testing;
namespace fs = boost::filesystem;

// Two thousand letters about a circle in the largest size with its border:
// more stitches than one colour block of a machine file keeps.
const std::string kEndlessName(2000, 'W');

// A name about a circle in the largest size of the text tab, with its
// border, tagged for a name list to fill.
void writeCircledNameProject(const std::string& path) {
    PESData name = largestSizeName("ZOE");
    name.parameter.shapeIndex = kEffectCircle;
    name.parameter.border = true;
    name.parameter.Tag = "Name";
    pesdataList = {name};
    ASSERT_TRUE(saveOXPJ(path));
    pesdataList.clear();
}

std::string fileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The file Export BULK writes for a row whose layer shows `shown`.
std::string bulkFileOf(const PESData& shown) {
    PESData merged;
    merged.merge(shown);
    merged.recalculate();
    const wkBuffer bytes = PES_CreatePES5Buffer(&merged, 0);
    return std::string(bytes.getData(), bytes.size());
}

class NameListRefusal : public UserSession {
public:
    // The project's record as Save... writes it under the name.
    std::string savedRecord(const std::string& name) {
        saveAs(name + ".oxpj");
        return fileBytes(documents() + name + ".oxpj");
    }

    void chooseRow(int row) {
        clickAt(listCSV->cells[row]);
        frames(2);
    }

    void expectCannotSewBox() {
        ASSERT_EQ(recordedBoxes().size(), 1u);
        EXPECT_EQ(recordedBoxes()[0].rfind(LSTR("Cannot Sew") + ": ", 0), 0u) << recordedBoxes()[0];
        recordedBoxes().clear();
    }

    void expectNoBox() {
        for (const std::string& box : recordedBoxes()) ADD_FAILURE() << box;
        recordedBoxes().clear();
    }
};

TEST_F(NameListRefusal, ARowTooCostlyToSewChangesNoLayerAndGetsNoFile) {
    for (const char* old : {"001.pes", "002.pes", "003.pes", "004.pes"}) fs::remove(documents() + old);
    writeCircledNameProject(documents() + "circled.oxpj");
    ASSERT_FALSE(HasFatalFailure());
    std::ofstream(documents() + "names.csv") << "Name\nANNA\n"
                                             << kEndlessName << "\nBOB\n"
                                             << kEndlessName << "\n";
    start();
    open("circled.oxpj");
    ASSERT_EQ(pesdataList.size(), 1u);
    menu(MenuImport, MenuImportCSV);
    pickFile("names.csv");
    ASSERT_EQ(mergeData.size(), 4u);
    recordedBoxes().clear();  // offline: the start-up's notice of no connection
    const std::string own = savedRecord("own");
    const size_t undoSteps = undoRedo.undoCount();

    clickAt(CSVTab);
    chooseRow(0);
    expectNoBox();
    const PESData anna = pesdataList[0];
    const std::string annaRecord = savedRecord("anna");
    ASSERT_NE(annaRecord, own) << "the row's name was not shown";

    chooseRow(1);
    expectCannotSewBox();
    EXPECT_EQ(listCSV->selectedIndex, -1);
    EXPECT_TRUE(savedRecord("refused") == annaRecord) << "the refused row changed the layer's record";
    EXPECT_TRUE(sameStitches(pesdataList[0], anna));
    EXPECT_EQ(undoRedo.undoCount(), undoSteps);

    // The next row shows, and leaving the page gives the layer its own self.
    chooseRow(2);
    expectNoBox();
    const PESData bob = pesdataList[0];
    EXPECT_FALSE(sameStitches(bob, anna)) << "the third row's name was not shown";
    clickAt(scalableFontTab);
    EXPECT_TRUE(savedRecord("own-again") == own) << "the layer did not come back as it was";

    // Two rows refused: the box tells why once, the notice names each.
    menu(MenuExport, MenuExportBulk);
    frames(2);
    expectCannotSewBox();
    EXPECT_TRUE(fileBytes(documents() + "001.pes") == bulkFileOf(anna)) << "001.pes is not the first row's";
    EXPECT_FALSE(fs::exists(documents() + "002.pes"));
    EXPECT_TRUE(fileBytes(documents() + "003.pes") == bulkFileOf(bob)) << "003.pes is not the third row's";
    EXPECT_FALSE(fs::exists(documents() + "004.pes"));
    const std::vector<std::string> lines = noticeLines();
    const std::string heading = "Not exported, their stitches cannot be built:";
    EXPECT_EQ(testing_support::keysMissingFromShippedTables({heading}), std::vector<std::string>{});
    // A name too long to sew is listed by its start.
    const std::string shownName = kEndlessName.substr(0, 40) + "...";
    for (const std::string& line : {LSTR(heading), "002.pes: " + shownName, "004.pes: " + shownName}) {
        EXPECT_TRUE(std::find(lines.begin(), lines.end(), line) != lines.end())
            << "the notice lacks " << line;
    }
    EXPECT_EQ(undoRedo.undoCount(), undoSteps);
    mergeData.clear();
}

}  // namespace
