#pragma once
// The whole-document actions of the main menu and the top bar: new, open,
// machine-file export in six formats, bulk export of the name list, the
// settings, stick and gallery dialogs, the current file and the window
// title, and the Exit timer.
#include <SDL_stdinc.h>

#include <string>

class GUI_View;

constexpr char kProgramTitle[] = "Vorn Maruvel 4.0";

void NewDocument();
void setCurrentOpenFile(std::string path);
// Opens a project for the user: a project that cannot be opened leaves the
// design as it was and says why in a message box, one of more layers than
// a design holds says which were left out. False when nothing was opened.
bool PES_OpenProject(const std::string& path);
void OpenFile();
Uint32 OpenFileCallback(Uint32 interval, void* param);
void SavePES(int version, int option);
void ExportDSTFile(int option);
void ExportPES1File(int option);
void ExportPES5File(int option);
void ExportEXPFile(int option);
void ExportJEFFile(int option);
void ExportXXXFile(int option);
// One PES version 5 file per name-list row into the documents folder; false
// (and a notice naming the failure) when a file could not be written.
bool ExportBulk(int option);
// Where bulk export writes: the user's documents folder unless set (tests).
extern std::string bulkExportFolder;
void OpenPESSendingDialog();
void OpenVornStickSetting();
// Opens the settings dialog over the main window, whose input waits until it closes.
void OpenSetting();
// Gives the main window's localised labels the texts of the current language.
void PES_RetitleMainWindow();
void openOrnavi2000(GUI_View* sender, std::string kind);
Uint32 ExitCallback(Uint32 interval, void* param);
Uint32 FullscreenCallback(Uint32 interval, void* param);

// The default machine-file name of a format code: the open project's name
// with the format's ending ("shirt.dst"), "VornPES.dst" while none is open.
std::string PES_DefaultExportName(int version);
