#include "engine/design/FileReport.h"

#include "engine/core/wkFileReplace.h"
#include "engine/design/HoopRange.h"

bool PES_FailWrite(FileReport* report, const std::string& path) {
    FileFailure failure = FileFailure::CannotWrite;
    switch (wkWhyNotWritten(path)) {
        case wkWriteObstacle::NameIsFolder: failure = FileFailure::NameIsFolder; break;
        case wkWriteObstacle::FolderMissing: failure = FileFailure::FolderMissing; break;
        case wkWriteObstacle::NotWritable: failure = FileFailure::NotWritable; break;
        case wkWriteObstacle::Unknown: break;
    }
    return PES_FailFile(report, failure, path);
}

bool PES_FailPESRefusal(FileReport* report, const PESData& design, const std::string& path) {
    // The range is one limit of every stitch writer; the PES header's colour count is the other.
    const bool withinRange = PES_checkHoopRange(design, "PES writer");
    return PES_FailFile(report, withinRange ? FileFailure::Refused : FileFailure::OutOfRange, path);
}
