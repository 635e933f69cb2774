// Replacing files whole: a group of files is written completely or not at
// all, whichever file or writer fails; names are one file however spelt;
// a failed write is explained by what stands in its way.
#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>
#include <map>
#include <string>
#include <vector>

#include <boost/filesystem.hpp>

#include "../../support/wkScratchFolder.h"
#include "engine/core/wkFileReplace.h"

namespace {

namespace fs = boost::filesystem;

bool put(const std::string& path, const std::string& content) {
    std::ofstream file(path, std::ios::binary);
    file << content;
    file.close();
    return !file.fail();
}

wkFileWriter writing(const std::string& content) {
    return [content](const std::string& temporary) { return put(temporary, content); };
}

// Every entry of the folder with its bytes ("<folder>" for a folder).
std::map<std::string, std::string> entries(const std::string& folder) {
    std::map<std::string, std::string> found;
    for (fs::directory_iterator it(folder), end; it != end; ++it) {
        const std::string name = it->path().filename().string();
        found[name] = fs::is_directory(it->path()) ? "<folder>" : wkScratchFolder::read(it->path().string());
    }
    return found;
}

class wkFileReplaceTest : public ::testing::Test {
protected:
    wkScratchFolder scratch;
};

TEST_F(wkFileReplaceTest, FilesWrittenTogetherReplaceTheirsTogether) {
    scratch.write("out.pes", "old design");
    EXPECT_TRUE(wkReplaceFiles({{scratch.path("out.pes"), writing("new design")},
                                {scratch.path("out.oxpj"), writing("new project")}}));
    EXPECT_EQ(entries(scratch.path()),
              (std::map<std::string, std::string>{{"out.pes", "new design"}, {"out.oxpj", "new project"}}));
}

// A group in which one file cannot be written, at any place in the group and
// for either reason: every file keeps its bytes, no temporary is left, and
// the failed file is named.
TEST_F(wkFileReplaceTest, AGroupWithOneFailureLeavesEveryFileAsItWas) {
    const wkFileWriter refusing = [](const std::string&) { return false; };
    struct Case {
        const char* name;
        std::vector<wkFileReplacement> files;
        std::string failed;
    };
    const std::string pes = scratch.path("out.pes"), project = scratch.path("out.oxpj");
    const std::string held = scratch.path("held.oxpj");
    const std::vector<Case> cases = {
        {"the second file's name is a folder", {{pes, writing("new")}, {held, writing("new")}}, held},
        {"the first file's name is a folder", {{held, writing("new")}, {pes, writing("new")}}, held},
        {"the second writer fails", {{pes, writing("new")}, {project, refusing}}, project},
        {"the first writer fails", {{pes, refusing}, {project, writing("new")}}, pes},
        {"a file of its own", {{held, writing("new")}}, held},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        scratch.write("out.pes", "the user's design");
        scratch.write("out.oxpj", "the user's project");
        scratch.makeFolder("held.oxpj");
        const auto before = entries(scratch.path());
        std::string failed;
        EXPECT_FALSE(wkReplaceFiles(c.files, &failed));
        EXPECT_EQ(failed, c.failed);
        EXPECT_EQ(entries(scratch.path()), before);
    }
}

// The writer sees the file's ending in lower case, and a temporary left
// by an earlier run that was cut short is no obstacle; a folder under the
// temporary's name is, and stays.
TEST_F(wkFileReplaceTest, TheTemporaryKeepsTheEndingAndAStaleOneIsReplaced) {
    const std::string output = scratch.path("OUT.PNG");
    EXPECT_EQ(wkTemporaryPathFor(output), output + ".tmp.png");
    EXPECT_EQ(wkTemporaryPathFor(scratch.path(".settings")), scratch.path(".settings.tmp"));
    EXPECT_EQ(wkTemporaryPathFor(scratch.path("noending")), scratch.path("noending.tmp"));

    scratch.write("OUT.PNG.tmp.png", "left by a run cut short");
    std::string seen;
    EXPECT_TRUE(wkReplaceFile(output, [&](const std::string& temporary) {
        seen = temporary;
        return put(temporary, "picture");
    }));
    EXPECT_EQ(seen, wkTemporaryPathFor(output));
    EXPECT_EQ(entries(scratch.path()), (std::map<std::string, std::string>{{"OUT.PNG", "picture"}}));

    scratch.makeFolder("OUT.PNG.tmp.png");
    EXPECT_FALSE(wkReplaceFileContent(output, "another"));
    EXPECT_EQ(wkScratchFolder::read(output), "picture");
    EXPECT_TRUE(fs::is_directory(wkTemporaryPathFor(output)));
}

TEST_F(wkFileReplaceTest, NamesAreOneFileHoweverSpelt) {
    scratch.write("a/file.oxpj", "x");
    scratch.write("a/other.oxpj", "y");
    fs::create_symlink(scratch.path("a/file.oxpj"), scratch.path("link.oxpj"));
    const std::string a = scratch.path("a");
    struct Case {
        std::string first, second;
        bool same;
    };
    const std::vector<Case> cases = {
        {a + "/file.oxpj", a + "/./file.oxpj", true},
        {a + "/file.oxpj", a + "//file.oxpj", true},
        {a + "/file.oxpj", scratch.path("link.oxpj"), true},
        {a + "/file.oxpj", a + "/../a/file.oxpj", true},
        {a + "/new.pes", a + "/./new.pes", true},  // neither exists yet
        {a + "/file.oxpj", a + "/other.oxpj", false},
        {a + "/new.pes", a + "/new.oxpj", false},
        {a + "/file.oxpj", "", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(wkSameFile(c.first, c.second), c.same) << c.first << " / " << c.second;
    }
}

TEST_F(wkFileReplaceTest, AFailedWriteIsExplainedByWhatStandsInItsWay) {
    scratch.makeFolder("held.oxpj");
    scratch.write("file", "a file, not a folder");
    EXPECT_EQ(wkWhyNotWritten(scratch.path("held.oxpj")), wkWriteObstacle::NameIsFolder);
    EXPECT_EQ(wkWhyNotWritten(scratch.path("missing/out.pes")), wkWriteObstacle::FolderMissing);
    EXPECT_EQ(wkWhyNotWritten(scratch.path("file/out.pes")), wkWriteObstacle::FolderMissing);
    EXPECT_EQ(wkWhyNotWritten(scratch.path("out.pes")), wkWriteObstacle::Unknown);
    // Permissions bind everyone but the superuser.
    if (geteuid() != 0) {
        scratch.makeFolder("locked");
        fs::permissions(scratch.path("locked"), fs::owner_read | fs::owner_exe);
        EXPECT_EQ(wkWhyNotWritten(scratch.path("locked/out.pes")), wkWriteObstacle::NotWritable);
        EXPECT_FALSE(wkReplaceFileContent(scratch.path("locked/out.pes"), "design"));
        fs::permissions(scratch.path("locked"), fs::owner_all);
    }
}

}  // namespace
