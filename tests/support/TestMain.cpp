// Headless harness: every test process runs without a display, in a home
// folder of its own, so no test touches the real home or needs a screen.
#include <gtest/gtest.h>

#include <boost/filesystem.hpp>
#include <cstdlib>
#include <string>

#include "engine/core/wkFilePath.h"
#include "support/TestEnvironment.h"

namespace {

std::string makeTemporaryHome() {
    std::string pattern = (boost::filesystem::temp_directory_path() / "maruvel-test-XXXXXX").string();
    char* made = mkdtemp(pattern.data());
    if (made == nullptr) {
        std::abort();
    }
    return made;
}

class HeadlessEnvironment : public ::testing::Environment {
public:
    void TearDown() override {
        boost::system::error_code ignored;
        boost::filesystem::remove_all(testing_support::temporaryHome(), ignored);
    }
};

}  // namespace

namespace testing_support {

const std::string& temporaryHome() {
    static const std::string home = makeTemporaryHome();
    return home;
}

std::string sourcePath(const std::string& relative) {
    return std::string(MARUVEL_SOURCE_DIR) + "/" + relative;
}

const std::string& temporaryDataFolder() {
    static const std::string folder = temporaryHome() + "/data/";
    return folder;
}

}  // namespace testing_support

int main(int argc, char** argv) {
    const std::string& home = testing_support::temporaryHome();
    setenv("HOME", home.c_str(), 1);
    setenv("XDG_DATA_HOME", (home + "/.local/share").c_str(), 1);
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    setenv("SDL_RENDER_DRIVER", "software", 1);
    // Keeps the offscreen driver from loading the system GL stack for window surfaces.
    setenv("SDL_FRAMEBUFFER_ACCELERATION", "0", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    // A window asked for with OpenGL still makes the offscreen driver load
    // Mesa; its llvmpipe rasteriser leaves an allocation behind at exit that
    // the leak checker reports, softpipe does not.
    setenv("GALLIUM_DRIVER", "softpipe", 1);
    boost::filesystem::create_directories(testing_support::temporaryDataFolder());
    wkSetDataPathRoot(testing_support::temporaryDataFolder());
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::AddGlobalTestEnvironment(new HeadlessEnvironment);
    return RUN_ALL_TESTS();
}
