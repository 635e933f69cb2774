// The online design gallery opened from the top bar over a full main window,
// against a content server on loopback: listing, folder lists, thumbnail
// grid with pictures, scrolling, search, importing a design and closing
// while downloads run. Frames go to "<build>/toolkit-frames/gallery-*.png".
#include "../../shell/ShellWindow.h"

#include <SDL_image.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/commands/DocumentFlows.h"
#include "app/dialogs/ImageGridViewDialog.h"
#include "app/shell/EnableRules.h"
#include "engine/design/ProjectFile.h"
#include "engine/design/VornRecord.h"
#include "engine/gallery/ThumbnailCache.h"
#include "engine/net/GUI_Downloader.h"
#include "engine/net/NetworkEndpoints.h"
#include "engine/net/NetworkHooks.h"
#include "engine/net/PESResource.h"
#include "support/LogRecorder.h"
#include "support/LoopbackServer.h"
#include "support/wkScratchFolder.h"
#include "toolkit/widgets/GUI_Button.h"
#include "toolkit/widgets/GUI_ButtonFontAwesome.h"
#include "toolkit/widgets/GUI_EditText.h"
#include "toolkit/widgets/GUI_Init.h"
#include "toolkit/widgets/GUI_Label.h"
#include "toolkit/widgets/GUI_ListCell.h"

namespace {

using json = nlohmann::json;
using testing_support::LoopbackServer;

constexpr int kMainWindowWidth = 1024;
constexpr int kMainWindowHeight = 768;
constexpr int kManyFiles = 1000;  // rows reaching far beyond a view's 16-bit position

// Listing entries use the keys type, name and contents; a folder holds an array of further
// entries, and a file has only a type and a name.
json folder(const std::string& name, json contents) {
    return {{"type", "directory"}, {"name", name}, {"contents", std::move(contents)}};
}
json file(const std::string& name) { return {{"type", "file"}, {"name", name}}; }

// Thirty-two names, which at four cells per row fill eight rows; this is enough to make Animals
// scroll, and Zebra is the last one, at index 31.
const char* const kAnimals[] = {"Ant",   "Bear",  "Cat",   "Deer",  "Eagle", "Fox",   "Goat",  "Hare",
                                "Ibis",  "Jay",   "Kiwi",  "Lynx",  "Mole",  "Newt",  "Owl",   "Puma",
                                "Quail", "Robin", "Seal",  "Toad",  "Urial", "Vole",  "Wolf",  "Yak",
                                "Zebu",  "Bison", "Crane", "Dingo", "Egret", "Finch", "Gecko", "Zebra"};

// Flowers (with the sub-folder Rose Garden), Animals (a long folder), Empty
// (one sub-folder without files) and a file directly in the root.
json galleryListing() {
    json animals = json::array();
    for (const char* name : kAnimals) animals.push_back(file(std::string(name) + ".jpg"));
    json root = folder(
        "root",
        json::array({folder("Flowers", json::array({file("Tulip.jpg"), file("Primrose.jpg"),
                                                    folder("Rose Garden", json::array({file("ROSE.jpg"), file("Bush.jpg")})),
                                                    file("Sun flower.jpg"), file("Lily.jpg"), file("Iris.jpg")})),
                     file("Rosebud.jpg"), folder("Animals", animals),
                     folder("Empty", json::array({folder("Sub", json::array())}))}));
    // The listing is an array holding one root folder; the dialog lists the root's folders, while
    // Rosebud, a file directly in the root, is left out of the folder list.
    return json::array({root});
}

// A picture per name: two colours from the name, stripes and a disc, so the
// grid looks like a gallery and each cell can be told apart.
SDL_Color pictureColour(const std::string& path, int salt) {
    // Each byte of the path is mixed into the hash, and the salt varies the start value: salt 0
    // gives the background and salt 1 the foreground. Each channel takes a different byte of the
    // hash, reduced modulo 180 and raised by 60, so every channel lies between 60 and 239.
    unsigned hash = 2166136261u + static_cast<unsigned>(salt);
    for (unsigned char c : path) hash = (hash ^ c) * 16777619u;
    return SDL_Color{static_cast<Uint8>(60 + hash % 180), static_cast<Uint8>(60 + (hash >> 8) % 180),
                     static_cast<Uint8>(60 + (hash >> 16) % 180), 255};
}

std::string pictureBytes(const std::string& path) {
    // Lily is the one tall picture (200 by 300); every other picture is 300 by 200. This lets the
    // grid test check that a picture is fitted into the 120 square by its longer side.
    const bool tall = path.find("Lily") != std::string::npos;
    const int w = tall ? 200 : 300;
    const int h = tall ? 300 : 200;
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    const SDL_Color back = pictureColour(path, 0);
    const SDL_Color fore = pictureColour(path, 1);
    const Uint32 backPixel = SDL_MapRGBA(surface->format, back.r, back.g, back.b, 255);
    const Uint32 forePixel = SDL_MapRGBA(surface->format, fore.r, fore.g, fore.b, 255);
    for (int y = 0; y < h; ++y) {
        auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(surface->pixels) + y * surface->pitch);
        for (int x = 0; x < w; ++x) {
            const int dx = x - w / 2;
            const int dy = y - h / 2;
            // The disc radius is a quarter of the height: 50 for a wide picture and 75 for a tall
            // one. The stripes are diagonal bands 24 pixels wide, and every fourth band is drawn
            // in the foreground colour.
            const bool disc = dx * dx + dy * dy < (h / 4) * (h / 4);
            const bool stripe = (x + y) / 24 % 4 == 0;
            row[x] = disc || stripe ? forePixel : backPixel;
        }
    }
    // The PNG is written into a fixed 1 MiB buffer, and SDL_RWtell after the save gives the number
    // of bytes written. These PNG bytes are served even for paths that end in .jpg.
    std::vector<char> bytes(1 << 20);
    SDL_RWops* out = SDL_RWFromMem(bytes.data(), static_cast<int>(bytes.size()));
    IMG_SavePNG_RW(surface, out, 0);
    const Sint64 size = SDL_RWtell(out);
    SDL_RWclose(out);
    SDL_FreeSurface(surface);
    return std::string(bytes.data(), static_cast<size_t>(size));
}

// Copies the buffer's bytes into a string so they can be used as a reply body.
std::string bytesOf(const wkBuffer& buffer) {
    return std::string(reinterpret_cast<const char*>(buffer.getData()), buffer.size());
}

class GalleryDialogTest : public shell_testing::ShellTest {
protected:
    GalleryDialogTest() : ShellTest(kMainWindowWidth, kMainWindowHeight) {}

    void SetUp() override {
        ShellTest::SetUp();
        // The endpoints are saved here and restored in TearDown. The preference path points into a
        // scratch folder, and the thumbnail cache is emptied so that every test fetches its
        // pictures from the loopback server.
        savedEndpoints = networkEndpoints;
        std::snprintf(pref_path, sizeof pref_path, "%s/", scratch.makeFolder("pref").c_str());
        __pes_resource_path_init();
        ThumbnailCache::shared().reset();
        networkEndpoints.contentServer = "127.0.0.1";
        networkEndpoints.contentPort = content.port();
        // Network error messages are swallowed, so a 404 answer shows no dialog that would block
        // the test.
        networkHooks.showErrorMessage = [](const std::string&, const std::string&) {};
        PESData design = stitchObject(-200, -150, 200, 150, 40);
        // A single design is encoded once as a VORN buffer, and the same bytes answer every .vorn
        // request.
        vornDesign = bytesOf(PES_CreateVORNBuffer(&design, 2));
        // A template: a project of two layers.
        pesdataList = {design, stitchObject(0, 0, 300, 100, 20)};
        wkBuffer project;
        PES_CreateOXPJBuffer(project);
        templateProject = bytesOf(project);
        // The two layers exist only long enough to write the template project; clearing them means
        // each test starts with an empty document.
        pesdataList.clear();
        // Every request is answered by reply() based on its path alone, and the server keeps a
        // record of each request for requestedPaths().
        content.setHandler([this](const LoopbackServer::RecordedRequest& request) { return reply(request.path); });
        updateGUIEnableState();
    }

    void TearDown() override {
        // The shell is torn down first. Downloaders still registered with the engine are then
        // deleted, and the hooks, endpoints, resource path and cache are reset, so no state leaks
        // into the next test.
        ShellTest::TearDown();
        for (GUI_Downloader* d : GUI_EngineDownloaders()) delete d;
        GUI_EngineDownloaders().clear();
        networkHooks = NetworkHooks();
        networkEndpoints = savedEndpoints;
        __pes_resource_path[0] = 0;
        ThumbnailCache::shared().reset();
    }

    LoopbackServer::Reply reply(const std::string& path) {
        // With holdPictures set, no request for a .jpg ever gets an answer, which keeps a picture
        // download running for as long as the test needs.
        if (holdPictures && path.find(".jpg") != std::string::npos) return LoopbackServer::Reply::silent();
        if (path == "/_mv4plus_tmb.json") return LoopbackServer::Reply::ok(galleryListing().dump());
        // rfind with a start position of 0 can only match at the front, so this line tests for a
        // path prefix; thumbnails are served for any file name under that prefix.
        if (path.rfind("/_mv4plus_tmb/", 0) == 0) return LoopbackServer::Reply::ok(pictureBytes(path));
        if (path.rfind("/_vorn/", 0) == 0 && path.find(".vorn") != std::string::npos)
            return LoopbackServer::Reply::ok(vornDesign);
        // Only the thousand-file test asks for this listing: a root holding one folder, Many, with
        // the files p0.jpg to p999.jpg.
        if (path == "/_many.json") {
            json many = json::array();
            for (int i = 0; i < kManyFiles; ++i) many.push_back(file("p" + std::to_string(i) + ".jpg"));
            return LoopbackServer::Reply::ok(json::array({folder("root", json::array({folder("Many", many)}))}).dump());
        }
        if (path == "/_mv4plus_tpl_pro.json") {
            return LoopbackServer::Reply::ok(
                json::array({folder("root", json::array({folder("Cards", json::array({file("Heart.jpg")}))}))})
                    .dump());
        }
        if (path.rfind("/_mv4plus_tpl_pro/", 0) == 0) return LoopbackServer::Reply::ok(pictureBytes(path));
        if (path == "/_mv4plus_tpl_oxpj/Cards/Heart.oxpj") return LoopbackServer::Reply::ok(templateProject);
        // Any other path gets a 404, including a listing that the fixture does not know.
        return LoopbackServer::Reply::ok("Not Found", 404, "Not Found");
    }

    // Frames until the condition holds (network answers arrive on their own time).
    bool frameUntil(const std::function<bool()>& done, int limit = 3000) {
        // The condition is checked before each frame, and each frame is followed by a 1 ms sleep
        // so the server thread can answer. Once the limit is reached, the condition is checked one
        // last time.
        for (int frame = 0; frame < limit; ++frame) {
            if (done()) return true;
            stepFrame();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return done();
    }

    ImageGridViewDialog* gallery() const {
        // Returns the first ImageGridViewDialog among the top view's children, or nullptr once the
        // dialog has been closed and removed.
        for (GUI_View* child : topView->children) {
            if (auto* dialog = dynamic_cast<ImageGridViewDialog*>(child)) return dialog;
        }
        return nullptr;
    }

    // Opens the designs collection as the top-bar button does and waits for the listing.
    ImageGridViewDialog* openDesigns() {
        btgift->onClick(btgift);
        ImageGridViewDialog* dialog = gallery();
        EXPECT_NE(dialog, nullptr);
        if (dialog == nullptr) return nullptr;
        // The Close button turning enabled marks the end of the listing request; the 404 test
        // shows that it also happens when the listing fails.
        EXPECT_TRUE(frameUntil([&] { return dialog->btClose->isEnable(); }));
        stepFrame(2);
        return dialog;
    }

    // True for an empty grid, since there is no button to check; otherwise every thumbnail button
    // needs an icon.
    bool allPicturesShown(ImageGridViewDialog* dialog) {
        for (size_t i = 0; i < dialog->thumbnailCount(); ++i) {
            if (dialog->getThumbnailButtonAtIndex(static_cast<int>(i))->icon == nullptr) return false;
        }
        return true;
    }

    void openFolder(ImageGridViewDialog* dialog, int row) {
        dialog->folderList->selectChanged(row);
        // Waits until every picture of the folder has arrived, so it cannot be used while
        // holdPictures is set.
        EXPECT_TRUE(frameUntil([&] { return allPicturesShown(dialog); }));
        stepFrame(2);
    }

    std::vector<std::string> requestedPaths() const {
        std::vector<std::string> paths;
        for (const auto& request : content.requests()) paths.push_back(request.path);
        return paths;
    }

    size_t requestsFor(const std::string& part) const {
        size_t n = 0;
        // Counts every recorded path that contains the part anywhere in it, not only those that
        // start with it.
        for (const std::string& path : requestedPaths()) n += path.find(part) != std::string::npos;
        return n;
    }

    wkScratchFolder scratch;
    LoopbackServer content;
    NetworkEndpoints savedEndpoints;
    std::string vornDesign;
    std::string templateProject;
    bool holdPictures = false;
};

TEST_F(GalleryDialogTest, OpensBelowTheTopBarListsFoldersAndFillsTheGridWithPictures) {
    ImageGridViewDialog* dialog = openDesigns();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(requestedPaths().front(), "/_mv4plus_tmb.json");
    // The dialog starts right below the top bar and spans the whole window width; while it is
    // open, the top bar and the tool box take no input.
    EXPECT_EQ(dialog->getRect().y, kTopBarHeight);
    EXPECT_EQ(dialog->getRect().w, kMainWindowWidth);
    EXPECT_FALSE(topBar->inputEnabled);
    EXPECT_FALSE(toolBox->inputEnabled);

    // Three folders; the file in the root is not listed.
    ASSERT_EQ(dialog->folderList->getSize(), 3);
    EXPECT_EQ(dialog->folderList->getCellAtIndex(0)->title, "Flowers");
    EXPECT_EQ(dialog->folderList->getCellAtIndex(2)->title, "Empty");
    EXPECT_TRUE(dialog->btSearch->isEnable());
    EXPECT_TRUE(dialog->tbSearch->isEnable());
    EXPECT_EQ(dialog->tbSearch->title, "");
    // Download stays disabled until a thumbnail is selected.
    EXPECT_FALSE(dialog->btCloudDownload->isEnable());

    openFolder(dialog, 0);
    // The second list holds only the sub-folders of the selected folder, and the grid holds its
    // five files in listing order, with labels shown without the extension.
    ASSERT_EQ(dialog->fileFolderList->getSize(), 1);
    EXPECT_EQ(dialog->fileFolderList->getCellAtIndex(0)->title, "Rose Garden");
    ASSERT_EQ(dialog->thumbnailCount(), 5u);
    EXPECT_EQ(dialog->getThumbnailLabelAtIndex(2)->title, "Sun flower");
    EXPECT_EQ(dialog->getThumbnailPathAtIndex(0), "/_mv4plus_tmb/Flowers/Tulip.jpg");
    // One picture at a time, in grid order; the space is sent encoded.
    const std::vector<std::string> requested = requestedPaths();
    // The first request is the listing, so the rest are the picture requests, sent one after
    // another.
    const std::vector<std::string> pictures(requested.begin() + 1, requested.end());
    EXPECT_EQ(pictures, (std::vector<std::string>{
                            "/_mv4plus_tmb/Flowers/Tulip.jpg", "/_mv4plus_tmb/Flowers/Primrose.jpg",
                            "/_mv4plus_tmb/Flowers/Sun%20flower.jpg", "/_mv4plus_tmb/Flowers/Lily.jpg",
                            "/_mv4plus_tmb/Flowers/Iris.jpg"}));

    // Cells of 128 in a 563-wide grid; a wide picture fills the width of the
    // 120 square, a tall one its height.
    GUI_Button* tulip = dialog->getThumbnailButtonAtIndex(0);
    GUI_Button* lily = dialog->getThumbnailButtonAtIndex(3);
    EXPECT_EQ(tulip->area.w, 128);
    // A wide 300 by 200 picture fills the 120 width and gets 80 in height; Lily, 200 by 300, gets
    // the reverse.
    EXPECT_EQ(tulip->iconRect.w, 120);
    EXPECT_EQ(tulip->iconRect.h, 80);
    EXPECT_EQ(lily->iconRect.w, 80);
    EXPECT_EQ(lily->iconRect.h, 120);
    // The step from a first-row cell to index 4 is the label height plus the cell (128) plus gaps
    // of 7 and 10; index 4 starting the second row means four cells fit in each row.
    EXPECT_EQ(dialog->getThumbnailButtonAtIndex(4)->area.y - tulip->area.y,
              dialog->getThumbnailLabelAtIndex(0)->area.h + 128 + 7 + 10);
    saveFrame("gallery-flowers");

    // The picture is on screen: a pixel of the Tulip's background colour
    // near the cell's top-left corner, inside the picture.
    const SDL_Color back = pictureColour("/_mv4plus_tmb/Flowers/Tulip.jpg", 0);
    // The point is 30 pixels in from the picture's left edge and 3 below its top edge. The
    // tolerance of 8 allows for colours blended by scaling.
    const SDL_Color seen = pixelAt(tulip->area.x + tulip->iconRect.x + 30, tulip->area.y + tulip->iconRect.y + 3);
    EXPECT_NEAR(seen.r, back.r, 8);
    EXPECT_NEAR(seen.g, back.g, 8);
    EXPECT_NEAR(seen.b, back.b, 8);

    // A folder already fetched comes from the cache the next time.
    const size_t before = content.requests().size();
    // Going to Animals and back to Flowers needs just one frame for every Flowers picture to show,
    // since the pictures come from the cache.
    dialog->folderList->selectChanged(1);
    dialog->folderList->selectChanged(0);
    stepFrame();
    EXPECT_TRUE(allPicturesShown(dialog));
    // Animals' first picture went out (the server may see it a few frames
    // later on a loaded machine); Flowers was not fetched again.
    EXPECT_TRUE(frameUntil([&] { return content.requests().size() > before; }));
    // Five requests in all for Flowers, one per picture, so returning to the folder fetched
    // nothing again.
    EXPECT_EQ(requestsFor("/Flowers/"), 5u);
}

TEST_F(GalleryDialogTest, SubFoldersOpenInTheSecondListAndEmptyFoldersLeaveTheGridEmpty) {
    ImageGridViewDialog* dialog = openDesigns();
    ASSERT_NE(dialog, nullptr);
    openFolder(dialog, 0);
    dialog->fileFolderList->selectChanged(0);  // Rose Garden, without sub-folders: the list stays
    EXPECT_TRUE(frameUntil([&] { return allPicturesShown(dialog); }));
    EXPECT_EQ(dialog->fileFolderList->getSize(), 1);
    // currentPath joins the folder names with "/" and keeps the space as it is, while request
    // paths encode it.
    EXPECT_EQ(dialog->currentPath, "/_mv4plus_tmb/Flowers/Rose Garden");
    ASSERT_EQ(dialog->thumbnailCount(), 2u);
    EXPECT_EQ(dialog->getThumbnailLabelAtIndex(0)->title, "ROSE");

    // Selecting Empty lists its sub-folder and leaves the grid empty; opening that sub-folder adds
    // no thumbnails and starts no download.
    dialog->folderList->selectChanged(2);  // Empty: one sub-folder, no files
    EXPECT_EQ(dialog->fileFolderList->getSize(), 1);
    EXPECT_EQ(dialog->thumbnailCount(), 0u);
    dialog->fileFolderList->selectChanged(0);
    EXPECT_EQ(dialog->thumbnailCount(), 0u);
    EXPECT_EQ(dialog->runningDownloads(), 0u);
}

TEST_F(GalleryDialogTest, LongFolderScrollsWithWheelAndTrackAndShowsOnlyTheRowsInView) {
    ImageGridViewDialog* dialog = openDesigns();
    ASSERT_NE(dialog, nullptr);
    openFolder(dialog, 1);
    ASSERT_EQ(dialog->thumbnailCount(), 32u);
    ASSERT_TRUE(dialog->isScrollBarVisibled());
    const int rowHeight = dialog->getThumbnailButtonAtIndex(4)->area.y - dialog->getThumbnailButtonAtIndex(0)->area.y;
    // Thirty-two files in eight rows; the content height is eight row heights plus 2, and the
    // scroll range ends where the last visible height begins.
    EXPECT_EQ(dialog->contentHeight, 2 + 8 * rowHeight);
    EXPECT_EQ(dialog->scrollMax, dialog->contentHeight - dialog->visibleHeight);
    // Rows below the grid are not shown; their views wait at the top.
    GUI_Button* last = dialog->getThumbnailButtonAtIndex(31);
    // The views of rows outside the visible area are hidden rather than drawn outside the grid.
    EXPECT_TRUE(last->hidden);
    saveFrame("gallery-animals-top");

    // One wheel notch toward the user moves the target 16 pixels down the content.
    SDL_WarpMouseInWindow(GUI_window, dialog->gridView->area.x + 100, dialog->gridView->area.y + 100);
    SDL_Event wheel;
    SDL_zero(wheel);
    wheel.type = SDL_MOUSEWHEEL;
    // A negative wheel y moves the content down; scroll() follows the same sign, so a large
    // negative value goes to the end.
    wheel.wheel.y = -1;
    GUI_RouteEvent(&wheel);
    EXPECT_EQ(dialog->scrollTarget, 16);

    // The animation halves the way each frame and snaps within two pixels.
    dialog->scrollTarget = 100;
    std::vector<float> steps;
    // The loop ends once the position reaches 100, or after eight frames. From 0 the position goes
    // 50, 75, 88, 94, 97, and then jumps to 100 once the remaining gap is within two pixels.
    for (int i = 0; i < 8 && dialog->scrollPosition != 100; ++i) {
        stepFrame();
        steps.push_back(dialog->scrollPosition);
    }
    EXPECT_EQ(steps, (std::vector<float>{50, 75, 88, 94, 97, 100}));

    // Pressing and releasing the track below the thumb pages by one visible height.
    const int trackX = dialog->area.x + dialog->trackX + dialog->trackWidth / 2;
    // The point is 10 pixels past the thumb's far end, on the track. dragPart reads 3 for a press
    // below the thumb and 2 for a press above it.
    const int belowThumb = dialog->area.y + dialog->thumbY + dialog->thumbLength + 10;
    routeMouse(SDL_MOUSEBUTTONDOWN, trackX, belowThumb);
    EXPECT_EQ(dialog->dragPart, 3);
    routeMouse(SDL_MOUSEBUTTONUP, trackX, belowThumb);
    // The page happens on release and moves by one visible height, stopping at scrollMax; the
    // release also gives up the mouse capture.
    EXPECT_EQ(dialog->scrollTarget, std::min(100.0f + dialog->visibleHeight, dialog->scrollMax));
    EXPECT_EQ(GUI_mouseCapturedWindow, nullptr);
    // Pressed above the thumb, released below it: no page.
    stepFrame(10);
    // The target is read only after ten frames, once the earlier page has settled. Pressing above
    // the thumb and releasing below it must then leave the target unchanged.
    const float settled = dialog->scrollTarget;
    routeMouse(SDL_MOUSEBUTTONDOWN, trackX, dialog->area.y + dialog->thumbY - 5);
    EXPECT_EQ(dialog->dragPart, 2);
    routeMouse(SDL_MOUSEBUTTONUP, trackX, dialog->area.y + dialog->thumbY + dialog->thumbLength + 5);
    EXPECT_EQ(dialog->scrollTarget, settled);

    // Past the end stops at the end; the last row is then in view at its place.
    dialog->scroll(-100000);
    EXPECT_EQ(dialog->scrollTarget, dialog->scrollMax);
    stepFrame(12);
    EXPECT_FALSE(last->hidden);
    // Once scrolled to the end, each view sits at its grid position minus the scroll position,
    // relative to the grid view; the first row is then out of view and hidden.
    EXPECT_EQ(last->area.y - dialog->gridView->area.y,
              dialog->getThumbnailGridAtIndex(31)->y - static_cast<int>(dialog->scrollMax));
    EXPECT_TRUE(dialog->getThumbnailButtonAtIndex(0)->hidden);
    saveFrame("gallery-animals-bottom");
    dialog->scroll(100000);
    EXPECT_EQ(dialog->scrollTarget, 0);

    // A click on a thumbnail in view still selects it after scrolling.
    stepFrame(12);
    // After scrolling back to the top and letting the animation settle, a click on the second cell
    // selects it and enables download.
    click(dialog->getThumbnailButtonAtIndex(1));
    EXPECT_EQ(dialog->selectedButton, dialog->getThumbnailButtonAtIndex(1));
    EXPECT_TRUE(dialog->btCloudDownload->isEnable());
}

TEST_F(GalleryDialogTest, AThousandPicturesScrollToTheLastRow) {
    // No picture ever arrives, so the grid holds a thousand buttons without icons and no download
    // finishes. The dialog fetches /_many.json, the listing that reply() builds for this test.
    holdPictures = true;
    openOrnavi2000(btgift, "_many");
    ImageGridViewDialog* dialog = gallery();
    ASSERT_NE(dialog, nullptr);
    ASSERT_TRUE(frameUntil([&] { return dialog->folderList->getSize() == 1; }));
    dialog->folderList->selectChanged(0);
    ASSERT_EQ(dialog->thumbnailCount(), static_cast<size_t>(kManyFiles));
    // The content grows taller than 40000 pixels, so positions near the end of the content lie
    // past the 16-bit range of a view's position.
    EXPECT_GT(dialog->contentHeight, 40000);
    dialog->scroll(-1e9f);
    stepFrame(30);
    GUI_Button* last = dialog->getThumbnailButtonAtIndex(kManyFiles - 1);
    ASSERT_FALSE(last->hidden);
    // The last row must land wholly inside the grid view and still take a click, even though its
    // content position is that large.
    const int top = last->area.y - dialog->gridView->area.y;
    EXPECT_GT(top, 0);
    EXPECT_LT(top + last->area.h, dialog->gridView->area.h);
    EXPECT_EQ(dialog->getThumbnailLabelAtIndex(kManyFiles - 1)->title, "p999");
    saveFrame("gallery-many-end");
    click(last);
    EXPECT_EQ(dialog->selectedButton, last);
}

TEST_F(GalleryDialogTest, SearchCollectsHitsInTreeOrderAndShowsEachInTurn) {
    ImageGridViewDialog* dialog = openDesigns();
    ASSERT_NE(dialog, nullptr);
    testing_support::LogRecorder recorder;
    // Matching ignores case, so "rose" finds Primrose, the Rose Garden folder, ROSE inside it and
    // Rosebud, in the order of the listing tree.
    dialog->tbSearch->setText("rose");
    dialog->search(dialog->tbSearch->title);
    // Primrose and the Rose Garden folder in Flowers, ROSE inside it, Rosebud in the root.
    ASSERT_EQ(dialog->searchItemCount(), 4u);
    const SearchItem* primrose = dialog->getSearchItemIndex(0);
    // A hit records the folder row, the sub-folder row (-1 for none) and the file index (-1 for a
    // folder hit). The folder hit for Rose Garden keeps its parent's path, and the root file has
    // folder row -1.
    EXPECT_EQ(primrose->folderRow, 0);
    EXPECT_EQ(primrose->subFolderRow, -1);
    EXPECT_EQ(primrose->fileIndex, 1);
    const SearchItem* garden = dialog->getSearchItemIndex(1);
    EXPECT_EQ(garden->subFolderRow, 0);
    EXPECT_EQ(garden->fileIndex, -1);
    EXPECT_EQ(garden->path, "/_mv4plus_tmb/Flowers");
    const SearchItem* rose = dialog->getSearchItemIndex(2);
    EXPECT_EQ(rose->subFolderRow, 0);
    EXPECT_EQ(rose->fileIndex, 0);
    EXPECT_EQ(dialog->getSearchItemIndex(3)->folderRow, -1);

    // The first hit opens Flowers and selects Primrose, ready to download.
    EXPECT_EQ(dialog->folderList->selectedIndex, 0);
    EXPECT_EQ(dialog->selectedButton, dialog->getThumbnailButtonAtIndex(1));
    EXPECT_TRUE(dialog->btCloudDownload->isEnable());
    EXPECT_TRUE(recorder.contains("Search Item  0/4: FolderList  0(Flowers), FileFolderList -1,  1"));

    // Again: the folder hit lists Rose Garden's pictures with its row selected.
    dialog->search("rose");
    EXPECT_EQ(dialog->fileFolderList->selectedIndex, 0);
    EXPECT_EQ(dialog->currentPath, "/_mv4plus_tmb/Flowers/Rose Garden");
    EXPECT_EQ(dialog->selectedButton, nullptr);
    dialog->search("rose");
    EXPECT_EQ(dialog->getThumbnailPathAtIndex(0), "/_mv4plus_tmb/Flowers/Rose Garden/ROSE.jpg");
    EXPECT_EQ(dialog->selectedButton, dialog->getThumbnailButtonAtIndex(0));
    EXPECT_TRUE(frameUntil([&] { return allPicturesShown(dialog); }));
    saveFrame("gallery-search-rose");
    // The root file shows nothing; after it the first hit again, which opens
    // Flowers' own pictures instead of the sub-folder's.
    dialog->search("rose");
    EXPECT_EQ(dialog->searchIndex, 3);
    dialog->search("rose");
    EXPECT_EQ(dialog->searchIndex, 0);
    EXPECT_EQ(dialog->currentPath, "/_mv4plus_tmb/Flowers");
    EXPECT_EQ(dialog->selectedButton, dialog->getThumbnailButtonAtIndex(1));

    // A different case is a new search with the same hits; the ending is never matched.
    dialog->search("Rose");
    EXPECT_EQ(dialog->searchItemCount(), 4u);
    EXPECT_EQ(dialog->searchIndex, 0);
    dialog->search("jpg");
    EXPECT_EQ(dialog->searchItemCount(), 0u);
    dialog->search("jpg");
    dialog->search("");
    EXPECT_EQ(dialog->searchText, "jpg");
}

TEST_F(GalleryDialogTest, FoundThumbnailBelowTheGridIsScrolledIntoView) {
    ImageGridViewDialog* dialog = openDesigns();
    ASSERT_NE(dialog, nullptr);
    dialog->tbSearch->setText("zebra");
    // Pressing Return in the search box runs the search. The one hit, Zebra, is the last cell, in
    // the eighth row.
    dialog->tbSearch->onReturn(dialog->tbSearch);
    ASSERT_EQ(dialog->searchItemCount(), 1u);
    ASSERT_EQ(dialog->selectedButton, dialog->getThumbnailButtonAtIndex(31));
    // The target is chosen so that the bottom of Zebra's row, its grid y plus one row height minus
    // the target, lines up with the bottom of the visible area.
    const int rowBottom = (dialog->getThumbnailGridAtIndex(31)->y + (dialog->getThumbnailButtonAtIndex(4)->area.y -
                                                                      dialog->getThumbnailButtonAtIndex(0)->area.y)) -
                          static_cast<int>(dialog->scrollTarget);
    EXPECT_EQ(rowBottom, dialog->visibleHeight);
    EXPECT_TRUE(frameUntil([&] { return !dialog->getThumbnailButtonAtIndex(31)->hidden; }, 40));
    stepFrame(12);
    EXPECT_TRUE(frameUntil([&] { return dialog->getThumbnailButtonAtIndex(31)->icon != nullptr; }));
    stepFrame();
    saveFrame("gallery-search-zebra");
}

TEST_F(GalleryDialogTest, CloudDownloadImportsTheDesignAsANewLayerOnce) {
    ImageGridViewDialog* dialog = openDesigns();
    ASSERT_NE(dialog, nullptr);
    openFolder(dialog, 0);
    // Index 2 is Sun flower, whose name has a space in it, so the download path must encode the
    // space.
    click(dialog->getThumbnailButtonAtIndex(2));  // Sun flower
    ASSERT_TRUE(dialog->btCloudDownload->isEnable());
    EXPECT_TRUE(dialog->getThumbnailButtonAtIndex(2)->highlighted);
    stepFrame();
    saveFrame("gallery-selected");
    dialog->downloadDesign();
    dialog->downloadDesign();  // a second press starts nothing
    // Pressing twice fetches one design. The thumbnail path is mapped from /_mv4plus_tmb/ to
    // /_vorn/ with .vorn in place of .jpg; the design becomes the only layer and the gallery
    // closes.
    EXPECT_TRUE(frameUntil([&] { return pesdataList.size() == 1 && gallery() == nullptr; }));
    stepFrame(3);
    EXPECT_EQ(requestsFor(".vorn"), 1u);
    EXPECT_EQ(requestedPaths().back(), "/_vorn/Flowers/Sun%20flower.vorn");
    EXPECT_EQ(layerList->getSize(), 1);
    EXPECT_EQ(pesdataList[0].parameter.type, PESData::ObjectStitch);
    // The main window has its input back.
    EXPECT_TRUE(topBar->inputEnabled);
    EXPECT_TRUE(btgift->isEnable());
    saveFrame("gallery-imported");
}

TEST_F(GalleryDialogTest, TemplateButtonOpensTheTemplatesAndLoadsTheChosenProject) {
    btTemplate->onClick(btTemplate);
    ImageGridViewDialog* dialog = gallery();
    ASSERT_NE(dialog, nullptr);
    // The template button stays disabled while its gallery is open. The balloon's pointer sits at
    // the button's centre, rounded down to a multiple of GUI_scale.
    EXPECT_FALSE(btTemplate->isEnable());
    // The balloon points at the button that opened it.
    EXPECT_EQ(dialog->pointerX, (btTemplate->area.x + btTemplate->area.w / 2) / GUI_scale * GUI_scale);
    EXPECT_EQ(dialog->ballonType, BalloonDialog::Top);
    ASSERT_TRUE(frameUntil([&] { return dialog->folderList->getSize() == 1; }));
    EXPECT_EQ(requestedPaths().front(), "/_mv4plus_tpl_pro.json");
    openFolder(dialog, 0);
    dialog->selectThumbnailButton(dialog->getThumbnailButtonAtIndex(0));
    dialog->downloadDesign();
    // The template's listing, pictures and project come from the tpl_pro and tpl_oxpj paths;
    // choosing Heart loads the two-layer project that SetUp wrote, after which the gallery closes
    // and the button is enabled again.
    EXPECT_TRUE(frameUntil([&] { return pesdataList.size() == 2; }));
    EXPECT_EQ(requestedPaths().back(), "/_mv4plus_tpl_oxpj/Cards/Heart.oxpj");
    stepFrame(2);
    EXPECT_EQ(gallery(), nullptr);
    EXPECT_TRUE(btTemplate->isEnable());
}

TEST_F(GalleryDialogTest, ClosingWhilePicturesLoadCancelsTheDownloads) {
    holdPictures = true;
    ImageGridViewDialog* dialog = openDesigns();
    ASSERT_NE(dialog, nullptr);
    dialog->folderList->selectChanged(1);
    // Two requests means the listing plus the first Animals picture. Since pictures are fetched
    // one at a time, exactly one download runs, and it is never answered.
    ASSERT_TRUE(frameUntil([&] { return content.requests().size() == 2; }));
    stepFrame(2);
    ASSERT_EQ(dialog->runningDownloads(), 1u);
    ASSERT_EQ(GUI_EngineDownloaders().size(), 1u);
    click(dialog->btClose);
    // Clicking Close removes the downloader at once, before the dialog leaves the screen a few
    // frames later.
    EXPECT_TRUE(GUI_EngineDownloaders().empty());
    EXPECT_TRUE(frameUntil([&] { return gallery() == nullptr; }, 10));
    stepFrame(5);
    EXPECT_TRUE(topBar->inputEnabled);
    EXPECT_TRUE(btgift->isEnable());
}

TEST_F(GalleryDialogTest, DeletedWhileTheListingLoadsRunsNoCompletion) {
    // The server never answers, so the listing download is still running when the dialog is
    // deleted. Deleting it directly removes the downloader and gives the main window its input
    // back.
    content.setHandler([](const LoopbackServer::RecordedRequest&) { return LoopbackServer::Reply::silent(); });
    btgift->onClick(btgift);
    ImageGridViewDialog* dialog = gallery();
    ASSERT_NE(dialog, nullptr);
    ASSERT_TRUE(frameUntil([&] { return content.requests().size() == 1; }));
    stepFrame(2);
    ASSERT_EQ(GUI_EngineDownloaders().size(), 1u);
    delete dialog;
    EXPECT_TRUE(GUI_EngineDownloaders().empty());
    EXPECT_TRUE(topBar->inputEnabled);
    // The frames after the delete run with the dialog gone, so no listing completion can reach it.
    stepFrame(3);
}

TEST_F(GalleryDialogTest, WithoutAListingCloseStillWorks) {
    content.setHandler(
        [](const LoopbackServer::RecordedRequest&) { return LoopbackServer::Reply::ok("gone", 404, "Not Found"); });
    btgift->onClick(btgift);
    ImageGridViewDialog* dialog = gallery();
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(frameUntil([&] { return dialog->btClose->isEnable(); }));
    EXPECT_EQ(dialog->folderList->getSize(), 0);
    EXPECT_FALSE(dialog->btSearch->isEnable());
    dialog->search("x");
    EXPECT_EQ(dialog->searchItemCount(), 0u);
    click(dialog->btClose);
    EXPECT_TRUE(frameUntil([&] { return gallery() == nullptr; }, 10));
}

TEST_F(GalleryDialogTest, ResizingTheWindowClosesTheGallery) {
    ImageGridViewDialog* dialog = openDesigns();
    ASSERT_NE(dialog, nullptr);
    SDL_Event resize;
    SDL_zero(resize);
    resize.type = SDL_WINDOWEVENT;
    resize.window.event = SDL_WINDOWEVENT_SIZE_CHANGED;
    // The event carries the same size as the window, so the size-changed event alone is what
    // closes the gallery and returns input to the top bar.
    resize.window.data1 = kMainWindowWidth;
    resize.window.data2 = kMainWindowHeight;
    GUI_RouteEvent(&resize);
    EXPECT_TRUE(frameUntil([&] { return gallery() == nullptr; }, 10));
    EXPECT_TRUE(topBar->inputEnabled);
}

TEST(GalleryText, ReplaceAllResumesAfterEachReplacement) {
    struct Case {
        const char* text;
        const char* search;
        const char* replacement;
        const char* expected;
    };
    const Case cases[] = {
        {"a b c", " ", "%20", "a%20b%20c"},
        {"aaa", "a", "aa", "aaaaaa"},  // a replacement holding the search is not replaced again
        {"abcabc", "abc", "", ""},
        {"keep", "", "x", "keep"},
        {"x.jpg.jpg", ".jpg", ".png", "x.png.png"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        std::string text = c.text;
        doReplaceAll(text, c.search, c.replacement);
        EXPECT_EQ(text, c.expected);
    }
}

}  // namespace
