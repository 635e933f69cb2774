// The program as a converter for scripts, run as its own process in a fresh
// home with the network at a closed loopback port: the window opens, the
// batch pass writes the output, and the harness quits the program (SIGTERM,
// which SDL turns into a quit event) once the output exists.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>

#include <algorithm>
#include <boost/filesystem.hpp>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/wkFile.h"
#include "engine/design/PESData.h"
#include "engine/design/PESDocument.h"
#include "engine/design/PESWriter.h"
#include "engine/design/ProjectFile.h"
#include "engine/design/ProjectTestSupport.h"
#include "support/LongStitchFiles.h"
#include "support/LoopbackServer.h"
#include "support/ProjectBytes.h"
#include "support/TestEnvironment.h"
#include "support/ThreadRuns.h"
#include "support/ZipTestArchive.h"
#include "ChildProgram.h"

namespace {

namespace fs = boost::filesystem;

constexpr int kStartSeconds = 120;  // a sanitizer build starts slowly

std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

using child_program::Child;
using child_program::Clock;
using child_program::exitStatus;
using child_program::hasEnded;
using child_program::Launch;
using child_program::quit;
using child_program::start;
using child_program::waitEnd;
using child_program::waitUntil;
using std::chrono::milliseconds;
using std::chrono::seconds;

// Waits for the file, then quits the window the way a harness does.
bool runUntilWritten(const std::vector<std::string>& args, const std::string& output, const std::string& home,
                     int* exitStatusOut) {
    Child run = start("maruvel", args, Launch(home));
    const bool written = waitUntil(
        run, [&] { return fs::exists(output) && fs::file_size(output) > 0; }, Clock::now() + seconds(kStartSeconds),
        milliseconds(100));
    if (!run.reaped) {
        std::this_thread::sleep_for(milliseconds(500));  // the project beside it
        if (!quit(run, seconds(60))) return false;
    }
    *exitStatusOut = exitStatus(run);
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
        // One colour block of 1,100,000 stitches: more than a block keeps.
        wkBuffer longBlock = long_stitch_files::pesWithOneBlockOf(kMachineStitchLimit + kMachineStitchLimit / 10);
        ASSERT_TRUE(wkBufferToFile(folder + "/long-block.pes", longBlock, true));
        // Two colour runs of one thread, each within the limit: one block past it.
        wkBuffer twoRuns = long_stitch_files::pesWithRunsOf(kMachineStitchLimit * 6 / 10, 2);
        ASSERT_TRUE(wkBufferToFile(folder + "/two-runs.pes", twoRuns, true));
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
    Child converter = start("stitchconv", {folder + "/in.pes", folder + "/ref.dst"}, Launch(home));
    ASSERT_TRUE(waitEnd(converter, seconds(60)));
    ASSERT_EQ(WEXITSTATUS(converter.status), 0);
    EXPECT_EQ(readFile(folder + "/out.DST"), readFile(folder + "/ref.dst"));
}

// A PES file from elsewhere whose colours are red, blue holding only a
// jump, red and green, converted to every machine format by the batch pass
// and by stitchconv: each stitch is sewn in its thread as in the input (the
// blue is left out, the two reds are one run), the colour list and the
// colour changes one to one with the runs. The batch runs go side by side.
TEST_F(BatchCli, AColourOfOnlyAJumpLeavesEveryStitchInItsThread) {
    const thread_runs::FileCase& file = thread_runs::jumpOnlyColourFiles().front();
    wkBuffer input = thread_runs::pesOf(file.runs);
    ASSERT_TRUE(wkBufferToFile(folder + "/jump-only.pes", input, true));
    const std::vector<thread_runs::Drop> drops = thread_runs::dropsOf(file.runs);
    const std::vector<std::string> batchEndings = {".pes", ".dst", ".exp", ".jef", ".xxx"};
    std::vector<Child> runs;
    for (const std::string& ending : batchEndings) {
        const std::string ownHome = home + ending;
        fs::create_directories(ownHome);
        runs.push_back(start("maruvel", {folder + "/jump-only.pes", folder + "/batch" + ending}, Launch(ownHome)));
    }
    for (size_t i = 0; i < runs.size(); ++i) {
        const std::string output = folder + "/batch" + batchEndings[i];
        // The PES output is done once the project beside it is written.
        const std::string last = batchEndings[i] == ".pes" ? folder + "/batch.oxpj" : output;
        EXPECT_TRUE(waitUntil(
            runs[i], [&] { return fs::exists(last) && fs::file_size(last) > 0; },
            Clock::now() + seconds(kStartSeconds), milliseconds(100)))
            << output;
        if (!runs[i].reaped) quit(runs[i], seconds(60));
        EXPECT_EQ(exitStatus(runs[i]), 0) << output;
        thread_runs::expectFileKeepsThreads(output, readFile(output), drops);
    }
    const std::vector<std::vector<std::string>> conversions = {
        {"converted.pes"}, {"--pes-version", "1", "converted-v1.pes"}, {"converted.dst"}, {"converted.exp"},
        {"converted.jef"}, {"converted.xxx"}, {"converted.gcode"}, {"converted.csv"}, {"converted.vorn"}};
    for (std::vector<std::string> arguments : conversions) {
        const std::string output = folder + "/" + arguments.back();
        arguments.back() = output;
        arguments.insert(arguments.end() - 1, folder + "/jump-only.pes");
        Child converter = start("stitchconv", arguments, Launch(home));
        ASSERT_TRUE(waitEnd(converter, seconds(60)));
        EXPECT_EQ(exitStatus(converter), 0) << output;
        thread_runs::expectFileKeepsThreads(output, readFile(output), drops);
    }
    // The window's batch pass and the converter write the same machine files
    // (a JEF file carries the time it was written).
    for (const char* ending : {".dst", ".exp", ".xxx"}) {
        EXPECT_EQ(readFile(folder + "/batch" + ending), readFile(folder + "/converted" + ending)) << ending;
    }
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
    Child run = start("maruvel", {folder + "/bad.pes", folder + "/out.pes"}, Launch(home));
    ASSERT_TRUE(waitEnd(run, seconds(kStartSeconds)));
    EXPECT_EQ(WEXITSTATUS(run.status), 1);
    EXPECT_FALSE(fs::exists(folder + "/out.pes"));
    std::ofstream(folder + "/bad.oxpj") << "#OXPJ broken";
    run = start("maruvel", {folder + "/bad.oxpj", folder + "/out.pes"}, Launch(home));
    ASSERT_TRUE(waitEnd(run, seconds(kStartSeconds)));
    EXPECT_EQ(WEXITSTATUS(run.status), 1);
}

TEST_F(BatchCli, ParameterWithoutEqualsSignExitsBeforeTheWindow) {
    Child run = start("maruvel", {folder + "/in.oxpj", folder + "/out.pes", "Name=ANNA", "Other"}, Launch(home));
    ASSERT_TRUE(waitEnd(run, seconds(60)));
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
        Child run = start("maruvel", args, Launch(home, "", folder + "/errors.txt"));
        ASSERT_TRUE(waitEnd(run, seconds(kStartSeconds)));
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
    constexpr int kWriteSeconds = 60;  // a sanitizer build's start beside other tests included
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
        Child run = start("maruvel", args, Launch(runHome, folder));
        const bool written = waitUntil(
            run, [&] { return fs::exists(folder + "/out.dst") && fs::file_size(folder + "/out.dst") > 512; },
            started + seconds(kWriteSeconds), milliseconds(100));
        EXPECT_TRUE(written) << "no output within " << kWriteSeconds << " s";
        EXPECT_TRUE(childrenOf(run.pid).empty());

        // The window stays with the result until the program is told to end.
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        EXPECT_FALSE(hasEnded(run)) << "ended by itself";
        ASSERT_TRUE(quit(run, seconds(10))) << "still running 10 s after SIGTERM";
        EXPECT_TRUE(WIFEXITED(run.status));
        EXPECT_FALSE(fs::exists(folder + "/escaped.txt"));
        if (contentServer) {
            std::vector<std::string> paths;
            for (const auto& request : content.requests()) paths.push_back(request.path);
            EXPECT_NE(std::find(paths.begin(), paths.end(), "/_res.tazel4pro/refused.zip"), paths.end());
        }
    }
}

// A project's address on the content server is fetched from there, as
// before: "http://" is the one scheme that is no file.
TEST_F(BatchCli, AProjectsHttpAddressIsFetchedFromTheContentServer) {
    const std::string project = readFile(folder + "/in.oxpj");
    testing_support::LoopbackServer content;
    content.setHandler([&project](const testing_support::LoopbackServer::RecordedRequest& request) {
        using Reply = testing_support::LoopbackServer::Reply;
        if (request.path == "/designs/served.oxpj") return Reply::ok(project);
        return Reply::ok("", 404, "Not Found");
    });
    Launch launch(home, folder);
    launch.contentPort = content.port();
    Child run = start("maruvel", {"http://127.0.0.1/designs/served.oxpj", "served.dst", "Name=ANNA"}, launch);
    const bool written = waitUntil(
        run, [&] { return fs::exists(folder + "/served.dst") && fs::file_size(folder + "/served.dst") > 512; },
        Clock::now() + seconds(kStartSeconds), milliseconds(100));
    EXPECT_TRUE(written);
    if (!run.reaped) {
        ASSERT_TRUE(quit(run, seconds(60)));
    }
    EXPECT_EQ(exitStatus(run), 0);
    std::vector<std::string> paths;
    for (const auto& request : content.requests()) paths.push_back(request.path);
    EXPECT_NE(std::find(paths.begin(), paths.end(), "/designs/served.oxpj"), paths.end());
    EXPECT_FALSE(fs::exists(folder + "/http:"));
}

// A relative output lands in the shell's folder, not in the data folder.
TEST_F(BatchCli, RelativePathsAreTheShellsFolder) {
    int status = -1;
    fs::create_directories(folder + "/sub");
    Child run = start("maruvel", {"../in.pes", "out.pes"}, Launch(home, folder + "/sub"));
    waitUntil(
        run, [&] { return fs::exists(folder + "/sub/out.oxpj"); }, Clock::now() + seconds(kStartSeconds),
        milliseconds(100));
    std::this_thread::sleep_for(milliseconds(300));
    ASSERT_TRUE(quit(run, seconds(10)));
    status = exitStatus(run);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(readFile(folder + "/sub/out.pes").substr(0, 4), "#PES");
    EXPECT_TRUE(fs::exists(folder + "/sub/out.oxpj"));
}

// --- Conversions as tables: refused ones and exact outputs ---

constexpr int kCaseSeconds = 60;      // a run's limit: to its own end, or to its output for a success
constexpr size_t kRunsAtOnce = 3;     // children started side by side
constexpr uintmax_t kBytesCompared = 1 << 20;  // larger inputs (the sparse one) are compared by size

const std::string kCorpusProjects = std::string(MARUVEL_SOURCE_DIR) + "/tests/fuzz/corpus/project/";
// The id the build gives the first bundled scalable font (content/fontid.ini).
const std::string kFirstFontId = "1001";

// A case: the arguments, run in the case's own folder, and either the words
// its refusal prints or the files its success writes there.
struct Conversion {
    std::string name;
    std::vector<std::string> args;
    std::string refusal;
    std::vector<std::string> written;
};

// Every entry below folder: files by their bytes (or size, when large),
// folders marked as such.
std::map<std::string, std::string> folderState(const std::string& folder) {
    std::map<std::string, std::string> state;
    for (fs::recursive_directory_iterator it(folder), end; it != end; ++it) {
        const std::string name = it->path().string().substr(folder.size() + 1);
        if (fs::is_directory(it->path())) {
            state[name] = "<folder>";
        } else {
            const uintmax_t size = fs::file_size(it->path());
            state[name] = size > kBytesCompared ? "<" + std::to_string(size) + " bytes>" : readFile(it->path().string());
        }
    }
    return state;
}

struct ConversionRun {
    Conversion conversion;
    std::string folder, errorFile;
    std::map<std::string, std::string> before;
    Child child;
    std::chrono::steady_clock::time_point started;
    bool running = false, quit = false, inTime = true;
};

bool allWritten(const ConversionRun& run) {
    return std::all_of(run.conversion.written.begin(), run.conversion.written.end(),
                       [&](const std::string& name) { return fs::exists(run.folder + "/" + name); });
}

// Runs the conversions a few at a time, each in its own folder set up by
// prepare and its own home. A success is ended with SIGTERM once its files
// exist (the window stays open after a conversion); a refusal must end by
// itself.
std::vector<ConversionRun> runConversions(const std::string& base, const std::vector<Conversion>& conversions,
                                          const std::function<void(const std::string&)>& prepare) {
    std::vector<ConversionRun> runs;
    for (const Conversion& conversion : conversions) {
        ConversionRun run;
        run.conversion = conversion;
        run.folder = base + "/" + conversion.name;
        run.errorFile = base + "/" + conversion.name + ".stderr";
        fs::create_directories(run.folder);
        fs::create_directories(base + "/homes/" + conversion.name);
        prepare(run.folder);
        run.before = folderState(run.folder);
        runs.push_back(run);
    }
    size_t next = 0, running = 0, ended = 0;
    while (ended < runs.size()) {
        while (running < kRunsAtOnce && next < runs.size()) {
            ConversionRun& run = runs[next++];
            run.child = start("maruvel", run.conversion.args,
                              Launch(base + "/homes/" + run.conversion.name, run.folder, run.errorFile));
            run.started = std::chrono::steady_clock::now();
            run.running = true;
            ++running;
        }
        for (ConversionRun& run : runs) {
            if (!run.running) continue;
            if (hasEnded(run.child)) {
                run.running = false;
                --running;
                ++ended;
                continue;
            }
            const bool late = std::chrono::steady_clock::now() - run.started > std::chrono::seconds(kCaseSeconds);
            if (!run.quit && !run.conversion.written.empty() && allWritten(run)) {
                kill(run.child.pid, SIGTERM);
                run.quit = true;
            } else if (late && (!run.quit || std::chrono::steady_clock::now() - run.started >
                                                     std::chrono::seconds(2 * kCaseSeconds))) {
                run.inTime = false;
                kill(run.child.pid, SIGKILL);
            }
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return runs;
}

// The lines of standard error that hold anything, last first.
std::vector<std::string> linesLastFirst(const std::string& errors) {
    std::vector<std::string> lines;
    std::istringstream in(errors);
    for (std::string line; std::getline(in, line);) {
        if (!line.empty()) lines.insert(lines.begin(), line);
    }
    return lines;
}

// A refusal's cause is what a script reads last: its own line ends standard
// error, or, when a tag parameter was refused, comes right before the line
// that says no file was written.
bool causeEnds(const std::string& errors, const std::string& cause) {
    const std::vector<std::string> lines = linesLastFirst(errors);
    if (lines.empty()) return false;
    if (lines[0].find(cause) != std::string::npos) return true;
    return lines[0] == "No file was written." && lines.size() > 1 && lines[1].find(cause) != std::string::npos;
}

// What every run must show: its end in time and no sanitizer report; a
// refusal ends by itself with status 1, says why on its last line and leaves
// the folder as it was; a success ends with status 0 when told to and adds
// exactly its files. The inputs' bytes never change.
void expectSound(const ConversionRun& run) {
    SCOPED_TRACE(run.conversion.name);
    const std::string errors = readFile(run.errorFile);
    EXPECT_TRUE(run.inTime) << "not done within " << kCaseSeconds << " s";
    EXPECT_EQ(errors.find("runtime error"), std::string::npos) << errors;
    EXPECT_EQ(errors.find("Sanitizer"), std::string::npos) << errors;
    ASSERT_TRUE(WIFEXITED(run.child.status)) << "status " << run.child.status << "\n" << errors;
    const std::map<std::string, std::string> after = folderState(run.folder);
    std::map<std::string, std::string> unchanged;
    for (const auto& [name, bytes] : after) {
        if (run.before.count(name) != 0) unchanged[name] = bytes;
    }
    EXPECT_TRUE(unchanged == run.before) << "an input changed";
    std::vector<std::string> added;
    for (const auto& entry : after) {
        if (run.before.count(entry.first) == 0) added.push_back(entry.first);
    }
    if (run.conversion.written.empty()) {
        EXPECT_FALSE(run.quit);
        EXPECT_EQ(WEXITSTATUS(run.child.status), 1);
        EXPECT_TRUE(causeEnds(errors, run.conversion.refusal)) << errors;
        EXPECT_TRUE(added.empty()) << added.front();
    } else {
        EXPECT_EQ(WEXITSTATUS(run.child.status), 0) << errors;
        std::vector<std::string> expected = run.conversion.written;
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(added, expected);
    }
}

// The inputs every case folder holds: the fixture's project and PES file,
// the project again as p.oxpj and inside a folder named "x:" (so that
// "x://in.oxpj" names it), a PES of one block over the stitch limit, the
// corpus's damaged projects, an SVG, a sparse 3 GB "PES" file, folders named
// like outputs and the user's own project beside one of them, and a PES of
// two runs of one thread that make one block past the limit.
void prepareInputs(const std::string& fixtures, const std::string& folder) {
    fs::copy_file(fixtures + "/in.oxpj", folder + "/in.oxpj");
    fs::copy_file(fixtures + "/in.oxpj", folder + "/p.oxpj");
    fs::create_directories(folder + "/x:");
    fs::copy_file(fixtures + "/in.oxpj", folder + "/x:/in.oxpj");
    fs::create_directories(folder + "/taken.pes");
    std::ofstream(folder + "/taken.oxpj") << "#OXPJ the user's own project";
    fs::copy_file(fixtures + "/in.pes", folder + "/in.pes");
    fs::copy_file(fixtures + "/long-block.pes", folder + "/long-block.pes");
    fs::copy_file(fixtures + "/two-runs.pes", folder + "/two-runs.pes");
    for (const char* name : {"picture-does-not-decode.oxpj", "unknown-layer-type.oxpj", "unreadable-svg-numbers.oxpj",
                             "stitches-beyond-machine-range.oxpj", "tags-with-bars.oxpj"}) {
        fs::copy_file(kCorpusProjects + name, folder + "/" + name);
    }
    std::ofstream(folder + "/in.svg") << "<svg xmlns=\"http://www.w3.org/2000/svg\"><rect width=\"10\" height=\"10\"/></svg>";
    std::ofstream(folder + "/huge.pes").close();
    fs::resize_file(folder + "/huge.pes", uintmax_t(3) << 30);
    fs::create_directories(folder + "/taken.dst");
}

const std::string kBeyondTheRange = "out.dst was not written: a stitch lies beyond the range of a machine file";
const std::string kJoinedBlockRefusal =
    "was not written: a colour block holds more than 1000000 stitches, the most one block of a file keeps";

TEST_F(BatchCli, RefusedConversionsEndWithStatusOneAndWriteNothing) {
    const std::string most = "2147483647", least = "-2147483648";
    std::vector<Conversion> conversions = {
        // Found on the command line, before the window opens.
        {"EmptyTag", {"in.oxpj", "out.dst", "=ANNA"}, "needs a tag", {}},
        {"MissingFolder", {"in.oxpj", "missing/out.dst"}, "does not exist", {}},
        {"MissingFolderClimbedOut", {"in.oxpj", "missing/../out.dst"}, "does not exist", {}},
        {"OutputIsThePesInput", {"in.pes", "./in.pes"}, "is the input", {}},
        {"OutputIsTheProjectInput", {"in.oxpj", ".//in.oxpj", "Name=ANNA"}, "is the input", {}},
        {"SvgInput", {"in.svg", "out.dst"}, "Only projects", {}},
        {"InputLargerThanAnyDesign", {"huge.pes", "out.dst"}, "larger than any design", {}},
        {"MissingInput", {"absent.oxpj", "out.dst"}, "Cannot read", {}},
        // Found by the pass.
        {"TagOfNoLayer", {"in.oxpj", "out.dst", "Nobody=ANNA"}, "No text layer", {}},
        {"OutputIsAFolder", {"in.oxpj", "taken.dst"}, "taken.dst cannot be written: a folder has that name", {}},
        // The project beside it is the user's own: neither is written.
        {"PesOutputIsAFolder", {"in.oxpj", "taken.pes"}, "taken.pes cannot be written: a folder has that name", {}},
        // Only "http://" is an address: any other "://" is part of a file's
        // path, taken from the working folder and checked as any other.
        {"AddressLikeInputIsTheOutput", {"x://in.oxpj", "x:/in.oxpj"}, "is the input", {}},
        {"AddressLikeInputThatIsNoFile", {"y://in.oxpj", "out.dst"}, "Cannot read", {}},
        {"AddressLikeOutputInAMissingFolder", {"in.oxpj", "http://127.0.0.1:9/out.dst"}, "does not exist", {}},
        {"StitchesBeyondTheMachine", {"stitches-beyond-machine-range.oxpj", "out.dst"}, kBeyondTheRange, {}},
        {"PictureThatDoesNotDecode",
         {"picture-does-not-decode.oxpj", "out.pes"},
         "picture-does-not-decode.oxpj cannot be opened: layer 2 cannot be read",
         {}},
        {"UnknownLayerType", {"unknown-layer-type.oxpj", "out.pes"}, "Cannot read", {}},
        {"UnreadableSvgNumbers", {"unreadable-svg-numbers.oxpj", "out.pes"}, "holds no design", {}},
        // Read whole, and nothing in it: said so, not "Cannot read".
        {"ProjectOfNoLayers", {"no-layers.oxpj", "out.dst"}, "no-layers.oxpj holds no layer", {}},
        // Read whole or not at all: the line names the limit.
        {"StitchBlockOverTheLimitToDst", {"long-block.pes", "out.dst"}, "more than 1000000 stitches", {}},
        {"StitchBlockOverTheLimitToPes", {"long-block.pes", "out.pes"}, "more than 1000000 stitches", {}},
        {"RunsOfOneThreadOverTheLimit", {"two-runs.pes", "out.dst"}, "more than 1000000 stitches", {}},
        // The limit holds for the merged design the outputs are written from.
        {"LayersOfOneThreadOverTheLimit", {"two-layers.oxpj", "out.dst"}, kJoinedBlockRefusal, {}},
        // The system's own reason: the output's temporary takes a longer name
        // than a folder holds.
        {"NameTooLongForItsTemporary", {"in.pes", std::string(250, 'n') + ".dst"}, std::strerror(ENAMETOOLONG), {}},
        // Vertical offsets at the ends of int move the text as far as a
        // centre goes, which is beyond what the machine takes.
        {"OffsetsAtTheEndsOfInt",
         {"tags-with-bars.oxpj", "out.dst", "V|1=ANNA|" + kFirstFontId + "|0|" + least, "S|2=BOB|0|0|0|0|" + most},
         kBeyondTheRange,
         {}},
    };
    // The issue's own form: a whole path to the input spelt with "://".
    conversions.push_back({"WholeAddressLikeInputIsTheOutput",
                           {folder + "/refused/WholeAddressLikeInputIsTheOutput/x://in.oxpj", "x:/in.oxpj"},
                           "is the input",
                           {}});
    // Two layers of one thread, each within the block limit; merged, one
    // block past it.
    const PESData layer = project_test::zigzagLayer(kMachineStitchLimit * 6 / 10);
    pesdataList = {layer, layer};
    ASSERT_TRUE(saveOXPJ(folder + "/two-layers.oxpj"));
    pesdataList.clear();
    const std::vector<ConversionRun> runs =
        runConversions(folder + "/refused", conversions, [&](const std::string& to) {
            prepareInputs(folder, to);
            fs::copy_file(folder + "/two-layers.oxpj", to + "/two-layers.oxpj");
            std::ofstream(to + "/no-layers.oxpj", std::ios::binary) << project_bytes::project({});
        });
    for (const ConversionRun& run : runs) expectSound(run);
}

TEST_F(BatchCli, OutputsAreWrittenUnderExactlyTheNameGiven) {
    const std::string most = "2147483647", least = "-2147483648";
    const std::vector<Conversion> conversions = {
        {"UpperCasePng", {"in.pes", "OUT.PNG"}, "", {"OUT.PNG"}},
        {"UpperCaseJpg", {"in.pes", "OUT.JPG"}, "", {"OUT.JPG"}},
        {"UpperCaseJson", {"in.oxpj", "OUT.JSON"}, "", {"OUT.JSON"}},
        // The project beside p.pes is the input, however it is spelt: not rewritten.
        {"InputSpeltWithDot", {"./p.oxpj", "p.pes", "Name=ANNA"}, "", {"p.pes"}},
        {"InputSpeltWithDoubleSlash", {".//p.oxpj", "p.pes", "Name=ANNA"}, "", {"p.pes"}},
        // "x://" is a folder's path like any other, in the working folder.
        {"AddressLikeInput", {"x://in.oxpj", "out.dst"}, "", {"out.dst"}},
        {"AddressLikeOutput", {"in.oxpj", "x://out.pes"}, "", {"x:/out.pes", "x:/out.oxpj"}},
        // Tags holding "|", on scalable and stitch text.
        {"TagsWithBars", {"tags-with-bars.oxpj", "out.pes", "V|1=ANNA|" + kFirstFontId + "|0|0", "S|2=BOB|0|0"}, "",
         {"out.pes", "out.oxpj"}},
        // Numbers far beyond what the editor gives, at the ends of int:
        // stitch font, size, spacing, colour, arc and baseline.
        {"NumbersAtTheEndsOfInt",
         {"tags-with-bars.oxpj", "out.pes",
          "V|1=ANNA|" + kFirstFontId + "|" + least + "|0|" + most + "|" + least + "|" + most,
          "S|2=BOB|" + most + "|" + least + "|" + most + "|" + least + "|0|" + most + "|" + least + "|" + most + "|1"},
         "",
         {"out.pes", "out.oxpj"}},
        // A project output is the project itself, in any letter case.
        {"PesToAProject", {"in.pes", "made.OxPj"}, "", {"made.OxPj"}},
    };
    const std::vector<ConversionRun> runs =
        runConversions(folder + "/written", conversions, [&](const std::string& to) { prepareInputs(folder, to); });
    for (const ConversionRun& run : runs) expectSound(run);
    auto bytes = [&](size_t i, const std::string& name) { return readFile(runs[i].folder + "/" + name); };
    EXPECT_EQ(bytes(0, "OUT.PNG").substr(0, 4), "\x89PNG");
    EXPECT_EQ(bytes(1, "OUT.JPG").substr(0, 3), "\xFF\xD8\xFF");
    EXPECT_EQ(bytes(2, "OUT.JSON").substr(0, 1), "{");
    for (size_t i : {3, 4}) EXPECT_EQ(bytes(i, "p.pes").substr(0, 4), "#PES");
    EXPECT_EQ(bytes(6, "x:/out.pes").substr(0, 4), "#PES");
    EXPECT_EQ(bytes(6, "x:/out.oxpj").substr(0, 5), "#OXPJ");
    // Nothing went to the program's data folder.
    EXPECT_FALSE(fs::exists(std::string(MARUVEL_BINARY_DIR) + "/data/x:"));
    for (size_t i : {7, 8}) {
        SCOPED_TRACE(runs[i].conversion.name);
        const std::string project = bytes(i, "out.oxpj");
        EXPECT_NE(project.find("text=ANNA"), std::string::npos);
        EXPECT_NE(project.find("text=BOB"), std::string::npos);
        EXPECT_NE(project.find("Tag=V|1"), std::string::npos);
    }
    // It opens again, holding the design read from the PES file.
    const std::string project = bytes(9, "made.OxPj");
    ASSERT_TRUE(loadOXPJFromBuffer(wkBuffer(project), "made.OxPj"));
    ASSERT_EQ(pesdataList.size(), 1u);
    EXPECT_EQ(pesdataList[0].parameter.type, PESData::ObjectStitch);
    EXPECT_GE(pesdataList[0].stitchCount, stitchObject(300).stitchCount);
    pesdataList.clear();
}

// A project cut short anywhere before its data or inside a payload, one of
// settings alone cut inside a line or a block, and a scalable text in a
// font this computer does not have (from another computer) given its tag
// or given such a font by its tag: each run ends by itself with status 1,
// says why and writes nothing. The same text given an installed font by
// its tag is written, and so is the whole project of settings alone.
TEST_F(BatchCli, ProjectsCutShortAndTextsInFontsNotInstalledWriteNothing) {
    const std::string whole = readFile(folder + "/in.oxpj");
    const size_t data = whole.find("[VORNDATA]\n");
    ASSERT_NE(data, std::string::npos);
    const std::vector<std::pair<std::string, size_t>> cuts = {
        {"cut-header.oxpj", 120}, {"cut-layers.oxpj", data / 2}, {"cut-before-data.oxpj", data - 1},
        {"cut-after-data-line.oxpj", data + 11}, {"cut-in-a-payload.oxpj", data + 11 + 10}};
    PESData text;
    text.parameter.setType(PESData::ObjectVector);
    text.parameter.isOXSFPath = true;
    text.parameter.fontIndex = 4242;
    text.parameter.Tag = "Name";
    text.parameter.text = "ZZ";
    pesdataList = {stitchObject(200), text};
    ASSERT_TRUE(saveOXPJ(folder + "/elsewhere.oxpj"));
    // A project of settings alone, as a hand-made one: a stitch-glyph text
    // layer without the data line; whole, and cut inside a line and a block.
    PESData glyphs;
    glyphs.parameter.setType(PESData::ObjectStitchText);
    glyphs.parameter.text = "Anna";
    pesdataList = {glyphs};
    ASSERT_TRUE(saveOXPJ(folder + "/glyphs.oxpj"));
    pesdataList.clear();
    const std::string glyphProject = readFile(folder + "/glyphs.oxpj");
    const std::string settings = glyphProject.substr(0, glyphProject.find("[VORNDATA]"));
    ASSERT_EQ(settings.substr(settings.size() - 2), "\n\n");
    const std::vector<std::pair<std::string, std::string>> settingsFiles = {
        {"settings.oxpj", settings},
        {"settings-cut-in-a-line.oxpj", settings.substr(0, settings.find("text=") + 3)},
        {"settings-cut-in-a-block.oxpj", settings.substr(0, settings.size() - 1)}};

    const std::string cutShort = "the file is cut short";
    const std::vector<Conversion> conversions = {
        {"CutInTheHeader", {"cut-header.oxpj", "out.dst"}, cutShort, {}},
        {"CutInTheLayers", {"cut-layers.oxpj", "out.pes", "Name=ANNA"}, cutShort, {}},
        {"CutBeforeTheDataLine", {"cut-before-data.oxpj", "out.json"}, cutShort, {}},
        {"CutAfterTheDataLine", {"cut-after-data-line.oxpj", "out.dst"}, cutShort, {}},
        {"CutInAPayload", {"cut-in-a-payload.oxpj", "out.dst"}, cutShort, {}},
        {"SettingsOnly", {"settings.oxpj", "out.dst"}, "", {"out.dst"}},
        {"SettingsCutInALine", {"settings-cut-in-a-line.oxpj", "out.dst"}, cutShort, {}},
        {"SettingsCutInABlock", {"settings-cut-in-a-block.oxpj", "out.dst"}, cutShort, {}},
        {"TaggedTextInAFontNotInstalled", {"elsewhere.oxpj", "out.dst", "Name=ANNA"},
         "Layer 2, tagged Name, is in scalable font 4242, which is not installed", {}},
        {"TagGivingAFontNotInstalled", {"tags-with-bars.oxpj", "out.pes", "V|1=ANNA|4242"},
         "Layer 2, tagged V|1, is in scalable font 4242", {}},
        {"TagGivingAnInstalledFont", {"elsewhere.oxpj", "out.dst", "Name=ANNA|" + kFirstFontId}, "", {"out.dst"}},
    };
    const std::vector<ConversionRun> runs = runConversions(folder + "/cut-and-fonts", conversions, [&](const std::string& to) {
        for (const auto& [name, length] : cuts) {
            std::ofstream(to + "/" + name, std::ios::binary) << whole.substr(0, length);
        }
        for (const auto& [name, bytes] : settingsFiles) std::ofstream(to + "/" + name, std::ios::binary) << bytes;
        fs::copy_file(folder + "/elsewhere.oxpj", to + "/elsewhere.oxpj");
        fs::copy_file(kCorpusProjects + "tags-with-bars.oxpj", to + "/tags-with-bars.oxpj");
    });
    for (const ConversionRun& run : runs) expectSound(run);
}

}  // namespace
