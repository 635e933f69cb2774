#pragma once
// Builds zip archives for tests with minizip's writer.
#include <zip.h>
#include <zlib.h>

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

// A zip bomb as it comes from a server: `entries` entries that each inflate
// honestly to `mebibytes` MiB of zeros (sizes and CRCs true), written in
// moments without compressing that much: one MiB of zeros deflated with a
// full flush is a self-contained run of blocks, repeated for the entry.
inline bool writeZeroBombArchive(const std::string& path, int entries, int mebibytes) {
    constexpr uInt kMiB = 1u << 20;
    std::vector<unsigned char> zeros(kMiB, 0);
    std::vector<unsigned char> block(kMiB);
    z_stream stream{};
    if (deflateInit2(&stream, Z_BEST_COMPRESSION, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY) != Z_OK) return false;
    stream.next_in = zeros.data();
    stream.avail_in = kMiB;
    stream.next_out = block.data();
    stream.avail_out = static_cast<uInt>(block.size());
    const bool flushed = deflate(&stream, Z_FULL_FLUSH) == Z_OK && stream.avail_in == 0;
    block.resize(block.size() - stream.avail_out);
    deflateEnd(&stream);
    if (!flushed) return false;
    std::string raw;
    for (int i = 0; i < mebibytes; ++i) raw.append(reinterpret_cast<const char*>(block.data()), block.size());
    raw.append("\x03\x00", 2);  // the last block: empty, fixed codes
    const uLong blockCrc = crc32(0L, zeros.data(), kMiB);
    uLong crc = 0;
    for (int i = 0; i < mebibytes; ++i) crc = crc32_combine(crc, blockCrc, kMiB);

    zipFile archive = zipOpen(path.c_str(), APPEND_STATUS_CREATE);
    if (archive == nullptr) return false;
    bool ok = true;
    for (int e = 0; e < entries && ok; ++e) {
        zip_fileinfo info{};
        const std::string name = "zeros" + std::to_string(e) + ".bin";
        ok = zipOpenNewFileInZip2(archive, name.c_str(), &info, nullptr, 0, nullptr, 0, nullptr, Z_DEFLATED,
                                  Z_BEST_COMPRESSION, 1) == ZIP_OK &&
             zipWriteInFileInZip(archive, raw.data(), static_cast<unsigned>(raw.size())) == ZIP_OK &&
             zipCloseFileInZipRaw(archive, static_cast<uLong>(mebibytes) * kMiB, crc) == ZIP_OK;
    }
    return zipClose(archive, nullptr) == ZIP_OK && ok;
}

}  // namespace testing_support
