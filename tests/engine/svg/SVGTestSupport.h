#pragma once
// Helpers of the SVG tests: parse text into a diagram, read commands back.
#include <string>
#include <vector>

#include "engine/geometry/GUI_Path.h"
#include "engine/svg/pugisvg.h"
#include "engine/svg/svgNode.h"

namespace svg_test {

struct Parsed {
    pugisvg_code code = pugisvg_OK;
    pugisvg_diagram diagram;
    svgInfo_ info;
};

inline Parsed parse(const std::string& text) {
    Parsed parsed;
    parsed.code = pugisvg_parse(parsed.info, &parsed.diagram, text.c_str(), 0, 0);
    return parsed;
}

// A document of 100 x 100 user units holding the given elements.
inline std::string document(const std::string& body) {
    return "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"100\" height=\"100\">" + body + "</svg>";
}

// The command types of a path, in order.
inline std::vector<int> commandTypes(const GUI_Path& path) {
    std::vector<int> types;
    for (const GUI_Path::Command& c : path.getCommands()) types.push_back(c.type);
    return types;
}

constexpr float M = pugisvg_PATH_MOVE;
constexpr float L = pugisvg_PATH_LINE;
constexpr float C = pugisvg_PATH_BEZIER;
constexpr float Z = pugisvg_PATH_CLOSE;

}  // namespace svg_test
