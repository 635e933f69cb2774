// The settings store "config.ini": the bytes it writes, the reader's
// grammar, round trips of awkward paths and the start-up corrections.
#include <gtest/gtest.h>

#include <SDL.h>
#include <unistd.h>

#include <climits>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>

#include <boost/filesystem.hpp>

#include "app/shell/WindowGeometry.h"
#include "engine/core/AppState.h"
#include "engine/core/GUI_Utils.h"
#include "engine/core/PES_Config.h"
#include "engine/core/wkFileReplace.h"
#include "engine/design/TrimAtLength.h"
#include "support/TestEnvironment.h"
#include "toolkit/widgets/GUI_WindowGlobals.h"

namespace {

namespace fs = boost::filesystem;

// The offscreen video driver reports a desktop of this size.
constexpr int kDesktopWidth = 1024;
constexpr int kDesktopHeight = 768;

// Binary mode keeps the CR LF line ends that the byte-for-byte checks compare. A missing file
// gives an empty string.
std::string readFile(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << file.rdbuf();
    return bytes.str();
}

// Creates the parent folders and replaces any earlier contents.
void writeFile(const std::string& path, const std::string& bytes) {
    fs::create_directories(fs::path(path).parent_path());
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file << bytes;
}

// Formats a rectangle as "x,y,w,h", the same form as the file's window line, so results can be
// compared as text.
std::string rectText(const SDL_Rect& rect) {
    return std::to_string(rect.x) + "," + std::to_string(rect.y) + "," + std::to_string(rect.w) + "," +
           std::to_string(rect.h);
}

class ConfigStore : public ::testing::Test {
protected:
    // SDL video starts once per suite, because the default window and the fitting of the window
    // read the desktop size.
    static void SetUpTestSuite() { ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0) << SDL_GetError(); }
    static void TearDownTestSuite() { SDL_Quit(); }

    void SetUp() override {
        static int folderNumber = 0;
        // Each test gets its own numbered preference folder, so no file from an earlier test is
        // found.
        preferences = testing_support::temporaryHome() + "/prefs-" + std::to_string(++folderNumber) + "/";
        fs::create_directories(preferences);
        setPrefPath(preferences);

        windowRect = sdlRectMake(0, 0, 0, 0);
        isWindowMaximized = false;
        isWindowFullscreen = false;
        PES_ExportDirectory.clear();
        PES_CacheVersion.clear();
        for (std::string& slot : openRecent) slot.clear();
        numberOfOpenRecent = 0;
        // Trim length 8 matches the default the first run writes.
        _trimAtLength = 8;
        GUI_window = nullptr;
        GUI_windowWidth = 0;
        GUI_windowHeight = 0;
    }

    void TearDown() override {
        iniClose();
        setPrefPath("");
    }

    static void setPrefPath(const std::string& path) {
        // The path plus its terminator must fit in pref_path; snprintf would otherwise cut it
        // short.
        ASSERT_LT(path.size(), sizeof(pref_path));
        std::snprintf(pref_path, sizeof(pref_path), "%s", path.c_str());
    }

    std::string configPath() const { return preferences + "config.ini"; }

    // loadData, returning what it printed on standard output.
    std::string loadCapturingOutput() {
        ::testing::internal::CaptureStdout();
        // The size passed matches the desktop, which is why a first run writes the window as
        // 0,0,1024,768.
        loadData(1024, 768);
        return ::testing::internal::GetCapturedStdout();
    }

    std::string preferences;
};

TEST_F(ConfigStore, FirstRunWritesTheDefaultsByteForByte) {
    // Without a file nothing is printed. The defaults are then written with CR LF ends and no
    // openRecent lines while the list is empty.
    EXPECT_EQ(loadCapturingOutput(), "");  // nothing to report without a file

    EXPECT_EQ(readFile(configPath()),
              "cacheVersion = \r\n"
              "window = 0,0,1024,768\r\n"
              "isWindowMaximized = false\r\n"
              "isWindowFullscreen = false\r\n"
              "exportDirectory = \r\n"
              "trimAtLength = 8\r\n");
    // The temporary file the writer uses must be gone once the write has finished.
    EXPECT_FALSE(fs::exists(wkTemporaryPathFor(configPath())));
    EXPECT_EQ(PES_ExportDirectory, "");
    EXPECT_EQ(numberOfOpenRecent, 0);
}

TEST_F(ConfigStore, DefaultWindowIsCentredOnTheDesktop) {
    // The window is centred: (1024 - 800) / 2 = 112 and (768 - 600) / 2 = 84.
    EXPECT_EQ(rectText(getDefaultWindowRect(800, 600)), "112,84,800,600");
    // The toolkit's logical window size wins once the window exists.
    GUI_windowWidth = 1000;
    GUI_windowHeight = 700;
    // The 1000 x 700 logical size replaces the requested one: (1024 - 1000) / 2 = 12 and (768 -
    // 700) / 2 = 34.
    EXPECT_EQ(rectText(getDefaultWindowRect(800, 600)), "12,34,1000,700");
    // Larger than the desktop: a negative position.
    GUI_windowWidth = 0;
    GUI_windowHeight = 0;
    // Too large for the desktop: (1024 - 1100) / 2 = -38 and (768 - 800) / 2 = -16.
    EXPECT_EQ(rectText(getDefaultWindowRect(1100, 800)), "-38,-16,1100,800");
}

TEST_F(ConfigStore, WriterEmitsEverySettingInItsOrder) {
    PES_CacheVersion = "4.05.00";
    windowRect = sdlRectMake(-5, 20, 800, 600);
    isWindowMaximized = true;
    PES_ExportDirectory = "/home/u/Documents";
    openRecent[0] = "/a.oxpj";
    openRecent[1] = "/b.oxpj";
    numberOfOpenRecent = 2;
    _trimAtLength = 12;
    saveData();
    // Only the counted openRecent slots are written, between exportDirectory and trimAtLength, and
    // the negative x stays as it is.
    EXPECT_EQ(readFile(configPath()),
              "cacheVersion = 4.05.00\r\n"
              "window = -5,20,800,600\r\n"
              "isWindowMaximized = true\r\n"
              "isWindowFullscreen = false\r\n"
              "exportDirectory = /home/u/Documents\r\n"
              "openRecent0 = /a.oxpj\r\n"
              "openRecent1 = /b.oxpj\r\n"
              "trimAtLength = 12\r\n");
}

TEST_F(ConfigStore, SecondRunRemovesTheStaleCacheAndFillsInTheDocumentsFolder) {
    loadCapturingOutput();  // the first run writes the defaults
    writeFile(preferences + "_res/cache/thumb.png", "png");
    const std::string documents = PES_getDocumentDirectory();

    // The empty stored cache version differs from 4.05.00. So _res/cache is deleted and reported,
    // while _res itself stays. The version is then updated, the empty export folder is filled in
    // and the file is rewritten.
    EXPECT_EQ(loadCapturingOutput(),
              "APP_AppVersion..: 4.05.00\n"
              "PES_CacheVersion: \n"
              "delete cache....: " +
                  preferences + "_res/cache\n");

    EXPECT_FALSE(fs::exists(preferences + "_res/cache"));
    EXPECT_TRUE(fs::exists(preferences + "_res"));
    EXPECT_EQ(PES_CacheVersion, "4.05.00");
    EXPECT_EQ(PES_ExportDirectory, documents);
    EXPECT_EQ(readFile(configPath()),
              "cacheVersion = 4.05.00\r\n"
              "window = 0,0,1024,768\r\n"
              "isWindowMaximized = false\r\n"
              "isWindowFullscreen = false\r\n"
              "exportDirectory = " +
                  documents +
                  "\r\n"
                  "trimAtLength = 8\r\n");
}

TEST_F(ConfigStore, CurrentCacheVersionRemovesAndSavesNothing) {
    const std::string stored =
        "cacheVersion = 4.05.00\r\nwindow=10, 20, 800, 600\r\nexportDirectory = /x\r\ntrimAtLength = 5\r\n";
    writeFile(configPath(), stored);
    writeFile(preferences + "_res/cache/thumb.png", "png");

    // The versions match, so the cache stays and the file is not rewritten, even though its window
    // line is spaced differently. Its values are still read.
    EXPECT_EQ(loadCapturingOutput(), "APP_AppVersion..: 4.05.00\nPES_CacheVersion: 4.05.00\n");

    EXPECT_TRUE(fs::exists(preferences + "_res/cache/thumb.png"));
    EXPECT_EQ(readFile(configPath()), stored);  // not rewritten
    EXPECT_EQ(rectText(windowRect), "10,20,800,600");
    EXPECT_EQ(_trimAtLength, 5);
}

TEST_F(ConfigStore, EmptyFileCountsAsOpenedWithoutKeys) {
    writeFile(configPath(), "");
    writeFile(preferences + "_res/cache/a", "a");
    loadCapturingOutput();
    EXPECT_FALSE(fs::exists(preferences + "_res/cache"));
    EXPECT_EQ(PES_CacheVersion, "4.05.00");
    EXPECT_EQ(PES_ExportDirectory, PES_getDocumentDirectory());
    // An empty file opens but has no keys, so it is treated like a stale version. The check looks
    // at the first line and the start of the rewritten window line.
    EXPECT_EQ(readFile(configPath()).substr(0, 25), "cacheVersion = 4.05.00\r\nw");
}

// One reader case: a file, a key, how it is read and the result as text.
// Targets start from sentinels (rectangle -1,-1,-1,-1, int 8, bool true,
// string "unset"), so "unchanged" shows as the sentinel.
enum class ReadAs { String, Int, Bool, Rect };
// One reader case: name labels the trace, file is written as the config, and key is read the way
// kind selects and compared with expected as text.
struct ReaderCase {
    const char* name;
    std::string file;
    const char* key;
    ReadAs kind;
    std::string expected;
};

// The string and bool branches return the reader's result, not the sentinel variable, so a missing
// string key gives "" rather than "unset". The int and rect branches show the target after the
// read.
std::string readWith(ReadAs kind, const char* key) {
    switch (kind) {
        case ReadAs::String: {
            std::string value = "unset";
            return iniReadString(key, value);
        }
        case ReadAs::Int: {
            int value = 8;
            iniReadInt(key, &value);
            return std::to_string(value);
        }
        case ReadAs::Bool: {
            bool value = true;
            return iniReadBool(key, &value) ? "true" : "false";
        }
        case ReadAs::Rect: {
            SDL_Rect rect = sdlRectMake(-1, -1, -1, -1);
            return rectText(iniReadSDLRect(key, &rect));
        }
    }
    // Unreachable while every enum value has a case; it keeps the compiler from warning about a
    // missing return.
    return "";
}

TEST_F(ConfigStore, ReaderGrammar) {
    // Examples from the cases below: "1 2" reads as 12, "-7mm" reads as -7, 99999999999 reads as
    // INT_MAX, and "TRUE" reads as false.
    const ReaderCase cases[] = {
        {"key case does not matter", "WINDOW = 10,20,800,600\r\n", "window", ReadAs::Rect, "10,20,800,600"},
        {"searched key case does not matter", "window = 1,2,3,4\r\n", "WINDOW", ReadAs::Rect, "1,2,3,4"},
        {"blanks around keys and numbers", "window=10, 20, 800, 600", "window", ReadAs::Rect,
         "10,20,800,600"},
        {"one value fills x only", "window = 100\r\n", "window", ReadAs::Rect, "100,0,0,0"},
        {"a fifth value overwrites the fourth", "window = 1,2,3,400,5\r\n", "window", ReadAs::Rect,
         "1,2,3,500"},
        {"blanks dropped inside numbers", "trimAtLength = 1 2\r\n", "trimAtLength", ReadAs::Int, "12"},
        {"leading sign and trailing text", "trimAtLength = -7mm\r\n", "trimAtLength", ReadAs::Int, "-7"},
        {"no digits reads 0", "trimAtLength = abc\r\n", "trimAtLength", ReadAs::Int, "0"},
        {"empty value leaves the int", "trimAtLength =\r\n", "trimAtLength", ReadAs::Int, "8"},
        {"missing key leaves the int", "window = 1,2,3,4\r\n", "trimAtLength", ReadAs::Int, "8"},
        {"huge number saturates", "trimAtLength = 99999999999\r\n", "trimAtLength", ReadAs::Int,
         std::to_string(INT_MAX)},
        {"flags are case-sensitive", "isWindowMaximized = TRUE\r\n", "isWindowMaximized", ReadAs::Bool,
         "false"},
        {"flag true", "isWindowMaximized = true\r\n", "isWindowMaximized", ReadAs::Bool, "true"},
        {"blanks dropped inside flags", "isWindowMaximized = t r u e\r\n", "isWindowMaximized", ReadAs::Bool,
         "true"},
        {"line without = is a key without values", "window\r\n", "window", ReadAs::Rect, "-1,-1,-1,-1"},
        {"blank inside a key", "cache Version = 4.05.00\r\n", "cacheVersion", ReadAs::String, "4.05.00"},
        {"the first of repeated keys counts", "window = 1,2,3,4\r\nwindow = 5,6,7,8\r\n", "window",
         ReadAs::Rect, "1,2,3,4"},
        {"comment line", "// window = 1,2,3,4\r\nwindow = 5,6,7,8\r\n", "window", ReadAs::Rect, "5,6,7,8"},
        {"indented comment does not disturb the next line", "   // a note\r\nwindow = 5,6,7,8\r\n", "window",
         ReadAs::Rect, "5,6,7,8"},
        {"LF line ends", "a = 1\nwindow = 5,6,7,8\n", "window", ReadAs::Rect, "5,6,7,8"},
        {"CR line ends", "a = 1\rwindow = 5,6,7,8\r", "window", ReadAs::Rect, "5,6,7,8"},
        {"last line without a line end", "a = 1\r\nexportDirectory = /x", "exportDirectory", ReadAs::String,
         "/x"},
        {"string loses leading blanks only", "exportDirectory =   /a b  \t\r\n", "exportDirectory",
         ReadAs::String, "/a b  \t"},
        {"string keeps a trailing blank", "exportDirectory = /a b \r\n", "exportDirectory", ReadAs::String,
         "/a b "},
        {"string keeps commas", "exportDirectory = /a,b\r\n", "exportDirectory", ReadAs::String, "/a,b"},
        {"string keeps =", "exportDirectory = /a=b\r\n", "exportDirectory", ReadAs::String, "/a=b"},
        {"// inside a string is text", "exportDirectory = /a//b // c\r\n", "exportDirectory", ReadAs::String,
         "/a//b // c"},
        {"// after a key does not swallow the next line", "exportDirectory = /a//b\r\nwindow = 1,2,3,4\r\n",
         "window", ReadAs::Rect, "1,2,3,4"},
        {"string keeps UTF-8", "exportDirectory = /\xE0\xB8\x81/\xE0\xB8\x82\r\n", "exportDirectory",
         ReadAs::String, "/\xE0\xB8\x81/\xE0\xB8\x82"},
        {"string longer than any line buffer", "exportDirectory = /" + std::string(600, 'd') + "\r\n",
         "exportDirectory", ReadAs::String, "/" + std::string(600, 'd')},
        {"empty string value", "exportDirectory = \r\n", "exportDirectory", ReadAs::String, ""},
        {"missing string key", "window = 1,2,3,4\r\n", "exportDirectory", ReadAs::String, ""},
    };
    // Each case writes its own file, opens it, reads it and closes it again; the ASSERT ends the
    // test at the first file that fails to open.
    for (const ReaderCase& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        writeFile(configPath(), testCase.file);
        ASSERT_TRUE(iniOpen(configPath().c_str()));
        EXPECT_EQ(readWith(testCase.kind, testCase.key), testCase.expected);
        iniClose();
    }
}

TEST_F(ConfigStore, ReaderWithoutAnOpenFileFindsNothing) {
    // With no file open, iniBuffer is null, key searches fail, and iniClose does nothing.
    EXPECT_FALSE(iniOpen((preferences + "missing.ini").c_str()));
    EXPECT_EQ(iniBuffer, nullptr);
    EXPECT_FALSE(iniFindKey("window", false, true));
    iniClose();  // harmless when nothing is open
}

TEST_F(ConfigStore, RecentFilesSkipEmptyAndRepeatedEntries) {
    writeFile(configPath(),
              "cacheVersion = 4.05.00\r\n"
              "openRecent0 = \r\n"
              "openRecent1 = /p.oxpj\r\n"
              "openRecent2 = /q.oxpj\r\n"
              "openRecent3 = /p.oxpj\r\n");
    loadCapturingOutput();
    // The empty slot is skipped and the second /p.oxpj dropped, which leaves the first-seen order
    // and clears the remaining slots.
    EXPECT_EQ(numberOfOpenRecent, 2);
    EXPECT_EQ(openRecent[0], "/p.oxpj");
    EXPECT_EQ(openRecent[1], "/q.oxpj");
    EXPECT_EQ(openRecent[2], "");
    EXPECT_EQ(openRecent[3], "");
}

// A file has one entry however its path is spelt: relative to the data
// folder (where the project reader looks for such a path), with "." and
// "..", doubled slashes or through a link; when it is opened and when the
// list is read back at start-up. A path naming no file stays as it is.
TEST_F(ConfigStore, RecentFilesHoldOneEntryPerFile) {
    const std::string data = testing_support::temporaryDataFolder() + "recent/";
    writeFile(data + "proj.oxpj", "project");
    fs::create_directories(data + "sub");
    fs::create_symlink(data, preferences + "link");
    const std::string file = fs::canonical(data + "proj.oxpj").string();
    const std::string spellings[] = {
        "recent/proj.oxpj",    "recent/sub/../proj.oxpj", data + "./proj.oxpj",
        data + "/proj.oxpj",   data + "sub/../proj.oxpj", preferences + "link/proj.oxpj",
    };
    // Relative, dotted, doubled-slash and linked spellings all collapse to the one canonical path,
    // so the count stays at 1.
    for (const std::string& spelling : spellings) {
        saveOpenRecent(spelling);
        EXPECT_EQ(numberOfOpenRecent, 1) << spelling;
        EXPECT_EQ(openRecent[0], file) << spelling;
    }

    writeFile(configPath(),
              "cacheVersion = 4.05.00\r\n"
              "openRecent0 = recent/sub/../proj.oxpj\r\n"
              "openRecent1 = /gone/../proj.oxpj\r\n"
              "openRecent2 = " + data + "proj.oxpj\r\n");
    // On load the relative entry is made canonical, and "/gone/../proj.oxpj" stays as written
    // because it names no file. The third entry then repeats the first and is dropped, which gives
    // 2.
    loadCapturingOutput();
    ASSERT_EQ(numberOfOpenRecent, 2);
    EXPECT_EQ(openRecent[0], file);
    EXPECT_EQ(openRecent[1], "/gone/../proj.oxpj");
}

TEST_F(ConfigStore, AwkwardPathsSurviveARoundTrip) {
    const std::string project = "/home/u/My Designs, 2024//a=b/\xE0\xB8\x9B\xE0\xB8\xB1\xE0\xB8\x81.oxpj";
    const std::string folder = "/srv/share, old//exports = here";
    // Matching the app version keeps the load from treating the file as stale.
    PES_CacheVersion = APP_AppVersion;
    PES_ExportDirectory = folder;
    saveOpenRecent("/first.oxpj");
    saveOpenRecent(project);

    PES_ExportDirectory.clear();
    for (std::string& slot : openRecent) slot.clear();
    numberOfOpenRecent = 0;
    loadCapturingOutput();

    EXPECT_EQ(PES_ExportDirectory, folder);
    ASSERT_EQ(numberOfOpenRecent, 2);
    // The newest entry comes first, and the commas, doubled slashes, "=" and UTF-8 bytes come back
    // unchanged.
    EXPECT_EQ(openRecent[0], project);
    EXPECT_EQ(openRecent[1], "/first.oxpj");
}

TEST_F(ConfigStore, FolderEndingInBlanksSurvivesARoundTrip) {
    PES_CacheVersion = APP_AppVersion;
    PES_ExportDirectory = "/a b \t";
    saveData();
    PES_ExportDirectory.clear();
    loadCapturingOutput();
    // The reader strips only leading blanks, so the trailing blank and tab survive.
    EXPECT_EQ(PES_ExportDirectory, "/a b \t");
}

TEST_F(ConfigStore, PathsWithLineBreaksAreNotStored) {
    saveOpenRecent("/a.oxpj");
    const std::string before = readFile(configPath());

    // A path with a line break is refused: the file and the count stay as they were.
    saveOpenRecent("/b\r\nwindow = 9,9,9,9.oxpj");
    EXPECT_EQ(readFile(configPath()), before);  // refused: nothing saved
    EXPECT_EQ(numberOfOpenRecent, 1);

    // A folder value with a line break is written as an empty value, so the line it carries never
    // becomes a separate key on the next load.
    PES_ExportDirectory = "/evil\nisWindowMaximized = true";
    saveData();
    EXPECT_NE(readFile(configPath()).find("exportDirectory = \r\n"), std::string::npos);
    isWindowMaximized = false;
    PES_CacheVersion = APP_AppVersion;
    saveData();
    loadCapturingOutput();
    EXPECT_FALSE(isWindowMaximized);
}

TEST_F(ConfigStore, SaveOpenRecentKeepsTheNewestFourWithoutRepeats) {
    // The list holds four entries, newest first: [/4, /3, /2, /1].
    for (const char* path : {"/1", "/2", "/3", "/4"}) saveOpenRecent(path);
    EXPECT_EQ(numberOfOpenRecent, 4);
    EXPECT_EQ(openRecent[0], "/4");
    EXPECT_EQ(openRecent[3], "/1");

    // The list becomes [/2, /4, /3, /1].
    saveOpenRecent("/2");  // moves to the front
    EXPECT_EQ(numberOfOpenRecent, 4);
    EXPECT_EQ(openRecent[0], "/2");
    EXPECT_EQ(openRecent[1], "/4");
    EXPECT_EQ(openRecent[2], "/3");
    EXPECT_EQ(openRecent[3], "/1");

    // The list becomes [/5, /2, /4, /3], and /1 drops off.
    saveOpenRecent("/5");  // the oldest falls off
    EXPECT_EQ(openRecent[0], "/5");
    EXPECT_EQ(openRecent[3], "/3");

    const std::string before = readFile(configPath());
    // An empty path is ignored, and the file is not rewritten.
    saveOpenRecent("");
    EXPECT_EQ(openRecent[0], "/5");
    EXPECT_EQ(readFile(configPath()), before);
    EXPECT_NE(before.find("openRecent0 = /5\r\nopenRecent1 = /2\r\nopenRecent2 = /4\r\nopenRecent3 = /3\r\n"),
              std::string::npos);
}

// The desktop of the test's display is 1024 x 768, the default window too.
TEST_F(ConfigStore, WindowIsFittedOntoTheDesktopAndSaved) {
    // Worked fits: x -50 becomes 0. 400 + 800 passes 1024, giving x = 1024 - 800 = 224. 300 + 600
    // passes 768, giving y = 768 - 600 = 168. Extreme, zero or negative sizes fall back to the
    // whole desktop. Every fitted rectangle is also written back to the file.
    struct Case {
        const char* window;
        const char* expected;
    } cases[] = {
        {"-50,10,800,600", "0,10,800,600"},
        {"400,10,800,600", "224,10,800,600"},  // right edge at the desktop edge
        {"10,-5,800,600", "10,0,800,600"},
        {"10,300,800,600", "10,168,800,600"},
        // Sizes the desktop cannot show (SDL refuses any past 16384).
        {"10,10,20000,20000", "0,0,1024,768"},
        {"100,50,2000,600", "0,50,1024,600"},
        {"-2147483648,2147483647,2147483647,2147483647", "0,0,1024,768"},
        {"5,6,0,-300", "0,0,1024,768"},
        {"0,0,16385,700", "0,0,1024,700"},
    };
    for (const Case& testCase : cases) {
        SCOPED_TRACE(testCase.window);
        writeFile(configPath(),
                  std::string("cacheVersion = 4.05.00\r\nwindow = ") + testCase.window + "\r\n");
        loadCapturingOutput();
        EXPECT_EQ(rectText(windowRect), testCase.expected);
        EXPECT_NE(readFile(configPath()).find(std::string("window = ") + testCase.expected + "\r\n"),
                  std::string::npos);
    }
}

TEST_F(ConfigStore, FailedWriteKeepsThePreviousFile) {
    saveOpenRecent("/kept.oxpj");
    const std::string before = readFile(configPath());
    // Something in the way of the temporary file: the write cannot start.
    fs::create_directory(wkTemporaryPathFor(configPath()));
    saveOpenRecent("/lost.oxpj");
    EXPECT_EQ(readFile(configPath()), before);
    EXPECT_TRUE(fs::is_directory(wkTemporaryPathFor(configPath())));
}

TEST_F(ConfigStore, EmptyPreferenceFolderNeitherRemovesNorWrites) {
    const std::string workFolder = preferences + "work/";
    writeFile(workFolder + "_res/cache/keep", "keep");
    const std::string stored = "cacheVersion = 1.00\r\nwindow = -50,0,800,600\r\n";
    writeFile(workFolder + "config.ini", stored);
    char previous[4096];
    ASSERT_NE(getcwd(previous, sizeof(previous)), nullptr);
    // The working folder holds a config and a cache, so an empty preference path that resolved to
    // it would show up as changes there.
    ASSERT_EQ(chdir(workFolder.c_str()), 0);
    setPrefPath("");

    const std::string output = loadCapturingOutput();
    saveOpenRecent("/x.oxpj");

    // The working folder is restored before any check.
    ASSERT_EQ(chdir(previous), 0);
    EXPECT_EQ(output, "APP_AppVersion..: 4.05.00\nPES_CacheVersion: 1.00\n");
    EXPECT_TRUE(fs::exists(workFolder + "_res/cache/keep"));
    EXPECT_EQ(readFile(workFolder + "config.ini"), stored);
    EXPECT_EQ(PES_CacheVersion, "1.00");  // removal did not run: tried again next start
    // The window is still fitted in memory: x -50 becomes 0.
    EXPECT_EQ(rectText(windowRect), "0,0,800,600");
}

TEST_F(ConfigStore, SaveWindowStatusRecordsNormalAndFullScreenWindows) {
    // With no window, nothing is recorded and no file is written.
    saveWindowStatus();  // no window yet: nothing happens
    EXPECT_FALSE(fs::exists(configPath()));

    // A hidden window at 10,20,800,600 is recorded as a normal window.
    SDL_Window* window = SDL_CreateWindow("settings", 10, 20, 800, 600, SDL_WINDOW_HIDDEN);
    ASSERT_NE(window, nullptr) << SDL_GetError();
    GUI_window = window;
    saveWindowStatus();
    EXPECT_EQ(rectText(windowRect), "10,20,800,600");
    EXPECT_FALSE(isWindowFullscreen);
    EXPECT_FALSE(isWindowMaximized);
    EXPECT_NE(readFile(configPath()).find("window = 10,20,800,600\r\n"), std::string::npos);

    // Covering the whole desktop counts as full screen; the normal geometry stays.
    SDL_SetWindowPosition(window, 0, 0);
    SDL_SetWindowSize(window, kDesktopWidth, kDesktopHeight);
    saveWindowStatus();
    EXPECT_TRUE(isWindowFullscreen);
    EXPECT_FALSE(isWindowMaximized);
    EXPECT_EQ(rectText(windowRect), "10,20,800,600");
    EXPECT_NE(readFile(configPath()).find("isWindowFullscreen = true\r\n"), std::string::npos);

    // GUI_window is cleared before the window is destroyed, so the global never points at a
    // destroyed window.
    GUI_window = nullptr;
    SDL_DestroyWindow(window);
}

TEST_F(ConfigStore, LowercaseAndClampHelpers) {
    char text[] = "CacheVersion-42";
    // lowercase changes the buffer in place and returns it; clamp bounds both int and float
    // values.
    EXPECT_STREQ(lowercase(text), "cacheversion-42");
    EXPECT_EQ(clamp(5, 0, 3), 3);
    EXPECT_EQ(clamp(-1, 0, 3), 0);
    EXPECT_EQ(clamp(2, 0, 3), 2);
    EXPECT_FLOAT_EQ(clamp(0.5f, 1.0f, 2.0f), 1.0f);
}

}  // namespace
