#pragma once
// One entry function per reader of outside input: it hands the bytes to the
// reader as the editor would receive them (a file, a download, a layer
// payload) and, for projects, stitch-glyph packs and pictures of outlines,
// builds the stitches and writes a PES and a DST of the result.
//
// The libFuzzer targets (built with -DMARUVEL_FUZZ=ON and clang) call one
// of them per input; the test build replays the seed corpus under
// tests/fuzz/corpus/<name>/ through the same functions
// (tests/app/shell/fuzz/CorpusReplayTest.cpp), so CI needs no clang build.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace fuzz {

using Entry = void (*)(const uint8_t* data, size_t size);

struct Target {
    const char* name;  // the corpus folder and the fuzzer's name ("fuzz_<name>")
    Entry entry;
};

// Every reader's entry, in a fixed order.
const std::vector<Target>& targets();
// The entry of that name, or null.
Entry findEntry(const std::string& name);

// Once per process, before the first input: a scratch home and resource
// folder, the fonts and packs the build wrote as the resource content,
// quiet logs, and the editor's own hooks as at start-up.
// contentFolder: the build's "content/" (fonts and stitch-glyph packs).
void prepare(const std::string& contentFolder);

// The editor's start-up hooks that a loaded project calls back into (layer
// rebuilds); one call so that the entries run the application's own code.
void installEditorHooks();

}  // namespace fuzz
