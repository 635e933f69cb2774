// Pictures that declare more than the program holds, met through its own
// menus and file dialogs as main starts it: a picture chosen for tracing
// and a project of pictures are refused from their headers before a byte of
// them is decoded, in a message box naming the file and the cause, with
// the open design and the files as they were and the dialog still open.
#include "StartedProgram.h"

#include <algorithm>
#include <functional>
#include <map>

#include "engine/design/PictureLimit.h"
#include "support/ProjectBytes.h"

namespace {

using namespace startup_testing;

namespace fs = boost::filesystem;

void writeBytes(const std::string& path, const std::string& bytes) {
    wkBuffer buffer;
    buffer.append(bytes);
    ASSERT_TRUE(wkBufferToFile(path, buffer, true));
}

// Every file under the folder with its bytes.
std::map<std::string, std::string> filesIn(const std::string& folder) {
    std::map<std::string, std::string> files;
    for (fs::recursive_directory_iterator it(folder), end; it != end; ++it) {
        const std::string path = it->path().string();
        if (fs::is_regular_file(it->path())) files[path] = wkBufferFromFile(path, true).getText();
    }
    return files;
}

class PictureLimits : public ApplicationStartUp {
public:
    using ApplicationStartUp::menu;
    using ApplicationStartUp::pickFile;

    GUI_FileDialog* openDialog() {
        GUI_FileDialog* dialog = toolkit_newest<GUI_FileDialog>();
        return dialog != nullptr && !dialog->closeRequested ? dialog : nullptr;
    }
};

struct Refusal {
    const char* name;
    std::function<void(PictureLimits&)> attempt;  // through the menu and its dialog
    std::string title;                            // the message box's title
    std::vector<std::string> said;                // what its message names
};

TEST_F(PictureLimits, PicturesBeyondWhatTheProgramHoldsAreRefusedFromTheirHeaders) {
    using project_bytes::png;
    const std::string docs = documents();
    ASSERT_TRUE(writeZigzag(docs + "zigzag.pes"));
    // A few hundred bytes declaring 24000 x 24000 (2.2 GB decoded).
    writeBytes(docs + "huge.png", png(24000, 24000, false));
    // Twice the side a picture may have, as a BMP.
    writeBytes(docs + "wide.bmp", project_bytes::bmp(16384, 16384));
    // Fifteen layers, each of the largest side a picture may have.
    const project_bytes::Layer full = {"type=3\n", png(kPictureSideLimit, kPictureSideLimit, false)};
    writeBytes(docs + "pictures.oxpj", project_bytes::project(project_bytes::repeated(full, 15)));
    writeBytes(docs + "huge.oxpj", project_bytes::project({{"type=3\n", png(24000, 24000, false)}}));
    start();
    menu(MenuImport, MenuImportPES);
    pickFile("zigzag.pes");
    ASSERT_EQ(pesdataList.size(), 1u);

    const std::string limit = std::to_string(kPictureSideLimit) + " pixels a side";
    const std::vector<Refusal> refusals = {
        {"a picture to trace declaring 24000 x 24000",
         [](PictureLimits& t) {
             t.menu(MenuImport, MenuImportPES);
             t.pickFile("huge.png");
         },
         "Import", {"huge.png", limit}},
        {"a picture to trace of 16384 pixels a side",
         [](PictureLimits& t) {
             t.menu(MenuImport, MenuImportPES);
             t.pickFile("wide.bmp");
         },
         "Import", {"wide.bmp", limit}},
        {"a project of fifteen pictures of the largest side",
         [](PictureLimits& t) {
             t.menu(MenuOpen);
             t.pickFile("pictures.oxpj");
         },
         "Open", {"pictures.oxpj", "layer 3", "more memory than one design may"}},
        {"a project whose picture declares 24000 x 24000",
         [](PictureLimits& t) {
             t.menu(MenuOpen);
             t.pickFile("huge.oxpj");
         },
         "Open", {"huge.oxpj", "layer 1", limit}},
    };
    for (const Refusal& refusal : refusals) {
        SCOPED_TRACE(refusal.name);
        const std::vector<Stitch> before = allStitches(pesdataList[0]);
        const auto files = filesIn(docs);
        recordedBoxes().clear();
        refusal.attempt(*this);
        if (HasFatalFailure()) return;
        frames(2);
        ASSERT_EQ(recordedBoxes().size(), 1u) << "no word, or more than one, about the refusal";
        const std::string box = recordedBoxes()[0];
        EXPECT_EQ(box.substr(0, refusal.title.size() + 2), refusal.title + ": ") << box;
        for (const std::string& word : refusal.said) EXPECT_NE(box.find(word), std::string::npos) << box;
        ASSERT_EQ(pesdataList.size(), 1u) << "the open design changed";
        const std::vector<Stitch> now = allStitches(pesdataList[0]);
        EXPECT_TRUE(std::equal(now.begin(), now.end(), before.begin(), before.end(), [](const Stitch& a, const Stitch& b) {
            return a.x == b.x && a.y == b.y && a.jump == b.jump;
        })) << "the open design changed";
        EXPECT_TRUE(filesIn(docs) == files) << "the files changed";
        GUI_FileDialog* dialog = openDialog();
        ASSERT_NE(dialog, nullptr) << "the dialog closed as if it had worked";
        clickAt(dialog->btCancel);
        frames(2);
    }
}

}  // namespace
