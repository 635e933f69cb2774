/*
 * Tests for wkFile, an object that holds a path and, depending on its mode, an open stream. The
 * mode decides what opening does: reading needs an existing regular file, read-write makes only
 * the parent folders, writing and append make the folders and the file, and path-only touches
 * nothing. Further tests cover copying and assignment, name parts, kinds and sizes, permission
 * checks and setters, and removal of files, trees and links. They also cover data-folder-relative
 * paths, the whole-file buffer helpers and ordering by absolute path. Each test builds its paths
 * through the fixture's scratch folder, and messages printed to stdout are captured and compared
 * exactly.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <vector>

#include <boost/filesystem.hpp>

#include "../../support/wkScratchFolder.h"
#include "engine/core/wkFile.h"
#include "engine/core/wkFilePath.h"
#include "support/TestEnvironment.h"

namespace {

namespace fs = boost::filesystem;

class wkFileTest : public ::testing::Test {
protected:
    // A fresh scratch folder per test; path() names places inside it without creating them, while
    // write() also creates the file with the given content and returns its full path.
    wkScratchFolder scratch;
};

TEST_F(wkFileTest, ReadingOpensOnlyAnExistingRegularFile) {
    const std::string file = scratch.write("a.txt", "content");
    wkFile reader(file, wkFile::ForReading, true);
    EXPECT_TRUE(reader.good());
    EXPECT_EQ(reader.readToBuffer().getText(), "content");

    // The loop tries a missing file and then the scratch folder itself, so a folder is as
    // unopenable for reading as a missing path.
    for (const std::string& path : {scratch.path("missing.txt"), scratch.path()}) {
        SCOPED_TRACE(path);
        // Starting from an object already open on a readable file shows that a failed open leaves
        // no usable stream behind: fail() is set, read() returns false and readToBuffer() gives an
        // empty buffer.
        wkFile other(file, wkFile::ForReading, true);
        EXPECT_FALSE(other.open(path, wkFile::ForReading, true));
        EXPECT_TRUE(other.fail());
        char byte = 0;
        EXPECT_FALSE(other.read(&byte, 1));
        EXPECT_EQ(other.readToBuffer().size(), 0u);
    }
}

TEST_F(wkFileTest, ReadWriteNeedsTheFileButMakesTheFoldersAndCreateMakesTheFile) {
    const std::string path = scratch.path("x/y/new.bin");
    // ForReadWrite refuses a missing file yet still makes the parent folders x/y, so the object is
    // not good while the folders are in place.
    wkFile file(path, wkFile::ForReadWrite, true);
    EXPECT_FALSE(file.good());
    EXPECT_FALSE(wkScratchFolder::exists(path));
    EXPECT_TRUE(fs::is_directory(scratch.path("x/y")));

    // create() makes the file and leaves it open in read-write mode, so writing works straight
    // away.
    EXPECT_TRUE(file.create());
    EXPECT_TRUE(file.is_open());
    EXPECT_TRUE(file.writeFromBuffer(wkBuffer(std::string("abc"))));
    // After the write the position sits past "abc"; seeking back to 0 is what lets readToBuffer
    // return the three bytes.
    file.seekg(0);
    EXPECT_EQ(file.readToBuffer().getText(), "abc");
    file.close();
    // close() also forgets the path, so path() is empty afterwards while the file on disk keeps
    // its content.
    EXPECT_EQ(file.path(), "");
    EXPECT_EQ(wkScratchFolder::read(path), "abc");
}

TEST_F(wkFileTest, WritingMakesFoldersAndEmptiesAnExistingFile) {
    const std::string deep = scratch.path("p/q/r.txt");
    {
        wkFile file(deep, wkFile::ForWriting, true);
        EXPECT_TRUE(file.good());
    }
    // Opening for writing created both folders p/q and an empty r.txt.
    EXPECT_EQ(wkScratchFolder::read(deep), "");
    const std::string existing = scratch.write("old.txt", "old content");
    {
        wkFile file(existing, wkFile::ForWriting, true);
        file << "new";
    }
    // The old content is gone: opening for writing emptied the file before "new" was written.
    EXPECT_EQ(wkScratchFolder::read(existing), "new");
}

TEST_F(wkFileTest, AppendKeepsTheContent) {
    const std::string path = scratch.write("log.txt", "one");
    {
        // Appending to an existing file, here with the last argument false, adds after the old
        // content, giving "onetwo".
        wkFile file(path, wkFile::ForAppend, false);
        EXPECT_TRUE(file.writeFromBuffer(wkBuffer(std::string("two"))));
    }
    EXPECT_EQ(wkScratchFolder::read(path), "onetwo");
    {
        // For a missing path, append mode makes the folders and the file, as writing does.
        wkFile file(scratch.path("made/by/append.txt"), wkFile::ForAppend, true);
        EXPECT_TRUE(file.good());
    }
    EXPECT_TRUE(wkScratchFolder::exists(scratch.path("made/by/append.txt")));
}

TEST_F(wkFileTest, PathOnlyAndChangeMode) {
    wkFile nowhere;
    // Path-only succeeds on a path with nothing behind it and creates neither the file nor its
    // parent folder, yet isWriteMode() reports true for it.
    EXPECT_TRUE(nowhere.open(scratch.path("nothing/here"), wkFile::PathOnly, true));
    EXPECT_FALSE(nowhere.exists());
    EXPECT_FALSE(wkScratchFolder::exists(scratch.path("nothing")));
    EXPECT_TRUE(nowhere.isWriteMode());

    const std::string path = scratch.write("f.txt", "abcdef");
    wkFile file(path, wkFile::ForReading, true);
    EXPECT_FALSE(file.isWriteMode());
    char two[2];
    // Two bytes consumed here set up the position check that follows.
    file.read(two, 2);
    EXPECT_TRUE(file.changeMode(wkFile::ForReading, false));  // same mode: nothing reopened
    // As no reopen happened, reading continues from offset 2 and yields "cdef".
    EXPECT_EQ(file.readToBuffer().getText(), "cdef");
    // Switching to append with the last argument true reopens the file, so the write lands at the
    // end.
    EXPECT_TRUE(file.changeMode(wkFile::ForAppend, true));
    file << "gh";
    // Going back to reading reopens from the start, so the whole "abcdefgh" comes back, showing
    // the appended bytes reached the file.
    EXPECT_TRUE(file.changeMode(wkFile::ForReading, true));
    EXPECT_EQ(file.readToBuffer().getText(), "abcdefgh");
}

TEST_F(wkFileTest, CopyingAWritableFileGivesAReadOnlyCopy) {
    const std::string path = scratch.write("w.txt", "keep me");
    wkFile writer(path, wkFile::ForReadWrite, true);
    ::testing::internal::CaptureStdout();
    wkFile copy(writer);
    const std::string out = ::testing::internal::GetCapturedStdout();
    EXPECT_EQ(out, "sfFile::copyFrom(): copying a writable file, opening new copy as read only\n");
    EXPECT_FALSE(copy.isWriteMode());
    // The copy reads the whole content from the start, and the file on disk is unchanged.
    EXPECT_EQ(copy.readToBuffer().getText(), "keep me");
    EXPECT_EQ(wkScratchFolder::read(path), "keep me");

    wkFile assigned;
    ::testing::internal::CaptureStdout();
    // Assigning from a read-only object prints nothing, and the self-assignment that follows
    // neither prints nor loses the path.
    assigned = copy;
    assigned = assigned;
    EXPECT_EQ(::testing::internal::GetCapturedStdout(), "");
    EXPECT_EQ(assigned.path(), copy.path());

    // A copy of an object without a path has no path either.
    wkFile empty;
    wkFile emptyCopy(empty);
    EXPECT_EQ(emptyCopy.path(), "");
    EXPECT_FALSE(emptyCopy.exists());
}

TEST_F(wkFileTest, CreateEmptiesAndRestoresTheMode) {
    wkFile none;
    // With no path, create() has nothing to make and returns false.
    EXPECT_FALSE(none.create());
    const std::string path = scratch.write("c.txt", "content");
    wkFile file(path, wkFile::ForReading, true);
    // On a file open for reading, create() empties it on disk and then puts the object back into
    // reading mode, still good.
    EXPECT_TRUE(file.create());
    EXPECT_EQ(wkScratchFolder::read(path), "");
    EXPECT_FALSE(file.isWriteMode());
    EXPECT_TRUE(file.good());
}

TEST_F(wkFileTest, WriteFromBufferRefusals) {
    const std::string path = scratch.write("r.txt", "x");
    wkFile reader(path, wkFile::ForReading, true);
    ::testing::internal::CaptureStdout();
    // Writing through a reading-mode object is refused, with a message naming the path.
    EXPECT_FALSE(reader.writeFromBuffer(wkBuffer(std::string("y"))));
    EXPECT_EQ(::testing::internal::GetCapturedStdout(),
              "wkFile::writeFromBuffer() : trying to write to read only file " + path + "\n");
    wkFile none;
    ::testing::internal::CaptureStdout();
    // An object with no path refuses silently; the last check confirms the first file still holds
    // "x".
    EXPECT_FALSE(none.writeFromBuffer(wkBuffer(std::string("y"))));
    EXPECT_EQ(::testing::internal::GetCapturedStdout(), "");
    EXPECT_EQ(wkScratchFolder::read(path), "x");
}

TEST_F(wkFileTest, NamePartsAndHiddenNames) {
    struct Case {
        std::string name;
        std::string fileName;
        std::string baseName;
        std::string extension;
        bool hidden;
    };
    // The extension is what follows the last dot and the base name what precedes it, so
    // "archive.tar.gz" splits into "archive.tar" and "gz", ".profile" has an empty base name, and
    // "notes." has an empty extension.
    const std::vector<Case> cases = {
        {"archive.tar.gz", "archive.tar.gz", "archive.tar", "gz", false},
        {".profile", ".profile", "", "profile", true},
        {"notes.", "notes.", "notes", "", false},
        {"folder/", ".", ".", "", false},
        {"..", "..", "..", "", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Path-only objects are never opened, so the folder need not exist; a trailing slash
        // yields the file name ".", and ".." is the one dotted name here not counted as hidden.
        wkFile file("/nowhere/" + c.name, wkFile::PathOnly, true);
        EXPECT_EQ(file.getFileName(), c.fileName);
        EXPECT_EQ(file.getBaseName(), c.baseName);
        EXPECT_EQ(file.getExtension(), c.extension);
        EXPECT_EQ(file.isHidden(), c.hidden);
    }
    // A default-constructed object with no path is not hidden.
    EXPECT_FALSE(wkFile().isHidden());
}

TEST_F(wkFileTest, KindsAndSizes) {
    const std::string file = scratch.write("k/file.bin", "12345");
    const std::string empty = scratch.write("k/empty.bin", "");
    // The link points at file.bin, so isLink is checked on the link path and on its target.
    fs::create_symlink(file, scratch.path("k/link"));
    EXPECT_TRUE(wkFile(file, wkFile::PathOnly, true).isFile());
    EXPECT_EQ(wkFile(file, wkFile::PathOnly, true).getSize(), 5u);
    EXPECT_EQ(wkFile(empty, wkFile::PathOnly, true).getSize(), 0u);
    // A missing path and a folder both report size 0, like an empty file, so a size of 0 alone
    // does not tell them apart.
    EXPECT_EQ(wkFile(scratch.path("k/missing"), wkFile::PathOnly, true).getSize(), 0u);
    EXPECT_EQ(wkFile(scratch.path("k"), wkFile::PathOnly, true).getSize(), 0u);
    EXPECT_TRUE(wkFile(scratch.path("k"), wkFile::PathOnly, true).isDirectory());
    EXPECT_TRUE(wkFile(scratch.path("k/link"), wkFile::PathOnly, true).isLink());
    EXPECT_FALSE(wkFile(file, wkFile::PathOnly, true).isLink());
    EXPECT_FALSE(wkFile("/dev/null", wkFile::PathOnly, true).isDevice());  // a character device
    EXPECT_FALSE(wkFile().exists());
}

TEST_F(wkFileTest, PermissionTestsUseTheOneClassThatApplies) {
    const std::string path = scratch.write("perm.txt", "x");
    wkFile file(path, wkFile::PathOnly, true);
    // Only the owner's read bit is left on the file.
    fs::permissions(path, fs::owner_read);
    EXPECT_TRUE(file.canRead());
    EXPECT_FALSE(file.canWrite());  // no answer for the super-user either
    EXPECT_FALSE(file.canExecute());
    // The setters below change the owner's write and execute bits; the final status shows exactly
    // owner read plus owner execute, so setReadOnly cleared the write bit that setWriteable had
    // added.
    file.setWriteable(true);
    EXPECT_TRUE(file.canWrite());
    file.setReadOnly(true);
    EXPECT_FALSE(file.canWrite());
    file.setExecutable(true);
    EXPECT_TRUE(file.canExecute());
    EXPECT_EQ(fs::status(path).permissions(), fs::owner_read | fs::owner_exe);
    EXPECT_FALSE(wkFile(scratch.path("missing"), wkFile::PathOnly, true).canRead());

    ::testing::internal::CaptureStdout();
    wkFile(scratch.path("missing"), wkFile::PathOnly, true).setReadOnly(true);
    const std::string out = ::testing::internal::GetCapturedStdout();
    // rfind starting at 0 only matches at position 0, so this checks that the output begins with
    // the message; the text after the colon is left unchecked.
    EXPECT_EQ(out.rfind("Couldn't set write permission on " + scratch.path("missing") + ":", 0), 0u) << out;

    // The rest needs chown to another owner, which only the super-user may do, so other users skip
    // it.
    if (geteuid() != 0) {
        GTEST_SKIP() << "giving a file to another owner needs the super-user";
    }
    // Another owner, the process's group: the group's bit alone decides.
    ASSERT_EQ(chown(path.c_str(), 54321, getegid()), 0);
    // Mode 0040 grants read to the group only; with the group matching the process, canRead is
    // true.
    ASSERT_EQ(chmod(path.c_str(), 0040), 0);
    EXPECT_TRUE(file.canRead());
    // Mode 0404 grants read to owner and others but not the group; the process is not the owner
    // but is in the group, so the group's missing bit makes canRead false.
    ASSERT_EQ(chmod(path.c_str(), 0404), 0);
    EXPECT_FALSE(file.canRead());
}

TEST_F(wkFileTest, RemoveFilesAndTrees) {
    const std::string tree = scratch.write("tree/sub/f.txt", "x");
    wkFile folder(scratch.path("tree"), wkFile::PathOnly, true);
    // Non-recursive removal of a folder that still holds a file fails and leaves the file in
    // place.
    EXPECT_FALSE(folder.remove(false));
    EXPECT_TRUE(wkScratchFolder::exists(tree));
    EXPECT_TRUE(folder.remove(true));
    EXPECT_FALSE(wkScratchFolder::exists(scratch.path("tree")));
    // A second recursive removal finds nothing and returns false, as does removal on an object
    // without a path.
    EXPECT_FALSE(folder.remove(true));  // nothing left
    EXPECT_FALSE(wkFile().remove(true));

    const std::string open = scratch.write("open.txt", "x");
    wkFile reader(open, wkFile::ForReading, true);
    // Removing a file this object has open for reading succeeds on disk, and the object keeps its
    // path.
    EXPECT_TRUE(reader.remove(false));
    EXPECT_FALSE(wkScratchFolder::exists(open));
    EXPECT_EQ(reader.path(), open);

    // The static removeFile returns true for a file just written and false for an empty path.
    EXPECT_TRUE(wkFile::removeFile(scratch.write("static.txt", ""), false));
    EXPECT_FALSE(wkFile::removeFile("", false));
}

TEST_F(wkFileTest, RemovingALinkNeverTouchesWhatItPointsTo) {
    const std::string kept = scratch.write("target/keep.txt", "precious");
    fs::create_directory_symlink(scratch.path("target"), scratch.path("link"));
    scratch.makeFolder("holder");
    fs::create_directory_symlink(scratch.path("target"), scratch.path("holder/inner"));

    // Removing the link deletes only the link; the file in the folder it points to is still
    // readable.
    EXPECT_TRUE(wkFile(scratch.path("link"), wkFile::PathOnly, true).remove(true));
    EXPECT_FALSE(wkScratchFolder::exists(scratch.path("link")));
    EXPECT_EQ(wkScratchFolder::read(kept), "precious");

    // Nor does a recursive removal follow a link below the tree.
    EXPECT_TRUE(wkFile(scratch.path("holder"), wkFile::PathOnly, true).remove(true));
    EXPECT_FALSE(wkScratchFolder::exists(scratch.path("holder")));
    EXPECT_EQ(wkScratchFolder::read(kept), "precious");
}

// A relative path names a place in the data folder, even when its resolved
// form is relative to the working folder; the settings store itself refuses
// to build such a path from an empty preference folder.
TEST_F(wkFileTest, RecursiveRemovalOfADataRelativePath) {
    // The path is built by plain appending, so temporaryDataFolder() is taken to end with a
    // separator.
    const std::string cache = testing_support::temporaryDataFolder() + "_res/cache/thumb.png";
    fs::create_directories(fs::path(cache).parent_path());
    std::ofstream(cache) << "x";
    // The relative path resolves into the data folder, and recursive removal takes only cache,
    // leaving _res in place.
    EXPECT_TRUE(wkFile("_res/cache", wkFile::PathOnly, true).remove(true));
    EXPECT_FALSE(wkScratchFolder::exists(cache));
    EXPECT_TRUE(fs::is_directory(testing_support::temporaryDataFolder() + "_res"));

    fs::create_directories(fs::path(cache).parent_path());
    std::ofstream(cache) << "x";
    // Naming the same folder through wkToDataPath removes it just as well.
    EXPECT_TRUE(wkFile(wkToDataPath("_res/cache", true), wkFile::PathOnly, true).remove(true));
    EXPECT_FALSE(wkScratchFolder::exists(cache));
    // An empty path with true names the data folder itself, as the existence test below shows;
    // removal refuses it, and the folder survives.
    EXPECT_FALSE(wkFile::removeFile("", true));
    EXPECT_TRUE(fs::is_directory(testing_support::temporaryDataFolder()));
}

TEST_F(wkFileTest, WholeFiles) {
    const std::string deep = scratch.path("w/x/y.bin");
    // The length argument keeps the embedded NUL, so the buffer holds all five bytes including CR
    // LF, and the round trip is compared byte for byte.
    wkBuffer bytes(std::string("a\0b\r\n", 5));
    // Writing makes the missing folders w/x.
    EXPECT_TRUE(wkBufferToFile(deep, bytes, true));
    EXPECT_EQ(wkBufferFromFile(deep, true).getText(), bytes.getText());
    EXPECT_EQ(bytes.size(), 5u);

    // A missing file, a folder and an empty file all read back as an empty buffer.
    EXPECT_EQ(wkBufferFromFile(scratch.path("missing"), true).size(), 0u);
    EXPECT_EQ(wkBufferFromFile(scratch.path("w"), true).size(), 0u);
    EXPECT_EQ(wkBufferFromFile(scratch.write("empty", ""), true).size(), 0u);
    // A regular file stands where a folder would have to be made.
    EXPECT_FALSE(wkBufferToFile(scratch.write("blocker", "") + "/z.bin", bytes, true));

    // Relative paths live in the data folder.
    EXPECT_TRUE(wkBufferToFile("wkFileTest/rel.txt", bytes, false));
    EXPECT_EQ(wkScratchFolder::read(testing_support::temporaryDataFolder() + "wkFileTest/rel.txt"),
              bytes.getText());
    EXPECT_TRUE(wkFile::doesFileExist("wkFileTest/rel.txt", true));
    EXPECT_TRUE(wkFile::removeFile("wkFileTest/rel.txt", true));
}

TEST_F(wkFileTest, ExistenceStatics) {
    // An empty path with false names nothing; with true it names the data folder.
    EXPECT_FALSE(wkFile::doesFileExist("", false));
    EXPECT_TRUE(wkFile::doesFileExist("", true));  // the data folder
    EXPECT_TRUE(wkFile::doesFileExist(scratch.path(), false));
    EXPECT_FALSE(wkFile::doesFileExist(scratch.path("nope"), false));
}

TEST_F(wkFileTest, ComparisonUsesAbsolutePaths) {
    fs::create_directories(testing_support::temporaryDataFolder() + "cmp");
    std::ofstream(testing_support::temporaryDataFolder() + "cmp/a.txt") << "a";
    // The relative path is resolved against the data folder before comparing, so it equals the
    // absolute one.
    wkFile relative("cmp/a.txt", wkFile::PathOnly, true);
    wkFile absolute(testing_support::temporaryDataFolder() + "cmp/a.txt", wkFile::PathOnly, true);
    wkFile other(testing_support::temporaryDataFolder() + "cmp/b.txt", wkFile::PathOnly, true);
    EXPECT_TRUE(relative == absolute);
    EXPECT_FALSE(relative != absolute);
    // Ordering follows the absolute path strings, so a.txt sorts before b.txt.
    EXPECT_TRUE(relative < other);
    EXPECT_TRUE(relative <= absolute);
    EXPECT_TRUE(other > absolute);
    EXPECT_TRUE(other >= absolute);
    EXPECT_EQ(relative.getAbsolutePath(), testing_support::temporaryDataFolder() + "cmp/a.txt");
    EXPECT_EQ(relative.getEnclosingDirectory(), wkFilePath::getEnclosingDirectory(relative.path(), false));
}

}  // namespace
