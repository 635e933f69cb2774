#pragma once
// Why a file the user asked for was not read or written. The readers and
// writers log their own line; the window turns the report into a message
// in the user's language that names the file (and the layer).
#include <string>

#include "engine/design/DesignBudget.h"

class PESData;

enum class FileFailure {
    None,             // done as asked
    EmptyDesign,      // the document has no layer to write
    OutOfRange,       // a stitch lies beyond the range of every machine file
    Refused,          // the format cannot hold the design (too many colours)
    NameIsFolder,     // a folder holds the file's name
    FolderMissing,    // the file's folder does not exist
    NotWritable,      // the file's folder may not be written to
    CannotWrite,      // the write itself failed, nothing in its way (a full disk)
    DesignInput,      // the file is a design this run read into the document
    Unreadable,       // the file is missing, damaged or holds nothing to use
    TooManyStitches,  // a colour block of the file holds more stitches than a block keeps
    CutShort,         // the project ends before its data line, a payload or its end mark
    LayerUnreadable,  // one layer of the project does not decode
    LayerTooCostly,   // building one layer's stitches would take the design past what it may cost
    DesignFull,       // the design already holds all the layers it can
    PictureTooLarge,  // a picture (the layer's, when layer is set) declares more pixels a side than one may hold
    PicturesTooLarge, // with this picture (layer's) the design's pictures would take more than they may
    TooCostly,        // building the file's stitches would take the design past what it may cost
    ProjectTooLarge,  // the project written would be larger than a design file the program reads
    BlockTooLarge,    // a colour block of the design, its runs of one thread joined, holds more stitches than a file's block keeps
    WriteFailed,      // the write failed for a reason of the system's own (reason holds it)
    TooLargeToTrace,  // a picture to trace holds more pixels in all than the tracer takes
};

struct FileReport {
    FileFailure failure = FileFailure::None;
    std::string file;       // the file the failure concerns
    int layer = -1;         // LayerUnreadable, LayerTooCostly, Picture(s)TooLarge: the layer, counted from 0
    int layersInFile = 0;   // a project read: the layers it declares, also those beyond what a design holds
    int systemError = 0;    // WriteFailed: the errno of the step that failed
    RefusedLayer sewing{};  // LayerTooCostly, TooCostly: the layer refused and the work it would take too much of
};

class PES;

// Why PESData::createFromPES refused the PES: TooManyStitches when a colour
// block holds more stitches than a block keeps, else Unreadable.
FileFailure PES_ReadFailure(const PES& pes);

// Fills report (when given) and returns false, for `return fail(...)`.
inline bool PES_FailFile(FileReport* report, FileFailure failure, const std::string& file, int layer = -1) {
    if (report != nullptr) {
        report->failure = failure;
        report->file = file;
        report->layer = layer;
    }
    return false;
}

// PES_FailFile with the cause of a failed write of path, as the file system
// shows it: a folder holding the name, a missing folder, one that may not
// be written to; or else, by the errno of the step that failed (systemError,
// 0 when none is known), a full disk (CannotWrite, also for 0) or the
// system's own reason (WriteFailed).
bool PES_FailWrite(FileReport* report, const std::string& path, int systemError = 0);
// Why the PES writers gave no bytes for design: a stitch beyond their
// range, a colour block longer than their reader keeps, or else too many
// colours (Refused).
FileFailure PES_PESRefusal(const PESData& design);
// PES_FailFile with that reason for the file at path.
bool PES_FailPESRefusal(FileReport* report, const PESData& design, const std::string& path);
// Why the #VORN writer gave no record of design: more colour blocks than a
// record holds (Refused), or else a colour block longer than its reader keeps.
FileFailure PES_VORNRefusal(const PESData& design);
// Why the machine writers (DST, EXP, JEF, XXX, G-code) gave no bytes for
// design: a colour block longer than a block keeps, or else a stitch
// beyond their range.
FileFailure PES_MachineRefusal(const PESData& design);
