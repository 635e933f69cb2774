#include "engine/net/ResourceUnzip.h"

#include <unzip.h>

#include <cstdio>
#include <vector>

#include "engine/core/GUI_Log.h"
#include "engine/core/wkDirectory.h"
#include "engine/core/wkFile.h"
#include "engine/core/wkFilePath.h"
#include "engine/net/PESResource.h"

ResourceUnzipLimits resourceUnzipLimits;

namespace {

constexpr char kModule[] = "unzipResource";
constexpr int kReadPieceBytes = 8192;
constexpr int kEntryNameBytes = 512;  // terminator included

bool endsWithZip(const std::string& name) {
    if (name.size() < 4) return false;
    std::string ending = name.substr(name.size() - 4);
    for (char& c : ending) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return ending == ".zip";
}

// Streams the open entry into `target` beside its place, and moves it there
// once the whole entry was read and its CRC matched. `total` counts the
// bytes of the archive so far.
bool unpackEntry(unzFile archive, const std::string& target, uint64_t& total) {
    const std::string partial = target + ".part";
    wkFilePath::createEnclosingDirectory(target, false, true);
    std::FILE* out = nullptr;
    std::vector<char> piece(kReadPieceBytes);
    uint64_t entryBytes = 0;
    bool ok = true;
    while (true) {
        const int n = unzReadCurrentFile(archive, piece.data(), kReadPieceBytes);
        if (n == 0) break;
        if (n < 0) {
            GUI_LogError(kModule, "ERROR: failed to read zip file");
            ok = false;
            break;
        }
        entryBytes += static_cast<uint64_t>(n);
        total += static_cast<uint64_t>(n);
        if (entryBytes > resourceUnzipLimits.maxEntryBytes || total > resourceUnzipLimits.maxTotalBytes) {
            GUI_LogError(kModule, "ERROR: %s is larger than allowed", target.c_str());
            ok = false;
            break;
        }
        if (out == nullptr) {
            out = std::fopen(partial.c_str(), "wb");
            if (out == nullptr) {
                GUI_LogError(kModule, "ERROR: cannot write %s", target.c_str());
                ok = false;
                break;
            }
        }
        if (std::fwrite(piece.data(), 1, static_cast<size_t>(n), out) != static_cast<size_t>(n)) {
            GUI_LogError(kModule, "ERROR: cannot write %s", target.c_str());
            ok = false;
            break;
        }
    }
    const int closed = unzCloseCurrentFile(archive);
    if (ok && closed == UNZ_CRCERROR) {
        GUI_LogError(kModule, "ERROR: file was unzipped but failed crc check");
        ok = false;
    } else if (ok && closed != UNZ_OK) {
        GUI_LogError(kModule, "ERROR: could not close zip entry");
        ok = false;
    }
    if (out != nullptr) {
        if (std::fclose(out) != 0) ok = false;
        if (!ok || std::rename(partial.c_str(), target.c_str()) != 0) {
            std::remove(partial.c_str());
            return false;
        }
    }
    // An empty entry writes no file.
    return ok;
}

}  // namespace

bool PES_UnzipArchive(const std::string& archivePath, const std::string& destinationFolder,
                      bool requireArchive) {
    if (!wkFile::doesFileExist(archivePath, false)) {
        GUI_LogError(kModule, "ERROR: %s is missing", archivePath.c_str());
        return false;
    }
    unzFile archive = unzOpen(archivePath.c_str());
    if (archive == nullptr) {
        if (requireArchive) {
            GUI_LogError(kModule, "ERROR: %s is not a readable zip archive", archivePath.c_str());
            return false;
        }
        return true;
    }
    bool ok = true;
    unz_global_info info;
    if (unzGetGlobalInfo(archive, &info) != UNZ_OK) {
        GUI_LogError(kModule, "ERROR: could not get zip info");
        unzClose(archive);
        return false;
    }
    GUI_LogNotice(kModule, "%lu entries in the zip file", static_cast<unsigned long>(info.number_entry));
    if (info.number_entry > static_cast<uLong>(resourceUnzipLimits.maxEntries)) {
        GUI_LogError(kModule, "ERROR: %lu entries are more than allowed",
                     static_cast<unsigned long>(info.number_entry));
        unzClose(archive);
        return false;
    }
    if (info.number_entry == 0) {
        unzClose(archive);
        return true;
    }
    if (unzGoToFirstFile(archive) != UNZ_OK) {
        GUI_LogError(kModule, "ERROR: could not get first entry");
        unzClose(archive);
        return false;
    }
    uint64_t total = 0;
    int entries = 0;
    do {
        if (++entries > resourceUnzipLimits.maxEntries) {
            GUI_LogError(kModule, "ERROR: more entries than allowed");
            ok = false;
            break;
        }
        unz_file_info entryInfo;
        char entryName[kEntryNameBytes];
        if (unzGetCurrentFileInfo(archive, &entryInfo, entryName, sizeof entryName, nullptr, 0, nullptr, 0) !=
                UNZ_OK ||
            entryInfo.size_filename >= sizeof entryName) {
            GUI_LogError(kModule, "ERROR: could not get zip entry info");
            ok = false;
            break;
        }
        const std::string name(entryName);
        std::string target;
        if (!wkFilePath::safeJoin(destinationFolder, name, target)) {
            GUI_LogError(kModule, "ERROR: unsafe entry name %s", name.c_str());
            ok = false;
            break;
        }
        GUI_LogVerbose(kModule, "Unzipping: %s", target.c_str());
        const char last = name.back();
        if (last == '/' || last == '\\') {
            if (!wkDirectory::createDirectory(target, false, true)) {
                GUI_LogError(kModule, "ERROR: cannot create %s", target.c_str());
                ok = false;
                break;
            }
            continue;
        }
        if (entryInfo.uncompressed_size > resourceUnzipLimits.maxEntryBytes ||
            total + entryInfo.uncompressed_size > resourceUnzipLimits.maxTotalBytes) {
            GUI_LogError(kModule, "ERROR: %s is larger than allowed", target.c_str());
            ok = false;
            break;
        }
        if (unzOpenCurrentFile(archive) != UNZ_OK) {
            GUI_LogError(kModule, "ERROR: could not open zip entry");
            ok = false;
            break;
        }
        if (!unpackEntry(archive, target, total)) {
            ok = false;
            break;
        }
    } while (unzGoToNextFile(archive) == UNZ_OK);
    unzClose(archive);
    return ok;
}

bool unzipResource(std::string name) {
    if (!PES_IsResourceName(name) || getPESResourcePath().empty()) {
        GUI_LogError(kModule, "ERROR: refused archive name %s", name.c_str());
        return false;
    }
    return PES_UnzipArchive(getPESResourcePath() + name, getPESResourcePath(), endsWithZip(name));
}

bool PES_InstallResource(const std::string& name) {
    if (!unzipResource(name)) {
        if (PES_IsResourceName(name) && !getPESResourcePath().empty()) {
            wkFile::removeFile(getPESResourcePath() + name, false);
        }
        return false;
    }
    return PES_MarkResourceInstalled(name);
}
