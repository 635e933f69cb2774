// The program as a converter for scripts, run as its own process in a fresh
// home with the network at a closed loopback port: the window opens, the
// batch pass writes the output, and the harness quits the program (SIGTERM,
// which SDL turns into a quit event) once the output exists.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <boost/filesystem.hpp>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/wkFile.h"
#include "engine/design/PESData.h"
#include "engine/design/PESDocument.h"
#include "engine/design/PESWriter.h"
#include "engine/design/ProjectFile.h"
#include "support/LoopbackServer.h"
#include "support/TestEnvironment.h"
#include "support/ZipTestArchive.h"

namespace {

namespace fs = boost::filesystem;

constexpr int kStartSeconds = 120;  // a sanitizer build starts slowly

std::string program(const std::string& name) { return std::string(MARUVEL_BINARY_DIR) + "/" + name; }

std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

struct ChildProcess {
    pid_t pid = -1;
    int status = -1;
};

// Runs the program (the closed-port endpoints first, so args may override
// them) in the working folder when one is given, its standard error into
// errorFile when one is given.
ChildProcess start(const std::string& executable, std::vector<std::string> args, const std::string& home,
                   const std::string& workingFolder = "", const std::string& errorFile = "") {
    std::vector<std::string> all = {executable};
    if (executable == program("maruvel")) {
        for (const char* a : {"-content-server", "127.0.0.1", "-content-port", "9", "-probe-host", "127.0.0.1",
                              "-probe-port", "9", "-stick-address", "127.0.0.1", "-stick-subnet", "127.0.0.254.", "-address-probe", "127.0.0.1"}) {
            all.push_back(a);
        }
    }
    all.insert(all.end(), args.begin(), args.end());
    ChildProcess run;
    run.pid = fork();
    if (run.pid == 0) {
        setenv("HOME", home.c_str(), 1);
        setenv("XDG_DATA_HOME", (home + "/.local/share").c_str(), 1);
        // The system's GL driver keeps allocations until the process ends;
        // leaks of our own code are checked by the in-process tests.
        setenv("ASAN_OPTIONS", "detect_leaks=0", 1);
        if (!workingFolder.empty() && chdir(workingFolder.c_str()) != 0) _exit(126);
        if (!errorFile.empty() && std::freopen(errorFile.c_str(), "w", stderr) == nullptr) _exit(126);
        std::vector<char*> argv;
        for (std::string& a : all) argv.push_back(a.data());
        argv.push_back(nullptr);
        execv(argv[0], argv.data());
        _exit(127);
    }
    return run;
}

// Waits for the process to end by itself; false on time-out (it is then killed).
bool waitExit(ChildProcess& run, int seconds) {
    for (int i = 0; i < seconds * 10; ++i) {
        if (waitpid(run.pid, &run.status, WNOHANG) == run.pid) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    kill(run.pid, SIGKILL);
    waitpid(run.pid, &run.status, 0);
    return false;
}

// Waits for the file, then quits the window the way a harness does.
bool runUntilWritten(const std::vector<std::string>& args, const std::string& output, const std::string& home,
                     int* exitStatus) {
    ChildProcess run = start(program("maruvel"), args, home);
    bool written = false;
    for (int i = 0; i < kStartSeconds * 10; ++i) {
        if (fs::exists(output) && fs::file_size(output) > 0) {
            written = true;
            break;
        }
        if (waitpid(run.pid, &run.status, WNOHANG) == run.pid) {
            *exitStatus = WIFEXITED(run.status) ? WEXITSTATUS(run.status) : -1;
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(500));  // the project beside it
    kill(run.pid, SIGTERM);
    if (!waitExit(run, 60)) return false;
    *exitStatus = WIFEXITED(run.status) ? WEXITSTATUS(run.status) : -1;
    return written;
}

PESData stitchObject(int size) {
    PESData object;
    object.parameter.type = PESData::ObjectStitch;
    StitchBlock block;
    for (int i = 0; i < 40; ++i) {
        Stitch s;
        s.x = (i % 2 == 0 ? -size : size) + i;
        s.y = -size + i * size / 20;
        block.stitches.push_back(s);
    }
    block.setColorFromIndex(5);
    object.blocks.push_back(block);
    object.recalculate();
    return object;
}

class BatchCli : public ::testing::Test {
protected:
    void SetUp() override {
        folder = testing_support::temporaryHome() + "/batch";
        fs::remove_all(folder);
        fs::create_directories(folder);
        home = folder + "/home";
        fs::create_directories(home);
        PESData design = stitchObject(300);
        wkBuffer pes = PES_CreatePES5Buffer(&design, 0);
        ASSERT_TRUE(wkBufferToFile(folder + "/in.pes", pes, true));
        // A project: a stitch layer and a scalable-text layer tagged Name.
        PESData text;
        text.parameter.type = PESData::ObjectVector;
        text.parameter.Tag = "Name";
        text.parameter.text = "ZZ";
        pesdataList = {stitchObject(200), text};
        ASSERT_TRUE(saveOXPJ(folder + "/in.oxpj"));
        pesdataList.clear();
    }
    std::string folder, home;
};

TEST_F(BatchCli, ProjectWithTagToDst) {
    int status = -1;
    ASSERT_TRUE(runUntilWritten({folder + "/in.oxpj", folder + "/out.dst", "Name=ANNA"}, folder + "/out.dst", home,
                                &status));
    EXPECT_EQ(status, 0);
    EXPECT_GT(fs::file_size(folder + "/out.dst"), 512u);
    EXPECT_FALSE(fs::exists(folder + "/out.oxpj"));  // machine files get no project
}

TEST_F(BatchCli, TagRebuildsTheTextAndTheProjectGoesBesideThePes) {
    int status = -1;
    ASSERT_TRUE(runUntilWritten({folder + "/in.oxpj", folder + "/out.pes", "Name=ANNA"}, folder + "/out.oxpj",
                                home, &status));
    EXPECT_EQ(status, 0);
    EXPECT_NE(readFile(folder + "/out.oxpj").find("ANNA"), std::string::npos);
    EXPECT_EQ(readFile(folder + "/out.pes").substr(0, 4), "#PES");
}

TEST_F(BatchCli, PesToDstWritesWhatStitchconvWrites) {
    int status = -1;
    ASSERT_TRUE(runUntilWritten({folder + "/in.pes", folder + "/out.DST"}, folder + "/out.DST", home, &status));
    EXPECT_EQ(status, 0);
    ChildProcess converter = start(program("stitchconv"), {folder + "/in.pes", folder + "/ref.dst"}, home);
    ASSERT_TRUE(waitExit(converter, 60));
    ASSERT_EQ(WEXITSTATUS(converter.status), 0);
    EXPECT_EQ(readFile(folder + "/out.DST"), readFile(folder + "/ref.dst"));
}

TEST_F(BatchCli, ProjectToJsonSummary) {
    int status = -1;
    ASSERT_TRUE(runUntilWritten({folder + "/in.oxpj", folder + "/out.json"}, folder + "/out.json", home, &status));
    EXPECT_EQ(status, 0);
    std::string json = readFile(folder + "/out.json");
    ASSERT_FALSE(json.empty());
    EXPECT_EQ(json.front(), '{');
}

TEST_F(BatchCli, PesToHoopPicture) {
    int status = -1;
    ASSERT_TRUE(runUntilWritten({folder + "/in.pes", folder + "/out.png"}, folder + "/out.png", home, &status));
    EXPECT_EQ(status, 0);
    EXPECT_EQ(readFile(folder + "/out.png").substr(1, 3), "PNG");
}

TEST_F(BatchCli, PesOutputWithOddEndingKeepsItsProjectApart) {
    int status = -1;
    ASSERT_TRUE(runUntilWritten({folder + "/in.pes", folder + "/out.pes.bak"}, folder + "/out.pes.oxpj", home,
                                &status));
    EXPECT_EQ(status, 0);
    EXPECT_EQ(readFile(folder + "/out.pes.bak").substr(0, 4), "#PES");
}

TEST_F(BatchCli, UnreadableInputExitsWithStatusOne) {
    std::ofstream(folder + "/bad.pes") << "not a stitch file";
    ChildProcess run = start(program("maruvel"), {folder + "/bad.pes", folder + "/out.pes"}, home);
    ASSERT_TRUE(waitExit(run, kStartSeconds));
    EXPECT_EQ(WEXITSTATUS(run.status), 1);
    EXPECT_FALSE(fs::exists(folder + "/out.pes"));
    std::ofstream(folder + "/bad.oxpj") << "#OXPJ broken";
    run = start(program("maruvel"), {folder + "/bad.oxpj", folder + "/out.pes"}, home);
    ASSERT_TRUE(waitExit(run, kStartSeconds));
    EXPECT_EQ(WEXITSTATUS(run.status), 1);
}

TEST_F(BatchCli, ParameterWithoutEqualsSignExitsBeforeTheWindow) {
    ChildProcess run = start(program("maruvel"), {folder + "/in.oxpj", folder + "/out.pes", "Name=ANNA", "Other"}, home);
    ASSERT_TRUE(waitExit(run, 60));
    EXPECT_EQ(WEXITSTATUS(run.status), 1);
    EXPECT_FALSE(fs::exists(folder + "/out.pes"));
}

// A tagged name with letters its font cannot sew, in either bundled scalable
// font or a stitch-glyph font: the run writes nothing, names the characters
// on standard error and ends with status 1. A name the font sews is written.
TEST_F(BatchCli, ANameTheFontCannotSewWritesNothingAndFails) {
    const std::string hanako = "\u306F\u306A\u3053";
    auto scalable = [](int fontId) {
        PESData text;
        text.parameter.setType(PESData::ObjectVector);
        text.parameter.isOXSFPath = true;
        text.parameter.fontIndex = fontId;
        return text;
    };
    PESData stitchGlyph;
    stitchGlyph.parameter.setType(PESData::ObjectStitchText);
    struct Case {
        const char* font;
        PESData layer;
        std::string name;
        const char* output;
        bool refused;
    };
    const Case cases[] = {
        {"first scalable font", scalable(1001), hanako, "out.dst", true},
        {"second scalable font", scalable(1002), "Al " + hanako, "out.json", true},
        {"stitch-glyph font", stitchGlyph, hanako, "out.pes", true},
        {"first scalable font", scalable(1001), "\u0E2A\u0E21\u0E0A\u0E32\u0E22", "out.dst", false},
        {"stitch-glyph font", stitchGlyph, "Anna", "out.dst", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.font) + ": " + c.name);
        PESData layer = c.layer;
        layer.parameter.Tag = "Name";
        layer.parameter.text = "ZZ";
        pesdataList = {layer};
        ASSERT_TRUE(saveOXPJ(folder + "/tagged.oxpj"));
        pesdataList.clear();
        const std::string output = folder + "/" + c.output;
        fs::remove(output);
        const std::vector<std::string> args = {folder + "/tagged.oxpj", output, "Name=" + c.name};
        if (!c.refused) {
            int status = -1;
            ASSERT_TRUE(runUntilWritten(args, output, home, &status));
            EXPECT_EQ(status, 0);
            continue;
        }
        ChildProcess run = start(program("maruvel"), args, home, "", folder + "/errors.txt");
        ASSERT_TRUE(waitExit(run, kStartSeconds));
        EXPECT_EQ(WIFEXITED(run.status) ? WEXITSTATUS(run.status) : -1, 1);
        EXPECT_FALSE(fs::exists(output));
        EXPECT_NE(readFile(folder + "/errors.txt").find("\u306F \u306A \u3053"), std::string::npos)
            << readFile(folder + "/errors.txt");
    }
}

// The processes whose parent is pid (a box the program spawned would be one).
std::vector<pid_t> childrenOf(pid_t pid) {
    std::vector<pid_t> children;
    for (const fs::directory_entry& entry : fs::directory_iterator("/proc")) {
        const std::string name = entry.path().filename().string();
        if (name.find_first_not_of("0123456789") != std::string::npos) continue;
        std::ifstream stat(entry.path().string() + "/stat");
        std::string line;
        std::getline(stat, line);
        const size_t close = line.rfind(')');
        if (close == std::string::npos) continue;
        std::istringstream rest(line.substr(close + 2));
        std::string state;
        pid_t parent = 0;
        rest >> state >> parent;
        if (parent == pid) children.push_back(static_cast<pid_t>(std::stol(name)));
    }
    return children;
}

// Nobody at the screen: relative paths in the shell's folder, no internet,
// a stick that accepts and never answers, and (online) a content server
// whose archives fail, one broken and one with an entry that would leave the
// resource folder. The output appears within seconds with no input at all;
// SIGTERM then ends the program, which leaves no process behind.
TEST_F(BatchCli, UnattendedRunWritesWithoutAnyInputAndEndsOnSigterm) {
    constexpr int kWriteSeconds = 20;  // a sanitizer build's start included
    testing_support::LoopbackServer stick;
    stick.setHandler([](const testing_support::LoopbackServer::RecordedRequest&) {
        return testing_support::LoopbackServer::Reply::silent();
    });
    const std::string refusedZip = folder + "/refused.zip";
    ASSERT_TRUE(testing_support::writeZipArchive(refusedZip, {{"../escaped.txt", "out of the folder"}}));
    const std::string refused = readFile(refusedZip);
    testing_support::LoopbackServer content;
    content.setHandler([&refused](const testing_support::LoopbackServer::RecordedRequest& request) {
        using Reply = testing_support::LoopbackServer::Reply;
        if (request.path == "/_res.tazel4pro/resource.ini") {
            return Reply::ok("[TMB]\nfiles=2\nfile1=broken.zip\nfile2=refused.zip\n");
        }
        if (request.path == "/_res.tazel4pro/broken.zip") return Reply::ok("PK\x03\x04 not an archive");
        if (request.path == "/_res.tazel4pro/refused.zip") return Reply::ok(refused);
        return Reply::ok("", 404, "Not Found");
    });
    const std::string stickPort = std::to_string(stick.port());
    const std::string contentPort = std::to_string(content.port());
    for (bool contentServer : {false, true}) {
        SCOPED_TRACE(contentServer ? "failing archives" : "offline");
        const std::string runHome = home + (contentServer ? "/online" : "/offline");
        fs::create_directories(runHome);
        fs::remove(folder + "/out.dst");
        std::vector<std::string> args = {"-stick-subnet", "127.0.0.", "-stick-address", "127.0.0.1",
                                         "-stick-storage-port", stickPort, "-stick-rpc-port", stickPort};
        if (contentServer) {
            for (const std::string& a : {std::string("-content-port"), contentPort, std::string("-probe-port"), contentPort}) {
                args.push_back(a);
            }
        }
        for (const char* a : {"in.oxpj", "out.dst", "Name=ANNA"}) args.push_back(a);
        const auto started = std::chrono::steady_clock::now();
        ChildProcess run = start(program("maruvel"), args, runHome, folder);
        bool written = false;
        while (!written && std::chrono::steady_clock::now() - started < std::chrono::seconds(kWriteSeconds)) {
            written = fs::exists(folder + "/out.dst") && fs::file_size(folder + "/out.dst") > 512;
            if (waitpid(run.pid, &run.status, WNOHANG) == run.pid) break;
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
        EXPECT_TRUE(written) << "no output within " << kWriteSeconds << " s";
        EXPECT_TRUE(childrenOf(run.pid).empty());

        // The window stays with the result until the program is told to end.
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        EXPECT_EQ(waitpid(run.pid, &run.status, WNOHANG), 0) << "ended by itself";
        kill(run.pid, SIGTERM);
        ASSERT_TRUE(waitExit(run, 10)) << "still running 10 s after SIGTERM";
        EXPECT_TRUE(WIFEXITED(run.status));
        EXPECT_FALSE(fs::exists(folder + "/escaped.txt"));
        if (contentServer) {
            std::vector<std::string> paths;
            for (const auto& request : content.requests()) paths.push_back(request.path);
            EXPECT_NE(std::find(paths.begin(), paths.end(), "/_res.tazel4pro/refused.zip"), paths.end());
        }
    }
}

// A relative output lands in the shell's folder, not in the data folder.
TEST_F(BatchCli, RelativePathsAreTheShellsFolder) {
    int status = -1;
    fs::create_directories(folder + "/sub");
    ChildProcess run = start(program("maruvel"), {"../in.pes", "out.pes"}, home, folder + "/sub");
    for (int i = 0; i < kStartSeconds * 10 && !fs::exists(folder + "/sub/out.oxpj"); ++i) {
        if (waitpid(run.pid, &run.status, WNOHANG) == run.pid) break;
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    kill(run.pid, SIGTERM);
    ASSERT_TRUE(waitExit(run, 10));
    status = WIFEXITED(run.status) ? WEXITSTATUS(run.status) : -1;
    EXPECT_EQ(status, 0);
    EXPECT_EQ(readFile(folder + "/sub/out.pes").substr(0, 4), "#PES");
    EXPECT_TRUE(fs::exists(folder + "/sub/out.oxpj"));
}

}  // namespace
