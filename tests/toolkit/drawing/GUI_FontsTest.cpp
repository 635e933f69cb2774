/*
 * Checks the interface fonts inside the shared ToolkitTest window fixture. It covers whether the
 * text fonts and icon font slots are open and which scripts the main font covers. It also covers
 * how a logical text width relates to the pixels a text texture really covers at scales 1 to 3,
 * and that GUI_ConfigFont only acts before the fonts open. Tests that change GUI_scale, an icon
 * slot or a configured size put the old value back for later tests in the same process.
 */
#include <SDL.h>
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include "../ToolkitWindow.h"
#include "support/LogRecorder.h"
#include "toolkit/drawing/GUI_Fonts.h"
#include "toolkit/widgets/GUI_Label.h"
#include "toolkit/widgets/GUI_WindowGlobals.h"

using toolkit_testing::ToolkitTest;

TEST_F(ToolkitTest, InterfaceFontsOpenAtTheirSizesTimesTheScale) {
    ASSERT_TRUE(guiFontCreated);
    // The three GUI_fonts entries are the same pointers as the named fonts, in the order default,
    // title, micro.
    EXPECT_EQ(GUI_fonts[0], GUI_def_font);
    EXPECT_EQ(GUI_fonts[1], GUI_title_font);
    EXPECT_EQ(GUI_fonts[2], GUI_micro_font);
    // Line heights grow with the size: micro < nominal < title.
    EXPECT_LT(TTF_FontHeight(GUI_micro_font), TTF_FontHeight(GUI_def_font));
    EXPECT_LT(TTF_FontHeight(GUI_def_font), TTF_FontHeight(GUI_title_font));
    // Both icon font slots must be open, because the icon test below uses slot 1 and then empties
    // slot 0.
    ASSERT_NE(__ttfFontAwesome[0], nullptr);
    ASSERT_NE(__ttfFontAwesome[1], nullptr);
}

TEST_F(ToolkitTest, TheInterfaceFontDrawsEnglishThaiAndJapanese) {
    // One glyph from each tested script; a failure prints the missing code point in hex.
    for (Uint16 glyph : {Uint16('A'), Uint16(0x0E01), Uint16(0x0E34), Uint16(0x3042), Uint16(0x65E5),
                         Uint16(0x30AB)}) {
        EXPECT_TRUE(TTF_GlyphIsProvided(GUI_def_font, glyph)) << std::hex << glyph;
    }
    root->setBackgroundColor(cWhite);
    new GUI_Label(root, "Hello", 10, 10, 0, 0, cBlack, 0x10, 1);
    new GUI_Label(root, u8"\u0E2A\u0E27\u0E31\u0E2A\u0E14\u0E35", 10, 50, 0, 0, cBlack, 0x10, 1);
    new GUI_Label(root, u8"\u3053\u3093\u306B\u3061\u306F\u65E5\u672C", 10, 90, 0, 0, cBlack, 0x10, 1);
    stepFrame();
    saveFrame("three-scripts");
}

// A view as wide as the measured width holds every pixel of the text's
// drawing, at every scale: a width rounded down would cut its last glyph.
TEST_F(ToolkitTest, AMeasuredWidthHoldsTheWholeDrawnText) {
    const int savedScale = GUI_scale;
    const char* const texts[] = {
        "Hello/",
        u8"\u0E07\u0E32\u0E19\u0E1B\u0E31\u0E01\u0E22\u0E31\u0E07\u0E40\u0E2B\u0E21\u0E37\u0E2D\u0E19\u0E40\u0E14\u0E34\u0E21",
        u8"\u306F \u306A \u3053",
    };
    for (const char* text : texts) {
        for (const int fontSize : {0, 1, 2}) {
            SDL_Rect drawn{};
            SDL_Texture* texture = GUI_createTextTexture(text, fontSize, &drawn);
            ASSERT_NE(texture, nullptr);
            SDL_DestroyTexture(texture);
            for (const int scale : {1, 2, 3}) {
                GUI_scale = scale;
                const int width = GUI_TextWidth(text, fontSize);
                // The width must be the drawn pixel width divided by the scale and rounded up. For
                // a 101-pixel drawing at scale 2 only 51 passes: 102 covers 101 and stays below
                // 103.
                EXPECT_GE(width * scale, drawn.w) << text << " at scale " << scale;
                EXPECT_LT(width * scale, drawn.w + scale) << text << " at scale " << scale;
            }
            GUI_scale = savedScale;
        }
    }
    // Measuring nothing gives zero, unlike drawing nothing in the next test.
    EXPECT_EQ(GUI_TextWidth(""), 0);
}

TEST_F(ToolkitTest, AnEmptyTextGivesOneSpaceOfLineHeight) {
    // Every field starts at 9, so each check shows the call wrote that field.
    SDL_Rect rect{9, 9, 9, 9};
    SDL_Texture* texture = GUI_createTextTexture("", 0, &rect);
    ASSERT_NE(texture, nullptr);
    int spaceWidth = 0;
    TTF_SizeUTF8(GUI_def_font, " ", &spaceWidth, nullptr);
    EXPECT_EQ(rect.x, 0);
    EXPECT_EQ(rect.w, spaceWidth);
    EXPECT_EQ(rect.h, TTF_FontHeight(GUI_def_font));
    SDL_DestroyTexture(texture);
}

TEST_F(ToolkitTest, IconGlyphsComeFromTheIconFontOnly) {
    SDL_Rect rect{};
    SDL_Texture* glyph = GUI_createTextureFormUnicode(0xF111, 1, &rect);
    ASSERT_NE(glyph, nullptr);
    EXPECT_GT(rect.w, 0);
    SDL_DestroyTexture(glyph);
    TTF_Font* saved = __ttfFontAwesome[0];
    // With slot 0 empty the call must fail and leave the rectangle as it was. The slot is restored
    // before the checks so no later test sees it missing.
    __ttfFontAwesome[0] = nullptr;
    SDL_Rect untouched{1, 2, 3, 4};
    EXPECT_EQ(GUI_createTextureFromUnicode(0xF111, 0, &untouched), nullptr);
    __ttfFontAwesome[0] = saved;
    EXPECT_EQ(untouched.x, 1);
    EXPECT_EQ(untouched.w, 3);
}

TEST_F(ToolkitTest, FontConfigurationChangesNothingOnceTheFontsAreOpen) {
    const char* path = fontPath;
    // The fixture has already opened the fonts, so neither the path nor the 11, 14 and 18 sizes
    // may change.
    GUI_ConfigFont("other.ttf", 1, 2, 3);
    EXPECT_STREQ(fontPath, path);
    EXPECT_EQ(microFontSize, 11);
    EXPECT_EQ(nominalFontSize, 14);
    EXPECT_EQ(titleFontSize, 18);
}

TEST(GUI_ConfigFont, BeforeTheFontsOpenMinusOneKeepsASize) {
    // This can only run in a process that has not opened its fonts yet.
    if (guiFontCreated) {
        GTEST_SKIP() << "the fonts of this process are open";
    }
    const char* path = fontPath;
    GUI_ConfigFont(path, -1, 16, -1);
    EXPECT_EQ(microFontSize, 11);
    EXPECT_EQ(nominalFontSize, 16);
    EXPECT_EQ(titleFontSize, 18);
    // Puts the nominal size back to 14 so later tests see the default sizes.
    GUI_ConfigFont(path, -1, 14, -1);
}
