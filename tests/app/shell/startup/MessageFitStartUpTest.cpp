// The boxes the started program speaks through, in each language the user
// may choose, read back from the window's pixels: every line of a message
// box shows to its last glyph inside the box (a Thai sentence, Japanese
// characters set apart by spaces, a long folder path cut inside itself),
// and the bulk export's closing notice, listing the names it left out,
// keeps its lines and its OK button inside its border.
#include "UserActions.h"

#include <SDL_ttf.h>

#include <fstream>

#include "engine/core/LocalizedString.h"
#include "engine/core/PESSettingsFile.h"
#include "engine/design/CSVImport.h"
#include "engine/design/PESMachineTable.h"
#include "toolkit/drawing/GUI_Fonts.h"
#include "toolkit/widgets/SimpleDialog.h"

namespace {

using namespace startup_testing;

struct Language {
    const char* code;
    int settingsIndex;
};

void PrintTo(const Language& language, std::ostream* out) { *out << language.code; }

// The Japanese name neither bundled font has, and names of other scripts.
const std::string kHanako = "\u306F\u306A\u3053";
const std::string kSakura = "\u3055\u304F\u3089";
const std::string kTaro = "\u305F\u308D\u3046";
const std::string kSomchai = "\u0E2A\u0E21\u0E0A\u0E32\u0E22";

// The columns a text covers with ink when drawn alone in the interface font.
int inkSpan(const std::string& text) {
    SDL_Surface* surface = TTF_RenderUTF8_Blended(GUI_def_font, text.c_str(), SDL_Color{0, 0, 0, 255});
    if (surface == nullptr) return 0;
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA8888, 0);
    SDL_FreeSurface(surface);
    int left = rgba->w, right = -1;
    for (int y = 0; y < rgba->h; ++y) {
        const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(rgba->pixels) + y * rgba->pitch);
        for (int x = 0; x < rgba->w; ++x) {
            if ((row[x] & 0xFF) != 0) {
                left = std::min(left, x);
                right = std::max(right, x);
            }
        }
    }
    SDL_FreeSurface(rgba);
    return right < left ? 0 : right - left + 1;
}

class MessageFit : public UserSession, public ::testing::WithParamInterface<Language> {
protected:
    void TearDown() override {
        UserSession::TearDown();
        LSTR_setLocale("en");
        // The next start of this process speaks English again.
        languageSelectedIndex = 0;
        PES_SaveSettings();
    }

    // The program started by a user who chose the language in its settings.
    void startInLanguage(const std::vector<std::string>& files = {}) {
        __pes_setting_init();
        machineSelectedIndex = hoopsSelectedIndex = measureUnitSelectedIndex = dispmode = 0;
        languageSelectedIndex = GetParam().settingsIndex;
        ASSERT_TRUE(PES_SaveSettings());
        // The start-up's own notices (no network here) go to the record.
        GUI_SetMessageBoxHandler(recordBox);
        start(9, files);
        if (HasFatalFailure()) return;
        ASSERT_EQ(LSTR_locale(), GetParam().code);
        // The boxes are drawn in the window from here on.
        GUI_SetMessageBoxHandler(nullptr);
    }

    // The ink of the frame inside `view`'s rows, between the inner edges of
    // `box`: its first and last column, or {0, -1} for none. Ink is any
    // pixel that differs from the box's background beside the row.
    std::pair<int, int> inkColumns(const std::vector<Uint32>& pixels, GUI_View* view, GUI_View* box) {
        const SDL_Rect row = view->area, outer = box->area;
        const int border = std::max(box->border, 1);
        const Uint32 background = pixels[static_cast<size_t>(row.y) * frameWidth + outer.x + border];
        int left = INT_MAX, right = -1;
        for (int y = row.y; y < row.y + row.h; ++y) {
            for (int x = outer.x + border; x < outer.x + outer.w - border; ++x) {
                if (pixels[static_cast<size_t>(y) * frameWidth + x] != background) {
                    left = std::min(left, x);
                    right = std::max(right, x);
                }
            }
        }
        return right < 0 ? std::make_pair(0, -1) : std::make_pair(left, right);
    }

    // The message box open now shows each of its lines whole inside its
    // border, and the last line ends with `ending`.
    void expectWholeLines(const std::string& name, const std::string& ending) {
        frames(2);
        auto* box = toolkit_newest<GUI_MessageDialog>();
        ASSERT_NE(box, nullptr) << name << ": no box";
        saveFrame("message-fit-" + name + "-" + GetParam().code);
        const std::vector<Uint32> pixels = frame();
        ASSERT_FALSE(box->lineViews.empty());
        const std::string last = box->lineViews.back()->title;
        EXPECT_EQ(last.substr(last.size() - std::min(last.size(), ending.size())), ending) << name;
        for (GUI_View* line : box->lineViews) {
            if (line->title.empty()) continue;
            const auto [left, right] = inkColumns(pixels, line, box);
            // Cut by its label or the box, a line would cover fewer columns
            // than its ink alone covers.
            EXPECT_GE(right - left + 1, inkSpan(line->title)) << name << ": " << line->title;
            EXPECT_LT(right, box->area.x + box->area.w - box->border) << name << ": " << line->title;
        }
        clickAt(box->buttonViews.at(0));
        frames(2);
        EXPECT_EQ(toolkit_newest<GUI_MessageDialog>(), nullptr);
    }
};

TEST_P(MessageFit, EveryLineOfAMessageBoxShowsToItsLastGlyph) {
    writeBarDrawing();
    {
        wkBuffer broken;
        broken.append("<svg xmlns=\"http://www.w3.org/2000/svg\"><path d=\"M 10 90 L");
        ASSERT_TRUE(wkBufferToFile(documents() + "broken.svg", broken, true));
    }
    startInLanguage();
    if (HasFatalFailure()) return;

    // A name no bundled font can sew: its letters end the box.
    addName(kHanako);
    expectWholeLines("cannot-sew", "\u306F \u306A \u3053");

    // A drawing that cannot be read: the box ends with "the design was not
    // changed" in the language's words.
    menu(MenuImport, MenuImportPES);
    pickFile("broken.svg");
    std::string unchanged = LSTR("%1 cannot be read. The design was not changed.");
    unchanged = unchanged.substr(unchanged.rfind(' ') + 1);
    expectWholeLines("unreadable", unchanged);
    clickAt(toolkit_newest<GUI_FileDialog>()->btCancel);

    // A save into a folder that is not there, named by a path longer than
    // any line: it is cut inside itself and its last "/" shows.
    menu(MenuImport, MenuImportPES);
    typeFileName(workFolder() + "bar.svg");
    ASSERT_EQ(pesdataList.size(), 1u);
    std::string folder = workFolder();
    while (folder.size() < 400) folder += "a-folder-nobody-made/";
    menu(MenuSave);
    typeFileName(folder + "name.oxpj");
    expectWholeLines("folder-not-found", "/");
}

// Names the fonts cannot sew, more of them than the notice lists, make its
// longest closing notice; its OK button stays inside it and closes it.
TEST_P(MessageFit, TheBulkExportNoticeKeepsItsLinesAndOKButtonInside) {
    namespace fs = boost::filesystem;
    writeTaggedNameProject(documents() + "tagged.oxpj");
    for (const size_t refused : {size_t{2}, size_t{12}}) {
        SCOPED_TRACE(std::to_string(refused) + " names left out");
        {
            std::ofstream names(documents() + "names.csv");
            names << "Name\nAnna\n" << kSomchai << "\n";
            const std::string unsewable[] = {kHanako, kSakura, kTaro};
            for (size_t i = 0; i < refused; ++i) {
                // The longest list starts with a name wider than the window:
                // the notice widens, and its line goes on in a further one.
                const int repeats = refused > 8 && i == 0 ? 25 : 1;
                for (int k = 0; k < repeats; ++k) names << unsewable[i % 3];
                names << std::string(i / 3, 'x') << "\n";
            }
        }
        startInLanguage({documents() + "tagged.oxpj"});
        if (HasFatalFailure()) return;
        menu(MenuImport, MenuImportCSV);
        pickFile("names.csv");
        ASSERT_EQ(mergeData.size(), refused + 2);
        menu(MenuExport, MenuExportBulk);
        frames(2);
        EXPECT_TRUE(fs::exists(documents() + "002.pes"));
        EXPECT_FALSE(fs::exists(documents() + "003.pes"));

        auto* notice = toolkit_newest<SimpleDialog>();
        ASSERT_NE(notice, nullptr) << "no closing notice";
        saveFrame("message-fit-bulk-" + std::to_string(refused) + "-" + GetParam().code);
        const std::vector<Uint32> pixels = frame();
        GUI_Button* ok = nullptr;
        std::vector<GUI_Label*> lines;
        for (GUI_View* child : notice->children) {
            if (auto* button = dynamic_cast<GUI_Button*>(child)) {
                ok = button;
            } else if (auto* label = dynamic_cast<GUI_Label*>(child)) {
                lines.push_back(label);
            }
        }
        ASSERT_NE(ok, nullptr);
        // The heading, the folder, the left-out heading and the names.
        EXPECT_GE(lines.size(), std::min(refused, size_t{8}) + 3);
        if (refused > 8) {
            EXPECT_GT(notice->getViewWidth(), 320) << "the notice kept its narrowest width";
        }
        const SDL_Rect box = notice->area;
        const auto insideBox = [&](const SDL_Rect& r) {
            return r.x > box.x && r.y > box.y && r.x + r.w < box.x + box.w && r.y + r.h < box.y + box.h;
        };
        EXPECT_TRUE(insideBox(ok->area)) << "OK button below or beside the notice";
        // From the pixels: the button's own border runs all round it, and
        // the notice's bottom border is drawn unbroken beneath it.
        const Uint32 face = pixels[static_cast<size_t>(ok->area.y + ok->area.h / 2) * frameWidth + ok->area.x + 3];
        for (int x = ok->area.x + 4; x < ok->area.x + ok->area.w - 4; ++x) {
            for (const int y : {ok->area.y, ok->area.y + ok->area.h - 1}) {
                ASSERT_NE(pixels[static_cast<size_t>(y) * frameWidth + x], face) << "button edge at " << x << "," << y;
            }
        }
        const size_t bottom = static_cast<size_t>(box.y + box.h - 1) * frameWidth;
        for (int x = ok->area.x; x < ok->area.x + ok->area.w; ++x) {
            ASSERT_EQ(pixels[bottom + x], pixels[bottom + box.x + 2]) << "notice border at " << x;
        }
        // Every line lies inside the notice, its ink as wide as the text's.
        for (GUI_Label* line : lines) {
            EXPECT_LT(line->area.y + line->area.h, ok->area.y) << line->title;
            const auto [left, right] = inkColumns(pixels, line, notice);
            EXPECT_GE(right - left + 1, inkSpan(line->title)) << line->title;
        }
        clickAt(ok);
        frames(2);
        EXPECT_EQ(toolkit_newest<SimpleDialog>(), nullptr) << "OK left the notice open";
        shutDown();
        mergeData.clear();
        pesdataList.clear();
        for (const char* old : {"001.pes", "002.pes", "003.pes"}) fs::remove(documents() + old);
    }
}

INSTANTIATE_TEST_SUITE_P(ChosenLanguage, MessageFit,
                         ::testing::Values(Language{"en", 0}, Language{"th", 1}, Language{"jp", 2}),
                         [](const ::testing::TestParamInfo<Language>& info) { return std::string(info.param.code); });

}  // namespace
