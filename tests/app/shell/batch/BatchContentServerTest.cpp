// The converter against a content server that works against it, each run
// its own process in a fresh home: a server that stalls or trickles, an
// index of thousands of archives, a zip bomb, an index whose numbers are
// out of every range. The output must appear within 60 s (the update has a
// small budget here), the process must stay under 1 GB more memory than an
// offline run, the sanitizers must stay silent, and nothing of a refused
// archive may be left in the resource folder.
#include <gtest/gtest.h>

#include <algorithm>
#include <boost/filesystem.hpp>
#include <chrono>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/wkFile.h"
#include "engine/design/PESData.h"
#include "engine/design/PESWriter.h"
#include "support/FolderContents.h"
#include "support/LoopbackServer.h"
#include "support/TestEnvironment.h"
#include "support/ZipTestArchive.h"
#include "ChildProgram.h"

namespace {

namespace fs = boost::filesystem;
using testing_support::LoopbackServer;
using Reply = LoopbackServer::Reply;

constexpr int kCaseSeconds = 60;   // start-up of a sanitizer build beside other tests included
constexpr int kBudgetSeconds = 3;  // the update's budget in these runs
constexpr long long kMemoryHeadroomKiB = 1024LL * 1024;
constexpr char kIndexPath[] = "/_res.tazel4pro/resource.ini";

std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// The status line "VmHWM" of a process: its peak resident memory.
long long peakKiB(pid_t pid) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.compare(0, 6, "VmHWM:") == 0) return std::stoll(line.substr(6));
    }
    return -1;
}

// A reply that never ends: the head, then a byte now and then.
Reply trickle(int bytes, int pauseMilliseconds) {
    Reply reply = Reply::raw("HTTP/1.1 200 OK\r\nContent-Length: 100000000\r\n\r\n");
    for (int i = 0; i < bytes; ++i) reply.then("x", pauseMilliseconds);
    return reply.hold();
}

struct ChildRun {
    std::string home;
    std::string output;
    std::string errors;  // the child's standard error
    child_program::Child child;
    std::chrono::steady_clock::time_point started;
    double seconds = -1;  // until the output was written; -1: never
    long long peak = -1;
};

// The converter on in.pes with the content server at `port`.
void start(ChildRun& run, const std::string& folder, int port) {
    fs::create_directories(run.home);
    child_program::Launch launch(run.home, "", run.errors);
    launch.quietOutput = true;
    launch.contentPort = port;
    run.started = std::chrono::steady_clock::now();
    run.child = child_program::start(
        "maruvel", {"-update-seconds", std::to_string(kBudgetSeconds), folder + "/in.pes", run.output}, launch);
}

// Waits for the output (the peak memory is read then), then quits the program.
void finish(ChildRun& run) {
    const bool written = child_program::waitUntil(
        run.child, [&] { return fs::exists(run.output) && fs::file_size(run.output) > 512; },
        run.started + std::chrono::seconds(kCaseSeconds), std::chrono::milliseconds(50));
    if (written) run.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - run.started).count();
    if (run.child.reaped) return;
    std::this_thread::sleep_for(std::chrono::milliseconds(300));  // the project beside it
    run.peak = peakKiB(run.child.pid);
    child_program::quit(run.child, std::chrono::seconds(10));
}

// Files under `folder` whose name holds `part`, or whose size is over `bytes`.
std::vector<std::string> filesLike(const std::string& folder, const std::string& part, uintmax_t bytes) {
    std::vector<std::string> found;
    if (!fs::exists(folder)) return found;
    for (fs::recursive_directory_iterator it(folder), end; it != end; ++it) {
        if (!fs::is_regular_file(it->path())) continue;
        const std::string name = it->path().filename().string();
        if (name.find(part) != std::string::npos || fs::file_size(it->path()) > bytes) {
            found.push_back(it->path().string());
        }
    }
    return found;
}

struct ServerCase {
    const char* name;
    std::function<Reply(const LoopbackServer::RecordedRequest&)> serve;  // none: nothing listens
    const char* asked;  // a path the run must have asked for, so the case did what it says
};

// in.pes in a fresh folder: a zigzag of 40 stitches.
void writeInput(const std::string& folder) {
    fs::remove_all(folder);
    fs::create_directories(folder);
    PESData design;
    design.parameter.type = PESData::ObjectStitch;
    StitchBlock block;
    for (int i = 0; i < 40; ++i) {
        Stitch s;
        s.x = (i % 2 == 0 ? -300 : 300) + i;
        s.y = i * 15 - 300;
        block.stitches.push_back(s);
    }
    block.setColorFromIndex(5);
    design.blocks.push_back(block);
    design.recalculate();
    wkBuffer pes = PES_CreatePES5Buffer(&design, 0);
    ASSERT_TRUE(wkBufferToFile(folder + "/in.pes", pes, true));
}

std::string resourceFolder(const std::string& home) { return home + "/.local/share/VornShop/Maruvel2/_res"; }

TEST(BatchContentServer, HostileServerNeverHoldsTheConversionBack) {
    const std::string folder = testing_support::temporaryHome() + "/batch-content";
    writeInput(folder);
    if (HasFatalFailure()) return;
    ASSERT_TRUE(testing_support::writeZeroBombArchive(folder + "/bomb.zip", 5, 500));
    const std::string bomb = readFile(folder + "/bomb.zip");
    std::string thousands = "[TMB]\n";
    for (int i = 1; i <= 3000; ++i) thousands += "file" + std::to_string(i) + " = a" + std::to_string(i) + ".zip\n";
    const auto index = [](const std::string& text, const std::function<Reply(const std::string&)>& archive) {
        return [text, archive](const LoopbackServer::RecordedRequest& request) {
            if (request.path == kIndexPath) return Reply::ok(text);
            return archive(request.path);
        };
    };

    const std::vector<ServerCase> cases = {
        {"offline", nullptr, ""},
        {"silent index", [](const LoopbackServer::RecordedRequest&) { return Reply::silent(); }, kIndexPath},
        {"trickling index", [](const LoopbackServer::RecordedRequest&) { return trickle(600, 100); }, kIndexPath},
        {"silent archive", index("[TMB]\nfile1 = a.zip\n", [](const std::string&) { return Reply::silent(); }),
         "/_res.tazel4pro/a.zip"},
        {"trickling archive",
         index("[TMB]\nfile1 = a.zip\nfile2 = b.zip\n", [](const std::string&) { return trickle(600, 100); }),
         "/_res.tazel4pro/a.zip"},
        {"3000 archives", index(thousands, [](const std::string&) { return Reply::ok("", 404, "Not Found"); }),
         "/_res.tazel4pro/a1.zip"},
        {"zip bomb", index("[TMB]\nfile1 = bomb.zip\n", [&bomb](const std::string&) { return Reply::ok(bomb); }),
         "/_res.tazel4pro/bomb.zip"},
        {"numbers out of range",
         index("[FONTID]\nids = 99999999999999999999\nid1 = -2147483648\nid2 = 2147483648\nid3 = 0\n"
               "id4294967297 = 5\n[TMB]\nfiles = -2147483648\napp = 99999999999999999999.1\nfile1 = a.zip\n",
               [](const std::string&) { return Reply::ok("", 404, "Not Found"); }),
         "/_res.tazel4pro/a.zip"},
    };

    // Every case at once: each has its own server, home and output.
    std::vector<std::unique_ptr<LoopbackServer>> servers;
    std::vector<ChildRun> runs(cases.size());
    for (size_t i = 0; i < cases.size(); ++i) {
        runs[i].home = folder + "/home" + std::to_string(i);
        runs[i].output = folder + "/out" + std::to_string(i) + ".dst";
        runs[i].errors = folder + "/errors" + std::to_string(i) + ".txt";
        int port = testing_support::closedLoopbackPort();
        if (cases[i].serve) {
            servers.push_back(std::make_unique<LoopbackServer>());
            servers.back()->setHandler(cases[i].serve);
            port = servers.back()->port();
        }
        start(runs[i], folder, port);
    }
    for (ChildRun& run : runs) finish(run);
    for (auto& server : servers) server->stop();

    const long long baseline = runs[0].peak;
    ASSERT_GT(baseline, 0);
    size_t server = 0;
    for (size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(cases[i].name);
        const ChildRun& run = runs[i];
        EXPECT_GE(run.seconds, 0) << "no output within " << kCaseSeconds << " s";
        EXPECT_LT(run.peak, baseline + kMemoryHeadroomKiB) << "peak " << run.peak << " KiB, offline " << baseline;
        const std::string errors = readFile(run.errors);
        for (const char* report : {"runtime error", "AddressSanitizer", "LeakSanitizer"}) {
            EXPECT_EQ(errors.find(report), std::string::npos) << errors;
        }
        const std::string resources = resourceFolder(run.home);
        EXPECT_EQ(filesLike(resources, "zeros", 64 << 20), std::vector<std::string>{});
        EXPECT_EQ(filesLike(resources, "bomb", UINTMAX_MAX), std::vector<std::string>{});
        EXPECT_FALSE(fs::exists(resources + ".unpacking"));
        if (cases[i].serve) {
            std::vector<std::string> paths;
            for (const auto& request : servers[server++]->requests()) paths.push_back(request.path);
            EXPECT_NE(std::find(paths.begin(), paths.end(), cases[i].asked), paths.end());
            EXPECT_LT(paths.size(), 3000u);  // the budget, not the index, sets how many
        }
    }
}

// An archive whose last entry lies under an installed file clashes as a
// whole before anything of it moves in: the installed fontid.ini keeps its
// bytes (the archive holds its own copy), nothing of the archive stays, and the next start, which fetches it
// again, changes nothing either. The conversion goes on regardless.
TEST(BatchContentServer, ArchiveClashingWithAnInstalledFileLeavesTheResourcesAsTheyWere) {
    const std::string folder = testing_support::temporaryHome() + "/batch-clash";
    writeInput(folder);
    if (HasFatalFailure()) return;
    const std::string index = "[TMB]\nfile1 = clash.zip\n";
    ASSERT_TRUE(testing_support::writeZipArchive(
        folder + "/clash.zip",
        {{"fontid.ini", "the archive's copy"}, {"Preset/new.csv", "x"}, {"Preset/old.csv/under", "y"}}));
    const std::string archive = readFile(folder + "/clash.zip");
    LoopbackServer server;
    server.setHandler([&](const LoopbackServer::RecordedRequest& request) {
        if (request.path == kIndexPath) return Reply::ok(index);
        if (request.path == "/_res.tazel4pro/clash.zip") return Reply::ok(archive);
        return Reply::ok("", 404, "Not Found");
    });
    const std::string home = folder + "/home";
    const std::string resources = resourceFolder(home);
    fs::create_directories(resources + "/Preset");
    std::ofstream(resources + "/fontid.ini") << "installed ids";
    std::ofstream(resources + "/Preset/old.csv") << "installed preset";
    std::ofstream(resources + "/resource.ini") << index;  // as each start writes it again
    // A first start offline installs the bundled content; the resource
    // folder it leaves is the user's installed state.
    {
        ChildRun offline;
        offline.home = home;
        offline.output = folder + "/offline.dst";
        offline.errors = folder + "/offline-errors.txt";
        start(offline, folder, testing_support::closedLoopbackPort());
        finish(offline);
        ASSERT_GE(offline.seconds, 0) << "no output within " << kCaseSeconds << " s";
    }
    const auto installed = testing_support::folderContents(resources);

    for (int startNumber = 1; startNumber <= 2; ++startNumber) {
        SCOPED_TRACE("start " + std::to_string(startNumber));
        ChildRun run;
        run.home = home;
        run.output = folder + "/out" + std::to_string(startNumber) + ".dst";
        run.errors = folder + "/errors" + std::to_string(startNumber) + ".txt";
        start(run, folder, server.port());
        finish(run);
        EXPECT_GE(run.seconds, 0) << "no output within " << kCaseSeconds << " s";
        EXPECT_TRUE(testing_support::folderContents(resources) == installed) << "the resource folder changed";
        EXPECT_FALSE(fs::exists(resources + ".unpacking"));
        const std::string errors = readFile(run.errors);
        EXPECT_NE(errors.find("is in the way of Preset/old.csv/under"), std::string::npos) << errors;
        for (const char* report : {"runtime error", "AddressSanitizer"}) {
            EXPECT_EQ(errors.find(report), std::string::npos) << errors;
        }
    }
    server.stop();
    const auto requests = server.requests();
    EXPECT_EQ(std::count_if(requests.begin(), requests.end(),
                            [](const auto& request) { return request.path == "/_res.tazel4pro/clash.zip"; }),
              2);
}

}  // namespace
