/*
 * Tests PESData's JSON export and the pes2json converter. The exported object describes the whole
 * global pesdataList, with colours, layers, tags, stitch count and overall size, not just the
 * object it is called on, so TearDown empties that list after each test. readFile returns a file's
 * bytes, or an empty string when the file cannot be opened.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "engine/design/DesignJSON.h"
#include "engine/design/MachineTestDesigns.h"
#include "engine/design/PESDocument.h"
#include "support/LogRecorder.h"
#include "support/TestEnvironment.h"

using namespace machine_test;

namespace {

class DesignJSON : public ::testing::Test {
protected:
    // Clearing the shared list keeps one test's designs out of the next test's JSON.
    void TearDown() override { pesdataList.clear(); }
};

std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

}  // namespace

TEST_F(DesignJSON, EmptyDocument) {
    PESData object;
    // With nothing in the list, the arrays are null and the numbers zero; the keys appear in
    // alphabetical order.
    EXPECT_EQ(object.toJSON().getText(),
              "{\"colors\":null,\"height\":0,\"layers\":null,\"stitches\":0,\"tags\":null,\"width\":0}");
}

TEST_F(DesignJSON, LayersTagsAndSizes) {
    PESData first = makeDesign({{at(-10, -20), at(30, 40)}}, {5});
    first.parameter.Tag = "name";
    first.parameter.text = "สวัสดี";
    first.parameter.fontSizeIndex = 4;
    first.parameter.fontIndex = 0;
    PESData second = makeDesign({{at(100, 100)}}, {2});
    second.parameter.fontSizeIndex = -1;
    second.parameter.fontIndex = 36;  // a stitch-font index beyond the scalable-font names
    pesdataList = {first, second};

    const std::string json = first.toJSON().getText();
    EXPECT_NE(json.find("\"tags\":[\"name\",\"\"]"), std::string::npos) << json;
    // Width and height span both designs: x from -10 to 100 gives 110, y from -20 to 100 gives
    // 120, and the three stitches are the two of the first design plus one of the second.
    EXPECT_NE(json.find("\"width\":110}"), std::string::npos) << json;
    EXPECT_NE(json.find("\"height\":120,"), std::string::npos) << json;
    EXPECT_NE(json.find("\"stitches\":3,"), std::string::npos) << json;
    // Font size index 4 is written as the string "8", while index -1 stays the number -1.
    EXPECT_NE(json.find("\"fontSize\":\"8\""), std::string::npos) << json;
    EXPECT_NE(json.find("\"fontSize\":-1"), std::string::npos) << json;
    EXPECT_NE(json.find("\"fontName\":\"\""), std::string::npos) << json;
    EXPECT_NE(json.find("\"text\":\"สวัสดี\""), std::string::npos) << json;
    EXPECT_EQ(json.find("\\u"), std::string::npos) << json;
    EXPECT_NE(json.find("{\"color\":["), std::string::npos) << json;
    // "layers":[ is ten characters long, so colorIndex is the first key of the first layer object.
    EXPECT_EQ(json.find("{\"colorIndex\":"), json.find("\"layers\":[") + 10) << json;
}

TEST_F(DesignJSON, SaveAppendsTheEndingOnlyWhenMissing) {
    PESData object;
    const std::string home = testing_support::temporaryHome();
    // ".json" is appended unless the name already ends in ".json", compared case-sensitively, so
    // c.JSON becomes c.JSON.json.
    object.saveAsJSON(home + "/a.json");
    object.saveAsJSON(home + "/b");
    object.saveAsJSON(home + "/c.JSON");
    EXPECT_FALSE(readFile(home + "/a.json").empty());
    EXPECT_FALSE(readFile(home + "/b.json").empty());
    EXPECT_FALSE(readFile(home + "/c.JSON.json").empty());
}

TEST_F(DesignJSON, ConvertsAPESFileAndRefusesADamagedOne) {
    const std::string home = testing_support::temporaryHome();
    PESData design = makeDesign({{at(-10, -10), at(10, 10)}}, {5});
    design.saveAsPES(home + "/in.pes");
    EXPECT_TRUE(pes2json(home + "/in.pes", home + "/out"));
    const std::string json = readFile(home + "/out.json");
    EXPECT_EQ(json.rfind("{\"colors\":[{\"color\":[", 0), 0u) << json;

    std::ofstream(home + "/bad.pes") << "not a stitch file";
    testing_support::LogRecorder recorder;
    EXPECT_FALSE(pes2json(home + "/bad.pes", home + "/bad.json"));
    EXPECT_TRUE(recorder.contains("PES Header ERROR"));
    // readFile also gives an empty string for a missing file, so this holds whether the converter
    // wrote nothing or an empty file.
    EXPECT_TRUE(readFile(home + "/bad.json").empty());
}
