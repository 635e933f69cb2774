// The design budget in the started program: a photo traced in the tracer's
// most colours with its fill is made, saved and opened again with the same
// stitches; a drawing whose outline takes more than one design may is
// refused at import with a message, the design as it was.
#include "UserActions.h"

#include <SDL_image.h>

#include <cmath>
#include <fstream>
#include <random>

#include "app/dialogs/PES_ImageTracingDialog.h"
#include "engine/design/UndoRedo.h"
#include "engine/stitch/EMBFillCache.h"
#include "toolkit/widgets/GUI_MessageBox.h"
#include "toolkit/widgets/gui_Digit.h"
#include "toolkit/widgets/gui_ThemedButton.h"
#include "toolkit/widgets/gui_ToggleSwitch.h"

namespace {

using namespace startup_testing;

constexpr int kTracerMostColours = 20;

struct Box {
    std::string title;
    std::string message;
};
std::vector<Box> boxes;

int recordBox(Uint32, const std::string& title, const std::string& message, const std::vector<std::string>&) {
    boxes.push_back({title, message});
    return 0;
}

// A photo-like picture in the user's Documents: soft gradients under
// blurred blobs of colour, with pixel noise, so that every colour of the
// trace has ragged regions with many holes.
void writePhotoPicture(const std::string& name, int width, int height) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    std::mt19937 random(3);
    std::uniform_real_distribution<float> across(0, static_cast<float>(width)), size(15, 70), level(0, 255);
    struct Blob {
        float x, y, radius, r, g, b;
    };
    std::vector<Blob> blobs;
    for (int i = 0; i < 30; ++i) {
        blobs.push_back({across(random), across(random) * height / width, size(random), level(random), level(random),
                         level(random)});
    }
    std::uniform_int_distribution<int> noise(-25, 25);
    for (int y = 0; y < height; ++y) {
        auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(surface->pixels) + y * surface->pitch);
        for (int x = 0; x < width; ++x) {
            float r = 128 + 100 * std::sin(x * 0.03f), g = 128 + 100 * std::cos(y * 0.025f),
                  b = 128 + 80 * std::sin((x + y) * 0.015f);
            for (const Blob& blob : blobs) {
                const float dx = x - blob.x, dy = y - blob.y;
                const float w = std::exp(-(dx * dx + dy * dy) / (2 * blob.radius * blob.radius));
                r += (blob.r - r) * w;
                g += (blob.g - g) * w;
                b += (blob.b - b) * w;
            }
            const auto channel = [&](float v) {
                return static_cast<Uint8>(std::min(255.0f, std::max(0.0f, v + static_cast<float>(noise(random)))));
            };
            row[x] = SDL_MapRGBA(surface->format, channel(r), channel(g), channel(b), 255);
        }
    }
    EXPECT_EQ(IMG_SavePNG(surface, (documents() + name).c_str()), 0);
    SDL_FreeSurface(surface);
}

// A star of `corners` points drawn in one stroke, every edge crossing
// hundreds of others: an outline a hoop could never sew.
void writeStarDrawing(const std::string& name, int corners) {
    std::ofstream svg(documents() + name);
    svg << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"400\" height=\"400\"><path fill=\"#202080\" d=\"";
    for (int i = 0; i < corners; ++i) {
        const double a = 2 * 3.14159265358979 * i * (corners / 2 - 1) / corners;
        svg << (i == 0 ? "M " : " L ") << 200 + 180 * std::cos(a) << " " << 200 + 180 * std::sin(a);
    }
    svg << " Z\"/></svg>";
}

class DesignBudgetStartUp : public UserSession {
protected:
    void SetUp() override {
        UserSession::SetUp();
        boxes.clear();
        GUI_SetMessageBoxHandler(recordBox);
    }
    void TearDown() override {
        GUI_SetMessageBoxHandler(nullptr);
        UserSession::TearDown();
    }
};

TEST_F(DesignBudgetStartUp, APhotoTracedInTheMostColoursWithItsFillOpensAgainAsItWasMade) {
    start();
    boxes.clear();  // offline: the start-up's notice of no connection
    // 400 x 400 pixels: 40 x 40 mm of hundreds of ragged regions at the
    // tracer's 0.1 mm a pixel; their fill rows once walked every outline
    // point for every crossing and spent the budget.
    writePhotoPicture("photo.png", 400, 400);
    importFile("photo.png");
    auto* tracer = toolkit_newest<PES_ImageTracingDialog>();
    ASSERT_NE(tracer, nullptr) << "the picture did not open the tracer";
    clickAt(tracer->btAdvance);
    clickAt(tracer->methodButtons[1]);  // Colors
    while (tracer->dgMultiScans->getValue() < kTracerMostColours) clickAt(tracer->dgMultiScans->plusButton);
    ASSERT_EQ(tracer->dgMultiScans->getValue(), kTracerMostColours);
    clickAt(tracer->swAutoEmbroidery->switchButton);
    ASSERT_TRUE(tracer->swAutoEmbroidery->isSwitchOn());
    clickAt(tracer->btApply);
    clickAt(tracer->btAdvanceOK);
    ASSERT_EQ(pesdataList.size(), 1u);
    for (const Box& box : boxes) ADD_FAILURE() << box.title << ": " << box.message;
    const PESData made = pesdataList[0];
    ASSERT_GE(made.paths.size(), 10u);
    ASSERT_GT(allStitches(made).size(), 5000u);

    saveAs("photo.oxpj");
    // Opened as a new process opens it: no fill remembered from the making.
    EMBGetFillCache().clear();
    open("photo.oxpj");
    for (const Box& box : boxes) ADD_FAILURE() << box.title << ": " << box.message;
    ASSERT_EQ(pesdataList.size(), 1u);
    EXPECT_TRUE(sameStitches(made, pesdataList[0]));
}

TEST_F(DesignBudgetStartUp, ADrawingPastTheBudgetIsRefusedAtImportAndTheDesignKept) {
    start();
    boxes.clear();  // offline: the start-up's notice of no connection
    boost::filesystem::copy_file(writeBarDrawing(), documents() + "bar.svg",
                                 boost::filesystem::copy_option::overwrite_if_exists);
    importFile("bar.svg");
    ASSERT_EQ(pesdataList.size(), 1u);
    const PESData kept = pesdataList[0];
    const size_t undoSteps = undoRedo.undoCount();
    ASSERT_TRUE(boxes.empty());

    writeStarDrawing("star.svg", 2000);
    importFile("star.svg");
    frames(2);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_NE(boxes[0].message.find("star.svg was not imported: sewing it would take more than one design may"),
              std::string::npos)
        << boxes[0].message;
    ASSERT_EQ(pesdataList.size(), 1u);
    EXPECT_TRUE(sameStitches(kept, pesdataList[0]));
    EXPECT_EQ(undoRedo.undoCount(), undoSteps);
}

}  // namespace
