#pragma once
// The user's file commands: the import, save and export dialogs, and the
// machine-file writer that merges the whole design and writes it in the
// format of pesVersion through the one machine export routine.
#include <SDL_events.h>

#include <string>

class GUI_FileDialog;
class GUI_View;

// Adds a PES file as a new layer through an undoable import; false for a
// name without ".pes" or a file the reader refuses.
bool importPES(std::string path);
void ImportFileCSV();
void ImportFile(std::string kind);
void SaveFile();
// Writes the whole design (hidden layers included) by pesVersion; the
// format's ending is appended when missing. False when nothing was written.
bool savePESBuffer(std::string path);
// The file savePESBuffer writes for path (the ending appended when missing).
std::string PES_MachineFilePath(std::string path, int version);
void SaveAsPES();
// The hoop picture of the visible layers.
bool exportPNG(std::string path);
void ExportPNGFile();

// Event handler of the dialogs that close when the window changes size.
bool PES_CloseOnResize(GUI_View* view, SDL_Event* event);
// Starts an export dialog in the remembered export folder and, however it
// closes, remembers the folder it ended in (config.ini) and closes the menu.
void PES_KeepExportFolder(GUI_FileDialog* dialog);
