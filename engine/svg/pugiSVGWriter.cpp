// Printing a pugiSVG from its header texts and element tree, and adding
// vector shapes to it as path elements.
#include <pugixml.hpp>

#include <sstream>

#include "engine/core/GUI_Log.h"
#include "engine/core/TextNumbers.h"
#include "engine/core/wkFilePath.h"
#include "engine/geometry/GUI_Path.h"
#include "engine/svg/pugiSVG.h"

namespace {

const char kSVGNamespace[] = "http://www.w3.org/2000/svg";
const char kXLinkNamespace[] = "http://www.w3.org/1999/xlink";
// One tab per nesting level, for both the printed text and the saved file.
const char kIndent[] = "\t";

// An empty text prints no attribute at all, so a field the file never had does not appear as an
// empty one.
void setIfNotEmpty(pugi::xml_node element, const char* name, const std::string& value) {
    if (!value.empty()) element.append_attribute(name) = value.c_str();
}

// The painting attributes paths and groups share, in the order they are printed.
template <class Def>
void setPaint(pugi::xml_node element, const Def& def) {
    setIfNotEmpty(element, "fill", def.fill);
    setIfNotEmpty(element, "stroke", def.stroke);
    setIfNotEmpty(element, "stroke-miterlimit", def.stroke_miterlimit);
    setIfNotEmpty(element, "stroke-width", def.stroke_width);
    setIfNotEmpty(element, "fill-opacity", def.fill_opacity);
    setIfNotEmpty(element, "stroke-opacity", def.stroke_opacity);
}

// Prints from the document's first child, the svg element, with indentation starting at depth 0.
std::string print(const pugi::xml_document& doc) {
    std::ostringstream text;
    doc.first_child().print(text, kIndent, pugi::format_indent, pugi::encoding_auto, 0);
    return text.str();
}

// Exact, so that a project's outlines read back as the same stitches.
std::string point(const ofVec3f& p) { return floatToExactText(p.x) + "," + floatToExactText(p.y); }

// Turns a byte alpha into an opacity: 255 gives 1, and 51 gives 0.2.
std::string opacity(unsigned char alpha) { return floatToText(static_cast<float>(alpha) / 255.0f); }

}  // namespace

// Red, green and blue go through byteToHex after a hash sign. The alpha is left out; callers print
// it as a separate opacity.
std::string pugiSVG::hexToWeb(ofColor_<unsigned char> colour) {
    return "#" + byteToHex(colour.r) + byteToHex(colour.g) + byteToHex(colour.b);
}

// A new XML document is built from info on every call, so edits made through setSVGattribute show
// in the next print.
std::string pugiSVG::toString() {
    auto doc = std::make_shared<pugi::xml_document>();
    parseHeader(doc);
    return print(*doc);
}

// Writes the same document as toString to the path that wkToDataPath resolves.
bool pugiSVG::save(std::string path) {
    auto doc = std::make_shared<pugi::xml_document>();
    parseHeader(doc);
    const std::string resolved = wkToDataPath(path, false);
    if (!doc->save_file(resolved.c_str(), kIndent, pugi::format_indent, pugi::encoding_auto)) {
        // The export reports a file it could not write instead of claiming success.
        GUI_LogError("pugiSVG::save") << "cannot write " << resolved;
        return false;
    }
    GUI_LogNotice("") << "Saved " << resolved;
    return true;
}

void pugiSVG::parseHeader(std::shared_ptr<pugi::xml_document> doc) {
    GUI_Log("pugiSVG::parseHeader\n");
    pugi::xml_node svg = doc->append_child("svg");
    setIfNotEmpty(svg, "x", info.x);
    setIfNotEmpty(svg, "y", info.y);
    setIfNotEmpty(svg, "width", info.width);
    setIfNotEmpty(svg, "height", info.height);
    setIfNotEmpty(svg, "enable-background", info.enableBackground);
    setIfNotEmpty(svg, "viewBox", info.viewBox);
    setIfNotEmpty(svg, "version", info.version);
    setIfNotEmpty(svg, "id", info.id);
    setIfNotEmpty(svg, "preserveAspectRatio", info.preserveAspectRatio);
    // The namespaces fall back to the standard SVG and XLink ones when the parsed file gave none,
    // so the printed root always declares both.
    svg.append_attribute("xmlns") = info.xmlns.empty() ? kSVGNamespace : info.xmlns.c_str();
    svg.append_attribute("xmlns:xlink") = info.xmlnsXlink.empty() ? kXLinkNamespace : info.xmlnsXlink.c_str();
    if (info.root) {
        xmlCreateSVG(svg, info.root);
    } else {
        GUI_LogNotice("parseHeader") << "root node empty";
    }
}

void pugiSVG::xmlCreateSVG(pugi::xml_node& parent, std::shared_ptr<svgNode_> node) {
    GUI_Log("pugiSVG::xmlCreateSVG\n");
    pugi::xml_node element = parseNode(parent, node);
    // A node that prints no element hands its children to the parent element; this is how the
    // root's children end up directly inside the header's svg element.
    pugi::xml_node& target = element ? element : parent;
    for (const std::shared_ptr<svgNode_>& child : node->children) xmlCreateSVG(target, child);
}

// Prints a node's record texts as they were read or edited. A path always gets a d attribute and a
// nested svg always gets x, y, width and height, even when those texts are empty; the other
// attributes appear only when set.
pugi::xml_node pugiSVG::parseNode(pugi::xml_node& parent, std::shared_ptr<svgNode_> node) {
    GUI_Log("pugiSVG::parseNode\n");
    pugi::xml_node element;
    switch (node->type) {
        case kSVGNodePath: {
            const svgPathDef_& p = node->path;
            element = parent.append_child("path");
            element.append_attribute("d") = p.d.c_str();
            setPaint(element, p);
            setIfNotEmpty(element, "fill-rule", p.fill_rule);
            break;
        }
        case kSVGNodeGroup: {
            const svgGroupDef_& g = node->group;
            element = parent.append_child("g");
            setIfNotEmpty(element, "transform", g.transform);
            setPaint(element, g);
            break;
        }
        case kSVGNodeNestedSVG: {
            const svgDef_& s = node->svg;
            element = parent.append_child("svg");
            element.append_attribute("x") = s.x.c_str();
            element.append_attribute("y") = s.y.c_str();
            element.append_attribute("width") = s.width.c_str();
            element.append_attribute("height") = s.height.c_str();
            setIfNotEmpty(element, "enable-background", s.enable_background);
            break;
        }
        default:
            break;  // circles, rectangles and the root print no element of their own
    }
    return element;
}

// Prints the document, reloads the text with pugixml, appends a path element for each new shape
// (inside one new g at the end of the root when group is set) and hands the result to parseXML.
// That deletes and rebuilds every GUI_Path in paths, so pointers taken from getPaths before the
// call no longer hold, and the added shapes may be simplified by the complexity threshold.
void pugiSVG::addPaths(const std::vector<GUI_Path*>& newPaths, bool group) {
    GUI_Log("pugiSVG::addPaths\n");
    const std::string text = toString();
    pugi::xml_document doc;
    doc.load_string(text.c_str());
    pugi::xml_node target = doc.first_child();
    if (group) target = target.append_child("g");
    for (const GUI_Path* path : newPaths) {
        if (path != nullptr) parsePath(target, *path);
    }
    parseXML(print(doc));
}

// Each command adds a letter and its points after a blank, and a close adds " Z ". For example, a
// moveTo, a lineTo and a close give " M<x>,<y> L<x>,<y> Z ".
pugi::xml_node pugiSVG::parsePath(pugi::xml_node& parent, const GUI_Path& path) {
    GUI_Log("pugiSVG::parsePath\n");
    std::string data;
    for (const GUI_Path::Command& command : path.getCommands()) {
        switch (command.type) {
            case GUI_Path::Command::moveTo:
                data += " M" + point(command.point);
                break;
            case GUI_Path::Command::lineTo:
                data += " L" + point(command.point);
                break;
            case GUI_Path::Command::curveTo:
                GUI_LogWarning("") << "curveTo to SVG not properly implemented";
                data += " Q" + point(command.control1) + " " + point(command.point);
                break;
            case GUI_Path::Command::bezierTo:
                data += " C" + point(command.control1) + " " + point(command.control2) + " " +
                        point(command.point);
                break;
            case GUI_Path::Command::quadBezierTo:
                data += " Q" + point(command.control2) + " " + point(command.point);
                break;
            case GUI_Path::Command::arc:
                if (command.endAngle - command.startAngle < 360) {
                    GUI_LogWarning("") << "arc to SVG not properly implemented";
                }
                data += " A" + floatToText(command.xRadius) + "," + floatToText(command.yRadius) + " " +
                        floatToText(command.startAngle) + " 1,0 " + point(command.point);
                break;
            case GUI_Path::Command::arcNegative:
                GUI_LogWarning("") << "arcNegative to SVG not implemented";
                break;
            case GUI_Path::Command::close:
                data += " Z ";
                break;
        }
    }
    pugi::xml_node element = parent.append_child("path");
    element.append_attribute("d") = data.c_str();
    // A filled path prints its fill, its opacity and, for even-odd, its fill rule; a stroke is
    // printed only inside this branch, and only when the path has one.
    if (path.isFill()) {
        const ofColor_<unsigned char> fill = path.getFillColor();
        element.append_attribute("fill") = hexToWeb(fill).c_str();
        element.append_attribute("fill-opacity") = opacity(fill.a).c_str();
        // The rule decides which contours are holes; outlines of rail pairs
        // and traced shapes with holes rely on even-odd.
        if (path.getPolyWindingMode() == WindingOdd) element.append_attribute("fill-rule") = "evenodd";
        if (path.isStroke()) {
            const ofColor_<unsigned char> stroke = path.getStrokeColor();
            element.append_attribute("stroke") = hexToWeb(stroke).c_str();
            element.append_attribute("stroke-width") = floatToText(path.getStrokeWidth()).c_str();
            element.append_attribute("stroke-opacity") = opacity(stroke.a).c_str();
        }
    } else {
        // An unfilled path prints fill none and a stroke of width 1 in the web colour of a
        // default-constructed colour, whatever stroke it carries.
        element.append_attribute("fill") = "none";
        element.append_attribute("stroke") = hexToWeb(ofColor_<unsigned char>()).c_str();
        element.append_attribute("stroke-width") = "1.0";
        element.append_attribute("stroke-opacity") = "1.0";
    }
    return element;
}
