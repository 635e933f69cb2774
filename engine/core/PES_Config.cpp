/*
 * Keeps the settings of config.ini in the global variables defined here. loadSettingsFile reads
 * the file over their current values, configText turns them back into the file's text, and
 * saveData replaces the file with that text whole. saveOpenRecent edits the recent list and then
 * calls saveData. Any value holding CR, LF or NUL is written empty or left out, because it would
 * not read back as one value. Recent paths are reduced to one canonical spelling both on load and
 * on save, so the list holds no duplicates.
 */
#include "engine/core/PES_Config.h"


#include <cstdio>
#include <string>

#include "engine/core/AppState.h"
#include "engine/core/GUI_Utils.h"
#include "engine/core/GenericHelpers.h"
#include "engine/core/IniReader.h"
#include "engine/core/wkFileReplace.h"
#include "engine/core/wkFilePath.h"
#include "engine/core/wkFileSystem.h"
#include "engine/design/TrimAtLength.h"
#include "engine/net/ContentCache.h"

SDL_Rect windowRect = {0, 0, 0, 0};
bool isWindowMaximized = false;
bool isWindowFullscreen = false;
std::string PES_ExportDirectory;
std::string PES_CacheVersion;
std::string openRecent[kOpenRecentCount];
int numberOfOpenRecent = 0;

namespace {

constexpr char kConfigFileName[] = "config.ini";
constexpr char kLineEnd[] = "\r\n";

// A line ends at CR or LF; such a text would come back as another value.
bool canBeStored(const std::string& text) {
    // The explicit length of 3 is what puts the NUL into the search set; built from the literal
    // alone, the string would end before it.
    return text.find_first_of(std::string("\r\n\0", 3)) == std::string::npos;
}

// The one spelling of a recent file: the canonical path of the file the
// project reader opens, so that "sub/../a.oxpj" and "a.oxpj" make one
// entry. A path that names no file (gone, or a download address) stays as given.
std::string recentFilePath(const std::string& path) {
    std::string canonical;
    if (wkFileSystem::canonicalForm(wkToDataPath(path, true), wkFilePath::getCurrentWorkingDirectory(), canonical))
        return canonical;
    return path;
}

std::string configFilePath() { return std::string(pref_path) + kConfigFileName; }

std::string configText() {
    char numbers[64];
    std::string text;
    // A version that cannot be stored is written empty, so the next load sees a mismatch with
    // APP_AppVersion and drops the cache again.
    text += "cacheVersion = " + (canBeStored(PES_CacheVersion) ? PES_CacheVersion : std::string()) + kLineEnd;
    std::snprintf(numbers, sizeof(numbers), "%d,%d,%d,%d", windowRect.x, windowRect.y, windowRect.w,
                  windowRect.h);
    text += std::string("window = ") + numbers + kLineEnd;
    text += std::string("isWindowMaximized = ") + (isWindowMaximized ? "true" : "false") + kLineEnd;
    text += std::string("isWindowFullscreen = ") + (isWindowFullscreen ? "true" : "false") + kLineEnd;
    text += "exportDirectory = " + (canBeStored(PES_ExportDirectory) ? PES_ExportDirectory : std::string()) +
            kLineEnd;
    // The clamp keeps the loop inside openRecent even if the count was set out of range.
    const int recentCount = clamp(numberOfOpenRecent, 0, kOpenRecentCount);
    for (int index = 0; index < recentCount; ++index) {
        // Skipping leaves a hole in the key numbering (e.g. openRecent0, openRecent2). The loader
        // reads each index on its own and packs the non-empty paths it gets.
        if (!canBeStored(openRecent[index])) continue;
        text += "openRecent" + std::to_string(index) + " = " + openRecent[index] + kLineEnd;
    }
    text += "trimAtLength = " + std::to_string(_trimAtLength) + kLineEnd;
    return text;
}

}  // namespace

bool loadSettingsFile() {
    bool saveNeeded = false;
    // If the file cannot be opened, every value keeps its current setting and true asks the caller
    // to write a fresh file.
    if (iniOpen(configFilePath().c_str())) {
        iniReadString("cacheVersion", PES_CacheVersion);
        std::printf("APP_AppVersion..: %s\n", APP_AppVersion);
        std::printf("PES_CacheVersion: %s\n", PES_CacheVersion.c_str());
        std::fflush(stdout);
        // The cache holds content of another version: drop it once.
        if (PES_CacheVersion != APP_AppVersion && removeContentCache()) {
            PES_CacheVersion = APP_AppVersion;
            saveNeeded = true;
        }

        iniReadSDLRect("window", &windowRect);
        iniReadBool("isWindowMaximized", &isWindowMaximized);
        iniReadBool("isWindowFullscreen", &isWindowFullscreen);

        iniReadString("exportDirectory", PES_ExportDirectory);
        if (PES_ExportDirectory.empty()) PES_ExportDirectory = PES_getDocumentDirectory();

        // Cleared first so that no entry from the values held before loading survives among the
        // paths read below.
        for (std::string& slot : openRecent) slot.clear();
        iniReadInt("trimAtLength", &_trimAtLength);

        // Entries are packed from slot 0. A path whose canonical form is already kept is dropped,
        // so "sub/../a.oxpj" after "a.oxpj" adds nothing.
        numberOfOpenRecent = 0;
        for (int index = 0; index < kOpenRecentCount; ++index) {
            std::string path;
            iniReadString(("openRecent" + std::to_string(index)).c_str(), path);
            if (path.empty()) continue;
            path = recentFilePath(path);
            bool repeated = false;
            for (int kept = 0; kept < numberOfOpenRecent; ++kept)
                repeated = repeated || openRecent[kept] == path;
            if (!repeated) openRecent[numberOfOpenRecent++] = path;
        }
        iniClose();
    } else {
        saveNeeded = true;
    }
    return saveNeeded;
}

void saveData() {
    // Without a preference folder the file would land in the working folder.
    if (pref_path[0] == '\0') return;
    wkReplaceFileContent(configFilePath(), configText());
}

void saveOpenRecent(std::string path) {
    // A path that cannot be stored is rejected before the list is touched, so the list and the
    // file stay as they were.
    if (path.empty() || !canBeStored(path)) return;
    path = recentFilePath(path);
    std::string list[kOpenRecentCount];
    int count = 0;
    // The new path goes first, and its older copy is dropped. The other entries keep their order,
    // and the oldest falls off at four. For example, [A,B,C,D] with C saved gives [C,A,B,D], and
    // with E saved gives [E,A,B,C].
    list[count++] = path;
    for (const std::string& entry : openRecent) {
        if (count == kOpenRecentCount) break;
        if (!entry.empty() && entry != path) list[count++] = entry;
    }
    // All four slots are copied, so the slots beyond count end up empty.
    for (int index = 0; index < kOpenRecentCount; ++index) openRecent[index] = list[index];
    numberOfOpenRecent = count;
    saveData();
}
