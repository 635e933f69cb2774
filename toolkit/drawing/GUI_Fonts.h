#pragma once
// The interface fonts (one TrueType file opened at three sizes) and the icon
// font, and the two calls that turn a text or one icon glyph into a white
// texture that callers tint. Sizes are in logical units, multiplied by
// GUI_scale when the fonts open. Main thread only.
#include <SDL_rect.h>
#include <SDL_stdinc.h>

#include <string>

typedef struct _TTF_Font TTF_Font;
struct SDL_Texture;

extern const char* fontPath;  // "data/DroidSans.ttf"
extern int microFontSize;     // 11
extern int nominalFontSize;   // 14
extern int titleFontSize;     // 18
extern bool guiFontCreated;
extern TTF_Font* GUI_def_font;
extern TTF_Font* GUI_title_font;
extern TTF_Font* GUI_micro_font;
// By font-size index: 0 nominal, 1 title, 2 micro.
extern TTF_Font* GUI_fonts[3];
// Icon fonts: 0 at the nominal size + 2, 1 at the title size; 2 belongs to the icon buttons.
extern TTF_Font* __ttfFontAwesome[3];
extern char __iOS_DOCUMENTS_FOLDER[512];

// The icon font file.
constexpr const char* kFontAwesomePath = "data/fontawesome-webfont.ttf";

// A "data/..." name as the file the program opens: found through the data
// folder beside the executable, never the working folder.
std::string GUI_DataFilePath(const std::string& name);

// Changes path and sizes (-1 keeps one) until the fonts are open.
void GUI_ConfigFont(const char* path, int micro, int nominal, int title);
bool GUI_CreateFont();
bool GUI_CreateFontAwesome();
// Closes every font of this file (shutdown and tests that open them again).
void GUI_CloseFonts();

// Logical width of one line of UTF-8 in interface font 0..2, rounded up so
// that a view of that width holds every pixel of it (0 without the font).
int GUI_TextWidth(const std::string& text, int fontSize = 0);
// One line of UTF-8 in interface font 0..2; an empty text gives one space.
SDL_Texture* GUI_createTextTexture(const char* text, int fontSize, SDL_Rect* rect);
// One glyph of icon font 0..1; null when that font is not open (rect untouched).
SDL_Texture* GUI_createTextureFormUnicode(Uint16 glyph, int fontSize, SDL_Rect* rect);
SDL_Texture* GUI_createTextureFromUnicode(Uint16 glyph, int fontSize, SDL_Rect* rect);
void GUI_iOS_Init();
