// Copying and moving files and folders: the results of the common cases,
// and that no refused or failed copy or move ever loses data.
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>
#include <string>

#include <boost/filesystem.hpp>

#include "../../support/wkScratchFolder.h"
#include "engine/core/wkDirectory.h"
#include "engine/core/wkFile.h"
#include "support/TestEnvironment.h"

namespace {

namespace fs = boost::filesystem;

// A socket file: an entry whose content no copy can read.
void makeSocketFile(const std::string& path) {
    // ASSERT failures inside this void helper only return from the helper, so the calling test
    // carries on and then fails on its own expectations.
    const int fd = socket(AF_UNIX, SOCK_STREAM, 0);
    ASSERT_GE(fd, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // sun_path must hold the path and its terminating zero byte, hence the strict less-than before
    // the strcpy.
    ASSERT_LT(path.size(), sizeof(address.sun_path));
    std::strcpy(address.sun_path, path.c_str());
    ASSERT_EQ(bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)), 0);
    // Closing the descriptor does not remove the bound entry, so the socket file stays in the
    // folder for the test to trip over.
    close(fd);
}

// A scratch folder on another file system than the temporary home, if there is one.
std::string otherFileSystemFolder() {
    // Two paths are on one file system when stat reports the same st_dev. Any stat failure, a
    // shared device or an unwritable /dev/shm yields the empty string, which the caller treats as
    // a reason to skip.
    struct stat home {};
    struct stat shm {};
    if (stat(testing_support::temporaryHome().c_str(), &home) != 0 || stat("/dev/shm", &shm) != 0 ||
        home.st_dev == shm.st_dev || access("/dev/shm", W_OK) != 0) {
        return "";
    }
    // unique_path replaces each % with a random hex digit, so repeated runs get separate folders.
    // The calling test removes the folder at its end.
    const fs::path folder = fs::path("/dev/shm") / fs::unique_path("wk-copy-test-%%%%-%%%%");
    fs::create_directories(folder);
    return folder.string();
}

// Google Test builds a new fixture for each TEST_F, so every test below starts with its own
// scratch folder object.
class wkFileCopyTest : public ::testing::Test {
protected:
    wkScratchFolder scratch;
};

// As these tests use them, copyTo and moveTo take a destination, a flag that makes a relative
// destination resolve under the data folder, and a flag that allows an existing destination to be
// replaced.
TEST_F(wkFileCopyTest, FileCopy) {
    const std::string source = scratch.write("src.txt", "new");
    const std::string existing = scratch.write("dst.txt", "old");
    wkFile file(source, wkFile::PathOnly, true);

    // Without the overwrite flag an existing destination is refused and keeps its bytes; the same
    // call with overwrite then succeeds.
    EXPECT_FALSE(file.copyTo(existing, false, false));
    EXPECT_EQ(wkScratchFolder::read(existing), "old");
    EXPECT_TRUE(file.copyTo(existing, false, true));
    EXPECT_EQ(wkScratchFolder::read(existing), "new");

    // The missing parent folders made/for are created by the copy itself.
    EXPECT_TRUE(file.copyTo(scratch.path("made/for/copy.txt"), false, false));
    EXPECT_EQ(wkScratchFolder::read(scratch.path("made/for/copy.txt")), "new");

    // Into an existing folder, under the same name.
    scratch.makeFolder("into");
    // An existing folder as destination receives the file under the file's own name, and the
    // source stays where it was.
    EXPECT_TRUE(wkFile::copyFromTo(source, scratch.path("into"), false, false));
    EXPECT_EQ(wkScratchFolder::read(scratch.path("into/src.txt")), "new");
    EXPECT_EQ(wkScratchFolder::read(source), "new");

    // Only the staged copy and the destination: nothing left beside them.
    EXPECT_EQ(std::distance(fs::directory_iterator(scratch.path("into")), fs::directory_iterator()), 1);
}

TEST_F(wkFileCopyTest, FileCopyMessages) {
    wkFile missing(scratch.path("missing"), wkFile::PathOnly, true);
    ::testing::internal::CaptureStdout();
    EXPECT_FALSE(missing.copyTo("", false, false));
    EXPECT_FALSE(missing.copyTo(scratch.path("x"), false, false));
    EXPECT_EQ(::testing::internal::GetCapturedStdout(),
              "wkFile::copyTo(): destination path  is empty\n"
              "wkFile::copyTo(): source path " +
                  scratch.path("missing") + " is does not exist\n");
}

// The symlink alias counts as the source itself, so even with overwrite the copy is refused. The
// final read shows the content survived every refused call.
TEST_F(wkFileCopyTest, AFileIsNeverCopiedOrMovedOntoItself) {
    const std::string path = scratch.write("self.txt", "keep");
    fs::create_symlink(path, scratch.path("alias.txt"));
    wkFile file(path, wkFile::PathOnly, true);
    EXPECT_FALSE(file.copyTo(path, false, true));
    EXPECT_FALSE(file.copyTo(scratch.path("alias.txt"), false, true));
    EXPECT_FALSE(file.moveTo(path, false, true));
    EXPECT_EQ(wkScratchFolder::read(path), "keep");
}

TEST_F(wkFileCopyTest, OverwriteNeverReplacesAFilledFolderWithAFile) {
    const std::string source = scratch.write("a.txt", "a");
    const std::string inside = scratch.write("dest/a.txt/keep", "kept");
    wkFile file(source, wkFile::PathOnly, true);
    // dest/a.txt is a folder with content: the copy into "dest" must not replace it.
    EXPECT_FALSE(file.copyTo(scratch.path("dest"), false, true));
    // moveTo is refused in the same case, and the reads after it show that neither the folder's
    // content nor the source changed.
    EXPECT_FALSE(file.moveTo(scratch.path("dest"), false, true));
    EXPECT_EQ(wkScratchFolder::read(inside), "kept");
    EXPECT_EQ(wkScratchFolder::read(source), "a");
}

TEST_F(wkFileCopyTest, FileMove) {
    const std::string source = scratch.write("m.txt", "moved");
    const std::string existing = scratch.write("there.txt", "old");
    wkFile file(source, wkFile::PathOnly, true);
    // Refused without overwrite: both the destination and the source keep their bytes.
    EXPECT_FALSE(file.moveTo(existing, false, false));
    EXPECT_EQ(wkScratchFolder::read(existing), "old");
    EXPECT_TRUE(wkScratchFolder::exists(source));

    EXPECT_TRUE(file.moveTo(existing, false, true));
    EXPECT_EQ(wkScratchFolder::read(existing), "moved");
    EXPECT_FALSE(wkScratchFolder::exists(source));
    // After a move the wkFile object reports its new path, which is why the later renameTo starts
    // from there.
    EXPECT_EQ(file.path(), existing);

    // renameTo, like copyTo, creates the missing deeper folder.
    EXPECT_TRUE(file.renameTo(scratch.path("deeper/renamed.txt"), false, false));
    EXPECT_EQ(wkScratchFolder::read(scratch.path("deeper/renamed.txt")), "moved");
    EXPECT_FALSE(file.moveTo("", false, false));
    EXPECT_TRUE(
        wkFile::moveFromTo(scratch.path("deeper/renamed.txt"), scratch.path("back.txt"), false, false));
    EXPECT_EQ(wkScratchFolder::read(scratch.path("back.txt")), "moved");
}

// Both objects keep their open handles across the move. The reader still reads the old bytes and
// stays out of write mode, and the writer's bytes from before and after the move end up together
// in w2.txt.
TEST_F(wkFileCopyTest, AnOpenFileStaysOpenAfterItsMove) {
    const std::string source = scratch.write("r.txt", "abc");
    wkFile reader(source, wkFile::ForReading, true);
    EXPECT_TRUE(reader.moveTo(scratch.path("r2.txt"), false, false));
    EXPECT_FALSE(reader.isWriteMode());
    EXPECT_EQ(reader.readToBuffer().getText(), "abc");

    wkFile writer(scratch.path("w.txt"), wkFile::ForWriting, true);
    writer << "first ";
    EXPECT_TRUE(writer.moveTo(scratch.path("w2.txt"), false, false));
    writer << "second";
    writer.close();
    EXPECT_EQ(wkScratchFolder::read(scratch.path("w2.txt")), "first second");
}

// Skipped when no second writable file system is found. Otherwise the source is gone after each
// move, since a move across devices has to copy and then delete.
TEST_F(wkFileCopyTest, MovesAcrossFileSystemsCopyThenRemove) {
    const std::string other = otherFileSystemFolder();
    if (other.empty()) {
        GTEST_SKIP() << "no second file system to move to";
    }
    const std::string source = scratch.write("x.txt", "across");
    wkFile file(source, wkFile::PathOnly, true);
    EXPECT_TRUE(file.moveTo(other + "/x.txt", false, false));
    EXPECT_EQ(wkScratchFolder::read(other + "/x.txt"), "across");
    EXPECT_FALSE(wkScratchFolder::exists(source));

    // Over an existing file, and a whole folder with wkFile.
    const std::string second = scratch.write("y.txt", "newer");
    EXPECT_TRUE(wkFile(second, wkFile::PathOnly, true).moveTo(other + "/x.txt", false, true));
    EXPECT_EQ(wkScratchFolder::read(other + "/x.txt"), "newer");
    scratch.write("tree/a/b.txt", "deep");
    // A whole folder tree moves across devices too, with its nested content intact and the source
    // tree removed.
    EXPECT_TRUE(wkFile(scratch.path("tree"), wkFile::PathOnly, true).moveTo(other + "/tree", false, false));
    EXPECT_EQ(wkScratchFolder::read(other + "/tree/a/b.txt"), "deep");
    EXPECT_FALSE(wkScratchFolder::exists(scratch.path("tree")));
    // The /dev/shm folder lies outside the scratch folder, so it is removed here.
    fs::remove_all(other);
}

TEST_F(wkFileCopyTest, FolderCopy) {
    scratch.write("src/a.txt", "a");
    // A dot file, to show that hidden entries are copied too.
    scratch.write("src/.hidden", "h");
    scratch.write("src/sub/b.txt", "b");
    wkDirectory source(scratch.path("src"));
    EXPECT_TRUE(source.copyTo(scratch.path("copy"), false, false));
    EXPECT_EQ(wkScratchFolder::read(scratch.path("copy/a.txt")), "a");
    EXPECT_EQ(wkScratchFolder::read(scratch.path("copy/.hidden")), "h");
    EXPECT_EQ(wkScratchFolder::read(scratch.path("copy/sub/b.txt")), "b");

    // A file copy of a folder is a folder copy.
    EXPECT_TRUE(
        wkFile(scratch.path("src"), wkFile::PathOnly, true).copyTo(scratch.path("copy2"), false, false));
    EXPECT_EQ(wkScratchFolder::read(scratch.path("copy2/sub/b.txt")), "b");

    // Onto an existing folder: refused without overwrite, replaced with it.
    const std::string stale = scratch.write("copy/stale.txt", "stale");
    // Without overwrite an existing folder is refused and its extra file remains. With overwrite
    // the folder is replaced, not merged, so stale.txt goes.
    EXPECT_FALSE(source.copyTo(scratch.path("copy"), false, false));
    EXPECT_TRUE(wkScratchFolder::exists(stale));
    EXPECT_TRUE(source.copyTo(scratch.path("copy"), false, true));
    EXPECT_FALSE(wkScratchFolder::exists(stale));
    EXPECT_EQ(wkScratchFolder::read(scratch.path("copy/sub/b.txt")), "b");
    // The scratch root should hold exactly src, copy and copy2. A count of 3 shows the replace
    // left no staging or backup folder behind.
    EXPECT_EQ(std::distance(fs::directory_iterator(scratch.path()), fs::directory_iterator()), 3);

    // Relative destinations land in the data folder.
    EXPECT_TRUE(source.copyTo("wkFileCopyTest/copy", true, false));
    EXPECT_EQ(wkScratchFolder::read(testing_support::temporaryDataFolder() + "wkFileCopyTest/copy/a.txt"),
              "a");
    // A missing source folder and a default-constructed wkDirectory both fail.
    EXPECT_FALSE(wkDirectory(scratch.path("missing")).copyTo(scratch.path("x"), false, false));
    EXPECT_FALSE(wkDirectory().copyTo(scratch.path("x"), false, false));
}

TEST_F(wkFileCopyTest, AFolderIsNeverCopiedOntoOrIntoItself) {
    const std::string kept = scratch.write("self/keep.txt", "keep");
    wkDirectory folder(scratch.path("self"));
    // A copy onto itself with overwrite, or into its own subfolder with or without it, is refused.
    // The checks at the end show no inner folder was made and the content is intact.
    EXPECT_FALSE(folder.copyTo(scratch.path("self"), false, true));
    EXPECT_FALSE(folder.copyTo(scratch.path("self/inner"), false, false));
    EXPECT_FALSE(folder.moveTo(scratch.path("self/inner"), false, true));
    EXPECT_FALSE(wkDirectory(scratch.path("self/sub")).copyTo(scratch.path(), false, true));
    EXPECT_FALSE(
        wkFile(scratch.path("self"), wkFile::PathOnly, true).moveTo(scratch.path("self/x"), false, false));
    EXPECT_FALSE(wkScratchFolder::exists(scratch.path("self/inner")));
    EXPECT_EQ(wkScratchFolder::read(kept), "keep");
}

TEST_F(wkFileCopyTest, ALinkBackUpTheTreeEndsTheCopy) {
    scratch.write("loop/a.txt", "a");
    // again points back at loop, so following links would recurse without end. Both the copy and
    // the move fail instead, and the move leaves the source readable.
    fs::create_directory_symlink(scratch.path("loop"), scratch.path("loop/again"));
    wkDirectory loop(scratch.path("loop"));
    EXPECT_FALSE(loop.copyTo(scratch.path("loopcopy"), false, false));
    EXPECT_FALSE(loop.moveTo(scratch.path("loopmove"), false, false));
    EXPECT_EQ(wkScratchFolder::read(scratch.path("loop/a.txt")), "a");

    // A link to a folder outside the tree is followed and copied.
    scratch.write("outside/o.txt", "o");
    scratch.write("linked/x.txt", "x");
    fs::create_directory_symlink(scratch.path("outside"), scratch.path("linked/out"));
    // The out link leads outside the copied tree, so it is followed and its target's file appears
    // as real content in the copy.
    EXPECT_TRUE(wkDirectory(scratch.path("linked")).copyTo(scratch.path("linkedcopy"), false, false));
    EXPECT_EQ(wkScratchFolder::read(scratch.path("linkedcopy/out/o.txt")), "o");
}

TEST_F(wkFileCopyTest, AFolderMoveKeepsTheSourceUntilEverythingWasCopied) {
    scratch.write("src/a.txt", "a");
    scratch.write("src/sub/z.txt", "z");
    // The socket inside sub cannot be copied, so copying and moving src both fail. The reads that
    // follow show the failed move removed nothing from the source.
    makeSocketFile(scratch.path("src/sub/socket"));
    wkDirectory source(scratch.path("src"));
    EXPECT_FALSE(source.copyTo(scratch.path("copy"), false, false));
    EXPECT_FALSE(source.moveTo(scratch.path("moved"), false, false));
    EXPECT_EQ(wkScratchFolder::read(scratch.path("src/a.txt")), "a");
    EXPECT_EQ(wkScratchFolder::read(scratch.path("src/sub/z.txt")), "z");

    // A failed copy over an existing folder leaves that folder as it was.
    const std::string old = scratch.write("old/keep.txt", "old");
    // When the source fails over an existing folder with overwrite, old keeps its single original
    // entry, so nothing was half-replaced or staged inside it.
    EXPECT_FALSE(source.copyTo(scratch.path("old"), false, true));
    EXPECT_EQ(wkScratchFolder::read(old), "old");
    EXPECT_EQ(std::distance(fs::directory_iterator(scratch.path("old")), fs::directory_iterator()), 1);
}

TEST_F(wkFileCopyTest, FolderMove) {
    scratch.write("src/a.txt", "a");
    scratch.write("src/sub/b.txt", "b");
    wkDirectory source(scratch.path("src"));
    EXPECT_TRUE(source.moveTo(scratch.path("dst"), false, false));
    EXPECT_FALSE(wkScratchFolder::exists(scratch.path("src")));
    EXPECT_EQ(wkScratchFolder::read(scratch.path("dst/sub/b.txt")), "b");

    // A folder opened through a link: the content is moved, the link goes, the target stays.
    scratch.write("target/t.txt", "t");
    fs::create_directory_symlink(scratch.path("target"), scratch.path("link"));
    // The folder is reached through link. renameTo puts the content in fromlink and removes link,
    // while target still holds t.txt, so the content was copied rather than the target renamed.
    EXPECT_TRUE(wkDirectory(scratch.path("link")).renameTo(scratch.path("fromlink"), false, false));
    EXPECT_FALSE(wkScratchFolder::exists(scratch.path("link")));
    EXPECT_EQ(wkScratchFolder::read(scratch.path("fromlink/t.txt")), "t");
    EXPECT_EQ(wkScratchFolder::read(scratch.path("target/t.txt")), "t");

    // A file in the way of the destination.
    const std::string blocker = scratch.write("blocker", "x");
    // A file at the destination blocks a folder move even with overwrite, and the source folder
    // stays whole.
    EXPECT_FALSE(wkDirectory(scratch.path("dst")).moveTo(blocker, false, true));
    EXPECT_EQ(wkScratchFolder::read(scratch.path("dst/a.txt")), "a");

    // wkFile moves a folder by renaming it.
    EXPECT_TRUE(
        wkFile(scratch.path("dst"), wkFile::PathOnly, true).moveTo(scratch.path("renamed"), false, false));
    EXPECT_EQ(wkScratchFolder::read(scratch.path("renamed/sub/b.txt")), "b");
}

}  // namespace
