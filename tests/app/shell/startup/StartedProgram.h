#pragma once
// The program as main starts it, in this process, with nothing set by the
// test: main's start-up with every endpoint at a closed loopback port, the
// first frames run, mouse events delivered by the frames as a user's are,
// and the shutdown main runs. Also the small files a user hands it.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>
#include <dlfcn.h>

#include <algorithm>
#include <boost/filesystem.hpp>
#include <climits>
#include <cmath>
#include <fstream>
#include <string>
#include <vector>

#include "app/bars/StatusBar.h"
#include "app/bars/TopBar.h"
#include "app/panels/PES_ScalableFontBox.h"
#include "app/shell/AppGlobals.h"
#include "app/shell/MainWindow.h"
#include "engine/core/wkBuffer.h"
#include "engine/core/wkFile.h"
#include "engine/core/wkFilePath.h"
#include "engine/design/MachineExport.h"
#include "engine/design/PESData.h"
#include "engine/design/PESDocument.h"
#include "engine/design/PESWriter.h"
#include "engine/design/ProjectFile.h"
#include "engine/lettering/ScalableFontTables.h"
#include "engine/net/NetworkEndpoints.h"
#include "engine/net/PESResourcePath.h"
#include "support/TestEnvironment.h"
#include "../DesignFiles.h"
#include "toolkit/widgets/GUI_Button.h"
#include "toolkit/widgets/GUI_EditText.h"
#include "toolkit/widgets/GUI_FileDialog.h"
#include "toolkit/widgets/GUI_Label.h"
#include "toolkit/widgets/GUI_List.h"
#include "toolkit/widgets/GUI_ListCell.h"
#include "toolkit/widgets/GUI_MainLoop.h"
#include "toolkit/widgets/GUI_MessageBox.h"
#include "toolkit/widgets/GUI_View.h"
#include "toolkit/widgets/GUI_WindowGlobals.h"

namespace startup_testing {

using design_files::dstBytes;
using design_files::pesBytes;
using design_files::writeZigzag;

inline std::vector<std::string>& recordedBoxes() {
    static std::vector<std::string> boxes;
    return boxes;
}

inline int recordBox(Uint32, const std::string& title, const std::string& message, const std::vector<std::string>&) {
    recordedBoxes().push_back(title + ": " + message);
    return 0;
}

inline std::string workFolder() {
    const std::string folder = testing_support::temporaryHome() + "/hooks/";
    boost::filesystem::create_directories(folder);
    return folder;
}

// The file dialogs open in the user's Documents folder: the files the user
// picks lie there.
inline std::string documents() {
    const std::string folder = testing_support::temporaryHome() + "/Documents/";
    boost::filesystem::create_directories(folder);
    return folder;
}

// A bar 60 mm long and 4 mm high, in points (the importer's unit).
inline std::string writeBarDrawing() {
    const std::string path = workFolder() + "bar.svg";
    wkBuffer svg;
    svg.append(
        "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"200\" height=\"200\">"
        "<path d=\"M 10 90 L 180 90 L 180 101.3 L 10 101.3 Z\" fill=\"#202080\"/></svg>");
    EXPECT_TRUE(wkBufferToFile(path, svg, true));
    return path;
}

// A star of `corners` points drawn in one stroke, every edge crossing
// hundreds of others: an outline a hoop could never sew. With fillRule
// ("evenodd") the drawing names how its inside is told.
inline void writeStarDrawing(const std::string& name, int corners, const std::string& fillRule = "") {
    std::ofstream svg(documents() + name);
    svg << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"400\" height=\"400\"><path fill=\"#202080\" ";
    if (!fillRule.empty()) svg << "fill-rule=\"" << fillRule << "\" ";
    svg << "d=\"";
    for (int i = 0; i < corners; ++i) {
        const double a = 2 * 3.14159265358979 * i * (corners / 2 - 1) / corners;
        svg << (i == 0 ? "M " : " L ") << 200 + 180 * std::cos(a) << " " << 200 + 180 * std::sin(a);
    }
    svg << " Z\"/></svg>";
}

// A black disc on white, for the tracer.
inline std::string writeDiscPicture() {
    constexpr int kSide = 160, kRadius = 50;
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, kSide, kSide, 32, SDL_PIXELFORMAT_RGBA8888);
    for (int y = 0; y < kSide; ++y) {
        auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(surface->pixels) + y * surface->pitch);
        for (int x = 0; x < kSide; ++x) {
            const int dx = x - kSide / 2, dy = y - kSide / 2;
            row[x] = dx * dx + dy * dy <= kRadius * kRadius ? 0x000000FF : 0xFFFFFFFF;
        }
    }
    const std::string path = workFolder() + "disc.png";
    EXPECT_EQ(IMG_SavePNG(surface, path.c_str()), 0);
    SDL_FreeSurface(surface);
    return path;
}

// A name in a bundled font, in the largest size of the text tab.
inline PESData largestSizeName(const std::string& text) {
    PESData name;
    name.parameter.setType(PESData::ObjectVector);
    name.parameter.isOXSFPath = true;
    name.parameter.fontIndex = 1001;  // a bundled font
    name.parameter.fontSizeIndex = name.parameter.lastFontSizeIndex = kScalableFontSizeCount - 1;
    name.parameter.text = text;
    return name;
}

// A project of two name layers, one in each bundled font, tagged "Name"
// for a name list to fill.
inline void writeTaggedNameProject(const std::string& path) {
    std::vector<PESData> layers;
    for (int fontId : {1001, 1002}) {  // the bundled fonts' ids
        PESData text;
        text.parameter.setType(PESData::ObjectVector);
        text.parameter.isOXSFPath = true;
        text.parameter.fontIndex = fontId;
        text.parameter.Tag = "Name";
        text.parameter.text = "ZZ";
        layers.push_back(text);
    }
    pesdataList = layers;
    EXPECT_TRUE(saveOXPJ(path));
    pesdataList.clear();
}

// The status line the layers call for: their joint box and stitch total.
inline std::string expectedStatus() {
    if (pesdataList.empty()) return "";
    int left = INT_MAX, top = INT_MAX, right = INT_MIN, bottom = INT_MIN, stitches = 0;
    for (const PESData& object : pesdataList) {
        left = std::min(left, static_cast<int>(object.left));
        top = std::min(top, static_cast<int>(object.top));
        right = std::max(right, static_cast<int>(object.right));
        bottom = std::max(bottom, static_cast<int>(object.bottom));
        stitches += object.stitchCount;
    }
    return PES_DesignInfoText(right - left, bottom - top, stitches);
}

inline std::vector<Stitch> allStitches(const PESData& object) {
    std::vector<Stitch> stitches;
    for (const StitchBlock& block : object.blocks) {
        stitches.insert(stitches.end(), block.stitches.begin(), block.stitches.end());
    }
    return stitches;
}

inline bool sameStitches(const PESData& a, const PESData& b) {
    const std::vector<Stitch> x = allStitches(a), y = allStitches(b);
    if (x.size() != y.size()) return false;
    for (size_t i = 0; i < x.size(); ++i) {
        if (x[i].x != y[i].x || x[i].y != y[i].y || x[i].jump != y[i].jump) return false;
    }
    return true;
}

// The user's resource folder holds the fonts, icons and presets that ship
// with the program (the program copies them from beside its own binary,
// which this test program is not).
inline void installFonts() {
    namespace fs = boost::filesystem;
    InitializePrefPath();
    __pes_resource_path_init();
    const fs::path resources = getPESResourcePath();
    const fs::path content = std::string(MARUVEL_BINARY_DIR) + "/content";
    for (fs::recursive_directory_iterator it(content), end; it != end; ++it) {
        const fs::path target = resources / fs::relative(it->path(), content);
        if (fs::is_directory(it->path())) {
            fs::create_directories(target);
        } else if (!fs::exists(target)) {
            fs::copy_file(it->path(), target);
        }
    }
}


class ApplicationStartUp : public ::testing::Test {
protected:
    void SetUp() override {
        // See StartUp: keeps the EGL driver's lifetime allocation reachable.
        static void* const heldDriver = dlopen("libEGL.so.1", RTLD_NOW | RTLD_GLOBAL);
        (void)heldDriver;
        wkSetDataPathRoot(std::string(MARUVEL_BINARY_DIR) + "/data/");
        installFonts();
        GUI_SetMessageBoxHandler(recordBox);
        recordedBoxes().clear();
        savedEndpoints = networkEndpoints;
        // A new process would start with an empty document and history.
        pesdataList.clear();
        undoRedo.clear();
        totalStitchWarning = false;
    }

    void TearDown() override {
        if (running) shutDown();
        GUI_SetMessageBoxHandler(nullptr);
        networkEndpoints = savedEndpoints;
        wkSetDataPathRoot(testing_support::temporaryDataFolder());
    }

    // main's start-up, the content server at contentPort (a closed one by
    // default), and the first frames: the resource dialog closes and the
    // batch pass runs on the given input.
    void start(int contentPort = 9, const std::vector<std::string>& files = {}) {
        std::vector<std::string> texts = {"maruvel",      "-content-server", "127.0.0.1",    "-content-port",
                                          std::to_string(contentPort),       "-probe-host",  "127.0.0.1",
                                          "-probe-port",  "9",               "-stick-subnet", "127.0.0.254.",
                                          "-address-probe", "127.0.0.1"};
        texts.insert(texts.end(), files.begin(), files.end());
        std::vector<char*> argv;
        for (std::string& text : texts) argv.push_back(text.data());
        argv.push_back(nullptr);
        ASSERT_EQ(PES_StartUp(static_cast<int>(texts.size()), argv.data()), 0);
        running = true;
        frames(8);
        ASSERT_EQ(GUI_modalWindow, nullptr) << "the start-up resource dialog is still open";
    }

    void shutDown() {
        SDL_Event quit{};
        quit.type = SDL_QUIT;
        SDL_PushEvent(&quit);
        PES_RunMainLoop();
        EXPECT_EQ(PES_Shutdown(), 0);
        running = false;
    }

    void frames(int count) {
        for (int i = 0; i < count; ++i) doGuiLoop();
    }

    // A mouse event at a window point, delivered by the next frame.
    void mouse(Uint32 type, int x, int y) {
        SDL_Event event{};
        event.type = type;
        if (type == SDL_MOUSEMOTION) {
            event.motion.windowID = SDL_GetWindowID(GUI_window);
            event.motion.x = x;
            event.motion.y = y;
            event.motion.state = mouseHeld ? SDL_BUTTON_LMASK : 0;
        } else {
            event.button.windowID = SDL_GetWindowID(GUI_window);
            event.button.button = SDL_BUTTON_LEFT;
            event.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
            event.button.clicks = 1;
            event.button.x = x;
            event.button.y = y;
            mouseHeld = type == SDL_MOUSEBUTTONDOWN;
        }
        SDL_PushEvent(&event);
        frames(1);
    }

    void clickAt(GUI_View* view) {
        ASSERT_NE(view, nullptr);
        ASSERT_TRUE(view->isVisible());
        const SDL_Rect a = view->area;  // window pixels
        const int x = (a.x + a.w / 2) / GUI_scale, y = (a.y + a.h / 2) / GUI_scale;
        mouse(SDL_MOUSEMOTION, x, y);
        mouse(SDL_MOUSEBUTTONDOWN, x, y);
        mouse(SDL_MOUSEBUTTONUP, x, y);
        frames(2);
    }

    // A press and release; a held key's repeated press when repeat is set.
    void key(SDL_Keycode symbol, Uint16 modifiers = KMOD_NONE, bool repeat = false) {
        SDL_Event event{};
        event.type = SDL_KEYDOWN;
        event.key.windowID = SDL_GetWindowID(GUI_window);
        event.key.state = SDL_PRESSED;
        event.key.repeat = repeat ? 1 : 0;
        event.key.keysym.sym = symbol;
        event.key.keysym.scancode = SDL_GetScancodeFromKey(symbol);
        event.key.keysym.mod = modifiers;
        SDL_PushEvent(&event);
        event.type = SDL_KEYUP;
        event.key.state = SDL_RELEASED;
        SDL_PushEvent(&event);
        frames(1);
    }

    // Text as the keyboard sends it: in events of at most 31 bytes, never
    // inside a letter.
    void typeText(const std::string& utf8) {
        size_t start = 0;
        while (start < utf8.size()) {
            SDL_Event event{};
            event.type = SDL_TEXTINPUT;
            event.text.windowID = SDL_GetWindowID(GUI_window);
            size_t end = std::min(utf8.size(), start + sizeof(event.text.text) - 1);
            while (end < utf8.size() && (static_cast<unsigned char>(utf8[end]) & 0xC0) == 0x80) --end;
            std::copy(utf8.begin() + start, utf8.begin() + end, event.text.text);
            SDL_PushEvent(&event);
            frames(1);
            start = end;
        }
    }

    // The words of a focused field replaced by the typed ones.
    void retype(GUI_View* field, const std::string& words) {
        clickAt(field);
        key(SDLK_a, KMOD_LCTRL);
        typeText(words);
    }

    // A row of the main menu; a row of its Import, Export or Edit Layer submenu
    // when given.
    void menu(int id, int submenuRow = -1) {
        clickAt(btMainMenu);
        ASSERT_NE(mainMenu, nullptr);
        GUI_ListCell* row = mainMenu->cells[MenuID2MenuIndex(id, 0)];
        if (submenuRow < 0) {
            clickAt(row);
            return;
        }
        const SDL_Rect a = row->area;
        mouse(SDL_MOUSEMOTION, (a.x + a.w / 2) / GUI_scale, (a.y + a.h / 2) / GUI_scale);
        frames(1);
        GUI_List* submenu = id == MenuExport ? exportSubmenu : id == MenuEditLayer ? layerSubmenu : importSubmenu;
        ASSERT_NE(submenu, nullptr);
        const int index = MenuID2MenuIndex(submenuRow, id);
        ASSERT_GE(index, 0);
        clickAt(submenu->cells[index]);
    }

    template <class T>
    T* toolkit_newest() {
        for (auto it = topView->children.rbegin(); it != topView->children.rend(); ++it) {
            if (auto* match = dynamic_cast<T*>(*it)) return match;
        }
        return nullptr;
    }

    // The file picked in the open file dialog's list, then its OK button.
    void pickFile(const std::string& name) {
        auto* dialog = toolkit_newest<GUI_FileDialog>();
        ASSERT_NE(dialog, nullptr) << "no file dialog";
        frames(2);
        GUI_ListCell* cell = nullptr;
        for (GUI_ListCell* c : dialog->fileList->cells) {
            if (c->title == name) cell = c;
        }
        ASSERT_NE(cell, nullptr) << name << " is not listed";
        clickAt(cell);
        // A click on the row already chosen (the current file's) opens it.
        if (toolkit_newest<GUI_FileDialog>() != dialog) return;
        ASSERT_EQ(dialog->etFileName->title, name);
        clickAt(dialog->btOK);
        frames(2);
    }

    // The words typed over the file dialog's name field, then its OK button.
    void typeFileName(const std::string& name) {
        auto* dialog = toolkit_newest<GUI_FileDialog>();
        ASSERT_NE(dialog, nullptr) << "no file dialog";
        frames(2);
        retype(dialog->etFileName, name);
        ASSERT_EQ(dialog->etFileName->title, name);
        clickAt(dialog->btOK);
        frames(2);
    }

    // The text typed into the scalable-text tab and added as a layer.
    void addText(const std::string& words) {
        ASSERT_NE(scalableText, nullptr);
        scalableText->setTitle(words, -1);
        PES_AddScalableText();
        frames(2);
    }

    // The frame as the user sees it.
    std::vector<Uint32> frame() {
        int w = 0, h = 0;
        SDL_GetRendererOutputSize(GUI_renderer, &w, &h);
        std::vector<Uint32> pixels(static_cast<size_t>(w) * h);
        SDL_RenderReadPixels(GUI_renderer, nullptr, SDL_PIXELFORMAT_RGBA8888, pixels.data(), w * 4);
        frameWidth = w;
        return pixels;
    }

    void saveFrame(const std::string& name) {
        int w = 0, h = 0;
        SDL_GetRendererOutputSize(GUI_renderer, &w, &h);
        SDL_Surface* shot = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
        SDL_RenderReadPixels(GUI_renderer, nullptr, SDL_PIXELFORMAT_RGBA32, shot->pixels, shot->pitch);
        const std::string folder = std::string(MARUVEL_BINARY_DIR) + "/toolkit-frames";
        boost::filesystem::create_directories(folder);
        IMG_SavePNG(shot, (folder + "/" + name + ".png").c_str());
        SDL_FreeSurface(shot);
    }

    // Does the point of the frame differ from the same point of `empty`
    // anywhere within 2 pixels?
    bool drawnNear(const std::vector<Uint32>& now, const std::vector<Uint32>& empty, int x, int y) {
        for (int dy = -2; dy <= 2; ++dy) {
            for (int dx = -2; dx <= 2; ++dx) {
                const size_t i = static_cast<size_t>(y + dy) * frameWidth + (x + dx);
                if (i < now.size() && now[i] != empty[i]) return true;
            }
        }
        return false;
    }

    std::string statusLine() const { return pesInfoLabel != nullptr ? pesInfoLabel->title : "<no status bar>"; }

    bool running = false;
    bool mouseHeld = false;
    int frameWidth = 0;
    NetworkEndpoints savedEndpoints;
};

}  // namespace startup_testing
