// Converting a 200,000-stitch, 20-colour design, as stitchconv does: the
// PES file's bytes are read into a design object and written in every
// format (the machine formats through the export, which flips and centres
// a copy first), plus a stitch list read from CSV text.
//
// BM_StitchconvOverPythonPackage sets whole processes side by side in CPU
// time: stitchconv writing every format it knows from the PES file, one
// process each, against the Python embroidery-format package (its source
// beside the repository, `../shared/third_party/pyembroidery`) writing the
// formats it shares with us the same way. The goal is a ratio of at least
// 50. Start-up counts: stitchconv now loads 8 shared libraries (it loaded
// SDL2 and the window, sound and display libraries SDL2 needs, some fifty,
// before the code a conversion reaches stopped calling SDL).
//
// Release build on a shared, heavily loaded machine: ratio 12.6 with the
// stitchconv that loaded SDL2 (1.36 s of CPU for the ten conversions
// against 17.1 s), 15.2 after (1.26 s against 19.2 s). The goal of 50 is
// not reached: the conversions themselves (G-code, JSON and CSV text, the
// copies of the file and of the stitches on the way in) dominate now.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "BenchDesigns.h"
#include "BenchProcess.h"
#include "engine/core/GUI_Log.h"
#include "engine/core/wkFile.h"
#include "engine/design/MachineExport.h"
#include "engine/design/PES.h"
#include "engine/design/PESData.h"
#include "engine/design/PESWriter.h"
#include "engine/design/StitchListCSV.h"
#include "engine/design/VornRecord.h"


namespace {

constexpr int kColours = 20;
constexpr int kStitches = 200000;

const wkBuffer& pesFile() {
    static const wkBuffer bytes = [] {
        PESData design = largeStitchDesign(kStitches, kColours);
        return PES_CreatePES5Buffer(&design, 0);
    }();
    return bytes;
}

PESData readPES(const wkBuffer& bytes) {
    PES pes(bytes, "", 0);
    PESData design;
    design.parameter.setType(PESData::ObjectStitch);
    design.createFromPES(&pes);
    return design;
}

enum class Output { PES1, PES5, VORN, CSV, DST, EXP, JEF, XXX, Gcode };

wkBuffer write(PESData& design, Output output) {
    switch (output) {
        case Output::PES1:
            return PES_CreatePES1Buffer(&design, 0);
        case Output::PES5:
            return PES_CreatePES5Buffer(&design, 0);
        case Output::VORN:
            return PES_CreateVORNBuffer(&design, kPESFlagDesignCoordinates);
        case Output::CSV:
            return PES_WriteStitchCSV(design);
        case Output::DST:
            return PES_exportMachineBuffer(design, MachineFormat::DST);
        case Output::EXP:
            return PES_exportMachineBuffer(design, MachineFormat::EXP);
        case Output::JEF:
            return PES_exportMachineBuffer(design, MachineFormat::JEF);
        case Output::XXX:
            return PES_exportMachineBuffer(design, MachineFormat::XXX);
        case Output::Gcode:
            return PES_exportMachineBuffer(design, MachineFormat::Gcode);
    }
    return wkBuffer();
}

void BM_ConvertPES(benchmark::State& state, Output output) {
    GUI_SetLogLevel(GUI_LOGLEVEL_ERROR);
    const wkBuffer& bytes = pesFile();
    for (auto _ : state) {
        PESData design = readPES(bytes);
        wkBuffer out = write(design, output);
        benchmark::DoNotOptimize(out.getData());
    }
    state.SetItemsProcessed(state.iterations() * kStitches);
    GUI_SetLogLevel(GUI_LOGLEVEL_NOTICE);
}

void BM_ConvertCSVToPES(benchmark::State& state) {
    GUI_SetLogLevel(GUI_LOGLEVEL_ERROR);
    PESData source = readPES(pesFile());
    const wkBuffer csv = PES_WriteStitchCSV(source);
    for (auto _ : state) {
        PESData design;
        design.parameter.setType(PESData::ObjectStitch);
        PES_ReadStitchCSV(csv, design);
        wkBuffer out = PES_CreatePES5Buffer(&design, 0);
        benchmark::DoNotOptimize(out.getData());
    }
    state.SetItemsProcessed(state.iterations() * kStitches);
    GUI_SetLogLevel(GUI_LOGLEVEL_NOTICE);
}

// --- Whole processes: stitchconv against the Python reference package ---

std::filesystem::path benchFolder() { return std::filesystem::temp_directory_path() / "maruvel_stitchconv_bench"; }

// Every output stitchconv writes, each as its own process from the PES file.
const std::vector<std::vector<std::string>> kStitchconvRuns = {
    {"--pes-version", "5", "out.pes"}, {"--pes-version", "1", "out.pes"}, {"out.vorn"}, {"out.csv"}, {"out.dst"},
    {"out.exp"},  {"out.jef"}, {"out.xxx"}, {"out.gcode"}, {"out.json"}};
// The same outputs the reference package writes (it has no #VORN writer
// and one PES version).
const std::vector<std::string> kPythonOutputs = {"out.pes", "out.csv", "out.dst",   "out.exp",
                                                 "out.jef", "out.xxx", "out.gcode", "out.json"};

// The package's folder: PYEMBROIDERY_PATH, else the copy beside the sources.
std::string pythonPath() {
    const char* path = std::getenv("PYEMBROIDERY_PATH");
    return path ? path : MARUVEL_PYEMBROIDERY_PATH;
}

// The converter of this build, or another one named by STITCHCONV (to set
// an earlier build beside the package).
std::string stitchconvProgram() {
    const char* program = std::getenv("STITCHCONV");
    return program ? program : MARUVEL_STITCHCONV;
}

bool stitchconvAll(const std::string& input, double& cpuSeconds) {
    for (const std::vector<std::string>& run : kStitchconvRuns) {
        std::vector<std::string> args = {stitchconvProgram()};
        for (size_t i = 0; i + 1 < run.size(); ++i) args.push_back(run[i]);
        args.push_back(input);
        args.push_back((benchFolder() / run.back()).string());
        if (!runProcess(args, cpuSeconds)) return false;
    }
    return true;
}

bool pythonAll(const std::string& input, double& cpuSeconds) {
    for (const std::string& output : kPythonOutputs) {
        if (!runProcess({"env", "PYTHONPATH=" + pythonPath(), "python3", "-c",
                         "import sys, pyembroidery; pyembroidery.convert(sys.argv[1], sys.argv[2])", input,
                         (benchFolder() / ("py-" + output)).string()},
                        cpuSeconds))
            return false;
    }
    return true;
}

// Each side converts the 200,000-stitch PES file into every format it
// writes, one process per output; "ratio" is the package's CPU time over
// ours (target at least 50), both taken in the same iterations.
void BM_StitchconvOverPythonPackage(benchmark::State& state) {
    std::filesystem::create_directories(benchFolder());
    const std::string input = (benchFolder() / "big.pes").string();
    wkBuffer bytes = pesFile();
    if (!wkBufferToFile(input, bytes, true)) {
        state.SkipWithError(("cannot write " + input).c_str());
        return;
    }
    double ours = 0, python = 0;
    for (auto _ : state) {
        if (!stitchconvAll(input, ours)) {
            state.SkipWithError("stitchconv failed");
            break;
        }
        if (!pythonAll(input, python)) {
            state.SkipWithError("the Python package did not run (set PYEMBROIDERY_PATH to its folder)");
            break;
        }
    }
    const double iterations = double(state.iterations());
    if (ours > 0) {
        state.counters["stitchconv_cpu_ms"] = 1000 * ours / iterations;
        state.counters["python_cpu_ms"] = 1000 * python / iterations;
        state.counters["ratio"] = python / ours;
    }
}

}  // namespace

BENCHMARK_CAPTURE(BM_ConvertPES, ToPES1, Output::PES1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ConvertPES, ToPES5, Output::PES5)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ConvertPES, ToVORN, Output::VORN)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ConvertPES, ToCSV, Output::CSV)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ConvertPES, ToDST, Output::DST)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ConvertPES, ToEXP, Output::EXP)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ConvertPES, ToJEF, Output::JEF)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ConvertPES, ToXXX, Output::XXX)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ConvertPES, ToGcode, Output::Gcode)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ConvertCSVToPES)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StitchconvOverPythonPackage)->Unit(benchmark::kMillisecond)->Iterations(2);
