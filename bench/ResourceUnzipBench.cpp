// Unpacking a 50 MB resource archive of 2,000 files (one of them 20 MB):
// our unpacker against `unzip -q` in the same run; reports the time ratio.
#include <benchmark/benchmark.h>
#include <zip.h>

#include <boost/filesystem.hpp>
#include <chrono>
#include <cstdlib>
#include <string>

#include "engine/net/ResourceUnzip.h"

namespace {

constexpr int kFiles = 2000;
constexpr size_t kLargeFileBytes = 20u * 1024u * 1024u;
constexpr size_t kTotalBytes = 50u * 1024u * 1024u;

// Text-like bytes that compress about as well as fonts and presets do.
std::string sampleBytes(size_t size, unsigned seed) {
    std::string bytes(size, '\0');
    // Each seed is mixed into a different starting state; every step after that is a linear
    // congruential update.
    unsigned state = seed * 2654435761u + 1;
    for (size_t i = 0; i < size; ++i) {
        state = state * 1103515245u + 12345u;
        // Bits 16 and up are used because the low bits of such a generator repeat quickly; with 16
        // letters from 'a' to 'p' the text compresses well.
        bytes[i] = static_cast<char>('a' + ((state >> 16) % 16));
    }
    return bytes;
}

bool makeArchive(const std::string& path) {
    zipFile archive = zipOpen(path.c_str(), APPEND_STATUS_CREATE);
    if (archive == nullptr) return false;
    // Worked: the 30 MiB left after the large file, 31,457,280 bytes, divided by 1,999 files gives
    // 15,736 bytes each, so the archive holds about 1 KiB under 50 MiB.
    const size_t smallBytes = (kTotalBytes - kLargeFileBytes) / (kFiles - 1);
    bool ok = true;
    for (int i = 0; i < kFiles && ok; ++i) {
        // File i goes in folder content/(i % 20), spreading the 2,000 entries over 20 directories
        // the unpacker must create.
        const std::string name = "content/" + std::to_string(i % 20) + "/file" + std::to_string(i) + ".bin";
        const std::string data = sampleBytes(i == 0 ? kLargeFileBytes : smallBytes, static_cast<unsigned>(i));
        zip_fileinfo info{};
        // Entries are deflated at level 1; the chained && stops at the first failing call and ends
        // the loop through ok.
        ok = zipOpenNewFileInZip(archive, name.c_str(), &info, nullptr, 0, nullptr, 0, nullptr, Z_DEFLATED,
                                 1) == ZIP_OK &&
             zipWriteInFileInZip(archive, data.data(), static_cast<unsigned>(data.size())) == ZIP_OK &&
             zipCloseFileInZip(archive) == ZIP_OK;
    }
    // The archive is closed even after a failed entry, and the result needs both the close and
    // every entry to succeed.
    return zipClose(archive, nullptr) == ZIP_OK && ok;
}

void BM_ResourceUnzipAgainstUnzip(benchmark::State& state) {
    namespace fs = boost::filesystem;
    // A unique folder under the temp directory keeps separate runs from writing into each other's
    // files.
    const fs::path root = fs::temp_directory_path() / fs::unique_path("maruvel-unzip-bench-%%%%");
    fs::create_directories(root);
    const std::string archive = (root / "resources.zip").string();
    if (!makeArchive(archive)) {
        state.SkipWithError("cannot make the archive");
        return;
    }
    double oursTotal = 0, theirsTotal = 0;
    for (auto _ : state) {
        const fs::path ours = root / "ours";
        const fs::path theirs = root / "theirs";
        // Both targets are emptied and recreated each iteration, so each unpacker writes every
        // file anew rather than replacing existing ones.
        fs::remove_all(ours);
        fs::remove_all(theirs);
        fs::create_directories(ours);
        fs::create_directories(theirs);
        auto start = std::chrono::steady_clock::now();
        const bool unpacked = PES_UnzipArchive(archive, ours.string() + "/", true);
        oursTotal += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        start = std::chrono::steady_clock::now();
        const std::string command = "unzip -q -o '" + archive + "' -d '" + theirs.string() + "'";
        const bool theirsUnpacked = std::system(command.c_str()) == 0;
        theirsTotal += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        // Checked after both timings are added, so a failing iteration still counts in the totals
        // before the loop stops.
        if (!unpacked || !theirsUnpacked) {
            state.SkipWithError("unpacking failed");
            break;
        }
    }
    // Removes the archive together with both unpacked trees.
    fs::remove_all(root);
    const double runs = static_cast<double>(state.iterations());
    state.counters["ours_s"] = oursTotal / runs;
    state.counters["unzip_s"] = theirsTotal / runs;
    state.counters["ratio"] = theirsTotal > 0 ? oursTotal / theirsTotal : 0;
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(kTotalBytes));
}
BENCHMARK(BM_ResourceUnzipAgainstUnzip)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

}  // namespace
