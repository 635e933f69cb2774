// A 50 MB download from loopback into a file: through GUI_Downloader pumped
// at 60 frames a second, and through `curl -s -o` in the same run. Reports
// the time ratio (goal: at most 2) and the frames the download used.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "BenchLoopbackServer.h"
#include "engine/net/GUI_Downloader.h"
#include "engine/net/NetworkHooks.h"

namespace {

constexpr size_t kDownloadBytes = 50u * 1024u * 1024u;
constexpr auto kFrame = std::chrono::microseconds(16667);  // 60 frames a second

std::string scratchPath(const char* name) { return std::string("/tmp/maruvel-bench-") + name; }

// Runs one download as the program does: the downloader registers itself through
// networkHooks.addDownloader into the local list, and the loop pumps that list once a frame until
// it empties. Returns elapsed seconds, or -1 when the completion callback saw an error; frames
// gets the pump count.
double downloadThroughFrames(int port, const std::string& target, int& frames) {
    std::vector<GUI_Downloader*> list;
    networkHooks.addDownloader = [&list](GUI_Downloader* d) { list.push_back(d); };
    bool failed = false;
    const auto start = std::chrono::steady_clock::now();
    auto* download = new GUI_Downloader();
    download->savePath = target;
    download->downloadFile("127.0.0.1", port, "/big.bin",
                           [&failed](GUI_Downloader* d) { failed = d->error; });
    frames = 0;
    // Deadlines advance from the start by a fixed 16,667 µs, so a slow pump shortens the next
    // sleep instead of pushing every later frame back.
    auto nextFrame = start;
    while (!list.empty()) {
        GUI_PumpDownloaderList(list);
        ++frames;
        nextFrame += kFrame;
        std::this_thread::sleep_until(nextFrame);
    }
    // Cleared so no later downloader is pushed into this function's list after it has gone out of
    // scope.
    networkHooks.addDownloader = nullptr;
    if (failed) return -1;
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// curl's time includes starting the shell and curl itself; a nonzero exit status from the command
// gives -1.
double downloadWithCurl(int port, const std::string& target) {
    const std::string command =
        "curl -s -o '" + target + "' http://127.0.0.1:" + std::to_string(port) + "/big.bin";
    const auto start = std::chrono::steady_clock::now();
    if (std::system(command.c_str()) != 0) return -1;
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void BM_DownloaderAgainstCurl(benchmark::State& state) {
    BenchLoopbackServer server(std::string(kDownloadBytes, 'd'));
    const std::string ours = scratchPath("downloader.bin");
    const std::string theirs = scratchPath("curl.bin");
    double oursTotal = 0, theirsTotal = 0;
    int framesTotal = 0;
    for (auto _ : state) {
        int frames = 0;
        // Both sides fetch the same body from the same server in each iteration, so a busy machine
        // slows them alike and the ratio stays comparable.
        const double a = downloadThroughFrames(server.port(), ours, frames);
        const double b = downloadWithCurl(server.port(), theirs);
        if (a < 0 || b < 0) {
            state.SkipWithError("download failed");
            break;
        }
        oursTotal += a;
        theirsTotal += b;
        framesTotal += frames;
    }
    std::remove(ours.c_str());
    std::remove(theirs.c_str());
    const double runs = static_cast<double>(state.iterations());
    // Counters are per-iteration averages of the totals; the ratio is set to 0 when curl's total
    // is zero, so it never divides by zero.
    state.counters["downloader_s"] = oursTotal / runs;
    state.counters["curl_s"] = theirsTotal / runs;
    state.counters["ratio"] = theirsTotal > 0 ? oursTotal / theirsTotal : 0;
    state.counters["frames"] = framesTotal / runs;
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(kDownloadBytes));
}
BENCHMARK(BM_DownloaderAgainstCurl)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

}  // namespace
