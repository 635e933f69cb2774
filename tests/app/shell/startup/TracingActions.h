#pragma once
// What a user does with a picture in the started program: the largest hoop
// chosen in the settings, a picture imported into the tracer and traced on
// its Simple tab or in its most colours with the fill on, and photos to
// trace, made as a camera leaves them (soft colour, pixel noise, JPEG).
#include "UserActions.h"

#include <SDL_image.h>

#include "app/dialogs/PES_ImageTracingDialog.h"
#include "app/dialogs/SettingDialog.h"
#include "engine/design/PESMachineTable.h"
#include "support/CameraPhoto.h"
#include "toolkit/widgets/gui_Digit.h"
#include "toolkit/widgets/gui_ThemedButton.h"
#include "toolkit/widgets/gui_ToggleSwitch.h"

namespace startup_testing {

constexpr int kTracerMostColours = 20;
// The largest hoop any model offers (mm a side).
constexpr int kLargestHoopMm = 360;
// The JPEG quality a phone stores its photos at.
constexpr int kPhotoQuality = 90;

// A photo as a phone or camera leaves it (testing_support::cameraPhoto),
// stored as JPEG in the user's Documents.
inline void writeCameraPhoto(const std::string& name, int width, int height, int noise) {
    SDL_Surface* photo = testing_support::cameraPhoto(width, height, noise);
    ASSERT_NE(photo, nullptr);
    EXPECT_EQ(IMG_SaveJPG(photo, (documents() + name).c_str(), kPhotoQuality), 0) << name;
    SDL_FreeSurface(photo);
}

class TracingSession : public UserSession {
public:
    // The picture imported and traced on the tracer's Simple tab as it
    // opens (its threshold as it comes).
    void traceOnSimpleTab(const std::string& picture) {
        importFile(picture);
        auto* tracer = toolkit_newest<PES_ImageTracingDialog>();
        ASSERT_NE(tracer, nullptr) << "the picture did not open the tracer";
        clickAt(tracer->btSimpleOK);
        frames(2);
    }

    // The picture imported and traced in the tracer's most colours with its
    // fill ("auto embroidery").
    void traceInMostColours(const std::string& picture) {
        importFile(picture);
        auto* tracer = toolkit_newest<PES_ImageTracingDialog>();
        ASSERT_NE(tracer, nullptr) << "the picture did not open the tracer";
        clickAt(tracer->btAdvance);
        clickAt(tracer->methodButtons[1]);  // Colors
        while (tracer->dgMultiScans->getValue() < kTracerMostColours) {
            clickAt(tracer->dgMultiScans->plusButton);
        }
        ASSERT_EQ(tracer->dgMultiScans->getValue(), kTracerMostColours);
        clickAt(tracer->swAutoEmbroidery->switchButton);
        ASSERT_TRUE(tracer->swAutoEmbroidery->isSwitchOn());
        clickAt(tracer->btApply);
        clickAt(tracer->btAdvanceOK);
        frames(2);
    }

    // The model with the largest hoop picked in the settings' model list,
    // that hoop in its hoop list, and the choice confirmed; nothing when the
    // settings kept from an earlier start have it already.
    void chooseLargestHoop() {
        if (PESData::getHoopSizeInMM() == std::make_pair(kLargestHoopMm, kLargestHoopMm)) return;
        menu(MenuSettings);
        frames(2);
        auto* dialog = toolkit_newest<SettingDialog>();
        ASSERT_NE(dialog, nullptr) << "no settings dialog";
        int model = 0, largest = 0;
        for (const auto& [m, hoops] : machinesHoop) {
            if (m >= kMachineLabelRows || SettingDialog::ddHoops[m] == nullptr) continue;
            for (size_t i = 0; i < hoops.size(); ++i) {
                const SDL_Point& best = machinesHoop[model][largest];
                if (hoops[i].x * hoops[i].y > best.x * best.y) {
                    model = m;
                    largest = static_cast<int>(i);
                }
            }
        }
        ASSERT_EQ(machinesHoop[model][largest].x, kLargestHoopMm);
        ASSERT_EQ(machinesHoop[model][largest].y, kLargestHoopMm);
        chooseRow(dialog->ddModel, model);
        chooseRow(SettingDialog::ddHoops[model], largest);
        clickAt(dialog->btConfirm);
        frames(2);
        ASSERT_EQ(PESData::getHoopSizeInMM(), std::make_pair(kLargestHoopMm, kLargestHoopMm));
    }
};

}  // namespace startup_testing
