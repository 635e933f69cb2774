// The property lists of a stitch-glyph font folder: the metrics and extra
// entries as read (line-based, with their quirks) and as written.
#include <gtest/gtest.h>

#include <boost/filesystem.hpp>

#include "LetteringFixtures.h"
#include "StitchGlyphFixtures.h"
#include "engine/core/wkFile.h"
#include "engine/design/PES.h"
#include "support/LogRecorder.h"

namespace {

// A fresh folder per call: every folder is read once per run.
std::string folder(const std::string& name) {
    // The trailing slash matters because file names are appended to the folder by plain
    // concatenation. A fresh name per test keeps the once-per-run cache from returning another
    // test's values.
    const std::string f = testing_support::temporaryHome() + "/plist_" + name + "/";
    boost::filesystem::create_directories(f);
    return f;
}

// Only the folder is set. loadConfig and the other readers take their files from that folder.
PES glyphOf(const std::string& f) {
    PES pes;
    pes.folder = f;
    return pes;
}

}  // namespace

TEST(StitchGlyphConfig, ReadsMetricsLineByLineWithTheirQuirks) {
    const std::string f = folder("quirks");
    // The first pair ends in CRLF and the rest in LF. This checks that both line endings are read.
    lettering_test::writeText(f + "config.plist",
                              "<dict>\r\n"
                              "\t<key>InterCharacter</key>\r\n\t<integer>12abc</integer>\r\n"
                              "\t<key>SpaceGap</key>\n\t<integer>abc</integer>\n"
                              "\t<key>FishTail</key>\n\t<string>9</string>\n"
                              "\t<key>BaseGap</key>\n"
                              "\t<key>LineHeight</key>\n\t<integer> -40</integer>\n"
                              "\t<key>InterCharacter</key>\n\t<integer>3</integer>\n"
                              "\t<key>OwlTail</key>");
    PES pes = glyphOf(f);
    pes.loadConfig();
    // The first InterCharacter pair gives 12 from "12abc". The later pair then overwrites it with
    // 3.
    EXPECT_EQ(pes.interCharacter, 3);  // a later pair wins
    EXPECT_EQ(pes.spaceGap, 0);        // no leading digits
    EXPECT_EQ(pes.fishTail, 0);        // not an integer: the line is consumed
    // BaseGap has no value line of its own, so the LineHeight key line is taken as its value. That
    // line is not an integer, so both BaseGap and LineHeight stay 0.
    EXPECT_EQ(pes.baseGap, 0);         // the line after it is its value line, not a key
    EXPECT_EQ(pes.lineHeight, 0);
    EXPECT_EQ(pes.owlTail, 0);  // key on the last line: no value
    EXPECT_EQ(pes.kiteY, 0);
    // KiteY never appears in the file, yet it is still entered in the map with 0.
    EXPECT_EQ(pes.config.count("KiteY"), 1u);  // missing keys join the map as 0

    // The same folder is rewritten with 99, but the values read earlier in this run are kept.
    lettering_test::writeText(f + "config.plist", "<key>InterCharacter</key>\n<integer>99</integer>\n");
    PES second = glyphOf(f);
    second.loadConfig();
    EXPECT_EQ(second.interCharacter, 3);  // read once per run

    // In a folder of its own, "12abc" is the only pair and reads as its leading digits, 12.
    PES first12 = glyphOf(folder("twelve"));
    lettering_test::writeText(first12.folder + "config.plist",
                              "<key>KiteY</key>\n<integer>12abc</integer>\n");
    first12.loadConfig();
    EXPECT_EQ(first12.kiteY, 12);
}

TEST(StitchGlyphConfig, WritesPropertyListsByteForByte) {
    const std::string f = folder("write");
    PES pes = glyphOf(f);
    // The entries are given out of key order. The expected text shows they are written sorted by
    // key.
    pes.config = {{"SpaceGap", 30}, {"InterCharacter", -4}};
    testing_support::LogRecorder recorder;
    pes.saveConfig();
    EXPECT_TRUE(recorder.contains("Save config.plist done."));
    // The comparison is exact: tab indents, LF line endings, and a header, dict and closing tags
    // around the pairs.
    const std::string expected =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
        "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
        "<plist version=\"1.0\">\n"
        "<dict>\n"
        "\t<key>InterCharacter</key>\n\t<integer>-4</integer>\n"
        "\t<key>SpaceGap</key>\n\t<integer>30</integer>\n"
        "</dict>\n"
        "</plist>\n";
    EXPECT_EQ(wkBufferFromFile(f + "config.plist", true).getText(), expected);

    // Writing a shorter list replaces the file as a whole.
    pes.config = {{"A", 1}};
    // If the old file were only partly overwritten, SpaceGap would still appear in it.
    pes.saveConfig();
    EXPECT_EQ(wkBufferFromFile(f + "config.plist", true).getText().find("SpaceGap"), std::string::npos);

    // The folder does not exist, so the file cannot be opened and only the failure line is logged.
    PES nowhere = glyphOf("/proc/no/such/folder/");
    testing_support::LogRecorder failure;
    nowhere.saveConfig();
    EXPECT_TRUE(failure.contains("PES::saveConfig(): fail!"));
}

TEST(StitchGlyphConfig, ExtraEntriesOfEveryFolderReadSoFarAndTheirWriter) {
    const std::string a = folder("extraA");
    const std::string b = folder("extraB");
    lettering_test::writeText(
        a + "extra.plist",
        "<key>Xtra161</key>\n<string>1,2,3,4</string>\n<key>OnlyA</key>\n<string>a</string>\n");
    lettering_test::writeText(b + "extra.plist", "<key>Xtra161</key>\n<string>5,6,7,8</string>\n");
    PES pa = glyphOf(a);
    PES pb = glyphOf(b);
    pa.getExtraConfig();
    // The extra entries of every folder read so far go into one shared map. B is read after A, so
    // B's Xtra161 replaces A's while OnlyA from A remains.
    const std::map<std::string, std::string> fromB = pb.getExtraConfig();
    EXPECT_EQ(fromB.at("Xtra161"), "5,6,7,8");  // the folder read last wins
    EXPECT_EQ(fromB.at("OnlyA"), "a");
    // A's view shows B's value too, because both views are of the same shared map.
    EXPECT_EQ(pa.getExtraConfig().at("Xtra161"), "5,6,7,8");

    testing_support::LogRecorder recorder;
    // The writer stores the merged map, A's entry included, in B's folder.
    pb.saveExtraConfig();
    EXPECT_TRUE(recorder.contains("Save extra.plist done."));
    const std::string text = wkBufferFromFile(b + "extra.plist", true).getText();
    // Entries are written in key order, so OnlyA comes before Xtra161.
    EXPECT_NE(text.find("\t<key>OnlyA</key>\n\t<string>a</string>\n\t<key>Xtra161</key>\n\t<string>5,6,7,8</"
                        "string>\n</dict>\n"),
              std::string::npos);
}

TEST(StitchGlyphConfig, TestTextsComeFromTheFirstFolderAsked) {
    const std::string a = folder("textsA");
    const std::string b = folder("textsB");
    lettering_test::writeText(a + "TestText.plist",
                              "<array>\n<string>Hello</string>\n<string>\u0E01\u0E02</string>\n</array>\n");
    lettering_test::writeText(b + "TestText.plist", "<string>Other</string>\n");
    // The strings keep their file order, and the Thai text stays as UTF-8.
    EXPECT_EQ(glyphOf(a).getTestTexts(), (std::vector<std::string>{"Hello", "\u0E01\u0E02"}));
    // B's own file is never read: the texts from the first folder asked are returned for every
    // folder.
    EXPECT_EQ(glyphOf(b).getTestTexts(), (std::vector<std::string>{"Hello", "\u0E01\u0E02"}));
}
