/*
 * Tests the leveled logger. Each form (stream, printf, message, base class, plain console text and
 * the free log function) either reaches the sink as one "module: message" line or is dropped by
 * the level test, and module levels override the global level. The fixture's capture installs a
 * LogRecorder around one step and splits off the error and fatal lines. TearDown puts back the
 * global level and the auto-space flag so one test's settings do not reach the next.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "engine/core/GUI_Log.h"
#include "support/LogRecorder.h"

namespace {

// Records the log lines of one step (and the plain console text, which
// bypasses the sink) and restores the levels after each test.
class GUI_LogTest : public ::testing::Test {
protected:
    // A module entry can never be removed; tests that register the empty
    // module set it back to the default global level.
    void TearDown() override {
        GUI_SetLogLevel(GUI_LOGLEVEL_NOTICE);
        GUI_Log::setAutoSpace(false);
    }

    // `logged`: every line that reached the sink, as "module: message\n";
    // `errors`: the same for error and fatal error only.
    template <class Step>
    void capture(Step step) {
        // The recorder replaces the sink only for its lifetime, so only the lines written by this
        // step are kept.
        testing_support::LogRecorder recorder;
        step();
        logged = recorder.text();
        errors.clear();
        for (const testing_support::LogLine& line : recorder.lines()) {
            // Levels are ordered so that >= ERROR also takes fatal errors, as LevelsOfTheLines
            // shows.
            if (line.level >= GUI_LOGLEVEL_ERROR) errors += line.text() + "\n";
        }
    }

    std::string logged;
    std::string errors;
};

TEST_F(GUI_LogTest, DefaultSinkWritesEveryLevelToStandardErrorByteExact) {
    ::testing::internal::CaptureStdout();
    ::testing::internal::CaptureStderr();
    // Dropped at the default notice level, and nothing at all reaches standard output.
    GUI_LogVerbose("mod") << "dropped";
    GUI_LogNotice("mod") << "notice " << 3;
    GUI_LogWarning("mod") << "warning";
    GUI_LogError("ofDirectory") << "listDir(): directory path is empty";
    GUI_LogFatalError("mod") << "fatal";
    // An empty module leaves out the "module: " prefix.
    GUI_LogNotice("") << "no module";
    const std::string out = ::testing::internal::GetCapturedStdout();
    const std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(out, "");
    EXPECT_EQ(err,
              "mod: notice 3\nmod: warning\nofDirectory: listDir(): directory path is empty\nmod: fatal\n"
              "no module\n");
}

TEST_F(GUI_LogTest, LevelsOfTheLines) {
    capture([] {
        GUI_LogVerbose("mod") << "dropped";
        GUI_LogNotice("mod") << "notice " << 3;
        GUI_LogWarning("mod") << "warning";
        GUI_LogError("ofDirectory") << "listDir(): directory path is empty";
        GUI_LogFatalError("mod") << "fatal";
    });
    EXPECT_EQ(logged,
              "mod: notice 3\nmod: warning\nofDirectory: listDir(): directory path is empty\nmod: fatal\n");
    EXPECT_EQ(errors, "ofDirectory: listDir(): directory path is empty\nmod: fatal\n");
}

TEST_F(GUI_LogTest, ModuleAndMessageFormsOfTheLine) {
    capture([] {
        GUI_LogNotice("") << "no module";
        GUI_LogNotice("LSTR");
        GUI_LogNotice("a") << "x" << std::endl;
    });
    // A module with no message still ends in ": ", and std::endl adds its own line end before the
    // logger's, which gives two line ends.
    EXPECT_EQ(logged, "no module\nLSTR: \na: x\n\n");
}

TEST_F(GUI_LogTest, PrintfFormsWriteAtOnceAndAddALineEnd) {
    capture([] {
        GUI_LogWarning("m", "%d-%s", 7, "x");
        GUI_LogError("m", "ends in newline\n");
        GUI_LogVerbose("m", "%s", "dropped");
        // The percent sign comes in through %s, so it is not read as a format.
        GUI_LogNotice("m", "%s", "100% literal");
    });
    EXPECT_EQ(logged, "m: 7-x\nm: ends in newline\n\nm: 100% literal\n");
    // A message that already ends in a line end gets a second one.
    EXPECT_EQ(errors, "m: ends in newline\n\n");
}

TEST_F(GUI_LogTest, MessageFormOfALevelClassSkipsTheLevelTest) {
    GUI_SetLogLevel(GUI_LOGLEVEL_FATAL_ERROR);
    capture([] {
        // The explicit message form writes even at the fatal-error level, while the stream form on
        // the next line is level-tested and dropped.
        GUI_LogVerbose("m", std::string("written anyway"));
        GUI_LogWarning("m") << "dropped";
    });
    EXPECT_EQ(logged, "m: written anyway\n");
}

TEST_F(GUI_LogTest, StreamFormTestsTheLevelAtTheEndOfItsLifetime) {
    capture([] {
        // The level is read when the logger is destroyed. Raising the global level to verbose
        // before the closing brace lets "late" through, and lowering it to warning drops the
        // notice.
        GUI_LogVerbose logger("m");
        logger << "late";
        GUI_SetLogLevel(GUI_LOGLEVEL_VERBOSE);
    });
    EXPECT_EQ(logged, "m: late\n");
    capture([] {
        GUI_LogNotice logger("m");
        logger << "gone";
        GUI_SetLogLevel(GUI_LOGLEVEL_WARNING);
    });
    EXPECT_EQ(logged, "");
}

TEST_F(GUI_LogTest, ModuleLevelsOverrideTheGlobalLevel) {
    GUI_SetLogLevel("GUI_LogTest-quiet", GUI_LOGLEVEL_ERROR);
    GUI_SetLogLevel("GUI_LogTest-chatty", GUI_LOGLEVEL_VERBOSE);
    capture([] {
        GUI_LogWarning("GUI_LogTest-quiet") << "dropped";
        GUI_LogWarning("other") << "kept";
        GUI_LogVerbose("GUI_LogTest-chatty") << "verbose kept";
        // The printf form follows the module's level too.
        GUI_LogVerbose("GUI_LogTest-chatty", "%s", "printf kept");
        GUI_LogVerbose("other") << "dropped";
    });
    EXPECT_EQ(logged, "other: kept\nGUI_LogTest-chatty: verbose kept\nGUI_LogTest-chatty: printf kept\n");
    EXPECT_TRUE(GUI_Log::checkLog(GUI_LOGLEVEL_ERROR, "GUI_LogTest-quiet"));
    EXPECT_FALSE(GUI_Log::checkLog(GUI_LOGLEVEL_WARNING, "GUI_LogTest-quiet"));
}

TEST_F(GUI_LogTest, TheEmptyModuleGovernsTheBaseClassForms) {
    GUI_SetLogLevel("", GUI_LOGLEVEL_ERROR);
    capture([] {
        {
            // These base-class forms have no module, so the empty module's error level governs
            // them, as it does GUI_LogWarning(""); a named module still uses the global notice
            // level.
            class GUI_Log warning(GUI_LOGLEVEL_WARNING);
            warning << "dropped";
        }
        { class GUI_Log notice(GUI_LOGLEVEL_NOTICE, std::string("dropped")); }
        { class GUI_Log error(GUI_LOGLEVEL_ERROR, "%s %d", "kept", 1); }
        GUI_LogWarning("") << "dropped too";
        GUI_LogWarning("named") << "kept";
    });
    GUI_SetLogLevel("", GUI_LOGLEVEL_NOTICE);
    EXPECT_EQ(logged, "kept 1\nnamed: kept\n");
    EXPECT_EQ(errors, "kept 1\n");
}

// The plain form is console text of the command line: standard output,
// never the sink.
TEST_F(GUI_LogTest, PlainFormattedTextOnlyAtNoticeOrVerbose) {
    testing_support::LogRecorder recorder;
    ::testing::internal::CaptureStdout();
    // The plain form writes exactly the formatted text to standard output and adds no line end.
    GUI_Log("Exception: %s\n", "x");
    GUI_Log("%s", "no line end");
    EXPECT_EQ(::testing::internal::GetCapturedStdout(), "Exception: x\nno line end");
    GUI_SetLogLevel("", GUI_LOGLEVEL_VERBOSE);
    // The empty module is at verbose but the global level is at warning, and the plain text is
    // dropped.
    GUI_SetLogLevel(GUI_LOGLEVEL_WARNING);
    ::testing::internal::CaptureStdout();
    GUI_Log("dropped\n");
    GUI_SetLogLevel("", GUI_LOGLEVEL_NOTICE);
    EXPECT_EQ(::testing::internal::GetCapturedStdout(), "");
    EXPECT_TRUE(recorder.lines().empty());
}

TEST_F(GUI_LogTest, AutoSpacePadsEveryValueButNotManipulators) {
    GUI_Log::setAutoSpace(true);
    EXPECT_TRUE(GUI_Log::bAutoSpace);
    // Each streamed value gets a trailing space, but std::flush adds none, which gives "a 1 2.5 ".
    capture([] { GUI_LogNotice("m") << "a" << 1 << 2.5f << std::flush; });
    EXPECT_EQ(logged, "m: a 1 2.5 \n");
    GUI_Log::setAutoSpace(false);
    capture([] { GUI_LogNotice("m") << "a" << 1; });
    EXPECT_EQ(logged, "m: a1\n");
}

TEST_F(GUI_LogTest, LinesOfEveryFormKeepTheirOrder) {
    capture([] {
        GUI_LogNotice("a") << "first";
        GUI_LogNotice("b", "%s", "second");
        GUI_LogError("c", "%s", "third");
        // The free log function writes through the same sink, in call order.
        log(GUI_LOGLEVEL_WARNING, "d", "fourth");
        GUI_LogNotice("e") << "fifth";
    });
    EXPECT_EQ(logged, "a: first\nb: second\nc: third\nd: fourth\ne: fifth\n");
}

}  // namespace
