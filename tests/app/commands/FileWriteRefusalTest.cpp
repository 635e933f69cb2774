// The window's export and save, refused: a colour block that would pass the
// limit once the layers' runs of one thread are joined, and a write that
// the system refuses for a reason of its own. The message names the cause,
// and nothing is written.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "app/commands/FileCommands.h"
#include "app/shell/AppGlobals.h"
#include "engine/design/FileReport.h"
#include "engine/design/ProjectFile.h"
#include "engine/design/ProjectTestSupport.h"
#include "support/TestEnvironment.h"

namespace {

namespace fs = std::filesystem;

class FileWriteRefusal : public project_test::DocumentGuard {
protected:
    void SetUp() override {
        DocumentGuard::SetUp();
        folder = testing_support::temporaryHome() + "/refusals";
        fs::remove_all(folder);
        fs::create_directories(folder);
    }
    void TearDown() override {
        pesVersion = kFormatPES5;
        DocumentGuard::TearDown();
    }
    std::string folder;
};

// Two layers of one thread, each within the limit: the design they make
// is one block of more, which no file keeps.
TEST_F(FileWriteRefusal, ExportAndSaveOfLayersOfOneThreadPastTheBlockLimitSaySo) {
    const PESData layer = project_test::zigzagLayer(kMachineStitchLimit * 6 / 10);
    pesdataList = {layer, layer};
    const std::string limit = std::to_string(kMachineStitchLimit);
    for (int format : {kFormatDST, kFormatPES5}) {
        SCOPED_TRACE(format);
        pesVersion = format;
        const std::string path = PES_MachineFilePath(folder + "/joined", format);
        FileReport report;
        EXPECT_FALSE(savePESBuffer(path, &report));
        EXPECT_EQ(report.failure, FileFailure::BlockTooLarge);
        EXPECT_NE(PES_FileFailureMessage(report).find(limit), std::string::npos) << PES_FileFailureMessage(report);
        EXPECT_FALSE(fs::exists(path));
    }
    // Each layer keeps its own block in the project, which opens again; the
    // PES copy beside it is the merged design, refused for the limit.
    FileReport report;
    ASSERT_TRUE(saveOXPJWithPESCopy(folder + "/joined.oxpj", &report));
    EXPECT_EQ(report.failure, FileFailure::BlockTooLarge);
    EXPECT_FALSE(fs::exists(folder + "/joined.pes"));
    pesdataList.clear();
    ASSERT_TRUE(loadOXPJ(folder + "/joined.oxpj"));
    ASSERT_EQ(pesdataList.size(), 2u);
    EXPECT_EQ(pesdataList[1].blocks[0].stitches.size(), layer.blocks[0].stitches.size());
}

// Sets or clears the immutable attribute of path; false where the system
// does not let this process.
bool setImmutable(const std::string& path, bool immutable) {
    const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    int flags = 0;
    bool done = ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
    flags = immutable ? (flags | FS_IMMUTABLE_FL) : (flags & ~FS_IMMUTABLE_FL);
    done = done && ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
    close(fd);
    return done;
}

// The causes the program knows keep their messages (a full disk among
// them); any other gives the system's own reason.
TEST_F(FileWriteRefusal, AWriteTheSystemRefusesForItsOwnReasonGivesThatReason) {
    const std::string path = folder + "/design.dst";
    const struct {
        int error;
        FileFailure failure;
        std::string says;
    } reasons[] = {
        {ENOSPC, FileFailure::CannotWrite, "the disk may be full"},
        {EDQUOT, FileFailure::CannotWrite, "the disk may be full"},
        {0, FileFailure::CannotWrite, "the disk may be full"},  // a writer that gave up without one
        {EPERM, FileFailure::WriteFailed, std::strerror(EPERM)},
    };
    for (const auto& reason : reasons) {
        SCOPED_TRACE(reason.error);
        FileReport report;
        PES_FailWrite(&report, path, reason.error);
        EXPECT_EQ(report.failure, reason.failure);
        EXPECT_NE(PES_FileFailureMessage(report).find(reason.says), std::string::npos) << PES_FileFailureMessage(report);
    }

    // Real refusals through the export: a name whose temporary the file
    // system cannot take, and a file made immutable (where this process may).
    pesdataList = {project_test::stitchLayer()};
    pesVersion = kFormatDST;
    const std::string longName = folder + "/" + std::string(250, 'n') + ".dst";
    FileReport report;
    EXPECT_FALSE(savePESBuffer(longName, &report));
    EXPECT_EQ(report.failure, FileFailure::WriteFailed);
    EXPECT_NE(PES_FileFailureMessage(report).find(std::strerror(ENAMETOOLONG)), std::string::npos)
        << PES_FileFailureMessage(report);
    EXPECT_FALSE(fs::exists(longName));

    std::ofstream(path) << "the user's design";
    if (!setImmutable(path, true)) {
        GTEST_SKIP() << "this process cannot make a file immutable";
    }
    FileReport locked;
    const bool written = savePESBuffer(path, &locked);
    setImmutable(path, false);
    EXPECT_FALSE(written);
    EXPECT_EQ(locked.failure, FileFailure::WriteFailed);
    EXPECT_NE(PES_FileFailureMessage(locked).find(std::strerror(EPERM)), std::string::npos)
        << PES_FileFailureMessage(locked);
    std::ifstream in(path);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "the user's design");
}

}  // namespace
