// One libFuzzer target: MARUVEL_FUZZ_TARGET names the reader's entry
// (FuzzEntries.h), MARUVEL_FUZZ_CONTENT the build's fonts and packs.
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "FuzzEntries.h"

namespace {
fuzz::Entry entry = nullptr;
}

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::prepare(MARUVEL_FUZZ_CONTENT);
    entry = fuzz::findEntry(MARUVEL_FUZZ_TARGET);
    if (entry == nullptr) {
        std::fprintf(stderr, "no fuzz entry named %s\n", MARUVEL_FUZZ_TARGET);
        std::abort();
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    entry(data, size);
    return 0;
}
