#pragma once
// The user's file commands: the import, save and export dialogs, and the
// machine-file writer that merges the whole design and writes it in the
// format of pesVersion through the one machine export routine.
#include <SDL_events.h>

#include <string>
#include <vector>

class GUI_FileDialog;
class GUI_View;
struct FileReport;

// Adds a PES file as a new layer through an undoable import; false for a
// name without ".pes", a file the reader refuses or a full design, with
// the cause in report when given.
bool importPES(std::string path, FileReport* report = nullptr);
// Adds an SVG file (in points) as a new vector layer through an undoable
// import; false for a name without ".svg", a file that cannot be read or
// holds no outline, or a full design, with the cause in report when given.
bool importSVG(std::string path, FileReport* report = nullptr);
void ImportFileCSV();
void ImportFile(std::string kind);
void ImportSVGFile();
void SaveFile();
// SaveFile in the shape of an SDL timer callback; returns 0 (no repeat).
unsigned int SaveFileCallback(unsigned int interval, void* param);
// Writes the whole design (hidden layers included) by pesVersion; the
// format's ending is appended when missing. False when nothing was
// written, with the cause in report when given.
bool savePESBuffer(std::string path, FileReport* report = nullptr);
// The file savePESBuffer writes for path (the ending appended when missing).
std::string PES_MachineFilePath(std::string path, int version);
// The all-formats save behind SaveAsPES: the whole design moved so that
// the middle of its box is the origin, written as PES version 1 (path, with
// ".pes" appended when missing), PES version 5 ("_v5.pes") and, through the
// machine export routine, EXP, DST, JEF and XXX (".pes" replaced by their
// endings). Returns the files written; nothing for an empty document.
// report (when given) holds why the first file not written was not.
std::vector<std::string> PES_SaveAllFormats(std::string path, FileReport* report = nullptr);
// The save dialog ("debug.pes", every file listed) of the all-formats save.
void SaveAsPES();
// The hoop picture of the visible layers.
bool exportPNG(std::string path);
void ExportPNGFile();
// One SVG file of outlines per vector layer, named "<path>_NN.svg" (NN from
// 00 in layer order); returns the names written to, and gives failed (when
// asked) the first name that could not be written.
std::vector<std::string> PES_SaveOutlines(const std::string& path, std::string* failed = nullptr);
// The outline export dialog; nothing opens for an empty document.
void ExportSVGFile();

// Why a file was not read or written, in the user's language, naming it
// ("" for a report of no failure).
std::string PES_FileFailureMessage(const FileReport& report);
// Tells the user in a message box why a file was not read or written;
// title names the command.
void PES_ShowFileFailure(const std::string& title, const FileReport& report);

// Event handler of the dialogs that close when the window changes size.
bool PES_CloseOnResize(GUI_View* view, SDL_Event* event);
// Starts an export dialog in the remembered export folder and, however it
// closes, remembers the folder it ended in (config.ini) and closes the menu.
void PES_KeepExportFolder(GUI_FileDialog* dialog);
