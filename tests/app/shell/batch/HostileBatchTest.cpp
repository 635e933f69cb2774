// Small projects that would cost minutes or gigabytes to build, each given
// to the program as a converter (its own process, a fresh home, the network
// at closed loopback ports): every one is refused on its own, with status 1,
// a line naming the layer, no sanitizer report, no file written and the
// input as it was, within the time and memory that a small design takes.
#include <gtest/gtest.h>

#include <signal.h>

#include <boost/filesystem.hpp>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/wkFile.h"
#include "support/TestEnvironment.h"
#include "ChildProgram.h"
#include "support/ProjectBytes.h"

namespace {

namespace fs = boost::filesystem;
using project_bytes::Layer;
using project_bytes::png;
using project_bytes::project;
using project_bytes::repeated;

// Ends are waited for this long: a refusal comes within seconds, a project
// that is built instead of refused would run for minutes. The room is for a
// sanitizer build starting beside other tests on two cores.
constexpr int kDeadlineSeconds = 60;
// What a refused project may take beyond what a small design takes.
constexpr long kExtraMemoryKb = 1024L * 1024L;  // 1 GB
// The processor time a refusal may take beyond the small design's. A
// refusal is told from a build by the child's own time, not the clock's:
// on a busy machine a build of tens of seconds can still end before the
// deadline and pass as a slow refusal.
constexpr double kExtraCpuSeconds = 15;

std::string readFile(const std::string& path) { return wkBufferFromFile(path, true).getText(); }

struct ChildRun {
    bool ended = false;  // by itself, before the deadline
    int status = -1;     // exit status; -1 when ended by a signal
    long maxRssKb = 0;
    double cpuSeconds = 0;
    std::string errors;  // standard error: log lines and sanitizer reports
};

// The program converting input to output in the folder, standard error kept
// in a file. With quitOnOutput the run is ended by SIGTERM (as a harness
// ends it) once the output exists; otherwise it must end by itself.
ChildRun convert(const std::string& folder, const std::string& input, const std::string& output, bool quitOnOutput,
                 const std::vector<std::string>& parameters = {}, int deadlineSeconds = kDeadlineSeconds) {
    const std::string home = folder + "/home-" + fs::path(input).stem().string();
    fs::create_directories(home);
    const std::string errors = folder + "/" + fs::path(input).stem().string() + ".err";
    std::vector<std::string> args = {input, output};
    args.insert(args.end(), parameters.begin(), parameters.end());
    child_program::Child child = child_program::start("maruvel", args, child_program::Launch(home, "", errors));
    ChildRun run;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(deadlineSeconds);
    if (quitOnOutput && child_program::waitUntil(
                            child, [&] { return fs::exists(output) && fs::file_size(output) > 0; }, deadline,
                            std::chrono::milliseconds(50))) {
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        kill(child.pid, SIGTERM);
        child_program::reap(child);
        run.ended = true;
    } else {
        run.ended = child_program::waitEnd(child, deadline - std::chrono::steady_clock::now(),
                                           std::chrono::milliseconds(50));
    }
    run.status = child_program::exitStatus(child);
    run.maxRssKb = child.maxRssKb;
    run.cpuSeconds = child.cpuSeconds;
    run.errors = readFile(errors);
    return run;
}

// The last line of standard error that holds anything: what a script reads
// as the cause.
std::string lastLine(const std::string& errors) {
    const size_t end = errors.find_last_not_of('\n');
    if (end == std::string::npos) return "";
    const size_t newline = errors.rfind('\n', end);
    const size_t from = newline == std::string::npos ? 0 : newline + 1;
    return errors.substr(from, end + 1 - from);
}

std::string svg(const std::string& body) {
    return "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"100\" height=\"100\">" + body + "</svg>";
}

std::string square(int side, const std::string& style) {
    const std::string s = std::to_string(side);
    return "<path d=\"M0 0 L" + s + " 0 L" + s + " " + s + " L0 " + s + " Z\" " + style + "/>";
}

// A closed polygon through n points of a circle, each joined to one almost
// opposite: every edge crosses most of the others.
std::string selfCrossingStar(int n) {
    std::string d = "M";
    for (int k = 0; k < n; ++k) {
        const double a = 2 * M_PI * k * (n / 2 - 1) / n;
        d += (k ? " L" : "") + std::to_string(5000 + 4000 * std::cos(a)) + " " +
             std::to_string(5000 + 4000 * std::sin(a));
    }
    return "<path d=\"" + d + " Z\" fill=\"#c03020\"/>";
}

// The id the build gives the first bundled scalable font (content/fontid.ini).
const char kFirstFontId[] = "1001";

const std::string kVector = "type=4\nbound.x=0\nbound.y=0\nbound.width=0\nbound.height=0\n";

struct Case {
    const char* name;
    std::string bytes;
    const char* line;   // the refusal, naming the layer
    const char* cause;  // the last line: the layer and what to change
    std::vector<std::string> parameters = {};
    // Processor time beyond the small design's; a design whose every layer
    // fits its own account is built whole before a writer refuses it.
    double extraCpuSeconds = kExtraCpuSeconds;
    int deadlineSeconds = kDeadlineSeconds;
};

class HostileBatch : public ::testing::Test {
protected:
    void SetUp() override {
        folder = testing_support::temporaryHome() + "/hostile-batch";
        fs::remove_all(folder);
        fs::create_directories(folder);
    }
    std::string folder;
};

TEST_F(HostileBatch, EachCostlyProjectIsRefusedWithinTheMemoryOfASmallOne) {
    // What the program takes to open a small design with a picture and a
    // filled, stroked outline and write it.
    const std::string small = folder + "/small.oxpj";
    std::ofstream(small, std::ios::binary)
        << project({{"type=3\n", png(400, 300, true)},
                    {kVector + "fillType=1\nstrokeType=5\n",
                     svg(square(400, "fill=\"#c03020\" stroke=\"#000000\" stroke-width=\"1\""))}});
    const ChildRun baseline = convert(folder, small, folder + "/small.dst", true);
    ASSERT_TRUE(baseline.ended);
    ASSERT_EQ(baseline.status, 0) << baseline.errors;
    ASSERT_GT(fs::file_size(folder + "/small.dst"), 512u);

    const std::string stroked = "fill=\"none\" stroke=\"#000000\" stroke-width=\"1\"";
    std::string squares;
    for (int i = 0; i < 13; ++i) squares += square(99000 + i, stroked);
    const Layer text = {"type=4\nisOXSFPath=1\ntext=" + std::string(2000, 'W') +
                            "\nfontIndex=0\nfontSizeIndex=100\nshapeIndex=3\nborder=1\nfill.density=10\n",
                        ""};
    const std::vector<Layer> texts = repeated(text, 16);
    const Layer tagged = {"type=4\nisOXSFPath=1\ntext=Ab\nTag=Name\nfontIndex=0\nfontSizeIndex=4\nshapeIndex=1\n", ""};
    const Case cases[] = {
        {"picture declaring 60000 x 60000", project({{"type=3\n", png(60000, 60000, false)}}),
         "layer 0: the picture is 60000 x 60000 pixels, more than 8192 a side",
         "cannot be opened: the picture of layer 1 is larger than 8192 pixels a side"},
        {"picture one pixel over the side", project({{"type=3\n", png(8193, 1, true)}}),
         "layer 0: the picture is 8193 x 1 pixels", "the picture of layer 1 is larger than 8192 pixels a side"},
        {"picture declaring 24000 x 24000 after a small one",
         project({{"type=3\n", png(40, 30, true)}, {"type=3\n", png(24000, 24000, false)}}),
         "layer 1: the picture is 24000 x 24000 pixels, more than 8192 a side",
         "the picture of layer 2 is larger than 8192 pixels a side"},
        {"picture of 16384 pixels a side", project({{"type=3\n", png(16384, 16384, false)}}),
         "layer 0: the picture is 16384 x 16384 pixels", "the picture of layer 1 is larger than 8192 pixels a side"},
        // Each within the side limit, together past what one design's
        // pictures may take: refused before one of them is decoded.
        {"fifteen pictures of 8192 pixels a side", project(repeated({"type=3\n", png(8192, 8192, false)}, 15)),
         "layer 2: the design's pictures take 768 MB with it, more than the 512 MB",
         "with the picture of layer 3 its pictures take more memory than one design may"},
        {"satin around 200 squares of 10 m",
         project(repeated({kVector + "fillType=5\nstrokeType=5\nstrokeWidth=10\nstrokeDensity=10\n", svg(squares)},
                          16)),
         "layer 0: building its stitches", "cannot be opened: the stitches of layer 1 “Text” cannot be built. The outline is too long for its stroke: "
         "make the layer smaller or choose a simpler stroke."},
        {"fill of a star crossing itself", project({{kVector + "fillType=1\nstrokeType=0\n", svg(selfCrossingStar(2000))}}),
         "layer 0: building its stitches", "the stitches of layer 1 “Text” cannot be built. The outline is too intricate: simplify the picture."},
        {"densest fills of 6.5 m squares",
         project(repeated({kVector + "fillType=1\nfill.density=5\n", svg(square(65000, "fill=\"#c03020\""))}, 16)),
         "layer 0: building its stitches", "the stitches of layer 1 “Text” cannot be built. The fill or stroke would take too many stitches"},
        {"smallest motifs over a 6.5 m square",
         project({{kVector + "fillType=3\nmotifFill.size=1\nmotifFill.spacing=0\nmotifFill.rowSpacing=0\n",
                   svg(square(65000, "fill=\"#c03020\""))}}),
         "layer 0: building its stitches", "the stitches of layer 1 “Text” cannot be built. The fill or stroke would take too many stitches"},
        // Scalable text carries no payload: rebuilt from its font. Two
        // thousand letters about a circle overfill the colour block the
        // first layer is sewn into: refused there, whatever follows, once
        // that block holds as many stitches as a machine file keeps (twice a
        // small refusal's time).
        {"16 circles of the largest scalable text", project(texts), "layer 0: building its stitches",
         "the stitches of layer 1 “WWWWWWWWWWWWWWWWWWWWWWWW…” cannot be built. The text is too long for its size and "
         "effect: make it shorter or smaller.",
         {}, 2 * kExtraCpuSeconds},
        // Each of these lines fits a layer's account, as the same text typed
        // in the window does: the design is built, sixteen layers' worth of
        // work at most, and refused by the writer, the text running off every
        // machine file's range.
        {"16 small texts a tag makes the largest and longest", project(repeated(tagged, 16)),
         "a stitch lies beyond the range of a machine file", "was not written: a stitch lies beyond the range",
         {"Name=" + std::string(1000, 'W') + "|" + kFirstFontId + "|100"}, 16 * kExtraCpuSeconds, 4 * kDeadlineSeconds},
    };
    int index = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string input = folder + "/case" + std::to_string(index) + ".oxpj";
        const std::string output = folder + "/out" + std::to_string(index) + ".pes";
        ++index;
        std::ofstream(input, std::ios::binary) << c.bytes;
        const ChildRun run = convert(folder, input, output, false, c.parameters, c.deadlineSeconds);
        EXPECT_TRUE(run.ended) << "still running after " << c.deadlineSeconds << " s";
        EXPECT_EQ(run.status, 1) << run.errors;
        EXPECT_NE(run.errors.find(c.line), std::string::npos) << run.errors;
        EXPECT_NE(lastLine(run.errors).find(c.cause), std::string::npos) << run.errors;
        EXPECT_EQ(run.errors.find("runtime error"), std::string::npos) << run.errors;
        EXPECT_EQ(run.errors.find("Sanitizer"), std::string::npos) << run.errors;
        EXPECT_LT(run.maxRssKb - baseline.maxRssKb, kExtraMemoryKb)
            << run.maxRssKb << " KB against " << baseline.maxRssKb << " KB";
        EXPECT_LT(run.cpuSeconds - baseline.cpuSeconds, c.extraCpuSeconds)
            << run.cpuSeconds << " s of processor time against " << baseline.cpuSeconds << " s";
        EXPECT_FALSE(fs::exists(output));
        EXPECT_FALSE(fs::exists(fs::change_extension(output, ".oxpj")));
        EXPECT_EQ(readFile(input), c.bytes);
    }
}

}  // namespace
