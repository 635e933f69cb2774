/*
 * Reads SVG text into a pugiSVG. parseXML clears the element tree, flat list, position and owned
 * shapes, then hands its own copy of the text to the parser, which fills the header texts and
 * element tree of info and a short-lived diagram of flattened shapes. setupDiagram copies the
 * diagram's size and unit flag and turns each shape's float path codes into a new GUI_Path held in
 * paths, dropping shapes that yield no command. Last, any path with more commands than
 * complexityThreshold is simplified.
 */
#include "engine/svg/pugiSVG.h"

#include <string>

#include "engine/core/GUI_Log.h"
#include "engine/geometry/GUI_Path.h"
#include "engine/svg/pugisvg.h"
#include "engine/core/wkFile.h"
#include "engine/core/wkFilePath.h"
#include "engine/core/TextNumbers.h"

namespace {

// Outlines of simplified shapes stay within this distance of the original, document units.
constexpr float kComplexShapeTolerance = 0.3f;

// Builds the log text for a failed parse. Only an SVG error carries detail: the diagram's line and
// message. A null message adds nothing, and a code outside the enum is printed as its number.
std::string parseMessage(int code, const pugisvg_diagram& diagram) {
    switch (code) {
        case pugisvg_OUT_OF_MEMORY:
            return "svgtiny_OUT_OF_MEMORY";
        case pugisvg_LIBXML_ERROR:
            return "svgtiny_LIBXML_ERROR";
        case pugisvg_NOT_SVG:
            return "svgtiny_NOT_SVG";
        case pugisvg_SVG_ERROR:
            return "svgtiny_SVG_ERROR: line " + std::to_string(diagram.error_line) + ": " +
                   (diagram.error_message != nullptr ? diagram.error_message : "");
        default:
            return "unknown svgtiny_code " + std::to_string(code);
    }
}

}  // namespace

pugiSVG::pugiSVG() {
    info.root = std::make_shared<svgNode_>();
    // parseNode prints nothing for the root type, so a printed document is the header's svg
    // element holding the root's children directly.
    info.root->type = kSVGNodeRoot;
    setViewbox(0, 0, 100, 100);
}

pugiSVG::~pugiSVG() { deletePaths(); }

void pugiSVG::deletePaths() {
    for (GUI_Path* path : paths) delete path;
    paths.clear();
}

// Only the header texts change. The width and height fields, and so getWidth and getHeight, keep
// the parsed size, and the shapes are not moved.
void pugiSVG::setViewbox(int left, int top, int w, int h) {
    info.viewBox =
        std::to_string(left) + " " + std::to_string(top) + " " + std::to_string(w) + " " + std::to_string(h);
    info.x = std::to_string(left) + "px";
    info.y = std::to_string(top) + "px";
    info.width = std::to_string(w) + "px";
    info.height = std::to_string(h) + "px";
}

// Read by simplifyComplexShapes at the end of parseXML, so a new value applies from the next
// parse, not to shapes already held.
void pugiSVG::setComplexityThreshold(int commands) { complexityThreshold = commands; }

void pugiSVG::setSize(float w, float h, std::string units) {
    width = w;
    height = h;
    info.width = floatToText(w) + units;
    info.height = floatToText(h) + units;
}

void pugiSVG::setPos(int left, int top) {
    x = static_cast<float>(left);
    y = static_cast<float>(top);
}

void pugiSVG::setPos(ofVec3f p) {
    x = p.x;
    y = p.y;
}

int pugiSVG::getX() const { return truncateToInt(x); }
int pugiSVG::getY() const { return truncateToInt(y); }
int pugiSVG::getWidth() const { return truncateToInt(width); }
int pugiSVG::getHeight() const { return truncateToInt(height); }

bool pugiSVG::load(const wkBuffer& buffer) { return parseXML(buffer.getText()); }

void pugiSVG::load(std::string path) {
    GUI_Log("pugiSVG::load from file\n");
    const std::string resolved = wkToDataPath(path, false);
    if (resolved.empty()) {
        GUI_LogError(path + " does not exist ");
        return;
    }
    load(wkBufferFromFile(resolved, false));
}

bool pugiSVG::parseXML(std::string text) {
    // The tree is reset here because the parser replaces info.root only once it has found an svg
    // root element; a text that is not SVG would otherwise leave the previous tree in place.
    info.root = std::make_shared<svgNode_>();
    info.root->type = kSVGNodeRoot;
    info.flatlist.clear();
    x = 0;
    y = 0;
    // setupShape only appends, so the old shapes must be gone before the new ones arrive.
    deletePaths();

    pugisvg_diagram* diagram = pugisvg_create();
    if (diagram == nullptr) {
        GUI_LogError("guiSVG") << "load(wkBuffer): couldn't parse svgtiny_OUT_OF_MEMORY";
        return false;
    }
    // The text is this call's own copy: the parser may read it in place.
    const pugisvg_code code = pugisvg_parse_in_place(info, diagram, text.data(), 0, 0);
    if (code != pugisvg_OK) {
        GUI_LogError("guiSVG") << "load(wkBuffer): couldn't parse " << parseMessage(code, *diagram);
    }
    // The shapes finished before a failure are kept.
    setupDiagram(diagram);
    pugisvg_free(diagram);
    simplifyComplexShapes();
    return code == pugisvg_OK;
}

void pugiSVG::setupDiagram(pugisvg_diagram* diagram) {
    width = static_cast<float>(diagram->width);
    height = static_cast<float>(diagram->height);
    physicalSize = diagram->physical_size;
    for (const pugisvg_shape& shape : diagram->shape) setupShape(shape);
}

namespace {

// How many commands setupShape makes of the path codes (it reads them the
// same way), so that a path of many curves is allocated once.
size_t commandCount(const std::vector<float>& codes) {
    size_t count = 0;
    size_t i = 0;
    while (i < codes.size()) {
        const int code = static_cast<int>(codes[i++]);
        // An unknown code is given the whole array as its operand count, which can never fit after
        // the code itself, so counting ends there just as setupShape's reading does; a truncated
        // last command ends it too. Example: {MOVE, 1, 2, LINE, 3, 4} gives i = 3 and count 1
        // after the move, then i = 6 and count 2.
        const size_t floats = code == pugisvg_PATH_MOVE || code == pugisvg_PATH_LINE ? 2
                              : code == pugisvg_PATH_BEZIER                          ? 6
                              : code == pugisvg_PATH_CLOSE                           ? 0
                                                                                     : codes.size();
        if (i + floats > codes.size()) break;
        i += floats;
        ++count;
    }
    return count;
}

}  // namespace

void pugiSVG::setupShape(const pugisvg_shape& shape) {
    auto* path = new GUI_Path();
    path->setFilled(false);
    // A transparent fill leaves the path unfilled with a zero-alpha fill colour. Any other fill
    // turns filling on and carries the even-odd flag as the winding mode, which parsePath prints
    // back as fill-rule.
    if (shape.fill == pugisvg_TRANSPARENT) {
        path->setFillColor(ofColor_<unsigned char>(0, 0, 0, 0));
    } else {
        path->setFilled(true);
        path->setFillHexColor(static_cast<int>(shape.fill));
        path->setPolyWindingMode(shape.fill_evenodd ? WindingOdd : WindingNonZero);
    }
    if (shape.stroke == pugisvg_TRANSPARENT) {
        path->setStrokeColor(ofColor_<unsigned char>(0, 0, 0, 0));
    } else {
        path->setStrokeWidth(static_cast<float>(shape.stroke_width));
        path->setStrokeHexColor(static_cast<int>(shape.stroke));
    }

    const std::vector<float>& codes = shape.path;
    path->reserveCommands(commandCount(codes));
    size_t i = 0;
    // Checks whether the operands of the code just read lie inside the array; a command cut short
    // ends the path instead of reading past it.
    auto has = [&](size_t floats) { return i + floats <= codes.size(); };
    while (i < codes.size()) {
        const int code = static_cast<int>(codes[i++]);
        if (code == pugisvg_PATH_MOVE && has(2)) {
            path->moveTo(codes[i], codes[i + 1]);
            i += 2;
        } else if (code == pugisvg_PATH_LINE && has(2)) {
            path->lineTo(codes[i], codes[i + 1]);
            i += 2;
        } else if (code == pugisvg_PATH_BEZIER && has(6)) {
            path->bezierTo(guiVec2f(codes[i], codes[i + 1]), guiVec2f(codes[i + 2], codes[i + 3]),
                           guiVec2f(codes[i + 4], codes[i + 5]));
            i += 6;
        } else if (code == pugisvg_PATH_CLOSE) {
            path->close(false);
        } else {
            break;
        }
    }

    if (path->getCommands().empty()) {
        GUI_LogWarning("pugiSVG::setupShape") << "SVG parse path is empty";
        delete path;
        return;
    }
    paths.push_back(path);
}

void pugiSVG::simplifyComplexShapes() {
    for (GUI_Path* path : paths) {
        // The commands themselves are simplified: the outline is made again
        // from them whenever the path moves, and the tessellator must be
        // given the fewer points then too.
        const size_t commands = path->getCommands().size();
        // Example: with the default threshold of 5000, a shape of 5001 commands is simplified and
        // one of 5000 is not. The tolerance is in document units, so in a physically sized drawing
        // it is 0.03 mm.
        if (commands > static_cast<size_t>(complexityThreshold)) {
            path->simplifyCommands(kComplexShapeTolerance);
            GUI_LogWarning("") << "ofxEditableSVG too complex for tesselator, it was simplified. Cmd size: "
                               << path->getCommands().size();
        }
    }
}
