// The list-style gallery against a loopback content server: the listing and
// its reuse, walking folders, the preview picture, the design import, and
// closing while downloads run.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/gallery/GalleryListing.h"
#include "toolkit/widgets/GUI_Button.h"
#include "toolkit/widgets/GUI_ButtonFontAwesome.h"
#include "toolkit/widgets/GUI_Label.h"
#include "toolkit/widgets/GUI_List.h"
#include "toolkit/widgets/GUI_ListCell.h"
#include "OptionalDialogsFixture.h"
#include "engine/design/PESData.h"
#include "engine/design/ProjectTestSupport.h"
#include "app/dialogs/ImageViewDialog.h"
#include "support/LogRecorder.h"

using json = nlohmann::json;
using optional_dialogs_test::descendants;
using testing_support::LoopbackServer;

namespace {

constexpr int kDialogWidth = 1000;
constexpr int kDialogHeight = 560;
constexpr int kThumb = 128;

json folder(const std::string& name, json contents) {
    return {{"type", "directory"}, {"name", name}, {"contents", std::move(contents)}};
}
json file(const std::string& name) { return {{"type", "file"}, {"name", name}}; }

// Three folders and two files at the top; Flowers lists a file, a node of
// another kind and a sub-folder, in that order.
std::string listing(const std::string& rootName) {
    return json::array({folder(rootName,
                               json::array({file("loose.jpg"),
                                            folder("Flowers", json::array({file("Rose.jpg"),
                                                                           {{"type", "link"}, {"name", "odd"}},
                                                                           folder("Wild", json::array({file(
                                                                                              "Daisy Thai ดอกไม้.jpg")}))})),
                                            folder("Animals", json::array({file("Cat.jpg")})), file("loose2.jpg"),
                                            folder("Cars", json::array())}))})
        .dump();
}

// A w x h PNG picture.
std::string pngPicture(int w, int h) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_FillRect(surface, nullptr, SDL_MapRGBA(surface->format, 220, 60, 40, 255));
    const std::string path = testing_support::temporaryHome() + "/picture.png";
    IMG_SavePNG(surface, path.c_str());
    SDL_FreeSurface(surface);
    return testing_support::readWholeFile(path);
}

std::string pesDesign() {
    const wkBuffer bytes = project_test::stitchLayer().toPES(0);
    return std::string(reinterpret_cast<const char*>(bytes.getData()), bytes.size());
}

std::vector<std::string> titles(GUI_List* list) {
    std::vector<std::string> out;
    for (GUI_ListCell* cell : list->cells) out.push_back(cell->title);
    return out;
}

}  // namespace

class ImageViewDialogTest : public optional_dialogs_test::OptionalDialogsTest {
protected:
    void SetUp() override {
        OptionalDialogsTest::SetUp();
        picture = pngPicture(64, 32);
    }

    ImageViewDialog* open(const std::string& kind) {
        auto* dialog = new ImageViewDialog(root, 0, optional_dialogs_test::kTopBarHeight, kDialogWidth,
                                           kDialogHeight, kind, kThumb, kThumb);
        stepFrame();
        return dialog;
    }

    // Serves the listings, pictures and designs by path; anything else is 404.
    void serve() {
        content.setHandler([this](const LoopbackServer::RecordedRequest& request) {
            if (request.path == "/_pro.json") return LoopbackServer::Reply::ok(listing("_pro"));
            if (request.path == "/_pro0.json") return LoopbackServer::Reply::ok(listing("other"));
            if (request.path.rfind("/_pro/", 0) == 0) {
                if (request.path.find("Cat") != std::string::npos) return LoopbackServer::Reply::ok("not a picture");
                return LoopbackServer::Reply::ok(picture);
            }
            if (request.path == "/_oxpj/Flowers/Rose.oxpj") return LoopbackServer::Reply::ok(pesDesign());
            return LoopbackServer::Reply::ok("missing", 404, "Not Found");
        });
    }

    std::vector<std::string> paths() const {
        std::vector<std::string> out;
        for (const auto& request : content.requests()) out.push_back(request.path);
        return out;
    }

    std::string picture;  // the picture every thumbnail path is answered with
};

TEST_F(ImageViewDialogTest, ListingShowsTopFoldersOnlyAndIsKeptForTheSameKind) {
    serve();
    ImageViewDialog* dialog = open("_pro");
    ASSERT_TRUE(stepUntil([&] { return dialog->folderList->getSize() > 0; }));
    EXPECT_EQ(titles(dialog->folderList), (std::vector<std::string>{"Flowers", "Animals", "Cars"}));
    EXPECT_EQ(dialog->folderList->getCellAtIndex(1)->userData, "/_pro/Animals");
    EXPECT_EQ(filefolderlist->getSize(), 0);
    EXPECT_TRUE(btDownload->hidden);
    stepFrame(2);
    saveFrame("list-gallery-listing");
    dialog->close();
    stepFrame(2);
    EXPECT_EQ(newest<ImageViewDialog>(), nullptr);

    // Opened again for the same kind: filled at once, nothing requested.
    dialog = open("_pro");
    EXPECT_EQ(titles(dialog->folderList), (std::vector<std::string>{"Flowers", "Animals", "Cars"}));
    EXPECT_EQ(paths(), std::vector<std::string>{"/_pro.json"});
    dialog->close();
    stepFrame(2);

    // Another kind asks for its own listing; a root named otherwise is asked for every time.
    for (int i = 0; i < 2; ++i) {
        dialog = open("_pro0");
        ASSERT_TRUE(stepUntil([&] { return dialog->folderList->getSize() > 0; }));
        dialog->close();
        stepFrame(2);
    }
    EXPECT_EQ(paths(), (std::vector<std::string>{"/_pro.json", "/_pro0.json", "/_pro0.json"}));
}

TEST_F(ImageViewDialogTest, UnusableListingsLeaveTheDialogEmptyAndClosable) {
    const std::string bodies[] = {"not json", json::array({file("x.jpg")}).dump(), "[]"};
    for (const std::string& body : bodies) {
        content.enqueue(LoopbackServer::Reply::ok(body));
        // A kind no earlier listing answered, so that every opening asks.
        ImageViewDialog* dialog = open("_unusable");
        ASSERT_TRUE(finishDownloads());
        stepFrame(2);
        EXPECT_EQ(dialog->folderList->getSize(), 0) << body;
        dialog->close();
        stepFrame(2);
        EXPECT_EQ(newest<ImageViewDialog>(), nullptr);
    }
}

TEST_F(ImageViewDialogTest, FoldersAreWalkedByTheNodeEachRowStandsFor) {
    serve();
    ImageViewDialog* dialog = open("_pro");
    ASSERT_TRUE(stepUntil([&] { return dialog->folderList->getSize() > 0; }));

    dialog->folderList->selectChanged(0);  // Flowers: a file, an odd node, a sub-folder
    EXPECT_EQ(titles(filefolderlist), (std::vector<std::string>{"Rose.jpg", "Wild"}));
    EXPECT_EQ(filefolderlist->getCellAtIndex(0)->iconColor.b, 0x33);  // file tint 0x2e3133
    EXPECT_EQ(filefolderlist->getCellAtIndex(1)->iconColor.b, 0xf7);  // folder tint 0x58c4f7
    stepFrame(2);
    saveFrame("list-gallery-folder");

    // The sub-folder is entered in place, though it is the third node of its folder.
    filefolderlist->selectChanged(1);
    EXPECT_EQ(titles(filefolderlist), std::vector<std::string>{"Daisy Thai ดอกไม้.jpg"});
    EXPECT_EQ(filefolderlist->getCellAtIndex(0)->userData, "/_pro/Flowers/Wild/Daisy Thai ดอกไม้.jpg");

    // A top-level row leads back up.
    dialog->folderList->selectChanged(1);
    EXPECT_EQ(titles(filefolderlist), std::vector<std::string>{"Cat.jpg"});
    EXPECT_TRUE(paths() == std::vector<std::string>{"/_pro.json"});
}

TEST_F(ImageViewDialogTest, ChosenPictureIsShownScaledAndItsDesignImported) {
    serve();
    ImageViewDialog* dialog = open("_pro");
    ASSERT_TRUE(stepUntil([&] { return dialog->folderList->getSize() > 0; }));
    dialog->folderList->selectChanged(0);
    filefolderlist->selectChanged(0);  // Rose.jpg
    ASSERT_TRUE(finishDownloads());
    ASSERT_EQ(paths().back(), "/_pro/Flowers/Rose.jpg");
    ASSERT_NE(_thumbnail_view->icon, nullptr);
    // 64 x 32 with a thumbnail width of 128: twice the size, centred in the label.
    EXPECT_EQ(_thumbnail_view->iconRect.w, 128);
    EXPECT_EQ(_thumbnail_view->iconRect.h, 64);
    EXPECT_EQ(_thumbnail_view->iconRect.x, (_thumbnail_view->area.w - 128) / 2);
    EXPECT_EQ(_thumbnail_view->iconRect.y, (_thumbnail_view->area.h - 64) / 2);
    EXPECT_FALSE(btDownload->hidden);
    stepFrame(2);
    EXPECT_EQ(_thumbnail_view->iconRect.w, 128);  // layout passes keep the picture's size
    const int px = _thumbnail_view->area.x + _thumbnail_view->area.w / 2;
    const int py = _thumbnail_view->area.y + _thumbnail_view->area.h / 2;
    EXPECT_EQ(pixelAt(px, py).r, 220);
    saveFrame("list-gallery-picture");

    // A 300 x 200 picture is brought down to 128 x 85.
    picture = pngPicture(300, 200);
    filefolderlist->selectChanged(0);
    ASSERT_TRUE(finishDownloads());
    EXPECT_EQ(_thumbnail_view->iconRect.w, 128);
    EXPECT_EQ(_thumbnail_view->iconRect.h, 85);

    // Two presses, one request; the dialog closes and the design still arrives.
    GUI_Button* download = btDownload;
    click(download);
    click(download);
    stepFrame(2);
    EXPECT_EQ(newest<ImageViewDialog>(), nullptr);
    ASSERT_TRUE(finishDownloads());
    const std::vector<std::string> requested = paths();
    EXPECT_EQ(std::count(requested.begin(), requested.end(), "/_oxpj/Flowers/Rose.oxpj"), 1);
    ASSERT_EQ(pesdataList.size(), 1u);
    EXPECT_EQ(pesdataList[0].parameter.type, PESData::ObjectStitch);
    EXPECT_EQ(layers.size(), 1u);
}

TEST_F(ImageViewDialogTest, DesignNamesAreSentPercentEncoded) {
    serve();
    ImageViewDialog* dialog = open("_pro");
    ASSERT_TRUE(stepUntil([&] { return dialog->folderList->getSize() > 0; }));
    dialog->folderList->selectChanged(0);
    filefolderlist->selectChanged(1);  // Wild
    filefolderlist->selectChanged(0);  // "Daisy Thai ดอกไม้.jpg"
    ASSERT_TRUE(finishDownloads());
    click(btDownload);
    ASSERT_TRUE(finishDownloads());
    EXPECT_EQ(paths().back(),
              "/_oxpj/Flowers/Wild/Daisy%20Thai%20%E0%B8%94%E0%B8%AD%E0%B8%81%E0%B9%84%E0%B8%A1%E0%B9%89.oxpj");
    EXPECT_TRUE(pesdataList.empty());  // answered 404: nothing to import
}

TEST_F(ImageViewDialogTest, UndecodablePictureStillOffersTheDownload) {
    serve();
    ImageViewDialog* dialog = open("_pro");
    ASSERT_TRUE(stepUntil([&] { return dialog->folderList->getSize() > 0; }));
    dialog->folderList->selectChanged(1);  // Animals
    testing_support::LogRecorder recorder;
    filefolderlist->selectChanged(0);  // Cat.jpg, not a picture
    ASSERT_TRUE(finishDownloads());
    EXPECT_TRUE(recorder.contains("Load Image (EMB) fail"));
    EXPECT_EQ(_thumbnail_view->icon, nullptr);
    EXPECT_FALSE(btDownload->hidden);
}

TEST_F(ImageViewDialogTest, ClosingWhileDownloadingCancelsWithoutACompletion) {
    serve();
    ImageViewDialog* dialog = open("_pro");
    ASSERT_TRUE(stepUntil([&] { return dialog->folderList->getSize() > 0; }));
    dialog->folderList->selectChanged(0);
    // The picture server answers slowly: the dialog goes first.
    content.setHandler([](const LoopbackServer::RecordedRequest&) {
        return LoopbackServer::Reply().then("HTTP/1.1 200 OK\r\nContent-Length: 10\r\n\r\n12345").then("67890", 400);
    });
    // The listing may come from an earlier dialog of this kind: wait for the picture's own request.
    const size_t before = content.requests().size();
    filefolderlist->selectChanged(0);
    ASSERT_TRUE(stepUntil([&] { return content.requests().size() > before; }));
    stepFrame(3);
    EXPECT_EQ(dialog->runningDownloads(), 1u);
    click(descendants<GUI_ButtonFontAwesome>(dialog).front());  // the close button
    EXPECT_TRUE(downloads.empty());
    stepFrame(3);
    EXPECT_EQ(newest<ImageViewDialog>(), nullptr);
    EXPECT_EQ(_thumbnail_view, nullptr);

    // The listing request of a dialog closed at once is cancelled too.
    content.setHandler([](const LoopbackServer::RecordedRequest&) { return LoopbackServer::Reply::silent(); });
    dialog = open("_pro0");
    dialog->close();
    EXPECT_TRUE(downloads.empty());
    stepFrame(3);
    content.stop();
}

TEST(ImageViewDesignPath, KindsPickTheirFolderAndEnding) {
    struct Case {
        const char* kind;
        const char* thumbnail;
        const char* request;
    };
    const Case cases[] = {
        {"_pro", "/_pro/Flowers/Rose.jpg", "/_oxpj/Flowers/Rose.oxpj"},
        {"_pro0", "/_pro0/A/b.jpg", "/_vorn/A/b.oxpj"},
        {"_svg_tmb", "/_svg_tmb/x.jpg.d/y.jpg", "/_svg/x.svg.d/y.svg"},
        {"_tazel4_tpl_pro", "/_tazel4_tpl_pro/T/t.jpg", "/_tazel4_tpl_oxpj/T/t.oxpj"},
        {"_mv4lite_tpl_pro", "/_mv4lite_tpl_pro/t.jpg", "/_mv4lite_tpl_oxpj/t.oxpj"},
        {"_mv4plus_tpl_pro", "/_mv4plus_tpl_pro/t.jpg", "/_mv4plus_tpl_oxpj/t.oxpj"},
        {"_tazel4pro_tmb", "/_tazel4pro_tmb/Animals/Cat.jpg", "/_vorn/Animals/Cat.vorn"},
        {"_pro", "/elsewhere/z.jpg", "/_oxpj/elsewhere/z.oxpj"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(GalleryDesignPath(c.kind, c.thumbnail), c.request) << c.kind;
    }
}
