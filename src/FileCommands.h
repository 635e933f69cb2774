#pragma once
// The user's file commands: the import, save and export dialogs, and the
// machine-file writer that merges the whole design and writes it in the
// format of pesVersion through the one machine export routine.
#include <string>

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
