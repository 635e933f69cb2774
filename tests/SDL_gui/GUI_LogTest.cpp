/*
 * Checks the logging calls by capturing stdout and stderr around a step and comparing the text
 * byte for byte. The tests cover which levels reach which stream, the module-prefix and printf
 * forms, global and per-module levels (the empty module included), when a stream logger tests its
 * level, auto spacing, and line order next to plain printf. TearDown puts back the global level
 * and auto spacing after each test.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "GUI_Log.h"

namespace {

// Captures both process streams around one step and restores the levels after each test.
class GUI_LogTest : public ::testing::Test {
protected:
    // A module entry can never be removed; tests that register the empty
    // module set it back to the default global level.
    void TearDown() override {
        // At notice, verbose lines are dropped and notice lines are shown, which the tests below
        // assume.
        GUI_SetLogLevel(GUI_LOGLEVEL_NOTICE);
        GUI_Log::setAutoSpace(false);
    }

    template <class Step>
    void capture(Step step) {
        ::testing::internal::CaptureStdout();
        ::testing::internal::CaptureStderr();
        // Each call replaces out and err.
        step();
        out = ::testing::internal::GetCapturedStdout();
        err = ::testing::internal::GetCapturedStderr();
    }

    std::string out;
    std::string err;
};

TEST_F(GUI_LogTest, LinesGoToTheirStreamByteExact) {
    capture([] {
        GUI_LogVerbose("mod") << "dropped";
        GUI_LogNotice("mod") << "notice " << 3;
        GUI_LogWarning("mod") << "warning";
        GUI_LogError("ofDirectory") << "listDir(): directory path is empty";
        GUI_LogFatalError("mod") << "fatal";
    });
    // At notice, notice and warning go to stdout, error and fatal to stderr, and verbose is
    // dropped.
    EXPECT_EQ(out, "mod: notice 3\nmod: warning\n");
    EXPECT_EQ(err, "ofDirectory: listDir(): directory path is empty\nmod: fatal\n");
}

TEST_F(GUI_LogTest, ModuleAndMessageFormsOfTheLine) {
    capture([] {
        GUI_LogNotice("") << "no module";
        GUI_LogNotice("LSTR");
        GUI_LogNotice("a") << "x" << std::endl;
    });
    // An empty module drops the prefix; a module with no message still writes "LSTR: "; std::endl
    // adds a newline before the logger's own line end.
    EXPECT_EQ(out, "no module\nLSTR: \na: x\n\n");
}

TEST_F(GUI_LogTest, PrintfFormsWriteAtOnceAndAddALineEnd) {
    capture([] {
        GUI_LogWarning("m", "%d-%s", 7, "x");
        GUI_LogError("m", "ends in newline\n");
        GUI_LogVerbose("m", "%s", "dropped");
        GUI_LogNotice("m", "%s", "100% literal");
    });
    EXPECT_EQ(out, "m: 7-x\nm: 100% literal\n");
    // A line end is added even to text that already ends in one; "100% literal" passed as an
    // argument is not formatted again.
    EXPECT_EQ(err, "m: ends in newline\n\n");
}

TEST_F(GUI_LogTest, MessageFormOfALevelClassSkipsTheLevelTest) {
    GUI_SetLogLevel(GUI_LOGLEVEL_FATAL_ERROR);
    capture([] {
        GUI_LogVerbose("m", std::string("written anyway"));
        GUI_LogWarning("m") << "dropped";
    });
    // At fatal, the string-message verbose form still writes, while the stream-form warning is
    // dropped.
    EXPECT_EQ(out, "m: written anyway\n");
}

TEST_F(GUI_LogTest, StreamFormTestsTheLevelAtTheEndOfItsLifetime) {
    capture([] {
        GUI_LogVerbose logger("m");
        logger << "late";
        GUI_SetLogLevel(GUI_LOGLEVEL_VERBOSE);
    });
    // Raising the level before the logger dies lets "late" through; lowering it to warning drops
    // "gone".
    EXPECT_EQ(out, "m: late\n");
    capture([] {
        GUI_LogNotice logger("m");
        logger << "gone";
        GUI_SetLogLevel(GUI_LOGLEVEL_WARNING);
    });
    EXPECT_EQ(out, "");
}

TEST_F(GUI_LogTest, ModuleLevelsOverrideTheGlobalLevel) {
    GUI_SetLogLevel("GUI_LogTest-quiet", GUI_LOGLEVEL_ERROR);
    GUI_SetLogLevel("GUI_LogTest-chatty", GUI_LOGLEVEL_VERBOSE);
    capture([] {
        GUI_LogWarning("GUI_LogTest-quiet") << "dropped";
        GUI_LogWarning("other") << "kept";
        GUI_LogVerbose("GUI_LogTest-chatty") << "verbose kept";
        GUI_LogVerbose("GUI_LogTest-chatty", "%s", "printf kept");
        GUI_LogVerbose("other") << "dropped";
    });
    EXPECT_EQ(out, "other: kept\nGUI_LogTest-chatty: verbose kept\nGUI_LogTest-chatty: printf kept\n");
    // The quiet module passes only at error and above, whatever the global level.
    EXPECT_TRUE(GUI_Log::checkLog(GUI_LOGLEVEL_ERROR, "GUI_LogTest-quiet"));
    EXPECT_FALSE(GUI_Log::checkLog(GUI_LOGLEVEL_WARNING, "GUI_LogTest-quiet"));
}

TEST_F(GUI_LogTest, TheEmptyModuleGovernsTheBaseClassForms) {
    GUI_SetLogLevel("", GUI_LOGLEVEL_ERROR);
    capture([] {
        {
            // "class GUI_Log" names the type; plain GUI_Log(...) is the printf form used below.
            class GUI_Log warning(GUI_LOGLEVEL_WARNING);
            warning << "dropped";
        }
        { class GUI_Log notice(GUI_LOGLEVEL_NOTICE, std::string("dropped")); }
        { class GUI_Log error(GUI_LOGLEVEL_ERROR, "%s %d", "kept", 1); }
        GUI_LogWarning("") << "dropped too";
        GUI_LogWarning("named") << "kept";
    });
    GUI_SetLogLevel("", GUI_LOGLEVEL_NOTICE);
    EXPECT_EQ(out, "named: kept\n");
    // With no module, these forms follow the empty module's error level: only the error line
    // shows, on stderr, with no prefix.
    EXPECT_EQ(err, "kept 1\n");
}

TEST_F(GUI_LogTest, PlainFormattedTextOnlyAtNoticeOrVerbose) {
    capture([] {
        GUI_Log("Exception: %s\n", "x");
        GUI_Log("%s", "no line end");
    });
    // The plain form writes the text as given, adding no line end.
    EXPECT_EQ(out, "Exception: x\nno line end");
    GUI_SetLogLevel("", GUI_LOGLEVEL_VERBOSE);
    GUI_SetLogLevel(GUI_LOGLEVEL_WARNING);
    // This form follows the global level: at warning it is dropped, although the empty module
    // allows verbose.
    capture([] { GUI_Log("dropped\n"); });
    GUI_SetLogLevel("", GUI_LOGLEVEL_NOTICE);
    EXPECT_EQ(out, "");
}

TEST_F(GUI_LogTest, AutoSpacePadsEveryValueButNotManipulators) {
    GUI_Log::setAutoSpace(true);
    EXPECT_TRUE(GUI_Log::bAutoSpace);
    capture([] { GUI_LogNotice("m") << "a" << 1 << 2.5f << std::flush; });
    // Every inserted value gets a trailing space; the flush manipulator adds none.
    EXPECT_EQ(out, "m: a 1 2.5 \n");
    GUI_Log::setAutoSpace(false);
    capture([] { GUI_LogNotice("m") << "a" << 1; });
    EXPECT_EQ(out, "m: a1\n");
}

TEST_F(GUI_LogTest, LinesOfBothWritersKeepTheirOrder) {
    capture([] {
        GUI_LogNotice("a") << "first";
        GUI_LogNotice("b", "%s", "second");
        GUI_Log("third\n");
        std::printf("fourth\n");
        GUI_LogNotice("c") << "fifth";
    });
    // Logger lines and printf output land in the order they were written.
    EXPECT_EQ(out, "a: first\nb: second\nthird\nfourth\nc: fifth\n");
}

}  // namespace
