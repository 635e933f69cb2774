#include "engine/design/FileReport.h"

#include <cerrno>

#include "engine/core/wkFileReplace.h"
#include "engine/design/HoopRange.h"
#include "engine/design/MachineStitchWalk.h"
#include "engine/design/PECWriter.h"
#include "engine/design/VornRecord.h"

bool PES_FailWrite(FileReport* report, const std::string& path, int systemError) {
    FileFailure failure = FileFailure::CannotWrite;
    switch (wkWhyNotWritten(path)) {
        case wkWriteObstacle::NameIsFolder: failure = FileFailure::NameIsFolder; break;
        case wkWriteObstacle::FolderMissing: failure = FileFailure::FolderMissing; break;
        case wkWriteObstacle::NotWritable: failure = FileFailure::NotWritable; break;
        case wkWriteObstacle::Unknown:
            // Nothing in the way: the system's own reason, unless it is the
            // full disk the plain message names.
            if (systemError != 0 && systemError != ENOSPC && systemError != EDQUOT) failure = FileFailure::WriteFailed;
            break;
    }
    PES_FailFile(report, failure, path);
    if (report != nullptr) report->systemError = failure == FileFailure::WriteFailed ? systemError : 0;
    return false;
}

FileFailure PES_PESRefusal(const PESData& design) {
    // The range and the block limit are limits of every stitch writer; the
    // PES header's colour count is the other.
    if (!PES_checkHoopRange(design, "PES writer")) return FileFailure::OutOfRange;
    if (PES_pecLargestBlockAsRead(design, true) > kMachineStitchLimit) return FileFailure::BlockTooLarge;
    return FileFailure::Refused;
}

bool PES_FailPESRefusal(FileReport* report, const PESData& design, const std::string& path) {
    return PES_FailFile(report, PES_PESRefusal(design), path);
}

FileFailure PES_VORNRefusal(const PESData& design) {
    return design.colorList.size() > size_t(kVornMaxBlocks) ? FileFailure::Refused : FileFailure::BlockTooLarge;
}

FileFailure PES_MachineRefusal(const PESData& design) {
    return PES_largestSewnBlock(design) > kMachineStitchLimit ? FileFailure::BlockTooLarge : FileFailure::OutOfRange;
}
