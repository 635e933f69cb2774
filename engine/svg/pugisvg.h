#pragma once
// The SVG parser's flat result and its entry point. A parse walks the XML
// (pugixml) and flattens every drawable element into a pugisvg_shape: a
// float array of path codes in document coordinates after all transforms,
// with its fill, stroke and stroke width. pugiSVG turns the shapes into
// GUI_Path objects afterwards; the diagram lives only for one parse.
//
// Lengths come out in document units; physical units in tenths of a
// millimetre (1mm = 10, 1pt = 254/72).
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace pugi {
class xml_document;
}
struct svgInfo_;

// Result of a parse.
enum pugisvg_code : int {
    pugisvg_OK = 0,             // parsed
    pugisvg_OUT_OF_MEMORY = 1,  // a shape array could not grow
    pugisvg_LIBXML_ERROR = 2,   // reserved, never returned
    pugisvg_NOT_SVG = 3,        // not XML, or the document element is not "svg"
    pugisvg_SVG_ERROR = 4,      // a bad element; the diagram's error_message says which
};

// Path codes; each is followed by its points, every number a float.
enum : int {
    pugisvg_PATH_MOVE = 0,    // x y
    pugisvg_PATH_CLOSE = 1,   // nothing
    pugisvg_PATH_LINE = 2,    // x y
    pugisvg_PATH_BEZIER = 3,  // x1 y1 x2 y2 x y (two control points, then the end)
};

// Colours are 0xRRGGBB; this value means "none".
constexpr uint32_t pugisvg_TRANSPARENT = 0x1000000;

// Elements nested deeper than this stop the walk with pugisvg_SVG_ERROR, so
// a hostile file cannot exhaust the stack.
constexpr int kSVGMaxNesting = 256;  // levels of svg, g and a

struct pugisvg_shape {
    std::vector<float> path;  // path codes
    uint32_t fill = pugisvg_TRANSPARENT;
    uint32_t stroke = pugisvg_TRANSPARENT;
    int stroke_width = 0;
    bool fill_evenodd = false;  // fill-rule="evenodd"; nonzero otherwise
    float text_x = 0, text_y = 0;  // never set
};

struct pugisvg_diagram {
    int width = 0;  // document size, truncated toward zero
    int height = 0;
    // The root gives its size in physical units and a view box maps the
    // drawing onto it: the shapes are in tenths of a millimetre. Otherwise
    // they are in the file's user units.
    bool physical_size = false;
    std::vector<pugisvg_shape> shape;  // document order
    uint16_t error_line = 0;           // always 0
    const char* error_message = nullptr;
};

// The current transformation matrix: (x, y) -> (a·x + c·y + e, b·x + d·y + f).
struct pugisvg_matrix {
    float a = 1, b = 0, c = 0, d = 1, e = 0, f = 0;
};

// Handed down the element tree by value: a child's changes never reach its
// parent or its siblings.
struct pugisvg_parse_state {
    pugisvg_diagram* diagram = nullptr;
    std::shared_ptr<pugi::xml_document> document;
    float viewport_width = 0;
    float viewport_height = 0;
    svgInfo_* info = nullptr;
    pugisvg_matrix ctm;
    uint32_t fill = 0x000000;
    uint32_t stroke = pugisvg_TRANSPARENT;
    float stroke_width = 1;
    bool fill_evenodd = false;
    int depth = 0;  // nesting level of svg, g and a elements
};

// A new, empty diagram; null when memory is exhausted.
pugisvg_diagram* pugisvg_create();
void pugisvg_free(pugisvg_diagram* diagram);

// Parses a whole document: fills the header texts and the element tree of
// info and the shapes of diagram (both non-null). viewportWidth and
// viewportHeight are the size used before the document's own.
pugisvg_code pugisvg_parse(svgInfo_& info, pugisvg_diagram* diagram, const char* text, int viewportWidth,
                           int viewportHeight);
// The same on a text the parser may overwrite (it reads it in place rather
// than copying it); the text need outlive the call only.
pugisvg_code pugisvg_parse_in_place(svgInfo_& info, pugisvg_diagram* diagram, char* text, int viewportWidth,
                                    int viewportHeight);

// --- Attribute values ---
// A length in document units against the viewport size (for "%"); 0 for an
// unknown unit or a malformed value.
float pugisvg_parse_length(const char* text, int viewportSize);
// True when the length's unit is a physical one (pt, pc, mm, cm, in).
bool pugisvg_length_is_physical(const char* text);
// Writes *colour when the text is a colour this reader knows (#rgb,
// #rrggbb, rgb(), none); otherwise leaves it and, for names, logs a warning.
void pugisvg_parse_color(const char* text, uint32_t* colour);
// Composes the transform list onto m (m := m × t for each t in order);
// stops at the first transform it cannot read. Commas become blanks in text.
void pugisvg_parse_transform(std::string& text, pugisvg_matrix& m);
// Maps the points of a code array through the matrix, in place.
void pugisvg_transform_path(std::vector<float>& codes, const pugisvg_matrix& m);
