#pragma once
// Unpacking downloaded resource archives (zip, through minizip) into the
// resource folder. An archive goes in whole or not at all: every entry name
// goes through the safe join and the caps on the entry count, each entry's
// size and the total hold for the sizes the archive declares before a byte
// is written, so a zip bomb is refused without being inflated; the entries
// then stream in 8 KiB pieces into a staging folder beside the destination
// and are moved in only once every CRC checked out. The first walk also
// checks the archive's layout as a whole: no name is a file for one entry
// and a folder for another, and no folder of an entry is a file of the
// destination. Should moving in still fail, what was moved is taken back,
// so a refused archive leaves the destination as it was.
#include <cstdint>
#include <string>

// An archive is at most 64 MB (NetworkEndpoints::archiveMaxBytes); fonts,
// icons and presets do not unpack to eight times that.
struct ResourceUnzipLimits {
    int maxEntries = 20000;
    uint64_t maxEntryBytes = 256ull * 1024 * 1024;
    uint64_t maxTotalBytes = 512ull * 1024 * 1024;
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
