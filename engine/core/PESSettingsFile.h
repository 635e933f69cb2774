#pragma once
// The binary settings file ".setting_v_103" in the preference folder:
// machine model, hoop, measurement unit, display mode, language and four
// canvas switches, 126 bytes in all. Read once at start-up (applied to the
// canvas and the localisation at once), written when the settings dialog is
// confirmed; a new file replaces the old one only when written completely.
#include <cstdint>
#include <string>

constexpr int kSettingsFormatVersion = 103;  // also part of the file name
constexpr int kSettingsFileBytes = 126;
constexpr int kSettingsPathBytes = 512;  // terminator included

// Settings state; -1 means that no settings file was read.
extern int machineSelectedIndex;
extern int hoopsSelectedIndex;
extern int measureUnitSelectedIndex;
extern int dispmode;
extern int languageSelectedIndex;
extern bool showjump;
extern bool showGrid;
extern bool showRulers;
extern bool showDesignCenter;

// The preference folder with a trailing '/', or empty (then nothing is read or written).
extern char __pes_setting_pref_path[kSettingsPathBytes];

void __pes_setting_initPrefPath();
// The file's path; empty without a settings folder.
std::string PES_SettingsFilePath();

// Reads and applies the file; false when there was none to apply.
bool PES_LoadSettings();
// Writes the file from the settings state; false when it could not be written.
bool PES_SaveSettings();
