// The fuzzers' seed corpus and every input they once failed on, replayed
// through the same entry functions under the sanitizers of the test build:
// a reader that overflows, reads past its input or leaks fails here without
// a clang build.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "FuzzEntries.h"
#include "engine/core/wkFile.h"

namespace fuzz {
// Test names and messages show the reader's name.
void PrintTo(const Target& target, std::ostream* out) { *out << target.name; }
}  // namespace fuzz

namespace {

namespace fs = std::filesystem;

const std::string kCorpus = std::string(MARUVEL_SOURCE_DIR) + "/tests/fuzz/corpus/";

class CorpusReplay : public ::testing::TestWithParam<fuzz::Target> {
protected:
    static void SetUpTestSuite() { fuzz::prepare(std::string(MARUVEL_BINARY_DIR) + "/content"); }
};

TEST_P(CorpusReplay, EveryInputFinishesUnderTheSanitizers) {
    const fuzz::Target target = GetParam();
    const fs::path folder = kCorpus + target.name;
    ASSERT_TRUE(fs::is_directory(folder)) << folder;
    std::vector<fs::path> inputs;
    for (const auto& entry : fs::directory_iterator(folder)) {
        if (entry.is_regular_file()) inputs.push_back(entry.path());
    }
    std::sort(inputs.begin(), inputs.end());
    EXPECT_FALSE(inputs.empty()) << "no seed for " << target.name;
    for (const fs::path& input : inputs) {
        SCOPED_TRACE(input.filename().string());
        const wkBuffer bytes = wkBufferFromFile(input.string(), true);
        target.entry(reinterpret_cast<const uint8_t*>(bytes.getData()), bytes.size());
    }
}

INSTANTIATE_TEST_SUITE_P(Readers, CorpusReplay, ::testing::ValuesIn(fuzz::targets()),
                         [](const ::testing::TestParamInfo<fuzz::Target>& info) { return std::string(info.param.name); });

}  // namespace
