// stitchconv: converts one stitch design between the formats of the engine.
//
//   stitchconv [--pes-version 1|5] INPUT OUTPUT
//
// INPUT is a PES file, a #VORN record (both recognised by their first
// bytes) or a stitch list ending ".csv" (x,y,type,palette per line). The
// ending of OUTPUT chooses the writer from kOutputFormats below; add a
// format there. OUTPUT's folder must exist. Exit status: 0 written, 1 input
// unreadable (also larger than a design file may be, or holding a colour
// block of more stitches than a block keeps), 2 usage, 3 the design cannot
// be written in that format (so that it would not read back whole; the line
// says why) or the file not saved.

#include "engine/core/wkBuffer.h"
#include "engine/design/DesignFileLimit.h"
#include "engine/design/FileReport.h"
#include "engine/design/HoopRange.h"
#include "engine/design/MachineExport.h"
#include "engine/design/PES.h"
#include "engine/design/PESData.h"
#include "engine/design/PESDocument.h"
#include "engine/design/PESWriter.h"
#include "engine/design/StitchListCSV.h"
#include "engine/design/VornRecord.h"

#include <fcntl.h>
#include <malloc.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <new>
#include <string>
#include <utility>
#include <vector>

namespace {

constexpr int kExitOK = 0;
constexpr int kExitBadInput = 1;
constexpr int kExitUsage = 2;
constexpr int kExitCannotWrite = 3;

// Blocks up to this size come from the heap and return to it when freed.
constexpr int kLargestHeapBlock = 32 << 20;  // bytes, the allocator's upper limit
constexpr size_t kHugePageRoom = 30 << 20;     // bytes of heap set up front
constexpr uintptr_t kHugePageSize = 2 << 20;   // bytes
// The pieces an input of no known size (a pipe, a device) is read in.
constexpr size_t kUnsizedPieceBytes = 1 << 20;

struct Options {
    int pesVersion = 5;
};

// A writer returns the whole output file; empty means it refused the design.
using Writer = wkBuffer (*)(PESData& design, const Options& options);

wkBuffer writePES(PESData& design, const Options& options) {
    return options.pesVersion == 1 ? PES_CreatePES1Buffer(&design, 0) : PES_CreatePES5Buffer(&design, 0);
}

// Project files keep #VORN stitches in design coordinates.
wkBuffer writeVORN(PESData& design, const Options&) {
    return PES_CreateVORNBuffer(&design, kPESFlagDesignCoordinates);
}

// A text writer hands the file to the sink in pieces; false means it
// refused the design (then it handed over nothing).
using TextWriter = bool (*)(PESData& design, const PES_TextSink& sink);

bool writeCSV(PESData& design, const PES_TextSink& sink) { return PES_WriteStitchCSV(design, sink); }

// Machines count y upwards: the export flips and centres a copy first, as
// the editor's export does.
template <MachineFormat format>
wkBuffer writeMachine(PESData& design, const Options&) {
    return PES_exportMachineBuffer(std::move(design), format);
}

bool writeGcode(PESData& design, const PES_TextSink& sink) {
    return PES_exportGcodeText(std::move(design), sink);
}

// The summary describes the document: here, the one design read.
wkBuffer writeJSON(PESData& design, const Options&) {
    pesdataList.clear();
    pesdataList.push_back(std::move(design));
    return pesdataList.front().toJSON();
}

// Why a writer refused the design, asked once it has (the design as it
// was); the machine writers take the design, so theirs is asked before.
using Refusal = FileFailure (*)(const PESData& design);

FileFailure csvRefusal(const PESData&) { return FileFailure::BlockTooLarge; }  // its one limit

// Binary formats are written whole; text formats, many bytes a stitch,
// go to the file piece by piece.
struct OutputFormat {
    const char* ending;  // lower case, with the dot
    Writer write;
    TextWriter writeText;
    Refusal refusal;  // null: PES_MachineRefusal, asked before writing
};

const OutputFormat kOutputFormats[] = {
    {".pes", writePES, nullptr, PES_PESRefusal},
    {".vorn", writeVORN, nullptr, PES_VORNRefusal},
    {".csv", nullptr, writeCSV, csvRefusal},
    {".dst", writeMachine<MachineFormat::DST>, nullptr, nullptr},
    {".exp", writeMachine<MachineFormat::EXP>, nullptr, nullptr},
    {".jef", writeMachine<MachineFormat::JEF>, nullptr, nullptr},
    {".xxx", writeMachine<MachineFormat::XXX>, nullptr, nullptr},
    {".gcode", nullptr, writeGcode, nullptr},
    {".json", writeJSON, nullptr, nullptr},
};

// The line that says why a design cannot be written in a format.
std::string refusalText(FileFailure refusal) {
    switch (refusal) {
        case FileFailure::BlockTooLarge:
            return "a colour block holds more than " + std::to_string(kMachineStitchLimit) +
                   " stitches, the most one block of a file keeps";
        case FileFailure::OutOfRange:
            return "a stitch lies beyond " + std::to_string(kHoopCoordinateLimit) + " units from the origin";
        default:
            return "the design has more colours than the file can hold";
    }
}

int refuseDesign(const OutputFormat& format, FileFailure refusal) {
    std::fprintf(stderr, "stitchconv: the design cannot be written as %s: %s\n", format.ending,
                 refusalText(refusal).c_str());
    return kExitCannotWrite;
}

std::string lowerCaseEnding(const std::string& path) {
    const size_t dot = path.find_last_of('.');
    const size_t slash = path.find_last_of('/');
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return "";
    std::string ending = path.substr(dot);
    for (char& c : ending) c = char(std::tolower(static_cast<unsigned char>(c)));
    return ending;
}

// The converter reads and writes files itself, with the system's calls: a
// conversion then loads no file-system library, and paths are taken as
// given (relative to the working folder). An output folder must exist.

enum class InputRead {
    Read,      // the whole file, within the limit
    Failed,    // missing or unreadable: no bytes
    TooLarge,  // beyond kMaxDesignFileBytes: nothing kept
};

// The most bytes read from an input: one past the largest design file,
// which is enough to refuse it.
constexpr size_t kMostBytesRead = size_t(kMaxDesignFileBytes) + 1;

// A regular file of that size, into storage of its size.
InputRead readSized(int fd, size_t expected, wkBuffer& bytes) {
    bytes.resize(std::min(expected + 1, kMostBytesRead));  // room for the read that finds the end
    size_t got = 0;
    for (;;) {
        if (got == bytes.size()) {
            if (got == kMostBytesRead) break;
            bytes.resize(std::min(2 * got, kMostBytesRead));  // the file grew
        }
        const ssize_t n = ::read(fd, bytes.getData() + got, bytes.size() - got);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) got = 0;
        if (n <= 0) break;
        got += size_t(n);
    }
    bytes.resize(got > kMaxDesignFileBytes ? 0 : got);
    return got > kMaxDesignFileBytes ? InputRead::TooLarge : InputRead::Read;
}

// An input of no known size (a pipe, a device such as /dev/zero, which
// never ends), gathered in pieces that are not filled in advance, so that
// an endless one costs the limit once and is then refused.
InputRead readUnsized(int fd, wkBuffer& bytes) {
    std::vector<std::unique_ptr<char[]>> pieces;
    size_t got = 0, inPiece = kUnsizedPieceBytes;
    while (got < kMostBytesRead) {
        if (inPiece == kUnsizedPieceBytes) {
            pieces.emplace_back(new char[kUnsizedPieceBytes]);
            inPiece = 0;
        }
        const size_t room = std::min(kUnsizedPieceBytes - inPiece, kMostBytesRead - got);
        const ssize_t n = ::read(fd, pieces.back().get() + inPiece, room);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return InputRead::Failed;
        if (n == 0) break;
        got += size_t(n);
        inPiece += size_t(n);
    }
    if (got > kMaxDesignFileBytes) return InputRead::TooLarge;
    bytes.reserve(got);
    for (size_t k = 0; k < pieces.size(); ++k)
        bytes.append(pieces[k].get(), std::min(kUnsizedPieceBytes, got - k * kUnsizedPieceBytes));
    return InputRead::Read;
}

// The whole file at path, read no further than kMostBytesRead.
InputRead readFile(const std::string& path, wkBuffer& bytes) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return InputRead::Failed;
    struct stat info {};
    InputRead read = InputRead::TooLarge;
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode))
        read = readUnsized(fd, bytes);
    else if (std::uintmax_t(info.st_size) <= kMaxDesignFileBytes)
        read = readSized(fd, size_t(info.st_size), bytes);
    ::close(fd);
    return read;
}

// An output file, created (or emptied) on the first write or at finish(),
// so that a writer that refuses the design leaves no file behind.
class OutputFile {
public:
    explicit OutputFile(const std::string& path) : path(path) {}
    OutputFile(const OutputFile&) = delete;
    OutputFile& operator=(const OutputFile&) = delete;
    ~OutputFile() {
        if (fd >= 0) ::close(fd);
    }

    void write(const char* bytes, size_t length) {
        if (!open()) return;
        while (length > 0) {
            const ssize_t n = ::write(fd, bytes, length);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) {
                failed = true;
                return;
            }
            bytes += n;
            length -= size_t(n);
        }
    }

    // True when every byte reached the file; a full disk may show only at
    // closing.
    bool finish() {
        if (!open()) return false;
        const bool closed = ::close(fd) == 0;
        fd = -1;
        return closed && !failed;
    }

private:
    bool open() {
        if (fd < 0 && !failed) {
            fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
            failed = fd < 0;
        }
        return !failed;
    }

    std::string path;
    int fd = -1;
    bool failed = false;
};

bool startsWith(const wkBuffer& bytes, const char* magic) {
    const size_t n = std::strlen(magic);
    return bytes.size() >= n && std::memcmp(bytes.getData(), magic, n) == 0;
}

// Reads INPUT into design; on failure prints the reader's error line.
bool readInput(const std::string& path, PESData& design) {
    wkBuffer bytes;
    const InputRead read = readFile(path, bytes);
    std::string error;
    bool ok = false;
    if (read == InputRead::TooLarge) {
        error = "larger than a design file may be (" + std::to_string(kMaxDesignFileBytes >> 20) + " MB at most)";
    } else if (startsWith(bytes, kVornMagic)) {
        ok = PES_DecodeVORN(bytes, design, &error);
    } else if (lowerCaseEnding(path) == ".csv") {
        ok = PES_ReadStitchCSV(bytes, design, &error);
    } else if (bytes.size() == 0) {
        error = "file " + path + " is missing or empty";
    } else if (!startsWith(bytes, kPesMagic)) {
        // A machine file or anything else would only fail the PES header test.
        error = "not a PES file; the input must be a PES file, a #VORN record or a .csv stitch list";
    } else {
        PES pes(std::move(bytes));
        if (!pes.isLoaded()) {
            error = pes.getError();
        } else {
            ok = design.createFromPES(&pes);
            if (!ok)
                error = PES_ReadFailure(pes) == FileFailure::TooManyStitches
                            ? "a colour block holds more than " + std::to_string(kMachineStitchLimit) +
                                  " stitches, the most one block keeps"
                            : "createFromPES: data invalid";
        }
    }
    if (!ok) std::fprintf(stderr, "stitchconv: %s: %s\n", path.c_str(), error.c_str());
    return ok;
}

// The text writer's pieces go to path as they come.
int writeTextFile(const OutputFormat& format, PESData& design, const std::string& path, FileFailure refusal) {
    OutputFile file(path);
    const bool accepted =
        format.writeText(design, [&](const char* text, size_t length) { file.write(text, length); });
    if (!accepted) return refuseDesign(format, format.refusal != nullptr ? format.refusal(design) : refusal);
    if (!file.finish()) {
        std::fprintf(stderr, "stitchconv: cannot write %s\n", path.c_str());
        return kExitCannotWrite;
    }
    return kExitOK;
}

// The heap grows by the room of a large design at once, and that room is
// backed by huge pages where the system allows it: one fault per 2 MiB
// touched instead of one per 4 KiB. Without them nothing changes.
void useHugePagesForTheHeap() {
    void* room = std::malloc(kHugePageRoom);
    if (room == nullptr) return;
    const uintptr_t start = (reinterpret_cast<uintptr_t>(room) + kHugePageSize - 1) & ~(kHugePageSize - 1);
    const uintptr_t end = (reinterpret_cast<uintptr_t>(room) + kHugePageRoom) & ~(kHugePageSize - 1);
    if (end > start) madvise(reinterpret_cast<void*>(start), end - start, MADV_HUGEPAGE);
    std::free(room);  // stays with the heap: below the trim threshold
}

// Reads input and writes it to output in format; the exit status.
int convert(const std::string& input, const std::string& output, const OutputFormat& format,
            const Options& options) {
    PESData design;
    design.parameter.setType(PESData::ObjectStitch);
    if (!readInput(input, design)) return kExitBadInput;

    // The writer may take the design: what it would be refused for is
    // asked first (a few numbers a block).
    const FileFailure refusal = format.refusal == nullptr ? PES_MachineRefusal(design) : FileFailure::None;
    if (format.writeText != nullptr) return writeTextFile(format, design, output, refusal);
    const int stitchCount = design.stitchCount;
    wkBuffer bytes = format.write(design, options);
    if (bytes.size() == 0 && stitchCount > 0)
        return refuseDesign(format, format.refusal != nullptr ? format.refusal(design) : refusal);
    OutputFile file(output);
    file.write(bytes.getData(), bytes.size());
    if (!file.finish()) {
        std::fprintf(stderr, "stitchconv: cannot write %s\n", output.c_str());
        return kExitCannotWrite;
    }
    return kExitOK;
}

int usage() {
    std::fprintf(stderr, "usage: stitchconv [--pes-version 1|5] INPUT OUTPUT\n  OUTPUT endings:");
    for (const OutputFormat& f : kOutputFormats) std::fprintf(stderr, " %s", f.ending);
    std::fprintf(stderr, "\n");
    return kExitUsage;
}

}  // namespace

int main(int argc, char** argv) {
    // One conversion allocates a few large buffers one after the other (the
    // file, the design, the output): freed ones stay with the process for
    // the next, instead of going back to the system and being faulted in
    // afresh page by page.
    mallopt(M_MMAP_THRESHOLD, kLargestHeapBlock);
    mallopt(M_TRIM_THRESHOLD, kLargestHeapBlock);
    useHugePagesForTheHeap();
    Options options;
    std::string input, output;
    for (int i = 1; i < argc; i++) {
        const std::string arg = argv[i];
        if (arg == "--pes-version") {
            if (i + 1 >= argc) return usage();
            const std::string v = argv[++i];
            if (v != "1" && v != "5") return usage();
            options.pesVersion = std::stoi(v);
        } else if (input.empty()) {
            input = arg;
        } else if (output.empty()) {
            output = arg;
        } else {
            return usage();
        }
    }
    if (input.empty() || output.empty()) return usage();

    const OutputFormat* format = nullptr;
    for (const OutputFormat& f : kOutputFormats)
        if (lowerCaseEnding(output) == f.ending) format = &f;
    if (format == nullptr) {
        std::fprintf(stderr, "stitchconv: no writer for %s\n", output.c_str());
        return usage();
    }

    // The input is bounded, but the design it holds may still not fit in
    // the memory there is: that input is refused too, not aborted on.
    try {
        return convert(input, output, *format, options);
    } catch (const std::bad_alloc&) {
        std::fprintf(stderr, "stitchconv: %s: not enough memory to convert it\n", input.c_str());
        return kExitBadInput;
    }
}
