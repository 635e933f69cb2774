/*
 * Holds the settings dialog's choices in globals (machine, hoop, measure unit, display mode and
 * language indices, plus four view flags) and stores them as a fixed-size byte file beside the
 * preference folder. __pes_setting_initPrefPath must set the folder path first; while it is empty,
 * the file path is empty and both loading and saving fail. Loading refuses a file of the wrong
 * size or format version, reads each index as a signed byte, clamps it into range and then pushes
 * the values into PESData and the current locale.
 */
#include "engine/core/PESSettingsFile.h"

#include <cstring>

#include "engine/core/AppState.h"
#include "engine/core/GUI_Log.h"
#include "engine/core/LocalizedString.h"
#include "engine/core/wkFile.h"
#include "engine/core/wkFileReplace.h"
#include "engine/design/PESData.h"
#include "engine/design/PESMachineTable.h"
#include "engine/geometry/GUI_Math.h"

// -1 until a settings file is loaded; clamped to 0 or more whenever one is.
int machineSelectedIndex = -1;
int hoopsSelectedIndex = -1;
int measureUnitSelectedIndex = -1;
int dispmode = PESData::getDisplayMode();
int languageSelectedIndex = -1;
bool showjump = false;
bool showGrid = true;
bool showRulers = true;
bool showDesignCenter = false;

char __pes_setting_pref_path[kSettingsPathBytes] = "";

namespace {

constexpr char kModule[] = "SettingDialog";
// Indexed by languageSelectedIndex, which loading clamps to 0..2, one index for each of the three
// codes.
const char* const kLanguages[] = {"en", "th", "jp"};

int clampIndex(int value, int last) {
    return static_cast<int>(guiClamp(static_cast<float>(value), 0.0f, static_cast<float>(last)));
}

}  // namespace

void __pes_setting_initPrefPath() {
    // Cleared first, so a failure below leaves the path empty and PES_SettingsFilePath returns "".
    __pes_setting_pref_path[0] = 0;
    const std::string base = APP_PreferenceFolder();
    if (base.empty()) {
        GUI_LogError(kModule, "NO Base path");
        return;
    }
    // The copy includes the terminating zero, so the path must be shorter than the buffer.
    if (base.size() >= static_cast<size_t>(kSettingsPathBytes)) {
        // Cutting it would point the file somewhere else.
        GUI_LogError(kModule, "preference path too long: %s", base.c_str());
        return;
    }
    std::memcpy(__pes_setting_pref_path, base.c_str(), base.size() + 1);
}

std::string PES_SettingsFilePath() {
    if (__pes_setting_pref_path[0] == 0) return "";
    // The format version is part of the file name, so a file written in another format is never
    // found under this name.
    return std::string(__pes_setting_pref_path) + ".setting_v_" + std::to_string(kSettingsFormatVersion);
}

bool PES_LoadSettings() {
    __pes_setting_init();
    const std::string path = PES_SettingsFilePath();
    if (path.empty()) return false;
    const wkBuffer bytes = wkBufferFromFile(path, true);
    if (bytes.size() != static_cast<size_t>(kSettingsFileBytes)) return false;
    const auto* data = reinterpret_cast<const unsigned char*>(bytes.getData());
    if (data[0] != kSettingsFormatVersion) {
        GUI_LogWarning("Skip setting version")
            << static_cast<unsigned>(data[0]) << " current ver=" << kSettingsFormatVersion;
        return false;
    }
    // Read as signed bytes: a -1 index saved as 0xFF reads back as -1 and is then clamped to 0.
    machineSelectedIndex = static_cast<int8_t>(data[1]);
    hoopsSelectedIndex = static_cast<int8_t>(data[2]);
    measureUnitSelectedIndex = static_cast<int8_t>(data[3]);
    dispmode = static_cast<int8_t>(data[4]);
    languageSelectedIndex = static_cast<int8_t>(data[5]);
    showjump = data[6] != 0;
    showGrid = data[7] != 0;
    showRulers = data[8] != 0;
    showDesignCenter = data[9] != 0;

    machineSelectedIndex = clampIndex(machineSelectedIndex, static_cast<int>(machines.size()) - 1);
    // Hoops are looked up by the clamped machine index; a machine without hoops keeps the hoop
    // index as read and leaves the hoop size unchanged.
    const auto hoops = machinesHoop.find(machineSelectedIndex);
    if (hoops != machinesHoop.end() && !hoops->second.empty()) {
        hoopsSelectedIndex = clampIndex(hoopsSelectedIndex, static_cast<int>(hoops->second.size()) - 1);
        const SDL_Point hoop = hoops->second[static_cast<size_t>(hoopsSelectedIndex)];
        PESData::setHoopSize(hoop.x, hoop.y);
    }
    measureUnitSelectedIndex = clampIndex(measureUnitSelectedIndex, 1);
    dispmode = clampIndex(dispmode, 2);
    languageSelectedIndex = clampIndex(languageSelectedIndex, 2);

    PESData::setShowJump(showjump);
    PESData::setDisplayMode(dispmode);
    PESData::setShowGrid(showGrid);
    PESData::setShowRulers(showRulers);
    PESData::setShowDesignCenter(showDesignCenter);
    LSTR_setLocale(kLanguages[languageSelectedIndex]);
    return true;
}

bool PES_SaveSettings() {
    const std::string path = PES_SettingsFilePath();
    if (path.empty()) {
        GUI_LogError(kModule, "no settings folder");
        return false;
    }
    // Zero-filled, so any bytes after the tenth are written as zero.
    std::string bytes(kSettingsFileBytes, '\0');
    bytes[0] = static_cast<char>(kSettingsFormatVersion);
    bytes[1] = static_cast<char>(machineSelectedIndex & 0xFF);
    bytes[2] = static_cast<char>(hoopsSelectedIndex & 0xFF);
    bytes[3] = static_cast<char>(measureUnitSelectedIndex & 0xFF);
    bytes[4] = static_cast<char>(dispmode & 0xFF);
    bytes[5] = static_cast<char>(languageSelectedIndex & 0xFF);
    bytes[6] = showjump ? 1 : 0;
    bytes[7] = showGrid ? 1 : 0;
    bytes[8] = showRulers ? 1 : 0;
    bytes[9] = showDesignCenter ? 1 : 0;
    if (!wkReplaceFileContent(path, bytes)) {
        GUI_LogError(kModule, "cannot write %s", path.c_str());
        return false;
    }
    return true;
}
