/*
 * Checks the path helpers: pure string functions over a table of inputs, join, small conversions
 * and environment lookup, then resolution of paths against a data folder. The wkDataPathTest
 * fixture changes process-wide state, the data root and the working folder, in SetUp. TearDown
 * puts both back and turns resolution on again, so each test sees a fixed layout and leaves none
 * of it behind. The last tests compare the program's and the user's locations with what the system
 * reports, and check that safeJoin accepts only names that stay under a root.
 */
#include <cstdlib>

#include <gtest/gtest.h>
#include <pwd.h>
#include <unistd.h>

#include <string>
#include <vector>

#include <boost/filesystem.hpp>

#include "../../support/wkScratchFolder.h"
#include "engine/core/GUI_Utils.h"
#include "engine/core/wkFilePath.h"
#include "support/TestEnvironment.h"

namespace {

namespace fs = boost::filesystem;

// Each field after input is what one helper must return for that input, in the order the loop
// checks them.
struct StringCase {
    std::string input;
    std::string addTrailing;
    std::string addLeading;
    std::string removeTrailing;
    bool absolute;
    std::string enclosing;
    std::string fileName;
};

TEST(wkFilePathTest, PathStringTable) {
    const std::string b = "a\\";  // a backslash is an ordinary character
    // Worked rows: "a/b//" loses only one slash on removal, giving "a/b/"; "a/" names a folder, so
    // its file name is "."; "a//b" has the enclosing folder "a/" with one slash kept.
    const std::vector<StringCase> cases = {
        {"", "", "", "", false, "", ""},
        {"/", "/", "/", "", true, "", "/"},
        {"a", "a/", "/a", "a", false, "", "a"},
        {"a/", "a/", "/a/", "a", false, "a/", "."},
        {"a/b/", "a/b/", "/a/b/", "a/b", false, "a/b/", "."},
        {"/a", "/a/", "/a", "/a", true, "/", "a"},
        {"a/b.txt", "a/b.txt/", "/a/b.txt", "a/b.txt", false, "a/", "b.txt"},
        {"/x/y.tar.gz", "/x/y.tar.gz/", "/x/y.tar.gz", "/x/y.tar.gz", true, "/x/", "y.tar.gz"},
        {".hidden", ".hidden/", "/.hidden", ".hidden", false, "", ".hidden"},
        {"a//b", "a//b/", "/a//b", "a//b", false, "a/", "b"},
        {"a/b//", "a/b//", "/a/b//", "a/b/", false, "a/b/", "."},
        {b, b + "/", "/" + b, "a", false, "", b},
    };
    // SCOPED_TRACE labels any failure with the row's input, since all rows run inside one test.
    for (const StringCase& c : cases) {
        SCOPED_TRACE("input: " + c.input);
        EXPECT_EQ(wkFilePath::addTrailingSlash(c.input), c.addTrailing);
        // getPathForDirectory must agree with addTrailingSlash on every row.
        EXPECT_EQ(wkFilePath::getPathForDirectory(c.input), c.addTrailing);
        EXPECT_EQ(wkFilePath::addLeadingSlash(c.input), c.addLeading);
        EXPECT_EQ(wkFilePath::removeTrailingSlash(c.input), c.removeTrailing);
        EXPECT_EQ(wkFilePath::isAbsolute(c.input), c.absolute);
        EXPECT_EQ(wkFilePath::getEnclosingDirectory(c.input, false), c.enclosing);
        EXPECT_EQ(wkFilePath::getFileName(c.input, false), c.fileName);
    }
}

// A leading slash on the second part is taken as a separator, not as an absolute path: "a" + "/b"
// gives "a/b". An empty part leaves the other unchanged, and "a" + "/" gives "a/".
TEST(wkFilePathTest, JoinNeverLetsTheSecondPathReplaceTheFirst) {
    const std::vector<std::vector<std::string>> cases = {
        {"a", "b", "a/b"}, {"a/", "b", "a/b"}, {"a", "/b", "a/b"}, {"", "b", "b"},
        {"a", "", "a"},    {"/", "b", "/b"},   {"a", "/", "a/"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(wkFilePath::join(c[0], c[1]), c[2]) << c[0] << " + " << c[1];
    }
}

TEST(wkFilePathTest, SmallUtilities) {
    EXPECT_EQ(wkToString(-42), "-42");
    EXPECT_EQ(wkToString('x'), "x");
    // An unset variable comes back as the empty string.
    setenv("WK_FILE_PATH_TEST", "value", 1);
    EXPECT_EQ(wkGetEnv("WK_FILE_PATH_TEST"), "value");
    unsetenv("WK_FILE_PATH_TEST");
    EXPECT_EQ(wkGetEnv("WK_FILE_PATH_TEST"), "");
}

// The worked examples: a data folder <T>/opt/app/data/ with a folder
// fonts/ holding a.oxsf, seen from the working folder <T>/home/u.
class wkDataPathTest : public ::testing::Test {
protected:
    // The working folder is saved before any change so that TearDown can return to it. From home/u
    // the data folder is two levels up and then down, which gives the relative form
    // ../../opt/app/data.
    void SetUp() override {
        previousWorkingFolder = fs::current_path().string();
        top = scratch.path();
        data = top + "/opt/app/data";
        scratch.write("opt/app/data/fonts/a.oxsf", "font");
        scratch.makeFolder("home/u");
        wkSetDataPathRoot(data + "/");
        fs::current_path(top + "/home/u");
    }
    // Undoes SetUp and re-enables resolution, so a test that turns resolution off or fails midway
    // cannot affect later tests.
    void TearDown() override {
        fs::current_path(previousWorkingFolder);
        wkSetDataPathRoot(testing_support::temporaryDataFolder());
        wkEnableDataPath();
    }

    wkScratchFolder scratch;
    std::string previousWorkingFolder;
    std::string top;
    std::string data;
};

// Each path is resolved both relative to the working folder and as an absolute path. For example,
// "fonts" becomes ../../opt/app/data/fonts or <T>/opt/app/data/fonts. "" becomes the relative data
// folder with a slash but the absolute one without. Paths that do not exist are still mapped, and
// absolute paths outside the data folder come back unchanged.
TEST_F(wkDataPathTest, WorkedExamples) {
    const std::string rel = "../../opt/app/data";
    struct Case {
        std::string path;
        std::string relative;
        std::string absolute;
    };
    const std::vector<Case> cases = {
        {"fonts/a.oxsf", rel + "/fonts/a.oxsf", data + "/fonts/a.oxsf"},
        {"fonts/", rel + "/fonts/", data + "/fonts/"},
        {"fonts", rel + "/fonts", data + "/fonts"},
        {"missing/x.png", rel + "/missing/x.png", data + "/missing/x.png"},
        {"", rel + "/", data},
        {rel + "/fonts/a.oxsf", rel + "/fonts/a.oxsf", data + "/fonts/a.oxsf"},
        {data + "/fonts/", data + "/fonts/", data + "/fonts/"},
        {data + "/./fonts/../fonts/a.oxsf", data + "/fonts/a.oxsf", data + "/fonts/a.oxsf"},
        {"/nowhere/x", "/nowhere/x", "/nowhere/x"},
        {"/", "/", "/"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("path: " + c.path);
        EXPECT_EQ(wkToDataPath(c.path, false), c.relative);
        EXPECT_EQ(wkToDataPath(c.path, true), c.absolute);
        // Resolving a resolved path changes nothing.
        EXPECT_EQ(wkToDataPath(wkToDataPath(c.path, false), false), c.relative);
    }
}

// From /, the relative form is the data path minus its leading slash. From inside the data folder
// it is the bare name, and the empty path stays empty. The absolute form is the same from either
// folder.
TEST_F(wkDataPathTest, RelativePrefixFollowsTheWorkingFolder) {
    fs::current_path("/");
    EXPECT_EQ(wkToDataPath("fonts/a.oxsf", false), data.substr(1) + "/fonts/a.oxsf");
    fs::current_path(data);
    EXPECT_EQ(wkToDataPath("fonts/a.oxsf", false), "fonts/a.oxsf");
    EXPECT_EQ(wkToDataPath("", false), "");
    EXPECT_EQ(wkToDataPath("fonts/a.oxsf", true), data + "/fonts/a.oxsf");
}

// An absolute path through a symlink comes back in canonical form, through the link's target, even
// when the relative form is asked for.
TEST_F(wkDataPathTest, AbsolutePathsComeBackCanonical) {
    fs::create_directory_symlink(data + "/fonts", top + "/link");
    EXPECT_EQ(wkToDataPath(top + "/link/a.oxsf", false), data + "/fonts/a.oxsf");
    // A folder keeps its trailing "/" only when the input had one.
    EXPECT_EQ(wkToDataPath(top + "/link", false), data + "/fonts");
    EXPECT_EQ(wkToDataPath(top + "/link/", false), data + "/fonts/");
    // A file named with a trailing "/" does not exist as a folder.
    EXPECT_EQ(wkToDataPath(top + "/missing/", true), top + "/missing/");
}

// While resolution is off, wkToDataPath and getAbsolutePath with its flag set return the input
// unchanged. Turning it on again takes effect at once.
TEST_F(wkDataPathTest, TheSwitchTurnsResolutionOff) {
    wkDisableDataPath();
    EXPECT_FALSE(wkIsEnableDataPath());
    EXPECT_EQ(wkToDataPath("fonts/a.oxsf", true), "fonts/a.oxsf");
    EXPECT_EQ(wkToDataPath("", true), "");
    EXPECT_EQ(wkFilePath::getAbsolutePath("x/y", true), "x/y");
    wkEnableDataPath();
    EXPECT_TRUE(wkIsEnableDataPath());
    EXPECT_EQ(wkToDataPath("fonts", true), data + "/fonts");
}

// makeRelative(from, to) gives the way from the first folder to the second. A trailing slash on
// either side makes no difference, equal folders give "", and two relative names count as
// siblings, so "b" to "c" is "../c".
TEST_F(wkDataPathTest, MakeRelativeExamples) {
    EXPECT_EQ(wkFilePath::makeRelative("/a/b", "/a/b/c"), "c");
    EXPECT_EQ(wkFilePath::makeRelative("/a/b/", "/a/c"), "../c");
    EXPECT_EQ(wkFilePath::makeRelative("/a", "/a"), "");
    EXPECT_EQ(wkFilePath::makeRelative("/home/u", "/opt/app/data/"), "../../opt/app/data");
    EXPECT_EQ(wkFilePath::makeRelative("b", "c"), "../c");
}

TEST_F(wkDataPathTest, AbsolutePathsAndFileNamesThroughTheDataFolder) {
    // With the flag set the path is resolved through the data folder; with it cleared it is taken
    // from the working folder.
    EXPECT_EQ(wkFilePath::getAbsolutePath("fonts/a.oxsf", true), data + "/fonts/a.oxsf");
    // Canonical when it exists, the plain absolute form otherwise.
    EXPECT_EQ(wkFilePath::getAbsolutePath("../u/x", false), top + "/home/u/../u/x");
    // Before x exists, the result keeps "../u" unresolved. Once the file is written, the same call
    // returns the canonical path.
    scratch.write("home/u/x", "");
    EXPECT_EQ(wkFilePath::getAbsolutePath("../u/x", false), top + "/home/u/x");
    EXPECT_EQ(wkFilePath::getAbsolutePath(".", false), top + "/home/u");
    EXPECT_EQ(wkFilePath::getCurrentWorkingDirectory(), top + "/home/u");
    // getEnclosingDirectory with its flag set returns the relative data-path form, ending in a
    // slash.
    EXPECT_EQ(wkFilePath::getEnclosingDirectory("fonts/a.oxsf", true), "../../opt/app/data/fonts/");
    EXPECT_EQ(wkFilePath::getFileName("fonts/", true), ".");
}

// The extension is taken after the last dot of the file name only. "a.b/c" has none and "y.tar.gz"
// gives "gz". ".hidden" gives "hidden" with an empty base name, and "file." gives an empty
// extension.
TEST_F(wkDataPathTest, NameParts) {
    struct Case {
        std::string input;
        std::string extension;
        std::string baseName;
        std::string withoutExtension;
    };
    const std::vector<Case> cases = {
        {"a/b.txt", "txt", "b", "a/b"},
        {"b.txt", "txt", "b", "b"},
        {"/x/y.tar.gz", "gz", "y.tar", "/x/y.tar"},
        {"a/b", "", "b", "a/b"},
        {"a.b/c", "", "c", "a.b/c"},
        {".hidden", "hidden", "", ""},
        {"file.", "", "file", "file"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.input);
        EXPECT_EQ(wkFilePath::getFileExt(c.input), c.extension);
        EXPECT_EQ(wkFilePath::getBaseName(c.input), c.baseName);
        EXPECT_EQ(wkFilePath::removeExt(c.input), c.withoutExtension);
    }
    // The empty path is the data folder itself while resolution is on.
    EXPECT_EQ(wkFilePath::getBaseName(""), ".");
}

// Restoring fails until wkInitFileUtils has run. Init records the working folder at that moment,
// home/u, so after a move to the data folder a restore returns there.
TEST_F(wkDataPathTest, RestoresTheWorkingFolderOnlyAfterInit) {
    // Nothing in this test program calls wkInitFileUtils before this test.
    EXPECT_FALSE(wkRestoreWorkingDirectoryToDefault());
    EXPECT_EQ(wkFilePath::getCurrentWorkingDirectory(), top + "/home/u");
    wkInitFileUtils();
    fs::current_path(data);
    EXPECT_TRUE(wkRestoreWorkingDirectoryToDefault());
    EXPECT_EQ(wkFilePath::getCurrentWorkingDirectory(), top + "/home/u");
}

TEST(wkFilePathTest, PlacesOfTheProgramAndTheUser) {
    const std::string exe = wkFilePath::getCurrentExePath();
    // The executable path is compared with the target of /proc/self/exe. The directory form ends
    // in a slash, and defaultDataPath is that directory plus data/.
    EXPECT_EQ(exe, fs::read_symlink("/proc/self/exe").string());
    EXPECT_EQ(wkFilePath::getCurrentExeDir(), fs::path(exe).parent_path().string() + "/");
    // The user database, not HOME (which the harness points at a temporary folder).
    const passwd* user = getpwuid(getuid());
    ASSERT_NE(user, nullptr);
    EXPECT_EQ(wkFilePath::getUserHomeDir(), user->pw_dir);
    // The Documents folder follows HOME, the user's own choice.
    EXPECT_EQ(std::string(PES_getDocumentDirectory()), std::string(std::getenv("HOME")) + "/Documents");
    EXPECT_EQ(defaultDataPath(), fs::path(exe).parent_path().string() + "/data/");
}

// safeJoin writes its out parameter only on success: every refused case checks that joined still
// reads "unchanged".
TEST(wkFilePathTest, SafeJoinKeepsOutsideNamesUnderTheRoot) {
    wkScratchFolder scratch;
    const std::string root = scratch.makeFolder("root");
    scratch.makeFolder("outside");
    fs::create_directory_symlink(scratch.path("outside"), root + "/escape");

    // Refused: empty, absolute and doubled-slash names, ".." steps that leave the root or land on
    // it, "." on its own, a backslash, an embedded zero byte, and names leading through the escape
    // symlink to a folder outside root.
    const std::vector<std::string> refused = {
        "",  "/etc/passwd", "../x", "a/../../x", "a/..",   "..", "a\\b", std::string("a\0b", 3),
        ".", "./",          "//x",  "escape/x",  "escape",
    };
    for (const std::string& name : refused) {
        std::string joined = "unchanged";
        EXPECT_FALSE(wkFilePath::safeJoin(root, name, joined)) << ::testing::PrintToString(name);
        EXPECT_EQ(joined, "unchanged");
    }
    struct Case {
        std::string name;
        std::string joined;
    };
    // Accepted names are appended as given, without normalising: "./a" keeps its dot, a trailing
    // slash stays, and "..a" is an ordinary name, not a parent step.
    const std::vector<Case> accepted = {
        {"a.png", root + "/a.png"},     {"sub/dir/a.png", root + "/sub/dir/a.png"},
        {"folder/", root + "/folder/"}, {"./a", root + "/./a"},
        {"..a", root + "/..a"},
    };
    for (const Case& c : accepted) {
        std::string joined;
        EXPECT_TRUE(wkFilePath::safeJoin(root, c.name, joined)) << c.name;
        EXPECT_EQ(joined, c.joined);
    }
    std::string joined;
    // An empty root is refused as well.
    EXPECT_FALSE(wkFilePath::safeJoin("", "a", joined));
}

}  // namespace
