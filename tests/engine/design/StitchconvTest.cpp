// The stitchconv developer tool, run as a separate process.

#include "engine/core/wkFile.h"
#include "engine/design/PES.h"
#include "engine/design/VornRecord.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <sys/wait.h>

namespace {

const std::string kTool = std::string(MARUVEL_BINARY_DIR) + "/stitchconv";

std::string folder() {
    static const std::string f = testing_support::temporaryHome() + "/stitchconv/";
    return f;
}

void writeText(const std::string& name, const std::string& text) {
    wkBuffer b(text);
    ASSERT_TRUE(wkBufferToFile(folder() + name, b, true));
}

std::string readText(const std::string& name) { return wkBufferFromFile(folder() + name, true).getText(); }

// Exit status of the tool; its standard output lands in "stdout.txt", its
// standard error in "stderr.txt".
int run(const std::string& arguments) {
    const std::string command =
        "cd '" + folder() + "' && '" + kTool + "' " + arguments + " >stdout.txt 2>stderr.txt";
    const int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(Stitchconv, ConvertsBetweenEveryFormatAndBack) {
    // A centred design, as any design read from a PES file is.
    writeText("design.csv",
              "-100,-50,0,5\n-90,-50,0,5\n-40,0,1,5\n-30,0,0,5\n"
              "90,50,0,20\n100,50,0,20\n100,40,0,20\n");
    ASSERT_EQ(run("design.csv v5.pes"), 0);
    ASSERT_EQ(run("--pes-version 1 design.csv v1.pes"), 0);
    EXPECT_EQ(readText("v5.pes").substr(0, 8), "#PES0050");
    EXPECT_EQ(readText("v1.pes").substr(0, 8), "#PES0001");

    ASSERT_EQ(run("v5.pes again.pes"), 0);
    EXPECT_EQ(readText("again.pes"), readText("v5.pes"));
    ASSERT_EQ(run("--pes-version 1 v1.pes again1.pes"), 0);
    EXPECT_EQ(readText("again1.pes"), readText("v1.pes"));

    ASSERT_EQ(run("v1.pes design.vorn"), 0);
    EXPECT_EQ(readText("design.vorn").substr(0, 5), "#VORN");
    ASSERT_EQ(run("design.vorn again.vorn"), 0);
    EXPECT_EQ(readText("again.vorn"), readText("design.vorn"));

    ASSERT_EQ(run("design.vorn back.csv"), 0);
    // The travel to the first stitch is a jump and into the second colour a
    // trim; each first stitch keeps its needle drop.
    EXPECT_EQ(readText("back.csv"),
              "-100,-50,1,5\n-100,-50,0,5\n-90,-50,0,5\n-40,0,1,5\n-30,0,0,5\n"
              "90,50,2,20\n90,50,0,20\n100,50,0,20\n100,40,0,20\n");
}

// Conversions that pass through every reader and the PES, PEC and G-code
// writers, whose progress lines are chatter.
TEST(Stitchconv, PrintsNothingOnSuccess) {
    writeText("quiet.csv", "-100,-50,0,5\n-100,-50,0,5\n-90,-50,0,5\n400,300,1,5\n410,300,0,5\n90,50,0,20\n");
    for (const char* arguments :
         {"quiet.csv quiet.pes", "quiet.pes again.pes", "--pes-version 1 quiet.pes quiet1.pes",
          "quiet1.pes quiet.vorn", "quiet.vorn quiet.dst", "quiet.pes quiet.gcode", "quiet.pes quiet.csv"}) {
        ASSERT_EQ(run(arguments), 0) << arguments;
        EXPECT_EQ(readText("stdout.txt"), "") << arguments;
        EXPECT_EQ(readText("stderr.txt"), "") << arguments;
    }
}

// Input in another format is named as not a PES file, whatever its ending;
// a PES file that breaks off gets the reader's own error line.
TEST(Stitchconv, BadInputPrintsTheReadersErrorLine) {
    writeText("garbage.pes", "this is not an embroidery file");
    writeText("machine.csv", "0,0,0,5\n10,0,0,5\n10,10,0,5\n");
    for (const char* machine : {"machine.dst", "machine.exp", "machine.jef"}) {
        ASSERT_EQ(run(std::string("machine.csv ") + machine), 0) << machine;
    }
    for (const char* name : {"garbage.pes", "machine.dst", "machine.exp", "machine.jef"}) {
        EXPECT_EQ(run(std::string(name) + " out.pes"), 1) << name;
        const std::string said = readText("stderr.txt");
        EXPECT_EQ(said.rfind(std::string("stitchconv: ") + name + ": not a PES file", 0), 0u) << said;
        EXPECT_EQ(said.find("ERROR"), std::string::npos) << said;
        EXPECT_FALSE(wkFile::doesFileExist(folder() + "out.pes", false)) << name;
    }

    writeText("cut.pes", "#PES00");
    EXPECT_EQ(run("cut.pes out.pes"), 1);
    EXPECT_NE(readText("stderr.txt").find("PES Header ERROR"), std::string::npos);

    writeText("short.pes", std::string("#PES0001\x60\x00\x00\x00", 12) + std::string(40, '\0'));
    EXPECT_EQ(run("short.pes out.pes"), 1);
    EXPECT_NE(readText("stderr.txt").find("Load PES ERROR"), std::string::npos);

    writeText("bad.csv", "1,2,0,5\n1,two,0,5\n");
    EXPECT_EQ(run("bad.csv out.pes"), 1);
    EXPECT_NE(readText("stderr.txt").find("line 2"), std::string::npos);

    writeText("bad.vorn", "#VORN\x09\x05");
    EXPECT_EQ(run("bad.vorn out.pes"), 1);

    EXPECT_EQ(run("missing.pes out.pes"), 1);
}

TEST(Stitchconv, UsageAndRefusedDesigns) {
    writeText("one.csv", "0,0,0,5\n10,0,0,5\n");
    EXPECT_EQ(run("one.csv"), 2);
    EXPECT_EQ(run("one.csv out.xyz"), 2);
    EXPECT_EQ(run("--pes-version 3 one.csv out.pes"), 2);

    std::string many;
    for (int i = 0; i < 130; i++) many += std::to_string(i) + ",0,0," + std::to_string(1 + i % 2) + "\n";
    writeText("many.csv", many);
    EXPECT_EQ(run("many.csv many.vorn"), 3);  // a record holds 127 colour blocks
    EXPECT_EQ(run("many.csv many.pes"), 0);
}

// The text formats go to their file piece by piece: a design without
// stitches still leaves its (empty or minimal) file, and a path that cannot
// be written (a folder, in a folder that does not exist, which is not made,
// or on a full disk) fails as it does for the formats written whole.
TEST(Stitchconv, TextFilesAreWrittenEvenEmptyAndFailLikeTheOthers) {
    writeText("empty.csv", "");
    ASSERT_EQ(run("empty.csv empty-out.csv"), 0) << readText("stderr.txt");
    EXPECT_TRUE(wkFile::doesFileExist(folder() + "empty-out.csv", false));
    EXPECT_EQ(readText("empty-out.csv"), "");
    ASSERT_EQ(run("empty.csv empty.gcode"), 0) << readText("stderr.txt");
    EXPECT_EQ(readText("empty.gcode"), "G92\tX0 Y0 Z0\nM4 S0\nG4 P1\nM30\n");

    writeText("one.csv", "0,0,0,5\n10,0,0,5\n");
    for (const char* name : {"taken.csv", "taken.gcode", "taken.pes"}) {
        ASSERT_TRUE(wkFile::doesFileExist(folder(), false));
        ASSERT_EQ(std::system(("mkdir -p '" + folder() + name + "'").c_str()), 0);
        EXPECT_EQ(run(std::string("one.csv ") + name), 3) << name;
        EXPECT_NE(readText("stderr.txt").find("cannot write"), std::string::npos) << name;
    }
    for (const char* name : {"nowhere/out.gcode", "nowhere/out.dst"}) {
        EXPECT_EQ(run(std::string("one.csv ") + name), 3) << name;
        EXPECT_NE(readText("stderr.txt").find("cannot write"), std::string::npos) << name;
    }
    EXPECT_FALSE(wkFile::doesFileExist(folder() + "nowhere", false));
    // A full disk: every write fails.
    for (const char* name : {"full.gcode", "full.dst"}) {
        ASSERT_EQ(std::system(("ln -sf /dev/full '" + folder() + name + "'").c_str()), 0);
        EXPECT_EQ(run(std::string("one.csv ") + name), 3) << name;
        EXPECT_NE(readText("stderr.txt").find("cannot write"), std::string::npos) << name;
    }
}

}  // namespace

TEST(Stitchconv, WritesEveryMachineFormat) {
    writeText("machine.csv", "-100,-50,0,5\n-90,-50,0,5\n400,300,1,5\n410,300,0,5\n90,50,0,20\n");
    struct Output {
        std::string name;
        std::string startsWith;
    };
    const std::vector<Output> outputs = {
        {"out.dst", "LA:Untitled        \rST:"},
        {"out.exp", std::string("\x80\x04", 2)},
        {"out.jef", std::string("\x84\x00\x00\x00\x0A\x00\x00\x00", 8)},
        {"out.xxx", std::string(23, '\0')},
        {"out.gcode", "G92\tX0 Y0 Z0\n"},
        {"out.json", "{\"colors\":[{\"color\":["},
    };
    for (const Output& o : outputs) {
        ASSERT_EQ(run("machine.csv " + o.name), 0) << o.name << ": " << readText("stderr.txt");
        EXPECT_EQ(readText(o.name).substr(0, o.startsWith.size()), o.startsWith) << o.name;
    }
}

// Machines count y upwards: the tool exports a flipped, centred copy, so a
// stitch 10 mm below the first one is 10 mm below it on the machine too.
TEST(Stitchconv, MachineFilesKeepTheDesignsYSign) {
    writeText("down.csv", "0,0,0,5\n0,100,0,5\n");
    ASSERT_EQ(run("down.csv down.exp"), 0);
    // The travel up from the centre to the first stitch (never sewn), its
    // needle drop, then 100 units down (-100 in the machine's y).
    EXPECT_EQ(readText("down.exp"), std::string("\x80\x04\x00\x32\x00\x00\x00\x9C", 8));
    ASSERT_EQ(run("down.csv down.pes"), 0);
    ASSERT_EQ(run("down.pes back.csv"), 0);
    EXPECT_EQ(readText("back.csv"), "0,-50,1,5\n0,-50,0,5\n0,50,0,5\n");
}
