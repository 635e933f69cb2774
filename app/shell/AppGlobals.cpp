/*
 * Defines the application-wide values with their start-up state: view and cursor pointers null
 * until the window builds them, empty command-line paths, DST as the export format, and the
 * default and smallest window sizes.
 */
#include "app/shell/AppGlobals.h"

#include "app/commands/LayerCommands.h"

GUI_View* topView = nullptr;
GUI_View* topBar = nullptr;
GUI_View* pesView = nullptr;
GUI_View* bottomBar = nullptr;
GUI_View* toolBox = nullptr;

SDL_Cursor* cursor_SizeNWSE = nullptr;
SDL_Cursor* cursor_SizeNESW = nullptr;
SDL_Cursor* cursor_SizeWE = nullptr;
SDL_Cursor* cursor_SizeNS = nullptr;

std::string currentOpenFile;
std::string currentOpenPath;
std::string currentOutputPath;
std::vector<std::string> currentParameters;
int currentExportSize = -1;

int pesVersion = kFormatDST;
int pesOption = 0;

const std::string PES_AppVersion = APP_AppVersion;
int totalStitches = 0;
bool bVornStickConnected = false;
ofVec3f mouse(0, 0, 0);
bool showPanel = true;
int drawOptimized = 1;
bool drag = false;
int frameTime = 0;
int old_dy = -1;
int sx = 1024, sy = 768;
int min_win_w = 1024, min_win_h = 723;

std::string stickSubnetPrefix = "192.168.8.";

LerpInt animatePanel(0);

void checkDataLayerCompatible() { PES_CheckLayerRows(); }

void replaceAll(std::string& s, const std::string& from, const std::string& to) {
    // An empty from would match at every position without advancing, so it changes nothing.
    if (from.empty()) return;
    size_t position = 0;
    while ((position = s.find(from, position)) != std::string::npos) {
        s.replace(position, from.size(), to);
        // Searching resumes past the inserted text: replacing "a" by "aa" in "a" gives "aa" and
        // stops.
        position += to.size();
    }
}
