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
// 50, over the formats both write.
//
// Release build on a shared, heavily loaded machine (load 7-8 on 8 cores),
// the earlier converter run in the same iterations (STITCHCONV_BEFORE):
// ratio 20.3 before, 58.8 after (CPU ms per conversion, before -> after:
// PES 82 -> 38, CSV 110 -> 36, DST 69 -> 30, EXP 75 -> 36, JEF 85 -> 26,
// XXX 67 -> 28, G-code 202 -> 41, JSON 107 -> 41; PES version 1 79 -> 36
// and #VORN 82 -> 30 outside the ratio). A conversion is bound by fresh
// memory: every page first touched costs a fault (about 12 us here), so
// the converter reads its file once, writes in place, streams its text
// formats and backs its heap with huge pages; what is left is start-up,
// reading the file and building the 3 MB of stitches.
//
// Then the G-code writer worked out its stroke speeds a batch at a time
// and built its commands where it keeps them (a command put together on
// the stack and copied over made every stroke wait for its own stores),
// numbers went two digits at a time, and the PES reader stored its
// stitches in place: G-code 35 -> 28 ms, the other formats about 1 ms less
// (medians of interleaved runs on a quiet machine). Each side now writes
// a new file (see newOutputPath): in five runs, ratio 62-80, G-code 45-70
// (median 52), every other format 53-136. This virtual machine's runs
// differ by up to 1.5 x (the package takes 1.4-2.1 s per conversion).
//
// Then the converter did its own file reading and writing and dropped the
// engine code a conversion never reaches, so that it loads only the C
// library (start-up 5.3 -> 3.0 ms), and the G-code writer printed numbers
// from a table, worked out four stroke speeds at once and counted strokes
// without square roots: G-code 26 -> 18 ms, CSV 17 -> 14 ms, EXP 16 ->
// 12 ms (interleaved runs). In four runs: ratio 74-82, G-code 55-83,
// every other format 55-106.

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
    PES pes(bytes);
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

// One output file: stitchconv's arguments before INPUT and the ending of
// OUTPUT, and whether the reference package writes the same format (it has
// no #VORN writer and one PES version).
struct ProcessOutput {
    const char* name;  // counter name
    std::vector<std::string> options;
    std::string ending;
    bool shared;
};

const std::vector<ProcessOutput> kProcessOutputs = {
    {"pes", {"--pes-version", "5"}, ".pes", true},
    {"csv", {}, ".csv", true},
    {"dst", {}, ".dst", true},
    {"exp", {}, ".exp", true},
    {"jef", {}, ".jef", true},
    {"xxx", {}, ".xxx", true},
    {"gcode", {}, ".gcode", true},
    {"json", {}, ".json", true},
    {"pes1", {"--pes-version", "1"}, ".pes", false},
    {"vorn", {}, ".vorn", false},
};

// The folder that holds the package's folder: PYEMBROIDERY_PATH (either
// that folder or the package's own), else the copy beside the sources.
std::string pythonPath() {
    const char* variable = std::getenv("PYEMBROIDERY_PATH");
    const std::filesystem::path path = variable ? variable : MARUVEL_PYEMBROIDERY_PATH;
    if (std::filesystem::exists(path / "__init__.py")) return path.parent_path().string();
    return path.string();
}

// The converter of this build, or another one named by STITCHCONV (to set
// an earlier build beside the package).
std::string stitchconvProgram() {
    const char* program = std::getenv("STITCHCONV");
    return program ? program : MARUVEL_STITCHCONV;
}

// An earlier converter run in the same iterations, to compare before and
// after a change under the same machine load: STITCHCONV_BEFORE names it.
const char* earlierStitchconv() { return std::getenv("STITCHCONV_BEFORE"); }

// The path an output is written to, with what an earlier run left there
// removed (outside the measured process): each side writes a new file, as
// into an empty folder. Replacing a file also costs freeing the old one's
// blocks, which depends on that file and the disk (this one discards
// blocks as it frees them: 6 ms for the 7 MB of G-code), not on the
// conversion.
std::string newOutputPath(const std::string& side, const ProcessOutput& output) {
    const std::filesystem::path path = benchFolder() / (side + output.name + output.ending);
    std::error_code ignored;
    std::filesystem::remove(path, ignored);
    return path.string();
}

bool stitchconvRun(const std::string& program, const ProcessOutput& output, const std::string& input,
                   double& cpuSeconds) {
    std::vector<std::string> args = {program};
    args.insert(args.end(), output.options.begin(), output.options.end());
    args.push_back(input);
    args.push_back(newOutputPath("out-", output));
    return runProcess(args, cpuSeconds);
}

bool pythonRun(const ProcessOutput& output, const std::string& input, double& cpuSeconds) {
    return runProcess({"env", "PYTHONPATH=" + pythonPath(), "python3", "-c",
                       "import sys, pyembroidery; pyembroidery.convert(sys.argv[1], sys.argv[2])", input,
                       newOutputPath("py-", output)},
                      cpuSeconds);
}

// Each side converts the 200,000-stitch PES file into every format it
// writes, one process per output, both in the same iterations. Counters
// per format: "<format>_ms" ours and "<format>_py_ms" the package's CPU
// milliseconds per conversion, "<format>_ratio" theirs over ours. "ratio"
// (target at least 50) compares the outputs both write; the outputs only
// stitchconv writes (PES version 1, #VORN) are reported on their own. With
// STITCHCONV_BEFORE set, "<format>_before_ms" and "ratio_before" give the
// earlier converter's figures from the same iterations.
void BM_StitchconvOverPythonPackage(benchmark::State& state) {
    std::filesystem::create_directories(benchFolder());
    const std::string input = (benchFolder() / "big.pes").string();
    wkBuffer bytes = pesFile();
    if (!wkBufferToFile(input, bytes, true)) {
        state.SkipWithError(("cannot write " + input).c_str());
        return;
    }
    const char* earlier = earlierStitchconv();
    std::vector<double> ours(kProcessOutputs.size(), 0), python(kProcessOutputs.size(), 0),
        before(kProcessOutputs.size(), 0);
    for (auto _ : state) {
        for (size_t i = 0; i < kProcessOutputs.size(); ++i) {
            const ProcessOutput& output = kProcessOutputs[i];
            if (!stitchconvRun(stitchconvProgram(), output, input, ours[i])) {
                state.SkipWithError("stitchconv failed");
                return;
            }
            if (earlier != nullptr && !stitchconvRun(earlier, output, input, before[i])) {
                state.SkipWithError("the earlier stitchconv (STITCHCONV_BEFORE) failed");
                return;
            }
            if (output.shared && !pythonRun(output, input, python[i])) {
                state.SkipWithError("the Python package did not run (set PYEMBROIDERY_PATH to its folder)");
                return;
            }
        }
    }
    const double perIteration = 1000 / double(state.iterations());
    double oursShared = 0, pythonShared = 0, oursOnly = 0, beforeShared = 0;
    for (size_t i = 0; i < kProcessOutputs.size(); ++i) {
        const std::string name = kProcessOutputs[i].name;
        state.counters[name + "_ms"] = ours[i] * perIteration;
        if (earlier != nullptr) state.counters[name + "_before_ms"] = before[i] * perIteration;
        if (kProcessOutputs[i].shared) {
            state.counters[name + "_py_ms"] = python[i] * perIteration;
            if (ours[i] > 0) state.counters[name + "_ratio"] = python[i] / ours[i];
            oursShared += ours[i];
            pythonShared += python[i];
            beforeShared += before[i];
        } else {
            oursOnly += ours[i];
        }
    }
    if (earlier != nullptr && beforeShared > 0) state.counters["ratio_before"] = pythonShared / beforeShared;
    state.counters["stitchconv_cpu_ms"] = oursShared * perIteration;
    state.counters["python_cpu_ms"] = pythonShared * perIteration;
    state.counters["stitchconv_only_cpu_ms"] = oursOnly * perIteration;
    if (oursShared > 0) state.counters["ratio"] = pythonShared / oursShared;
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
