#include "app/dialogs/PES_ImageTracingDialog.h"

#include <SDL_render.h>
#include <SDL_surface.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "toolkit/drawing/GUI_Image.h"
#include "toolkit/drawing/GUI_ImageLoading.h"
#include "engine/core/GUI_Log.h"
#include "toolkit/widgets/GUI_MainLoop.h"
#include "engine/geometry/GUI_Path.h"
#include "toolkit/widgets/GUI_Slider.h"
#include "toolkit/widgets/GUI_WindowGlobals.h"
#include "engine/design/DesignBudget.h"
#include "engine/design/FileReport.h"
#include "engine/design/ImportCommandActions.h"
#include "engine/core/LocalizedString.h"
#include "app/commands/LayerCommands.h"
#include "engine/design/PESData.h"
#include "engine/design/PESDocument.h"
#include "toolkit/widgets/gui_ButtonGroup.h"
#include "toolkit/widgets/gui_Digit.h"
#include "toolkit/widgets/gui_ThemedButton.h"
#include "toolkit/widgets/gui_ToggleSwitch.h"
#include "engine/trace/GrayMap.h"
#include "engine/trace/TraceMapSize.h"
#include "engine/trace/TraceSurfaces.h"

const char* const PES_ImageTracingDialog::sz_mode[3] = {"Brightness", "Colors", "Grays"};

namespace {

constexpr int kPanelWidth = 640;         // logical units
constexpr int kColumnWidth = 310;        // half the panel inside its padding
constexpr float kMaxPreviewSide = 300;   // logical units
constexpr int kPreviewSpacing = 5;       // padding and margin around a preview
constexpr int kSliderWidth = 600;        // logical units
constexpr int kSliderHeight = 32;
constexpr int kSliderKnobRadius = 12;
constexpr int kPageSpace = 16;
constexpr int kButtonRowSpace = 32;
constexpr int kMethodLabelGap = 6;      // logical, between "Method" and its first button
constexpr int kMethodSidePadding = 6;   // logical, left and right inside a method button
// The gray scale the engine's threshold is measured on: 256 x 3, not 765, so
// a threshold of 1 leaves even the whitest pixel black.
constexpr double kThresholdScale = 768.0;
// The "Auto EMBROIDERY" fill: step fill, its menu row and the fill colour row.
constexpr int kAutoFillTypeIndex = 2;
constexpr int kAutoFillColorIndex = 61;
// Room around the translated captions of the Advance tab and the OK buttons.
const std::string kTabPadding(10, ' ');
const std::string kOKPadding(2, ' ');

// The single brightness threshold: black below threshold x 768, white from
// there on. The same map the engine's filter makes for one brightness scan
// from a floor of 0, whatever the Advance page left in the engine.
GrayMap* makeThresholdMap(SDL_Surface* surface, double threshold) {
    GrayMap* map = sdlSurfaceToGrayMap(surface);
    if (map == nullptr) return nullptr;
    const double cutoff = threshold * kThresholdScale;
    for (int y = 0; y < map->height; ++y) {
        for (int x = 0; x < map->width; ++x) {
            map->gSetPixel(x, y, static_cast<double>(map->gGetPixel(x, y)) < cutoff ? 0 : kGrayMapWhite);
        }
    }
    return map;
}

// A texture of the surface; the surface stays the caller's.
SDL_Texture* textureOf(SDL_Surface* surface) {
    return surface != nullptr ? SDL_CreateTextureFromSurface(GUI_renderer, surface) : nullptr;
}

// A texture of the map as the preview shows it.
SDL_Texture* textureOfMap(GrayMap* map) {
    SDL_Surface* shown = grayMapToSDLSurface(map);
    SDL_Texture* texture = textureOf(shown);
    if (shown != nullptr) SDL_FreeSurface(shown);
    return texture;
}

GUI_Image* addPreview(GUI_View* parent, SDL_Texture* texture, int width, int height) {
    auto* image = new GUI_Image(parent, texture, 0, 0, width, height);
    image->setPadding(kPreviewSpacing, kPreviewSpacing, kPreviewSpacing, kPreviewSpacing);
    image->setMargin(kPreviewSpacing, kPreviewSpacing, kPreviewSpacing, kPreviewSpacing);
    return image;
}

// The traced coordinates are picture pixels taken as design units (a pixel
// is 0.1 mm); the object goes to the hoop centre.
void placeAtHoopCentre(PESData& object) {
    object.recalculate();
    if (object.centerX != 0 || object.centerY != 0) {
        object.translate(-object.centerX, -object.centerY);
        object.recalculate();
    }
}

// The traced outline simplified in its commands, not only in the outline
// made from them: the layer is moved to the hoop's centre at once, which
// makes the outline again from the commands, and a project stores the
// commands. Otherwise the curves of a noisy photo come back whole, and a
// phone's photo takes minutes to draw filled.
void simplifyTraced(GUI_Path& path, double tolerance) { path.simplifyCommands(static_cast<float>(tolerance)); }

// After the selected layer (or last), its row decorated, thumbnails redrawn
// from there on, the new row selected: an import the user can undo.
void insertTracedObject(const PESData& object) {
    auto command = std::make_shared<Command>();
    PES_SetImportActions(*command, object);
    PES_RunCommand(command);
}

}  // namespace

PES_ImageTracingDialog::PES_ImageTracingDialog(const char* path, FileReport* report)
    : gui::Panel(GUI_TopView, GUI_LayoutVertical, 0, 0, kPanelWidth, 0) {
    createTitle(LSTR("Image Tracing..."), true);
    GUI_SetModal(this, false);
    const std::string file = path != nullptr ? path : "";
    source = GUI_LoadImageAsSurface(file, report);
    // A camera's picture may pass the decoder's limit a side and still hold
    // more pixels than the tracer takes: every map of it would be refused.
    if (source != nullptr && !traceSizeAllowed(source->w, source->h, "Tracing")) {
        PES_FailFile(report, FileFailure::TooLargeToTrace, file);
        SDL_FreeSurface(source);
        source = nullptr;
    }
    InitWithSurface(source);
}

PES_ImageTracingDialog::~PES_ImageTracingDialog() {
    if (thresholdMap != nullptr) thresholdMap->gDestroy();
    thresholdMap = nullptr;
    if (source != nullptr) SDL_FreeSurface(source);
    source = nullptr;
    // The traced layers it still owns go with `layers`, the engine with itself.
}

void PES_ImageTracingDialog::InitWithSurface(SDL_Surface* surface) {
    tabs = addButtonGroupSingleSelected("");
    btSimple = tabs->addButton(LSTR("Simple"), 0, 0, 0, 0, GUI_AlignCenterVertical, 0);
    btAdvance = tabs->addButton(kTabPadding + LSTR("Advance") + kTabPadding, 0, 0, 0, 0, GUI_AlignCenterVertical, 0);
    tabs->setAlignment(GUI_AlignCenterHorizontal);
    addVerticalSpace(kPageSpace);

    advancePage = addVerticalGroup(0, 0, -1, 0);
    gui::Group* columns = advancePage->addHorizontalGroup(0, 0, -1, 0);
    gui::Group* leftColumn = columns->addVerticalGroup(0, 0, kColumnWidth, 0);
    gui::Group* rightColumn = columns->addVerticalGroup(0, 0, kColumnWidth, 0);
    methods = rightColumn->addButtonGroupSingleSelected("");
    auto* methodLabel = new GUI_Label(methods->buttonRow, LSTR("Method").c_str(), 0, 0, 0, 0, cBlack, GUI_AlignCenterVertical, 0);
    methodLabel->setMargin(0, kMethodLabelGap, 0, 0);
    for (int i = 0; i < 3; ++i) {
        gui::Button* button = methodButtons[i] = methods->addButton(LSTR(sz_mode[i]), 0, 0, 0, 0, GUI_AlignCenterVertical, 0);
        // Narrower sides, so that the label, its gap and the three methods
        // fit the column.
        button->setPadding(button->padding[0], kMethodSidePadding, button->padding[2], kMethodSidePadding);
    }
    methods->buttonRow->updateLayout();
    methods->onPressed = [this](gui::Button* pressed) { chooseMethod(pressed); };
    dgMultiScans = rightColumn->addDigit(static_cast<float>(engine.getMultiScanNrColors()), 1, 20, 1,
                                         LSTR("Multi scans : "), "%g");
    dgBrightnessCutoff = rightColumn->addDigit(static_cast<float>(engine.getBrightnessThreshold()), 0, 1, 0.05f,
                                               LSTR("Brightness cutoff : "), "%0.2f");
    dgBrightnessCutoff->onChange = [this](gui::Digit* digit, float, float) { cutoffChanged(digit->getValue()); };
    dgSimplifyTolerance = rightColumn->addDigit(static_cast<float>(engine.getParamsOptTolerance()), 0, 5, 0.05f,
                                                LSTR("Simplify tolerance : "), "%0.2f");
    swSmooth = rightColumn->addSwitch(LSTR("Smooth"), 0, 0, 0, 0, GUI_AlignCenterVertical, 0);
    swStack = rightColumn->addSwitch(LSTR("Stack scans"), 0, 0, 0, 0, GUI_AlignCenterVertical, 0);
    swRemoveBackground = rightColumn->addSwitch(LSTR("Remove background"), 0, 0, 0, 0, GUI_AlignCenterVertical, 0);
    swAutoEmbroidery = rightColumn->addSwitch(LSTR("Auto EMBROIDERY"), 0, 0, 0, 0, GUI_AlignCenterVertical, 0);
    if (engine.getMultiScanSmooth()) swSmooth->setSwitchOn();
    if (engine.getMultiScanStack()) swStack->setSwitchOn();
    if (engine.getMultiScanRemoveBackground()) swRemoveBackground->setSwitchOn();
    for (GUI_View* control : rightColumn->children) control->setAlignment(GUI_AlignRight);
    advancePage->addVerticalSpace(kButtonRowSpace);
    gui::Group* buttonRow = advancePage->addHorizontalGroup(0, 0, 0, 0);
    // Last in the flow, so at the bottom: a bottom-aligned child of a
    // content-fitted group would be laid over the controls above it.
    buttonRow->setAlignment(GUI_AlignRight);
    btApply = buttonRow->addButton(LSTR("Apply"), 0, 0, 0, 0, GUI_AlignCenterVertical, 0);
    btApply->onClick = [this](gui::Button*) { apply(); };
    btAdvanceOK = buttonRow->addButton(kOKPadding + LSTR("OK") + kOKPadding, 0, 0, 0, 0, GUI_AlignCenterVertical, 0);
    btAdvanceOK->onClick = [this](gui::Button*) { advanceOK(); };
    btAdvanceOK->setActive(false);

    if (surface == nullptr) {
        GUI_LogError("Tracing", "no picture to trace");
        close();
        return;
    }

    const float w = static_cast<float>(surface->w) / GUI_scale;
    const float h = static_cast<float>(surface->h) / GUI_scale;
    const float ratio = std::max(w, h) > kMaxPreviewSide ? kMaxPreviewSide / std::max(w, h) : 1.0f;
    if (ratio < 1) {
        previewWidth = static_cast<int>(std::ceil(w * ratio));
        previewHeight = static_cast<int>(std::ceil(h * ratio));
    }

    thresholdMap = makeThresholdMap(surface, engine.getBrightnessThreshold());
    SDL_Surface* colorSurface = thresholdMap != nullptr ? engine.filterIndexedTosurface(surface) : nullptr;
    if (thresholdMap == nullptr || colorSurface == nullptr) {
        GUI_LogError("Tracing", "the picture cannot be traced");
        close();
        return;
    }

    simpleRow = addHorizontalGroup(0, 0, 0, 0);
    simpleRow->setAlignment(GUI_AlignCenterHorizontal);
    addPreview(simpleRow, textureOf(surface), previewWidth, previewHeight);
    thresholdPreview = addPreview(simpleRow, textureOfMap(thresholdMap), previewWidth, previewHeight);
    // Until the first Apply the colour preview shows the picture itself.
    colorPreview = addPreview(leftColumn, textureOf(surface), previewWidth, previewHeight);
    SDL_FreeSurface(colorSurface);

    lbThreshold = addLabel(LSTR("Threshold :"), 0, 0, 0, 0, GUI_AlignCenterVertical, 0);
    slThreshold = new GUI_Slider(this, 0, 0, kSliderWidth, kSliderHeight,
                                 static_cast<float>(engine.getBrightnessThreshold()), kSliderKnobRadius);
    slThreshold->setAlignment(GUI_AlignCenterHorizontal);
    slThreshold->onEndDrag = [this](GUI_Slider*, float value) { thresholdReleased(value); };
    spaceLastChild();
    addVerticalSpace(kPageSpace);
    btSimpleOK = addButton(kOKPadding + LSTR("OK") + kOKPadding, 0, 0, 0, 0, GUI_AlignCenterVertical, 0);
    btSimpleOK->setAlignment(GUI_AlignRight);
    btSimpleOK->onClick = [this](gui::Button*) { simpleOK(); };

    tabs->onPressed = [this](gui::Button* pressed) { showPage(pressed == btSimple); };
    tabs->onButtonPressed(btSimple);
}

void PES_ImageTracingDialog::showPage(bool simple) {
    for (GUI_View* view : std::vector<GUI_View*>{simpleRow, lbThreshold, slThreshold, btSimpleOK, advancePage}) {
        if (view != nullptr) view->hide();
    }
    if (simple) {
        for (GUI_View* view : std::vector<GUI_View*>{simpleRow, lbThreshold, slThreshold, btSimpleOK}) {
            if (view != nullptr) view->show();
        }
    } else if (advancePage != nullptr) {
        advancePage->show();
    }
    updateLayout();
}

void PES_ImageTracingDialog::chooseMethod(gui::Button* button) {
    if (button == methodButtons[0]) engine.setTraceType(TraceBrightnessMulti);
    else if (button == methodButtons[1]) engine.setTraceType(TraceQuantColor);
    else if (button == methodButtons[2]) engine.setTraceType(TraceQuantMono);
}

void PES_ImageTracingDialog::thresholdReleased(float value) {
    engine.setBrightnessThreshold(value);
    dgBrightnessCutoff->setValue(value);
    if (remakeThresholdMap() && thresholdPreview != nullptr) {
        thresholdPreview->setIcon(textureOfMap(thresholdMap), false);
    }
}

void PES_ImageTracingDialog::cutoffChanged(float value) {
    engine.setBrightnessThreshold(value);
    if (slThreshold != nullptr) slThreshold->setValue(value, false);
}

bool PES_ImageTracingDialog::remakeThresholdMap() {
    GrayMap* made = makeThresholdMap(source, engine.getBrightnessThreshold());
    if (made == nullptr) return false;
    if (thresholdMap != nullptr) thresholdMap->gDestroy();
    thresholdMap = made;
    return true;
}

void PES_ImageTracingDialog::apply() {
    if (source == nullptr) return;
    layers.clear();
    engine.setMultiScanNrColors(static_cast<int>(dgMultiScans->getValue()));
    engine.setBrightnessThreshold(dgBrightnessCutoff->getValue());
    engine.setMultiScanSmooth(swSmooth->isSwitchOn());
    engine.setMultiScanStack(swStack->isSwitchOn());
    engine.setMultiScanRemoveBackground(swRemoveBackground->isSwitchOn());
    engine.setParamsOptiCurve(true);
    engine.setParamsOptTolerance(dgSimplifyTolerance->getValue());

    PreviewResult preview;
    const std::vector<TracingEngineResult> results = engine.trace(source, &preview);
    if (preview.surface != nullptr) {
        if (colorPreview != nullptr) colorPreview->setIcon(textureOf(preview.surface), false);
        SDL_FreeSurface(preview.surface);
    }
    for (const TracingEngineResult& result : results) {
        auto* path = new GUI_Path(result.getPathData());
        layers.push_back(path);
        if (engine.getParamsOptiCurve()) simplifyTraced(*path, engine.getParamsOptTolerance());
    }
    GUI_LogNotice("Tracing(Adv)", "NumPath=%i Simplify=%i SimplifyAmp=%.2f", static_cast<int>(layers.size()),
                  engine.getParamsOptiCurve() ? 1 : 0, engine.getParamsOptTolerance());
    btAdvanceOK->setActive(!layers.empty());
}

void PES_ImageTracingDialog::advanceOK() {
    if (layers.empty()) return;
    PESData object;
    object.parameter.setType(PESData::ObjectVector);
    object.paths = std::move(layers);
    layers = OwnedPathList();
    placeAtHoopCentre(object);
    if (swAutoEmbroidery->isSwitchOn()) {
        object.parameter.fillType = PESData::FillStep;
        object.parameter.fillTypeIndex = kAutoFillTypeIndex;
        object.parameter.fillColorIndex = kAutoFillColorIndex;
        // Sewn within the design budget: a traced layer that a project
        // could not open again is not made.
        const DesignBudgetScope budget;
        object.applyFill(true);
        if (budget.refused()) {
            PES_ShowStitchesRefused();
            return;
        }
    }
    insertTracedObject(object);
    close();
}

void PES_ImageTracingDialog::simpleOK() {
    if (thresholdMap != nullptr) {
        PESData object;
        object.parameter.setType(PESData::ObjectVector);
        for (const TracingEngineResult& result : engine.traceGrayMap(thresholdMap)) {
            auto* path = new GUI_Path(result.getPathData());
            object.paths.push_back(path);
            GUI_LogNotice("Tracing", "winding mode=%i", static_cast<int>(path->getPolyWindingMode()));
            if (engine.getParamsOptiCurve()) simplifyTraced(*path, engine.getParamsOptTolerance());
        }
        if (!object.paths.empty()) {
            GUI_LogNotice("Tracing", "NumPath=%i Simplify=%i SimplifyAmp=%.2f", static_cast<int>(object.paths.size()),
                          engine.getParamsOptiCurve() ? 1 : 0, engine.getParamsOptTolerance());
            placeAtHoopCentre(object);
            insertTracedObject(object);
        }
    }
    close();
}

bool PES_IsTraceablePicture(const std::string& path) {
    for (const char* ending : {"png", "PNG", "bmp", "BMP", "jpg", "JPG", "jpeg", "JPEG"}) {
        const std::string e = ending;
        if (path.size() >= e.size() && path.compare(path.size() - e.size(), e.size(), e) == 0) return true;
    }
    return false;
}

PES_ImageTracingDialog* PES_OpenImageTracing(const std::string& path, FileReport* report) {
    auto* panel = new PES_ImageTracingDialog(path.c_str(), report);
    if (panel->closeRequested) return nullptr;
    panel->centerToParent();
    return panel;
}
