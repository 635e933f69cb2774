#pragma once
// wkFile: one entry of the file system, as a file stream on its path
// (resolved through the data folder, see wkToDataPath) plus the questions
// and actions on that entry. wkBufferFromFile / wkBufferToFile read and
// write whole files.
//
//   wkFile file("fonts/list.txt", wkFile::ForReading, true);
//   wkBuffer bytes = file.readToBuffer();
#include <cstdint>
#include <fstream>
#include <string>

#include "engine/core/wkBuffer.h"

namespace boost {
namespace filesystem {
class path;
}  // namespace filesystem
}  // namespace boost

class wkFile : public std::fstream {
public:
    enum Mode {
        PathOnly = 0,      // no stream: the object only names the entry
        ForReading = 1,    // input from the start; only an existing regular file opens
        ForWriting = 2,    // output, truncating; creates the file and missing folders
        ForReadWrite = 3,  // input and output from the start; the file must exist
        ForAppend = 4,     // output at the end; creates the file and missing folders
    };

    wkFile();
    wkFile(const std::string& path, Mode mode, bool binary);
    wkFile(const char* path, Mode mode, bool binary);
    wkFile(const boost::filesystem::path& path, Mode mode, bool binary);
    // A copy opens its own stream on the same file; a writable source gives a
    // read-only copy, so that no copy ever truncates the file.
    wkFile(const wkFile& other);
    wkFile& operator=(const wkFile& other);
    wkFile(wkFile&& other) noexcept;
    wkFile& operator=(wkFile&& other) noexcept;
    ~wkFile() override;

    bool open(const std::string& path, Mode mode, bool binary);
    bool open(const char* path, Mode mode, bool binary);
    bool open(const boost::filesystem::path& path, Mode mode, bool binary);
    bool wkFileOpen(const std::string& path, Mode mode, bool binary);
    // Reopens the same path in another mode; the same mode keeps the stream as it is.
    bool changeMode(Mode mode, bool binary);
    void close();
    // Makes the file exist and be empty, then reopens it in its previous mode.
    bool create();
    bool isWriteMode() const;

    // From the current position to the end; empty without a readable stream.
    wkBuffer readToBuffer();
    bool writeFromBuffer(const wkBuffer& buffer);
    std::filebuf* getFileBuffer() const;

    std::string path() const;
    bool exists() const;
    bool isFile() const;
    bool isDirectory() const;
    bool isLink() const;
    bool isDevice() const;
    bool isHidden() const;
    // The owner's, group's or others' bit, whichever class the process falls in.
    bool canRead() const;
    bool canWrite() const;
    bool canExecute() const;
    uint64_t getSize() const;
    std::string getFileName() const;
    std::string getBaseName() const;
    // Without its dot.
    std::string getExtension() const;
    std::string getEnclosingDirectory() const;
    std::string getAbsolutePath() const;

    void setReadOnly(bool readOnly);
    void setWriteable(bool writeable);
    void setExecutable(bool executable);

    // A folder, or a link to one, is removed as a link; a recursive removal
    // never follows links and refuses relative paths.
    bool remove(bool recursive);

    // Copying and moving never lose data: an existing destination is replaced
    // only once the new content is complete, a path is never copied or moved
    // onto itself, and a move across file systems copies, then removes.
    bool copyTo(const std::string& destination, bool relativeToData, bool overwrite) const;
    bool moveTo(const std::string& destination, bool relativeToData, bool overwrite);
    bool renameTo(const std::string& destination, bool relativeToData, bool overwrite);

    static bool doesFileExist(const std::string& path, bool relativeToData);
    static bool removeFile(const std::string& path, bool relativeToData);
    static bool copyFromTo(const std::string& from, const std::string& to, bool relativeToData,
                           bool overwrite);
    static bool moveFromTo(const std::string& from, const std::string& to, bool relativeToData,
                           bool overwrite);

    // Compare the absolute paths as byte strings.
    bool operator==(const wkFile& other) const;
    bool operator!=(const wkFile& other) const;
    bool operator<(const wkFile& other) const;
    bool operator<=(const wkFile& other) const;
    bool operator>(const wkFile& other) const;
    bool operator>=(const wkFile& other) const;

private:
    bool openStream(Mode mode, bool binary);
    void copyFrom(const wkFile& other);
    // The entry itself, its last component not resolved: a link stays a link.
    std::string entryPath() const;

    std::string filePath;
    Mode mode;
    bool binary;
    // The path as the caller gave it, before resolution replaced links.
    std::string requestedPath;
};

// The whole file, or an empty buffer for a missing, unreadable or empty file.
wkBuffer wkBufferFromFile(const std::string& path, bool binary);
// Writes the whole buffer, creating missing folders; true only when every
// byte reached the file and it closed cleanly.
bool wkBufferToFile(const std::string& path, wkBuffer& buffer, bool binary);
