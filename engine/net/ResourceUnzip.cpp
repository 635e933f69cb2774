#include "engine/net/ResourceUnzip.h"

#include <unzip.h>

#include <cstdio>
#include <set>
#include <utility>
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

// One entry of the archive as the first walk found it.
struct PlannedEntry {
    std::string name;
    std::string target;  // in the destination
    std::string staged;  // in the staging folder
    bool folder = false;
    // The folders from the destination down to the entry (itself included
    // for a folder entry), each as a path in the destination, outermost first.
    std::vector<std::string> folders;
};

// The parts of an entry name that name something: "a//./b/" is a, b.
std::vector<std::string> nameParts(const std::string& name) {
    std::vector<std::string> parts;
    size_t start = 0;
    while (start <= name.size()) {
        size_t end = name.find('/', start);
        if (end == std::string::npos) end = name.size();
        const std::string part = name.substr(start, end - start);
        if (!part.empty() && part != ".") parts.push_back(part);
        start = end + 1;
    }
    return parts;
}

// What the archive as a whole puts where, in names relative to the
// destination: a name may not be a file for one entry and a folder (or the
// folder of another entry) for the next, nor a folder where the destination
// holds a file. Checked entry by entry, in any order of the entries.
class ArchiveLayout {
public:
    explicit ArchiveLayout(std::string destinationFolder)
        : destination(wkFilePath::addTrailingSlash(destinationFolder)) {}

    // False (logged) when entry clashes with an entry before it or with a
    // file of the destination; fills entry.folders.
    bool add(PlannedEntry& entry) {
        const std::vector<std::string> parts = nameParts(entry.name);
        std::string relative;
        for (size_t k = 0; k < parts.size(); ++k) {
            relative += (k == 0 ? "" : "/") + parts[k];
            const bool last = k + 1 == parts.size();
            if (last && !entry.folder) {
                if (folders.count(relative) != 0) return clash(entry, relative);
                files.insert(relative);
                break;
            }
            if (files.count(relative) != 0) return clash(entry, relative);
            const std::string path = destination + relative;
            if (folders.insert(relative).second && wkFile::doesFileExist(path, false) &&
                !wkDirectory::doesDirectoryExist(path, false))
                return clash(entry, relative);
            entry.folders.push_back(path);
        }
        return true;
    }

private:
    bool clash(const PlannedEntry& entry, const std::string& relative) {
        GUI_LogError(kModule, "ERROR: %s is in the way of %s", (destination + relative).c_str(), entry.name.c_str());
        return false;
    }

    std::string destination;
    std::set<std::string> files;    // file entries
    std::set<std::string> folders;  // folder entries and the folders every entry lies in
};

// Beside the destination (so that moving in is a rename), never inside it,
// so that no entry name can reach it.
std::string stagingFolderFor(const std::string& destinationFolder) {
    std::string folder = destinationFolder;
    while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
    return folder + ".unpacking";
}

// The first walk: every name is safe, the caps hold for the sizes the archive
// declares (minizip never inflates an entry past its declared size), and no
// entry would turn a folder of the destination into a file or the reverse.
// Nothing is written. False (logged) refuses the archive.
bool planArchive(unzFile archive, const std::string& destinationFolder, const std::string& staging,
                 std::vector<PlannedEntry>& plan) {
    uint64_t total = 0;
    int entries = 0;
    ArchiveLayout layout(destinationFolder);
    int step = unzGoToFirstFile(archive);
    if (step != UNZ_OK) {
        GUI_LogError(kModule, "ERROR: could not get first entry");
        return false;
    }
    for (; step == UNZ_OK; step = unzGoToNextFile(archive)) {
        if (++entries > resourceUnzipLimits.maxEntries) {
            GUI_LogError(kModule, "ERROR: more entries than allowed");
            return false;
        }
        unz_file_info entryInfo;
        char entryName[kEntryNameBytes];
        if (unzGetCurrentFileInfo(archive, &entryInfo, entryName, sizeof entryName, nullptr, 0, nullptr, 0) !=
                UNZ_OK ||
            entryInfo.size_filename >= sizeof entryName) {
            GUI_LogError(kModule, "ERROR: could not get zip entry info");
            return false;
        }
        PlannedEntry entry;
        entry.name = entryName;
        if (!wkFilePath::safeJoin(destinationFolder, entry.name, entry.target) ||
            !wkFilePath::safeJoin(staging, entry.name, entry.staged)) {
            GUI_LogError(kModule, "ERROR: unsafe entry name %s", entry.name.c_str());
            return false;
        }
        entry.folder = entry.name.back() == '/' || entry.name.back() == '\\';
        const bool inTheWay = entry.folder ? wkFile::doesFileExist(entry.target, false) &&
                                                 !wkDirectory::doesDirectoryExist(entry.target, false)
                                           : wkDirectory::doesDirectoryExist(entry.target, false);
        if (inTheWay) {
            GUI_LogError(kModule, "ERROR: %s is in the way of %s", entry.target.c_str(), entry.name.c_str());
            return false;
        }
        if (!layout.add(entry)) return false;
        if (!entry.folder) {
            total += entryInfo.uncompressed_size;
            if (entryInfo.uncompressed_size > resourceUnzipLimits.maxEntryBytes ||
                total > resourceUnzipLimits.maxTotalBytes) {
                GUI_LogError(kModule, "ERROR: %s is larger than allowed", entry.target.c_str());
                return false;
            }
        }
        plan.push_back(std::move(entry));
    }
    if (step != UNZ_END_OF_LIST_OF_FILE) {
        GUI_LogError(kModule, "ERROR: could not get the next zip entry");
        return false;
    }
    return true;
}

// The second walk: every entry into the staging folder, CRC checked.
bool stageArchive(unzFile archive, const std::vector<PlannedEntry>& plan) {
    uint64_t total = 0;
    int step = unzGoToFirstFile(archive);
    for (const PlannedEntry& entry : plan) {
        if (step != UNZ_OK) {
            GUI_LogError(kModule, "ERROR: could not get the next zip entry");
            return false;
        }
        GUI_LogVerbose(kModule, "Unzipping: %s", entry.target.c_str());
        if (entry.folder) {
            if (!wkDirectory::createDirectory(entry.staged, false, true)) {
                GUI_LogError(kModule, "ERROR: cannot create %s", entry.staged.c_str());
                return false;
            }
        } else {
            if (unzOpenCurrentFile(archive) != UNZ_OK) {
                GUI_LogError(kModule, "ERROR: could not open zip entry");
                return false;
            }
            if (!unpackEntry(archive, entry.staged, total)) return false;
        }
        step = unzGoToNextFile(archive);
    }
    return true;
}

// What moving in has changed so far, so that a move that fails halfway
// gives the destination back exactly as it was.
class MoveIn {
public:
    explicit MoveIn(std::string staging) : staging(std::move(staging)) {}
    MoveIn(const MoveIn&) = delete;
    MoveIn& operator=(const MoveIn&) = delete;
    // Undone unless kept: the entries placed go, the files they replaced
    // come back, the folders made go. (Once kept, the files set aside go
    // with the staging folder.)
    ~MoveIn() {
        if (kept) return;
        for (auto placed = moved.rbegin(); placed != moved.rend(); ++placed) {
            if (placed->aside.empty())
                std::remove(placed->target.c_str());
            else
                std::rename(placed->aside.c_str(), placed->target.c_str());
        }
        for (auto folder = made.rbegin(); folder != made.rend(); ++folder)
            wkDirectory::removeDirectory(*folder, false, false);
    }

    // Every folder of the entry that is missing, made one by one.
    bool makeFolders(const PlannedEntry& entry) {
        for (const std::string& folder : entry.folders) {
            if (wkDirectory::doesDirectoryExist(folder, false)) continue;
            if (!wkDirectory::createDirectory(folder, false, false)) {
                GUI_LogError(kModule, "ERROR: cannot create %s", folder.c_str());
                return false;
            }
            made.push_back(folder);
        }
        return true;
    }

    // The staged file at the entry's place; a file there is set aside in
    // the staging folder until the whole archive is in.
    bool place(const PlannedEntry& entry) {
        Placed placed{entry.target, ""};
        if (wkFile::doesFileExist(entry.target, false)) {
            // A name of its own at the top of the staging folder: the
            // entry's own name may already be as long as a name can be.
            do {
                placed.aside = staging + "/replaced-" + std::to_string(++asides);
            } while (wkFile::doesFileExist(placed.aside, false));
            if (std::rename(entry.target.c_str(), placed.aside.c_str()) != 0) {
                GUI_LogError(kModule, "ERROR: cannot replace %s", entry.target.c_str());
                return false;
            }
        }
        if (std::rename(entry.staged.c_str(), entry.target.c_str()) != 0) {
            if (!placed.aside.empty()) std::rename(placed.aside.c_str(), entry.target.c_str());
            GUI_LogError(kModule, "ERROR: cannot write %s", entry.target.c_str());
            return false;
        }
        moved.push_back(placed);
        return true;
    }

    void keep() { kept = true; }

private:
    struct Placed {
        std::string target;
        std::string aside;  // the file it replaced, set aside; empty: none
    };
    std::string staging;
    int asides = 0;
    std::vector<std::string> made;
    std::vector<Placed> moved;
    bool kept = false;
};

// Moves the staged entries to their places, existing files replaced; all
// of them, or (the destination as it was) none.
bool moveIn(const std::vector<PlannedEntry>& plan, const std::string& staging) {
    MoveIn move(staging);
    for (const PlannedEntry& entry : plan) {
        if (!move.makeFolders(entry)) return false;
        // An empty entry was staged as no file, and writes none.
        if (entry.folder || !wkFile::doesFileExist(entry.staged, false)) continue;
        if (!move.place(entry)) return false;
    }
    move.keep();
    return true;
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
    // The archive goes in whole or not at all: it is unpacked beside the
    // destination and moved in only once every entry checked out, so a
    // refused archive leaves nothing of itself (a staging folder left by a
    // run that was cut short goes first).
    const std::string staging = stagingFolderFor(destinationFolder);
    wkDirectory::removeDirectory(staging, true, false);
    std::vector<PlannedEntry> plan;
    bool ok = planArchive(archive, destinationFolder, staging, plan) &&
              wkDirectory::createDirectory(staging, false, true) && stageArchive(archive, plan);
    unzClose(archive);
    ok = ok && moveIn(plan, staging);
    wkDirectory::removeDirectory(staging, true, false);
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
