#pragma once
// The application-wide values of the main window: its root and main views,
// the command line's paths and tag parameters, the machine-export format in
// progress, the resize cursors, the window size defaults and the layer
// limits, with the small services many parts of the editor call.
#include <SDL_mouse.h>

#include <string>
#include <vector>

#include "engine/core/AppState.h"
#include "engine/geometry/ofVec3f.h"

class GUI_View;

extern GUI_View* topView;    // root view of the window
extern GUI_View* topBar;     // top bar (menu button, gallery buttons, panel toggle)
extern GUI_View* pesView;    // hoop canvas
extern GUI_View* bottomBar;  // status bar

extern SDL_Cursor* cursor_SizeNWSE;
extern SDL_Cursor* cursor_SizeNESW;
extern SDL_Cursor* cursor_SizeWE;
extern SDL_Cursor* cursor_SizeNS;

extern std::string currentOpenFile;                // command-line input, later the open project
extern std::string currentOpenPath;                // folder of currentOpenFile, no trailing slash
extern std::string currentOutputPath;              // the batch pass's output
extern std::vector<std::string> currentParameters;  // tag=value parameters in argument order
extern int currentExportSize;                      // hoop picture size of the batch pass; -1 = natural

// Machine-file format codes of pesVersion.
constexpr int kFormatDST = 0;
constexpr int kFormatPES1 = 1;
constexpr int kFormatPES5 = 5;
constexpr int kFormatEXP = 100;
constexpr int kFormatJEF = 101;
constexpr int kFormatXXX = 102;
extern int pesVersion;  // format of the export in progress
extern int pesOption;   // option flags handed to the PES writers

extern const std::string PES_AppVersion;  // "4.05.00"
extern int totalStitches;                 // stitches of all layers, refreshed by the status bar
extern bool bVornStickConnected;          // the computer is on the stick's own network
extern ofVec3f mouse;                     // last pointer position, physical pixels
extern bool showPanel;                    // the tool box is to be shown
extern int drawOptimized;                 // canvas drawing switch, non-zero = on
extern bool drag;                         // a layer is being dragged on the canvas
extern int frameTime;                     // ms of the canvas's last drawing pass
extern int old_dy;
extern int sx, sy;                        // window size, logical units
extern int min_win_w, min_win_h;          // smallest window, logical units

constexpr int maxLayer = 16;  // layers a document holds at most
constexpr int numFont = 37;   // stitch-glyph fonts of the font drop-down
constexpr bool mergeLayer = true;
constexpr bool reorderLayer = true;

// The stick's own network: a local IPv4 address starting with this prefix
// (the first three octets and a dot) is on it. Settable on the command line.
extern std::string stickSubnetPrefix;

// A small animated integer; `reached` is true exactly when the target is 0.
struct LerpInt {
    int target = 0;
    int current = 0;
    bool reached = true;
    explicit LerpInt(int value) { setTarget(value); }
    void setTarget(int value) {
        target = value;
        current = 0;
        reached = (target == current);
    }
};
extern LerpInt animatePanel;

// Logs a warning when the document and the layer list differ in length.
void checkDataLayerCompatible();
// Replaces every occurrence of `from` in s by `to`; inserted text is not searched again.
void replaceAll(std::string& s, const std::string& from, const std::string& to);
