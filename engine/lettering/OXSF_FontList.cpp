/*
 * Keeps the scalable-font tables as globals shared by slot number: the sorted font files, their
 * cut base names, and the font id of each slot, with oxsf_index_num counting the slots whose id
 * counts. updateOXSFList refreshes them from the resource folder, moves bundled ids along with
 * their fonts, and rebuilds the list view only when the names changed. Lookups go slot to id and
 * back through oxsf_index, which PES_HandleFontIdEntry fills from FONTID entries.
 */
#include "engine/lettering/OXSF_FontList.h"

#include <algorithm>
#include <climits>
#include <cctype>
#include <cstdlib>
#include <cstring>

#include <ini.h>

#include "engine/core/GUI_Log.h"
#include "engine/core/GUI_Utils.h"
#include "engine/core/wkDirectory.h"
#include "engine/net/PESResourcePath.h"

const char kReservedOXSFName[] = "MaruvelSymbol";

const std::string fontName[kStitchGlyphFontNameCount] = {
    "อักษรปัก 01", "อักษรปัก 02", "อักษรปัก 03", "อักษรปัก 04", "อักษรปัก 05",   "อักษรปัก 06", "อักษรปัก 07", "อักษรปัก 08",
    "อักษรปัก 09", "อักษรปัก 10", "อักษรปัก 11", "อักษรปัก 12", "อักษรปัก 13",   "อักษรปัก 14", "อักษรปัก 15", "อักษรปัก 16",
    "อักษรปัก 17", "อักษรปัก 18", "อักษรปัก 19", "อักษรปัก 20", "อักษรปัก 21",   "อักษรปัก 22", "อักษรปัก 23", "อักษรปัก 24",
    "อักษรปัก 25", "อักษรปัก 26", "อักษรปัก 27", "อักษรปัก 28", "อักษรปัก 29",   "อักษรปัก 30", "อักษรปัก 31", "อักษรปัก 32",
    "อักษรปัก 33", "อักษรปัก 34", "อักษรปัก 35", "อักษรปัก 36", "Stitch Sans",
};

std::vector<wkFile> oxsf_files;
char __oxsf_name[kOXSFSlotCount][kOXSFNameCapacity];
char* oxsf[kOXSFSlotCount];
int32_t numOXSFFile = 0;
int32_t oxsf_index[kOXSFSlotCount];
int32_t oxsf_index_num = 0;
OXSF_FontListView* listScalableFontName = nullptr;
std::vector<int> listScalableFontNameIndex;

namespace {

constexpr char kFontFolder[] = "OXSF";
constexpr char kFontExtension[] = "oxsf";
constexpr char kIconFolder[] = "OXSFIcon/";
constexpr char kIconExtension[] = ".png";

// The base name as the tables hold it: cut to the name capacity.
std::string tableName(const wkFile& file) {
    std::string name = file.getBaseName();
    // Cut to capacity - 1 so the copy in OXSF_SetSlotName has room for its terminator.
    if (name.size() >= static_cast<size_t>(kOXSFNameCapacity)) name.resize(kOXSFNameCapacity - 1);
    return name;
}

int bundledIdEntry(void* user, const char* section, const char* name, const char* value) {
    // Always returns 1 so ini_parse keeps reading past a bad entry; entries outside FONTID are
    // ignored.
    if (std::strcmp(section, "FONTID") != 0) return 1;
    char* end = nullptr;
    const long id = std::strtol(value, &end, 10);
    // "12" is kept, "12a" and "-3" are logged and skipped; ids here are stored as written, without
    // the minus one of PES_HandleFontIdEntry.
    if (end == value || *end != '\0' || id < 0 || id > INT32_MAX) {
        GUI_LogError(kBundledFontIdFile) << "id " << value << " of " << name << " is not a number";
        return 1;
    }
    static_cast<std::vector<std::pair<std::string, int>>*>(user)->emplace_back(name, static_cast<int>(id));
    return 1;
}

int slotsUsed() {
    return oxsf_files.size() < kOXSFSlotCount ? static_cast<int>(oxsf_files.size()) : kOXSFSlotCount;
}

bool namesUnchanged() {
    // Lets updateOXSFList skip the rebuild: false without a view, when the row count differs from
    // the file count, or when any named slot's cut name no longer matches.
    if (listScalableFontName == nullptr ||
        listScalableFontName->getSize() != static_cast<int>(oxsf_files.size())) {
        return false;
    }
    for (int i = 0; i < slotsUsed(); i++) {
        if (!oxsf_files[i].isFile()) continue;
        if (oxsf[i] == nullptr || tableName(oxsf_files[i]) != oxsf[i]) return false;
    }
    return true;
}

void addRow(int slot) {
    const std::string icon = getPESResourcePath() + kIconFolder + oxsf[slot] + kIconExtension;
    listScalableFontName->addFontRow(oxsf[slot], icon);
}

}  // namespace

std::vector<wkFile> OXSF_ListFontFolder() {
    __pes_resource_path_init();
    wkDirectory folder(getPESResourcePath() + kFontFolder);
    folder.allowExt(kFontExtension);
    // Sorted, so a font's slot is its position in this order and a new file can shift every slot
    // after it.
    folder.listDir();
    folder.sort();
    return folder.getFiles();
}

void OXSF_SetSlotName(int slot, const wkFile& file) {
    if (slot < 0 || slot >= kOXSFSlotCount) return;
    const std::string name = tableName(file);
    std::memcpy(__oxsf_name[slot], name.c_str(), name.size() + 1);
    oxsf[slot] = __oxsf_name[slot];
}

std::vector<std::pair<std::string, int>> OXSF_ReadBundledFontIds(const std::string& path) {
    std::vector<std::pair<std::string, int>> ids;
    if (!wkFile::doesFileExist(path, false)) return ids;
    // A missing file gives no ids; a parse error is logged, but entries read before it are kept.
    if (ini_parse(path.c_str(), bundledIdEntry, &ids) != 0) {
        GUI_LogError(kBundledFontIdFile) << "cannot read " << path;
    }
    return ids;
}

void OXSF_ApplyBundledFontIds(const std::vector<std::pair<std::string, int>>& ids) {
    if (ids.empty()) return;
    for (int slot = 0; slot < kOXSFSlotCount; slot++) {
        const std::string name =
            slot < slotsUsed() && oxsf_files[slot].isFile() ? tableName(oxsf_files[slot]) : std::string();
        auto named = std::find_if(ids.begin(), ids.end(), [&](const auto& entry) { return entry.first == name; });
        // Example: a bundled font with id 5 moves from slot 2 to 3 when a new file sorts first;
        // slot 3 takes 5 and oxsf_index_num grows to at least 4, while slot 2, still holding 5, is
        // cleared below unless its new font is bundled too.
        if (named != ids.end()) {
            oxsf_index[slot] = named->second;
            if (oxsf_index_num < slot + 1) oxsf_index_num = slot + 1;
            continue;
        }
        // A slot a bundled font held before new fonts moved it: the id
        // follows the font, and the slot is left without one.
        if (std::any_of(ids.begin(), ids.end(), [&](const auto& entry) { return entry.second == oxsf_index[slot]; })) {
            oxsf_index[slot] = 0;
        }
    }
}

void updateOXSFList() {
    oxsf_files = OXSF_ListFontFolder();
    if (oxsf_files.size() > static_cast<size_t>(kOXSFSlotCount)) {
        GUI_LogWarning("updateOXSFList()")
            << oxsf_files.size() << " font files; only the first " << kOXSFSlotCount << " are listed";
    }
    // Slots move when fonts arrive: the bundled ids follow their fonts.
    OXSF_ApplyBundledFontIds(OXSF_ReadBundledFontIds(getPESResourcePath() + kBundledFontIdFile));
    // Ids are applied before this check, so they are refreshed even when the view is kept.
    if (namesUnchanged()) return;

    if (listScalableFontName != nullptr) {
        listScalableFontName->deleteAll();
        listScalableFontNameIndex.clear();
    }
    // The count covers regular files within the slots; names are set even when no view exists.
    numOXSFFile = 0;
    int reservedSlot = -1;
    for (int j = 0; j < slotsUsed(); j++) {
        if (!oxsf_files[j].isFile()) continue;
        OXSF_SetSlotName(j, oxsf_files[j]);
        const std::string name = oxsf[j];
        numOXSFFile++;
        if (listScalableFontName == nullptr) continue;
        // The reserved name gets no row in sorted order; its row is added after all the others.
        if (name == kReservedOXSFName) {
            reservedSlot = j;
        } else {
            listScalableFontNameIndex.push_back(j);
            addRow(j);
        }
    }
    if (reservedSlot >= 0) {
        listScalableFontNameIndex.push_back(reservedSlot);
        addRow(reservedSlot);
    }
    if (!oxsf_files.empty() && listScalableFontName != nullptr) listScalableFontName->setSelectedIndex(0);
}

int oxsf_id_2_index(int id) {
    // An id not found gives slot 0, the same as a match there.
    const int count = oxsf_index_num < kOXSFSlotCount ? oxsf_index_num : kOXSFSlotCount;
    for (int i = 0; i < count; i++) {
        if (oxsf_index[i] == id) return i;
    }
    return 0;
}

int oxsf_idex_2_id(int slot) {
    if (slot < 0 || slot >= kOXSFSlotCount) {
        GUI_LogError("oxsf_idex_2_id()") << "slot " << slot << " outside the font table";
        return 0;
    }
    return oxsf_index[slot];
}

bool OXSF_FontInstalled(int id) {
    // Only a slot within the id count, the table and the file list, holding a regular file, counts
    // as installed.
    const int count = std::min({static_cast<int>(oxsf_index_num), kOXSFSlotCount, slotsUsed()});
    for (int i = 0; i < count; i++) {
        if (oxsf_index[i] == id && oxsf_files[i].isFile()) return true;
    }
    return false;
}

void PES_HandleFontIdEntry(const std::string& section, const std::string& key, const std::string& value) {
    if (section != "FONTID") return;
    const long long number = guiToInt64(value);
    if (key == "ids") {
        // ids sets how many table entries count, clamped to 0 through the slot count.
        oxsf_index_num = static_cast<int32_t>(std::min<long long>(std::max<long long>(number, 0), kOXSFSlotCount));
        return;
    }
    // Only id followed by digits names a slot: id3 is the third slot, while id, idx or id3a are
    // ignored.
    if (key.size() <= 2 || key.compare(0, 2, "id") != 0 ||
        !std::all_of(key.begin() + 2, key.end(),
                     [](char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; }))
        return;
    const long long slot = guiToInt64(key.substr(2));
    if (slot < 1 || slot > kOXSFSlotCount) {
        GUI_LogError("resource.ini") << "FONTID key " << key << " outside the font table";
        return;
    }
    // The index counts ids from 1; a layer stores them from 0 as a
    // non-negative int32, and nothing else may reach the table.
    if (number < 1 || number > INT32_MAX) {
        GUI_LogError("resource.ini") << "FONTID " << key << " = " << value << " is no font id";
        return;
    }
    // Example: id3 = 8 stores 7 in oxsf_index[2].
    oxsf_index[slot - 1] = static_cast<int32_t>(number - 1);
}
