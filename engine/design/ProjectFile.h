#pragma once
// The OXPJ project file: the whole document as key=value text (a header,
// one block per layer) followed by the layers' payloads (#VORN records of
// stitch layers, PNG bytes of pictures, SVG text of vector objects) and the
// end mark FF FF FF FF. Older files and the single-layer form carry whole
// PES files after a "[PESDATA]" marker instead.
//
// Bytes from files and downloads are untrusted: every count and length is
// checked against the buffer, and a bad file ends in an error line with the
// document unchanged.
#include <string>

class wkBuffer;
struct FileReport;
enum class FileFailure;

constexpr char kProjectMagic[] = "#OXPJ";
constexpr char kProjectAppName[] = "Vorn Maruvel 4.0";
constexpr char kProjectCodeName[] = "4417_KTV2";
constexpr char kProjectDataMarker[] = "[VORNDATA]";
constexpr char kProjectPESDataMarker[] = "[PESDATA]";
constexpr char kProjectExtension[] = ".oxpj";

// The file name, with ending, of the last project opened from a file.
extern std::string loadedOXPJFilename;
// Hoop size stored in the last project read, millimetres (0 when absent).
extern int PESBackgroundWidth;
extern int PESBackgroundHeight;

// The project bytes of the current document (nothing is written). False
// when a stitch layer cannot be stored; refusal (when given) then says why:
// too many colours (Refused, or OutOfRange when a stitch layer also lies
// beyond the stitch range) or a colour block longer than the reader keeps
// (BlockTooLarge).
bool PES_CreateOXPJBuffer(wkBuffer& out, FileFailure* refusal = nullptr);

// Writes the document to path (".oxpj" appended when the name lacks it in
// any letter case) through a temporary file renamed over the old one. False,
// with nothing written and the current file unchanged, for an empty
// document or a failed write; report (when given) says which.
bool saveOXPJ(std::string path, FileReport* report = nullptr);

// Saves the project and a PES version 5 copy of the merged design beside
// it (the same path with ".pes" for its ending), replacing the copy an
// earlier save wrote, in this run or another. A .pes this run imported into
// the document (noted by PES_NoteDesignInput) is never replaced: nothing is
// saved then. False, logged and reported, when the project was not saved.
// True once the project is saved; report then holds why the copy was not
// written (the PES writer refused the design, or the file could not be
// written), or no failure.
bool saveOXPJWithPESCopy(std::string path, FileReport* report = nullptr);
// Notes a PES file read into the document, so no project's PES copy replaces it.
void PES_NoteDesignInput(const std::string& path);

// Replaces the document by the project in buffer. False, with the document
// unchanged and an error line, for an empty or damaged buffer, one cut short
// (without its data line, a payload or its end mark), or a layer whose
// payload does not decode. Numbers outside what the editor writes are
// limited to their key's range (projectKeyRange), each with a line naming
// the file (name), the layer and the key. The report (when given) tells the
// layer that stopped the read and how many layers the file declares: those
// beyond kMaxLayers are left out of a load that succeeds.
bool loadOXPJFromBuffer(const wkBuffer& buffer, const std::string& name = "project", FileReport* report = nullptr);

// A project named by its address on the content server: a path that
// begins with "http://", the one scheme the program fetches. Every other
// path, "://" within it or not, names a file.
bool PES_IsProjectAddress(const std::string& path);

// Opens a project file (or a project address through the download hook). False
// for a name without the ".oxpj" ending (not logged) or a file that does not
// load ("Cannot open OXPJ file!"); the report as loadOXPJFromBuffer's.
bool loadOXPJ(std::string path, FileReport* report = nullptr);

// Developer converters between a PES file and a single-layer project.
void pes2oxpj(std::string pesPath, std::string oxpjPath);
void oxpj2pes(std::string oxpjPath, std::string pesPath);
