/*
 * Checks that every logging form reaches the installed sink as separate lines carrying level and
 * text, that the level test drops lines before the sink sees them, and that a LogRecorder puts the
 * previous sink back when destroyed, while a null sink selects the default.
 */
#include <gtest/gtest.h>

#include "engine/core/GUI_Log.h"
#include "support/LogRecorder.h"

using testing_support::LogRecorder;

TEST(LogSink, EveryFormGoesThroughTheSink) {
    LogRecorder recorder;
    GUI_LogError("PES") << "bad header";
    GUI_LogWarning("LSTR", "missing key %s", "Open");
    ASSERT_EQ(recorder.lines().size(), 2u);
    EXPECT_EQ(recorder.lines()[0].level, GUI_LOGLEVEL_ERROR);
    EXPECT_EQ(recorder.lines()[0].text(), "PES: bad header");
    EXPECT_EQ(recorder.lines()[1].text(), "LSTR: missing key Open");
    EXPECT_TRUE(recorder.contains("missing key"));
}

TEST(LogSink, LevelTestRunsBeforeTheSinkAndTheOldSinkComesBack) {
    const GUI_LogSink before = GUI_GetLogSink();
    {
        LogRecorder recorder;
        GUI_LogVerbose("PES") << "chatter";
        EXPECT_TRUE(recorder.lines().empty());
    }
    EXPECT_EQ(GUI_GetLogSink(), before);
    GUI_SetLogSink(nullptr);
    EXPECT_EQ(GUI_GetLogSink(), &GUI_DefaultLogSink);
}
