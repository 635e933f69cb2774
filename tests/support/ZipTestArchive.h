#pragma once
// Builds zip archives for tests with minizip's writer.
#include <zip.h>

#include <string>
#include <vector>

namespace testing_support {

struct ZipTestEntry {
    std::string name;  // a name ending in "/" is a folder entry
    std::string content;
    bool stored = false;  // no compression, so bytes can be found and changed
};

// Writes the entries in order; false when minizip refuses.
inline bool writeZipArchive(const std::string& path, const std::vector<ZipTestEntry>& entries) {
    zipFile archive = zipOpen(path.c_str(), APPEND_STATUS_CREATE);
    if (archive == nullptr) return false;
    bool ok = true;
    for (const ZipTestEntry& entry : entries) {
        zip_fileinfo info{};
        ok = ok && zipOpenNewFileInZip(archive, entry.name.c_str(), &info, nullptr, 0, nullptr, 0, nullptr,
                                       entry.stored ? 0 : Z_DEFLATED,
                                       entry.stored ? 0 : Z_DEFAULT_COMPRESSION) == ZIP_OK;
        if (ok && !entry.content.empty()) {
            ok = zipWriteInFileInZip(archive, entry.content.data(),
                                     static_cast<unsigned>(entry.content.size())) == ZIP_OK;
        }
        ok = ok && zipCloseFileInZip(archive) == ZIP_OK;
    }
    return zipClose(archive, nullptr) == ZIP_OK && ok;
}

}  // namespace testing_support
