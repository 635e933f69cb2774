#pragma once
// Why a file the user asked for was not read or written. The readers and
// writers log their own line; the window turns the report into a message
// in the user's language that names the file (and the layer).
#include <string>

enum class FileFailure {
    None,             // done as asked
    EmptyDesign,      // the document has no layer to write
    OutOfRange,       // a stitch lies beyond the range of every machine file
    Refused,          // the format cannot hold the design (too many colours)
    CannotWrite,      // the file or its folder cannot be written
    DesignInput,      // the file is a design this run read into the document
    Unreadable,       // the file is missing, damaged or holds nothing to use
    LayerUnreadable,  // one layer of the project does not decode
    LayerTooCostly,   // building one layer's stitches would take the design past what it may cost
    DesignFull,       // the design already holds all the layers it can
    TooCostly,        // building the file's stitches would take the design past what it may cost
};

struct FileReport {
    FileFailure failure = FileFailure::None;
    std::string file;       // the file the failure concerns
    int layer = -1;         // LayerUnreadable, LayerTooCostly: the layer, counted from 0
    int layersInFile = 0;   // a project read: the layers it declares, also those beyond what a design holds
};

// Fills report (when given) and returns false, for `return fail(...)`.
inline bool PES_FailFile(FileReport* report, FileFailure failure, const std::string& file, int layer = -1) {
    if (report != nullptr) {
        report->failure = failure;
        report->file = file;
        report->layer = layer;
    }
    return false;
}
