// The hoop picture of 300,000 stitches between random points of a 90 mm
// square (inside the 100 mm hoop of a fresh home), written by the program as
// a converter (its own process, a fresh home, the network at closed loopback
// ports): the picture comes and the window quits as it does for a small
// design, within the memory a small design takes, with no sanitizer report,
// and it shows the thread over the square and nothing outside it.
#include <gtest/gtest.h>

#include <SDL_image.h>

#include <boost/filesystem.hpp>
#include <chrono>
#include <string>

#include "../DesignFiles.h"
#include "ChildProgram.h"
#include "engine/core/wkFile.h"
#include "support/TestEnvironment.h"

namespace {

namespace fs = boost::filesystem;
using std::chrono::seconds;

// A hang guard: the picture comes within seconds of the window's start,
// where every stitch drawn whole took minutes.
constexpr int kOutputSeconds = 120;
constexpr int kQuitSeconds = 20;
constexpr int kStitches = 300000;
constexpr int kSquare = 900;  // design units, one hoop-picture pixel each
// What the long stitches may take beyond what a small design takes (every
// strip drawn took several hundred megabytes more, growing with the count).
constexpr long kExtraMemoryKb = 160L * 1024L;

struct PictureRun {
    bool written = false;  // the picture, before the guard ran out
    bool quit = false;     // the window ended on SIGTERM within kQuitSeconds
    int status = -1;
    long maxRssKb = 0;
    std::string errors;
};

PictureRun writePicture(const std::string& folder, const std::string& name) {
    const std::string home = folder + "/home-" + name;
    fs::create_directories(home);
    const std::string output = folder + "/" + name + ".png";
    const std::string errors = folder + "/" + name + ".err";
    child_program::Child child = child_program::start(
        "maruvel", {folder + "/" + name + ".pes", output}, child_program::Launch(home, "", errors));
    PictureRun run;
    run.written = child_program::waitUntil(
        child, [&] { return fs::exists(output) && fs::file_size(output) > 0; },
        child_program::Clock::now() + seconds(kOutputSeconds), std::chrono::milliseconds(100));
    run.quit = child_program::quit(child, seconds(kQuitSeconds));
    child_program::reap(child);
    run.status = child_program::exitStatus(child);
    run.maxRssKb = child.maxRssKb;
    run.errors = wkBufferFromFile(errors, true).getText();
    return run;
}

struct Picture {
    SDL_Surface* surface = nullptr;
    explicit Picture(const std::string& path) {
        if (SDL_Surface* loaded = IMG_Load(path.c_str())) {
            surface = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
            SDL_FreeSurface(loaded);
        }
    }
    ~Picture() {
        if (surface) SDL_FreeSurface(surface);
    }
    Uint8 alpha(int x, int y) const {
        return static_cast<const Uint8*>(surface->pixels)[y * surface->pitch + x * 4 + 3];
    }
};

TEST(LongStitchBatch, TheHoopPictureOfLongStitchesComesWithinTheMemoryOfASmallDesign) {
    const std::string folder = testing_support::temporaryHome() + "/long-stitch-batch";
    fs::remove_all(folder);
    fs::create_directories(folder);
    ASSERT_TRUE(design_files::writeZigzag(folder + "/small.pes"));
    ASSERT_TRUE(design_files::writeRandomLongStitches(folder + "/long.pes", kStitches, kSquare));

    const PictureRun small = writePicture(folder, "small");
    ASSERT_TRUE(small.written) << small.errors;
    ASSERT_TRUE(small.quit);
    const PictureRun long_ = writePicture(folder, "long");
    ASSERT_TRUE(long_.written) << "no picture " << kOutputSeconds << " s after the start";
    EXPECT_TRUE(long_.quit) << "the window did not end on SIGTERM: a frame does not return";
    EXPECT_EQ(long_.status, 0) << long_.errors;
    EXPECT_EQ(long_.errors.find("runtime error"), std::string::npos) << long_.errors;
    EXPECT_EQ(long_.errors.find("Sanitizer"), std::string::npos) << long_.errors;
    EXPECT_LT(long_.maxRssKb - small.maxRssKb, kExtraMemoryKb)
        << long_.maxRssKb << " KB against " << small.maxRssKb << " KB";

    // The hoop's picture, one pixel a design unit, the square in its middle:
    // opaque thread over the square, nothing a little outside it.
    const Picture picture(folder + "/long.png");
    ASSERT_NE(picture.surface, nullptr);
    const int w = picture.surface->w, h = picture.surface->h;
    ASSERT_GT(w, kSquare + 40);
    ASSERT_GT(h, kSquare + 40);
    const int left = (w - kSquare) / 2, top = (h - kSquare) / 2;
    int opaque = 0, samples = 0;
    for (int y = top + 20; y < top + kSquare - 20; y += 97) {
        for (int x = left + 20; x < left + kSquare - 20; x += 89) {
            opaque += picture.alpha(x, y) == 255 ? 1 : 0;
            ++samples;
        }
    }
    EXPECT_EQ(opaque, samples) << "thread over the whole square";
    for (int k = 0; k < kSquare; k += 50) {
        EXPECT_EQ(picture.alpha(left - 10, top + k), 0) << k;
        EXPECT_EQ(picture.alpha(left + k, top + kSquare + 10), 0) << k;
    }
}

}  // namespace
