#pragma once
// The "Image Tracing..." panel: a picture file beside its live black and
// white threshold preview ("Simple"), and the multi-scan methods of the
// tracing engine with their options and a colour preview ("Advance"). Its
// OK buttons trace, build one vector object whose outline paths are the
// traced layers, insert it after the selected layer and close the panel.
// The panel is modal while it is open; a picture it cannot use closes it at
// once.
#include "engine/design/OwnedPathList.h"
#include "engine/trace/potrace/PotraceTracingEngine.h"
#include "toolkit/widgets/gui_Group.h"

class GUI_Image;
class GUI_Slider;
class GrayMap;
class PESData;
struct FileReport;
struct SDL_Surface;

namespace gui {
class Button;
class ButtonGroup;
class Digit;
class Switch;
}  // namespace gui

class PES_ImageTracingDialog : public gui::Panel {
public:
    // The captions of the three methods.
    static const char* const sz_mode[3];

    // The cause of a picture that cannot be read goes to report when given.
    explicit PES_ImageTracingDialog(const char* path, FileReport* report = nullptr);
    ~PES_ImageTracingDialog() override;
    PES_ImageTracingDialog(const PES_ImageTracingDialog&) = delete;
    PES_ImageTracingDialog& operator=(const PES_ImageTracingDialog&) = delete;

    // Builds the previews and controls for the picture, or closes the panel
    // when it cannot be used.
    void InitWithSurface(SDL_Surface* surface);

    // The controls, for the tests' hands; null until built.
    gui::ButtonGroup* tabs = nullptr;
    gui::Button* btSimple = nullptr;
    gui::Button* btAdvance = nullptr;
    gui::Group* advancePage = nullptr;
    gui::ButtonGroup* methods = nullptr;
    gui::Button* methodButtons[3] = {};  // in the order of sz_mode
    gui::Digit* dgMultiScans = nullptr;
    gui::Digit* dgBrightnessCutoff = nullptr;
    gui::Digit* dgSimplifyTolerance = nullptr;
    gui::Switch* swSmooth = nullptr;
    gui::Switch* swStack = nullptr;
    gui::Switch* swRemoveBackground = nullptr;
    gui::Switch* swAutoEmbroidery = nullptr;
    gui::Button* btApply = nullptr;
    gui::Button* btAdvanceOK = nullptr;
    gui::Group* simpleRow = nullptr;
    GUI_Label* lbThreshold = nullptr;
    GUI_Slider* slThreshold = nullptr;
    gui::Button* btSimpleOK = nullptr;
    GUI_Image* thresholdPreview = nullptr;
    GUI_Image* colorPreview = nullptr;

    // What the engine and the previews hold now (tests read them).
    PotraceTracingEngine& tracingEngine() { return engine; }
    const GrayMap* currentThresholdMap() const { return thresholdMap; }
    const OwnedPathList& tracedLayers() const { return layers; }

private:
    void showPage(bool simple);
    void chooseMethod(gui::Button* button);
    void thresholdReleased(float value);
    void cutoffChanged(float value);
    bool remakeThresholdMap();
    void apply();
    void advanceOK();
    void simpleOK();

    SDL_Surface* source = nullptr;
    GrayMap* thresholdMap = nullptr;
    PotraceTracingEngine engine;
    OwnedPathList layers;  // the last "Apply"'s layers, until OK hands them over
    int previewWidth = 0;  // logical units; 0: the texture's own size
    int previewHeight = 0;
};

// Opens the panel for a picture file, centred in its parent; null when the
// picture cannot be read or traced (the panel closes itself at once), with
// the cause in report when given.
PES_ImageTracingDialog* PES_OpenImageTracing(const std::string& path, FileReport* report = nullptr);
// The picture endings the file import hands to the panel (case as listed).
bool PES_IsTraceablePicture(const std::string& path);
