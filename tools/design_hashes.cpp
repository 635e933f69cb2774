// design_hashes: the machine-file bytes of the benchmark designs, as one
// hash per design and format, so that a change meant to keep the writers'
// output can prove it did.
//
//   design_hashes                 prints "design format bytes fnv1a64" lines
//   design_hashes --check FILE    compares with a list printed earlier;
//                                 exit 0 equal, 1 different, 2 usage
//
// Re-baseline after a deliberate change of the bytes with
//   build-test/design_hashes > tools/design_hashes.txt
// (the list is recorded from the commit before the change).

#include <cinttypes>
#include <cstdlib>
#include <ctime>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "../bench/BenchDesigns.h"
#include "engine/core/GUI_Log.h"
#include "engine/core/SystemClock.h"
#include "engine/design/DSTWriter.h"
#include "engine/design/EXPWriter.h"
#include "engine/design/GcodeWriter.h"
#include "engine/design/JEFWriter.h"
#include "engine/design/PESData.h"
#include "engine/design/PESWriter.h"
#include "engine/design/StitchListCSV.h"
#include "engine/design/VornRecord.h"
#include "engine/design/XXXWriter.h"

namespace {

constexpr int kExitEqual = 0;
constexpr int kExitDifferent = 1;
constexpr int kExitUsage = 2;

// JEF files carry the time of writing: a fixed one keeps them comparable.
constexpr std::time_t kFixedWritingTime = 1700000000;  // seconds since 1970

constexpr uint64_t kFnvOffsetBasis = 14695981039346656037ull;
constexpr uint64_t kFnvPrime = 1099511628211ull;

uint64_t fnv1a64(const wkBuffer& bytes) {
    uint64_t hash = kFnvOffsetBasis;
    const unsigned char* data = reinterpret_cast<const unsigned char*>(bytes.getData());
    for (size_t i = 0; i < bytes.size(); ++i) {
        hash ^= data[i];
        hash *= kFnvPrime;
    }
    return hash;
}

struct Design {
    const char* name;
    int stitches;
    int colours;
};

// The designs of the file-format benchmarks, and a small one that ends
// inside every format's limits.
const Design kDesigns[] = {
    {"stitches500k", 500000, 10},
    {"stitches20k", 20000, 3},
};

wkBuffer writePES1(PESData* design) { return PES_CreatePES1Buffer(design, 0); }
wkBuffer writePES5(PESData* design) { return PES_CreatePES5Buffer(design, 0); }
wkBuffer writeVORN(PESData* design) { return PES_CreateVORNBuffer(design, kPESFlagDesignCoordinates); }
wkBuffer writeCSV(PESData* design) { return PES_WriteStitchCSV(*design); }

struct Format {
    const char* name;
    wkBuffer (*write)(PESData*);
};

const Format kFormats[] = {
    {"PES1", writePES1},          {"PES5", writePES5},          {"DST", PES_CreateDSTBuffer},
    {"EXP", PES_CreateEXPBuffer}, {"JEF", PES_CreateJEFBuffer}, {"XXX", PES_CreateXXXBuffer},
    {"Gcode", PES_CreateGcodeBuffer}, {"VORN", writeVORN},      {"CSV", writeCSV},
};

std::string hashList() {
    std::string list;
    for (const Design& design : kDesigns) {
        const PESData data = largeStitchDesign(design.stitches, design.colours);
        for (const Format& format : kFormats) {
            PESData copy = data;  // writers may mark up the design they are given
            const wkBuffer bytes = format.write(&copy);
            char line[160];
            std::snprintf(line, sizeof(line), "%s %s %zu %016" PRIx64 "\n", design.name, format.name,
                          bytes.size(), fnv1a64(bytes));
            list += line;
        }
    }
    return list;
}

}  // namespace

int main(int argc, char** argv) {
    GUI_SetLogLevel(GUI_LOGLEVEL_ERROR);
    // The JEF stamp is local time: one zone for every machine.
    setenv("TZ", "UTC", 1);
    tzset();
    setSystemClock([] { return kFixedWritingTime; });
    if (argc == 1) {
        std::fputs(hashList().c_str(), stdout);
        return kExitEqual;
    }
    if (argc != 3 || std::string(argv[1]) != "--check") {
        std::fprintf(stderr, "usage: design_hashes [--check FILE]\n");
        return kExitUsage;
    }
    std::ifstream file(argv[2]);
    if (!file) {
        std::fprintf(stderr, "design_hashes: cannot read %s\n", argv[2]);
        return kExitUsage;
    }
    std::stringstream expected;
    expected << file.rdbuf();
    const std::string actual = hashList();
    if (actual == expected.str()) {
        return kExitEqual;
    }
    std::fprintf(stderr, "design_hashes: bytes differ from %s\nexpected:\n%sactual:\n%s", argv[2],
                 expected.str().c_str(), actual.c_str());
    return kExitDifferent;
}
