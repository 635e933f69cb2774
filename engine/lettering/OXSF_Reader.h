#pragma once
// OXSF_Reader: text into glyph rails from one OXSF scalable font, a
// read-only SQLite database with the tables Config (layout metrics) and Data
// (one glyph blob per code point). Every glyph stroke is stored as the two
// rails of one satin column: subpaths 0 and 1 of a glyph make its first
// column, 2 and 3 its second, and so on.
//
//   OXSF_Reader reader(path);                        // throws when the file is no font
//   auto paths = reader.getStringAsShapes(text, 0.33f, &effect, 0, 150);
//
// Glyphs are placed with the font's metrics and the rules of Thai script
// (marks over and under their consonant, the tails of tall consonants, the
// split of SARA AM, the tail-less YO YING and THO THAN). Coordinates are
// glyph units (design units before the size factor), y down. A reader
// serves one shaping call and is released; the paths it returns belong to
// the caller.
//
// The database is opened read-only with the defensive settings, and every
// blob is bounds-checked: a font is downloaded content.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class GUI_Path;
class OXSF_Effect;
namespace SQLite {
class Database;
}

class OXSF_Reader {
public:
    // The Config values, glyph units; a key absent from the table keeps its default.
    struct Metrics {
        int32_t LetterSpace = 0;      // after every glyph that advances; taken back from marks
        int32_t LineHeight = 764;     // read, not used
        int32_t SpaceGap = 150;       // read, not used: the space gap is a call argument
        int32_t LowerGap = 25;        // read, not used
        int32_t BaseGap = 120;        // lower vowel under DO CHADA or TO PATAK moves down by it
        int32_t UpperGap = 16;        // read, not used
        int32_t UpperVovelGap = 145;  // a tone mark over an upper mark moves up by it
        int32_t FishTail = 65;        // marks by PO PLA, FO FA, FO FAN, RU, LU move left by it
        int32_t ElephantTail = 25;    // marks over CHO CHANG, SO SO, SO SALA, SO SUA move left by it
        int32_t OwlTail = 25;         // marks over HO NOKHUK move left by it
        int32_t KiteY = 50;           // marks over LO CHULA move up by it
    };

    // Opens the font and reads its Config table. A missing or foreign file,
    // or a database without Config, leaves as the SQLite layer's exception.
    explicit OXSF_Reader(const char* path);
    ~OXSF_Reader();
    OXSF_Reader(const OXSF_Reader&) = delete;
    OXSF_Reader& operator=(const OXSF_Reader&) = delete;

    // The glyph paths of text in reading order (glyphs without outline left
    // out), then what the effect appended, all multiplied by scale. letterGap
    // follows every glyph but the space, which takes spaceGap. effect may be
    // null. A failing glyph query is logged and ends the layout with the
    // glyphs made so far.
    std::vector<GUI_Path*> getStringAsShapes(const std::string& text, float scale, OXSF_Effect* effect,
                                             int letterGap, int spaceGap);

    // The characters of text this font cannot sew (Lettering_unsewnCharacters):
    // a glyph is held when its row gives an outline or an advance. A failing
    // query is logged, marks the reader failed and gives none.
    std::vector<uint32_t> unsewnCharacters(const std::string& text);

    // The codes laid out for text: Thai texts get SARA AM split and the
    // tail-less YO YING and THO THAN before a lower vowel.
    static std::vector<uint32_t> shapingCodes(const std::string& text, bool* isThai = nullptr);

    const Metrics& getMetrics() const { return metrics; }
    // True once a glyph query failed: the last result lacks glyphs it should hold.
    bool hasQueryFailed() const { return queryFailed; }

private:
    std::unique_ptr<SQLite::Database> database;
    Metrics metrics;
    bool queryFailed = false;
};
