// Downloaded design bytes recognised by their content.
#include <gtest/gtest.h>

#include "ProjectTestSupport.h"
#include "engine/design/ImportBuffer.h"
#include "engine/design/ProjectFile.h"
#include "engine/design/VornRecord.h"
#include "engine/geometry/GUI_Path.h"
#include "engine/geometry/guiRectangle.h"
#include "support/LogRecorder.h"

namespace {

using namespace project_test;

// The fixture adds nothing of its own; each test below reads and changes pesdataList and undoRedo
// directly and checks both after doImportBuffer.
class ImportBuffer : public DocumentGuard {};

// A plain 100 by 50 drawing with no generator comment; the Illustrator case inserts one before
// "<svg" and checks that the same drawing is then read at a different width.
const char kSVGDrawing[] =
    "<?xml version=\"1.0\"?>\n<svg width=\"100\" height=\"50\"><rect width=\"100\" height=\"50\" "
    "fill=\"#f00\"/></svg>";

// PES bytes at offset zero become a new stitch layer after the text layer already there, centred
// on the origin.
TEST_F(ImportBuffer, PESFileAtTheStart) {
    pesdataList.push_back(stitchGlyphTextLayer());
    doImportBuffer(stitchLayer().toPES(0));
    ASSERT_EQ(pesdataList.size(), 2u);
    const PESData& imported = pesdataList[1];
    EXPECT_EQ(imported.parameter.type, PESData::ObjectStitch);
    EXPECT_EQ(imported.blocks.size(), 2u);
    EXPECT_EQ(imported.parameter.colorIndex, 4);  // its first thread, 5, minus one
    EXPECT_EQ(imported.centerX, 0);
    EXPECT_EQ(imported.centerY, 0);
    // A single import is one undo step: undoing it removes the imported layer and leaves only the
    // text layer pushed first.
    EXPECT_EQ(undoRedo.undoCount(), 1u);
    ASSERT_TRUE(undoRedo.undo());
    EXPECT_EQ(pesdataList.size(), 1u);
}

TEST_F(ImportBuffer, PESFileFurtherIn) {
    // Text before the PES bytes, as a download might carry, does not stop recognition: the PES
    // content is found further in and imported as one layer with one undo step.
    wkBuffer bytes(std::string("HTTP leftovers\r\n\r\n"));
    const wkBuffer pes = stitchLayer().toPES(0);
    bytes.append(pes.getData(), pes.size());
    doImportBuffer(bytes);
    ASSERT_EQ(pesdataList.size(), 1u);
    EXPECT_EQ(pesdataList[0].blocks.size(), 2u);
    EXPECT_EQ(undoRedo.undoCount(), 1u);
}

TEST_F(ImportBuffer, VornRecordOnlyAtTheStart) {
    PESData design = stitchLayer();
    const wkBuffer record = PES_CreateVORNBuffer(&design, 2);
    doImportBuffer(record);
    ASSERT_EQ(pesdataList.size(), 1u);
    EXPECT_EQ(pesdataList[0].blocks.size(), 2u);
    EXPECT_EQ(pesdataList[0].centerX, 0);

    // One leading space is enough to stop the VORN record being recognised: nothing is added and
    // the error is logged.
    wkBuffer shifted(std::string(" "));
    shifted.append(record.getData(), record.size());
    testing_support::LogRecorder recorder;
    doImportBuffer(shifted);
    EXPECT_EQ(pesdataList.size(), 1u);
    EXPECT_TRUE(recorder.contains("doImportBuffer() Error"));
}

TEST_F(ImportBuffer, ProjectReplacesTheDocumentEvenWithPESInside) {
    // An older project whose payload is a whole PES file: still a project.
    pesdataList.push_back(stitchLayer());
    pesdataList.push_back(stitchLayer());
    const wkBuffer project = pesdataList[0].toOXPJ();
    ASSERT_NE(project.getText().find("#PES"), std::string::npos);
    // A command pushed beforehand shows that a project import empties the undo history rather than
    // adding a step: the count goes from 1 to 0, and the two layers give way to the one stored in
    // the project.
    undoRedo.pushCommand(std::make_shared<Command>());
    doImportBuffer(project);
    EXPECT_EQ(pesdataList.size(), 1u);
    EXPECT_EQ(pesdataList[0].blocks.size(), 2u);
    EXPECT_EQ(undoRedo.undoCount(), 0u);
}

TEST_F(ImportBuffer, SVGDrawing) {
    testing_support::LogRecorder recorder;
    doImportBuffer(wkBuffer(std::string(kSVGDrawing)));
    ASSERT_EQ(pesdataList.size(), 1u);
    EXPECT_EQ(pesdataList[0].parameter.type, PESData::ObjectVector);
    const guiRectangle plain = pesdataList[0].getSVGBoundingBox();
    EXPECT_NEAR(plain.width, 100, 1e-3);
    EXPECT_NEAR(plain.x, -50, 1e-3);  // centred
    // Only the Illustrator variant below logs its generator line; this plain drawing must not.
    EXPECT_FALSE(recorder.contains("Generator: Adobe Illustrator"));

    std::string illustrator = kSVGDrawing;
    illustrator.insert(illustrator.find("<svg"), "<!-- Generator: Adobe Illustrator 24.0.0 -->\n");
    doImportBuffer(wkBuffer(illustrator));
    ASSERT_EQ(pesdataList.size(), 2u);
    EXPECT_NEAR(pesdataList[1].getSVGBoundingBox().width, 352.77777, 1e-2);  // points to 0.1 mm
    EXPECT_TRUE(recorder.contains("doImportBuffer(): Generator: Adobe Illustrator"));
    EXPECT_EQ(undoRedo.undoCount(), 2u);
}

// For rejected bytes the log gives the byte count and a quoted preview, with newlines and
// non-printable bytes written as \xNN and long input cut short with "...", so even 5,000,000 bytes
// log under 200 characters and nothing is added.
TEST_F(ImportBuffer, UnrecognisedBytesAreLoggedShort) {
    struct Case {
        std::string bytes;
        const char* logged;
    } cases[] = {
        {"<svg\nwidth=\"1\"/>", "16 bytes: \"<svg\\x0Awidth=\"1\"/>\""},
        {std::string(5000000, 'A'), "5000000 bytes: \"AAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAA...\""},
        {std::string("\x00\x01\xFF", 3), "3 bytes: \"\\x00\\x01\\xFF\""},
    };
    for (const Case& c : cases) {
        testing_support::LogRecorder recorder;
        doImportBuffer(wkBuffer(c.bytes));
        EXPECT_TRUE(pesdataList.empty());
        EXPECT_TRUE(recorder.contains(c.logged)) << recorder.text();
        EXPECT_LT(recorder.text().size(), 200u);
    }
}

}  // namespace
