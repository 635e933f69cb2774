// stitchconv given inputs beyond what the program reads, each run as its own
// process: a colour block of more stitches than a block keeps, a file larger
// than any design, and inputs that never end (/dev/zero, a FIFO written
// without end). Every one ends by
// itself with status 1 and a line naming the limit or the cause, writes
// nothing and shows no sanitizer report.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <boost/filesystem.hpp>
#include <cerrno>
#include <chrono>
#include <fstream>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/wkFile.h"
#include "support/LongStitchFiles.h"
#include "support/TestEnvironment.h"
#include "ChildProgram.h"

namespace {

namespace fs = boost::filesystem;

// A refusal comes within seconds; an input read to its end would not come.
constexpr int kDeadlineSeconds = 60;
constexpr size_t kFeedPieceBytes = 1 << 16;

// Writes to the FIFO at path until its reader closes it, or until stop is
// set while no reader has opened it yet.
void feedEndlessly(const std::string& path, const std::atomic<bool>& stop) {
    int fd = -1;
    while (fd < 0 && !stop) {
        fd = open(path.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    if (fd < 0) return;
    fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    std::string piece(kFeedPieceBytes, '\0');
    piece.replace(0, 8, "#PES0001");
    while (!stop && write(fd, piece.data(), piece.size()) > 0) piece.assign(kFeedPieceBytes, '\0');
    close(fd);
}

struct InputCase {
    const char* name;
    std::string input;
    const char* refusal;              // words of the line that says why
    bool fedEndlessly = false;        // the input is a FIFO this test writes
};

TEST(StitchconvInput, InputsBeyondWhatTheProgramReadsAreRefusedWithNothingWritten) {
    const std::string folder = testing_support::temporaryHome() + "/stitchconv-input";
    fs::remove_all(folder);
    fs::create_directories(folder);
    const std::string limit = std::to_string(kMachineStitchLimit);
    wkBuffer longBlock = long_stitch_files::pesWithOneBlockOf(kMachineStitchLimit + kMachineStitchLimit / 10);
    ASSERT_TRUE(wkBufferToFile(folder + "/long-block.pes", longBlock, true));
    std::ofstream(folder + "/long-block.csv") << long_stitch_files::csvWithOneBlockOf(kMachineStitchLimit + 1);
    wkBuffer twoRuns = long_stitch_files::pesWithRunsOf(kMachineStitchLimit * 6 / 10, 2);
    ASSERT_TRUE(wkBufferToFile(folder + "/two-runs.pes", twoRuns, true));
    std::ofstream(folder + "/huge.pes").close();
    fs::resize_file(folder + "/huge.pes", uintmax_t(300) << 20);  // sparse
    ASSERT_EQ(mkfifo((folder + "/endless.pes").c_str(), 0600), 0);

    const InputCase cases[] = {
        {"a PES block over the limit", folder + "/long-block.pes", limit.c_str()},
        {"a stitch-list block over the limit", folder + "/long-block.csv", limit.c_str()},
        {"two PES runs of one thread, one block over the limit", folder + "/two-runs.pes", limit.c_str()},
        {"a file larger than any design", folder + "/huge.pes", "256 MB"},
        {"an endless device", "/dev/zero", "256 MB"},
        {"a FIFO written without end", folder + "/endless.pes", "256 MB", true},
    };
    // A write to a FIFO whose reader has gone fails instead of ending the test.
    struct sigaction ignore {}, saved {};
    ignore.sa_handler = SIG_IGN;
    sigaction(SIGPIPE, &ignore, &saved);
    for (const InputCase& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string output = folder + "/out.csv";
        const std::string errors = folder + "/errors.txt";
        std::atomic<bool> stop{false};
        std::thread feeder;
        if (c.fedEndlessly) feeder = std::thread(feedEndlessly, c.input, std::cref(stop));
        child_program::Child child =
            child_program::start("stitchconv", {c.input, output}, child_program::Launch(folder, "", errors));
        const bool ended = child_program::waitEnd(child, std::chrono::seconds(kDeadlineSeconds));
        stop = true;
        if (feeder.joinable()) feeder.join();
        const std::string said = wkBufferFromFile(errors, true).getText();
        EXPECT_TRUE(ended) << "not done within " << kDeadlineSeconds << " s";
        EXPECT_EQ(child_program::exitStatus(child), 1) << said;
        EXPECT_NE(said.find(c.refusal), std::string::npos) << said;
        EXPECT_EQ(said.find("Sanitizer"), std::string::npos) << said;
        EXPECT_EQ(said.find("runtime error"), std::string::npos) << said;
        EXPECT_FALSE(fs::exists(output));
    }
    sigaction(SIGPIPE, &saved, nullptr);
}

// A block at the limit is read whole; the writers that would pass it (the
// PES writer adds the travel to the first stitch) refuse with status 3, a
// line naming the limit and no file, while the #VORN record, which adds
// nothing, is written.
TEST(StitchconvInput, AWriterThatWouldPassTheBlockLimitNamesIt) {
    const std::string folder = testing_support::temporaryHome() + "/stitchconv-writers";
    fs::remove_all(folder);
    fs::create_directories(folder);
    std::ofstream(folder + "/full-block.csv") << long_stitch_files::csvWithOneBlockOf(kMachineStitchLimit);
    const struct {
        const char* output;
        int status;
    } cases[] = {{"out.pes", 3}, {"out.vorn", 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.output);
        const std::string errors = folder + "/errors.txt";
        child_program::Child child = child_program::start(
            "stitchconv", {folder + "/full-block.csv", folder + "/" + c.output}, child_program::Launch(folder, "", errors));
        ASSERT_TRUE(child_program::waitEnd(child, std::chrono::seconds(kDeadlineSeconds)));
        const std::string said = wkBufferFromFile(errors, true).getText();
        EXPECT_EQ(child_program::exitStatus(child), c.status) << said;
        EXPECT_EQ(fs::exists(folder + "/" + c.output), c.status == 0);
        if (c.status != 0) {
            EXPECT_NE(said.find("cannot be written as .pes: a colour block holds more than " +
                                std::to_string(kMachineStitchLimit)),
                      std::string::npos)
                << said;
        }
    }
}

}  // namespace
