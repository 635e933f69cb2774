// The undo history: its cap of 50 with the trimming log lines, the names
// the Edit menu shows, and the order commands move between the stacks.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/design/UndoRedo.h"
#include "support/LogRecorder.h"

namespace {

// A command that appends its name to a log on execute and "-name" on undo.
std::shared_ptr<Command> logged(const std::string& name, std::vector<std::string>& log) {
    auto command = std::make_shared<Command>(name);
    command->execute = [name, &log] { log.push_back(name); };
    command->undo = [name, &log] { log.push_back("-" + name); };
    return command;
}

TEST(UndoRedo, KeepsFiftyCommandsAndLogsTheTrim) {
    std::vector<std::string> log;
    UndoRedo history;
    testing_support::LogRecorder recorder;
    for (int i = 0; i < 50; ++i) history.pushCommand(logged("c" + std::to_string(i), log));
    EXPECT_EQ(history.undoCount(), 50u);
    EXPECT_TRUE(recorder.lines().empty());

    history.pushCommand(logged("c50", log));
    EXPECT_EQ(history.undoCount(), 50u);
    EXPECT_EQ(history.undoCommands().front()->name, "c1");  // c0 dropped
    EXPECT_EQ(history.getUndoName(), "c50");
    ASSERT_EQ(recorder.lines().size(), 3u) << recorder.text();
    EXPECT_EQ(recorder.lines()[0].text(), "Undo oversize: 1");
    EXPECT_EQ(recorder.lines()[1].text(), "b4size: 50");
    EXPECT_EQ(recorder.lines()[2].text(), "affer erase size: 49");
    EXPECT_EQ(recorder.lines()[0].level, GUI_LOGLEVEL_NOTICE);

    // Undoing everything reaches c1, never the dropped c0.
    while (history.canUndo()) history.undo();
    EXPECT_EQ(log.back(), "-c1");
    EXPECT_EQ(history.redoCount(), 50u);
}

TEST(UndoRedo, UndoAndRedoMoveCommandsInOrder) {
    std::vector<std::string> log;
    UndoRedo history;
    EXPECT_FALSE(history.canUndo());
    EXPECT_FALSE(history.canRedo());
    EXPECT_EQ(history.getUndoName(), "");
    EXPECT_FALSE(history.undo());
    EXPECT_FALSE(history.redo());

    for (const char* name : {"a", "b", "c"}) history.pushCommand(logged(name, log));
    for (int i = 0; i < 3; ++i) history.undo();
    EXPECT_EQ(history.getRedoName(), "a");
    for (int i = 0; i < 3; ++i) history.redo();
    EXPECT_EQ(log, (std::vector<std::string>{"-c", "-b", "-a", "a", "b", "c"}));
    EXPECT_EQ(history.getUndoName(), "c");
    EXPECT_FALSE(history.canRedo());

    // A new command after an undo ends the redo branch.
    history.undo();
    EXPECT_TRUE(history.canRedo());
    history.pushCommand(logged("d", log));
    EXPECT_FALSE(history.canRedo());
    EXPECT_EQ(history.undoCount(), 3u);

    history.undo();
    history.clear();
    EXPECT_FALSE(history.canUndo());
    EXPECT_FALSE(history.canRedo());
}

TEST(UndoRedo, PushingARawCommandRecordsACopy) {
    std::vector<std::string> log;
    UndoRedo history;
    Command mine("mine");
    mine.execute = [&log] { log.push_back("run"); };
    mine.undo = [&log] { log.push_back("back"); };
    history.pushCommand(&mine);
    mine.name = "renamed";
    mine.undo = nullptr;
    EXPECT_EQ(history.getUndoName(), "mine");
    history.undo();
    EXPECT_EQ(log, (std::vector<std::string>{"back"}));
}

}  // namespace
