#pragma once
// Unpacking downloaded resource archives (zip, through minizip) into the
// resource folder. Every entry name goes through the safe join, so nothing
// lands outside the destination; entries stream to disk in 8 KiB pieces
// under caps on their count, each entry's size and the total, so a zip bomb
// stops early; a file appears only when its CRC checked out.
#include <cstdint>
#include <string>

struct ResourceUnzipLimits {
    int maxEntries = 20000;
    uint64_t maxEntryBytes = 512ull * 1024 * 1024;
    uint64_t maxTotalBytes = 2048ull * 1024 * 1024;
};

// The caps in force; tests lower them.
extern ResourceUnzipLimits resourceUnzipLimits;

// Unpacks the archive of that name in the resource folder into the resource
// folder. A missing file, a ".zip" that is not a readable archive, an
// unsafe entry name, a cap reached or a bad CRC fail. Another file that is
// not an archive is left as it was downloaded and counts as unpacked.
bool unzipResource(std::string name);

// Unpacks a downloaded archive and, only when that succeeded, writes its
// "installed" marker. A failed archive is deleted so that a retry fetches it anew.
bool PES_InstallResource(const std::string& name);

// The same for any archive and destination folder (which must exist).
// `requireArchive` makes "not an archive" a failure.
bool PES_UnzipArchive(const std::string& archivePath, const std::string& destinationFolder,
                      bool requireArchive);
