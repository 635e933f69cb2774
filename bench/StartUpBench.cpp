// The frames of an offline start: the program's own start-up with every
// address at a closed loopback port, as on a machine without internet, then
// two seconds of frames while the update dialog, the offline notice and the
// stick probe run their course (goal: no frame over 50 ms; the network's
// part of a frame is a pump that never waits). Reported: the longest and
// the median frame, and their ratio. One start-up per process: run it alone
// (--benchmark_filter=BM_OfflineStartUpFrames).
#include <SDL.h>
#include <benchmark/benchmark.h>
#include <dlfcn.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/shell/MainWindow.h"
#include "engine/core/wkFilePath.h"
#include "engine/net/HttpExchange.h"
#include "engine/net/happyhttp.h"
#include "toolkit/widgets/GUI_Clock.h"
#include "toolkit/widgets/GUI_MainLoop.h"
#include "toolkit/widgets/GUI_MessageBox.h"
#include "toolkit/widgets/GUI_WindowGlobals.h"

namespace {

constexpr Uint32 kRunMilliseconds = 2000;
constexpr Uint32 kPauseBetweenFramesMs = 5;

std::string temporaryHome() {
    char folder[] = "/tmp/maruvel-bench-XXXXXX";
    return mkdtemp(folder) != nullptr ? folder : "/tmp";
}

void BM_OfflineStartUpFrames(benchmark::State& state) {
    static void* const heldDriver = dlopen("libEGL.so.1", RTLD_NOW | RTLD_GLOBAL);
    (void)heldDriver;
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    const std::string home = temporaryHome();
    setenv("HOME", home.c_str(), 1);
    setenv("XDG_DATA_HOME", (home + "/.local/share").c_str(), 1);
    char* base = SDL_GetBasePath();
    wkSetDataPathRoot(std::string(base != nullptr ? base : "./") + "../data/");
    SDL_free(base);
    std::vector<std::string> texts = {"maruvel",     "-content-server",     "127.0.0.1", "-content-port",   "9",
                                      "-probe-host", "127.0.0.1",           "-probe-port", "9",             "-stick-address",
                                      "127.0.0.1",   "-stick-storage-port", "9",         "-stick-rpc-port", "9",
                                      "-stick-subnet", "127.0.0.",          "-address-probe", "127.0.0.1"};
    std::vector<char*> argv;
    for (std::string& text : texts) argv.push_back(text.data());
    argv.push_back(nullptr);

    std::vector<double> frames;
    long long waits = 0;
    for (auto _ : state) {
        if (PES_StartUp(static_cast<int>(texts.size()), argv.data()) != 0) {
            state.SkipWithError("start-up failed");
            return;
        }
        const long long waitsBefore = happyhttp::blockingWaitCount();
        const Uint32 end = GUI_GetTicks() + kRunMilliseconds;
        while (GUI_GetTicks() < end) {
            const Uint64 start = SDL_GetPerformanceCounter();
            doGuiLoop();
            frames.push_back(1000.0 * static_cast<double>(SDL_GetPerformanceCounter() - start) /
                             static_cast<double>(SDL_GetPerformanceFrequency()));
            // The offline notice waits for OK; the frames behind it go on.
            if (auto* box = dynamic_cast<GUI_MessageDialog*>(GUI_modalWindow)) box->choose(0);
            SDL_Delay(kPauseBetweenFramesMs);
        }
        waits = happyhttp::blockingWaitCount() - waitsBefore;
        HttpExchange::cancelAll();
        SDL_Event quit{};
        quit.type = SDL_QUIT;
        SDL_PushEvent(&quit);
        PES_RunMainLoop();
        PES_Shutdown();
    }
    if (frames.size() < 2) return;
    std::vector<double> sorted = frames;
    std::sort(sorted.begin(), sorted.end());
    const double longest = sorted.back();
    const double median = sorted[sorted.size() / 2];
    state.counters["frames"] = static_cast<double>(frames.size());
    state.counters["longest_ms"] = longest;
    state.counters["median_ms"] = median;
    state.counters["longest_to_median"] = median > 0 ? longest / median : 0;
    // The first frame paints the whole window for the first time.
    state.counters["longest_after_first_ms"] = *std::max_element(frames.begin() + 1, frames.end());
    state.counters["network_waits"] = static_cast<double>(waits);
}
BENCHMARK(BM_OfflineStartUpFrames)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

}  // namespace
