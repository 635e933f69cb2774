// Photos as phones and cameras take them, traced in the started program on
// the largest hoop: on the Simple tab as it opens and in the tracer's most
// colours with the fill, each is inserted, exported, saved and opened in a
// new start, and exports the very same machine files; a picture with more
// pixels than the tracer takes is refused with a box that says so.
#include "TracingActions.h"

#include "engine/core/LocalizedString.h"
#include "engine/trace/TraceMapSize.h"

namespace {

using namespace startup_testing;

enum class TracerTab { Simple, MostColours };

struct TracedPhoto {
    const char* name;
    int width, height;  // pixels
    int noise;          // levels a channel
    TracerTab tab;
};

// A photo in the most colours whose outlines run to thousands of commands
// a colour (that a project's outline is read back exactly is pinned in
// tests/engine/svg/PESDataSVGTest.cpp), and a photo on the Simple tab whose
// filled outline takes more sweeping than a whole design once might; and a
// photo that fills the largest hoop's width at the tracer's 0.1 mm a pixel,
// 3600 x 2700, on either tab. Under the sanitizers the most colours of it
// take about five minutes of processor time, the Simple tab one and a half;
// a camera's 4000 x 3000 (eight minutes and two) and a phone's noisy
// 3000 x 4000 (ten and three and a half) are measured, their machine files
// compared, in bench/TracedPhotoBench.cpp.
const TracedPhoto kPhotos[] = {
    {"MostColours800x600", 800, 600, 20, TracerTab::MostColours},
    {"Simple2600x1950", 2600, 1950, 40, TracerTab::Simple},
    {"MostColours3600x2700", 3600, 2700, 20, TracerTab::MostColours},
    {"Simple3600x2700", 3600, 2700, 20, TracerTab::Simple},
};

class TracedPhotoStartUp : public TracingSession, public ::testing::WithParamInterface<TracedPhoto> {
public:
    // Every box shown is a fault, but the warning that a photo filled
    // whole holds more stitches than a machine may take.
    static void expectNoBoxButTheStitchWarning() {
        const std::string warning = LSTR("Warning") + ": " + LSTR("STITCH_WARNING_MSG");
        for (const std::string& box : recordedBoxes()) {
            if (box != warning) ADD_FAILURE() << box;
        }
    }
};

TEST_P(TracedPhotoStartUp, IsInsertedAndExportsTheSameFilesAfterSaveAndOpen) {
    const TracedPhoto& photo = GetParam();
    start();
    chooseLargestHoop();
    ASSERT_FALSE(HasFatalFailure());
    recordedBoxes().clear();  // offline: the start-up's notice of no connection
    const std::string picture = std::string(photo.name) + ".jpg";
    writeCameraPhoto(picture, photo.width, photo.height, photo.noise);
    if (photo.tab == TracerTab::Simple) {
        traceOnSimpleTab(picture);
    } else {
        traceInMostColours(picture);
    }
    ASSERT_FALSE(HasFatalFailure());
    expectNoBoxButTheStitchWarning();
    ASSERT_EQ(pesdataList.size(), 1u) << "the traced photo was not inserted";
    ASSERT_FALSE(pesdataList[0].paths.empty()) << "the traced photo has no outline";
    // The Simple tab makes the outline alone, the most colours its fill too.
    if (photo.tab == TracerTab::MostColours) {
        ASSERT_GT(pesdataList[0].stitchCount, 1000) << "no fill";
    }
    const std::string dst = dstBytes(), pes = pesBytes();

    saveAs("photo.oxpj");
    ASSERT_FALSE(HasFatalFailure());
    shutDown();
    start();
    recordedBoxes().clear();
    open("photo.oxpj");
    expectNoBoxButTheStitchWarning();
    ASSERT_EQ(pesdataList.size(), 1u) << "the project did not open";
    EXPECT_TRUE(dstBytes() == dst) << "the DST differs: " << dstBytes().size() << " bytes, made " << dst.size();
    EXPECT_TRUE(pesBytes() == pes) << "the PES differs: " << pesBytes().size() << " bytes, made " << pes.size();
}

INSTANTIATE_TEST_SUITE_P(EachPhoto, TracedPhotoStartUp, ::testing::ValuesIn(kPhotos),
                         [](const ::testing::TestParamInfo<TracedPhoto>& info) { return std::string(info.param.name); });

class PictureToTrace : public TracingSession {};

// A camera's 24-megapixel picture is within the pictures' limit a side,
// beyond the tracer's in all: the box names that limit, and no tracer opens.
TEST_F(PictureToTrace, WithMorePixelsThanTheTracerTakesIsRefusedSayingSo) {
    start();
    recordedBoxes().clear();  // offline: the start-up's notice of no connection
    // One colour: only its size matters, and it is quick to store and read.
    SDL_Surface* picture = SDL_CreateRGBSurfaceWithFormat(0, 6000, 4000, 32, SDL_PIXELFORMAT_RGBA32);
    ASSERT_NE(picture, nullptr);
    SDL_FillRect(picture, nullptr, SDL_MapRGBA(picture->format, 90, 140, 200, 255));
    ASSERT_EQ(IMG_SaveJPG(picture, (documents() + "camera.jpg").c_str(), kPhotoQuality), 0);
    SDL_FreeSurface(picture);
    importFile("camera.jpg");
    frames(2);
    EXPECT_EQ(toolkit_newest<PES_ImageTracingDialog>(), nullptr);
    ASSERT_EQ(recordedBoxes().size(), 1u);
    EXPECT_NE(recordedBoxes()[0].find("camera.jpg cannot be traced: the picture holds more than " +
                                      std::to_string(kMaxTracePixels) + " pixels"),
              std::string::npos)
        << recordedBoxes()[0];
    EXPECT_TRUE(pesdataList.empty());
}

}  // namespace
