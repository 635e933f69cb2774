// The SVG document walk: header, element tree, inherited paint, style
// classes. The shapes themselves are built in pugisvgShapes.cpp.
#include <cstdio>
#include <cstring>
#include <new>
#include <string>

#include "engine/core/GUI_Log.h"
#include "engine/core/GUI_Utils.h"
#include "engine/core/TextNumbers.h"
#include "engine/svg/pugisvgSteps.h"
#include "engine/svg/svgNode.h"
#include "engine/svg/svgNodeFields.h"

namespace {

const char kNestingTooDeep[] = "elements nested deeper than 256 levels";

pugisvg_code pugisvg_parse_svg(svgInfo_& info, pugi::xml_node element, pugisvg_parse_state state,
                               const std::shared_ptr<svgNode_>& parentNode);

// min-x, min-y, width, height of a "viewBox" value, comma- or blank-separated.
bool readViewBox(const char* text, float box[4]) {
    return std::sscanf(text, "%f,%f,%f,%f", &box[0], &box[1], &box[2], &box[3]) == 4 ||
           std::sscanf(text, "%f %f %f %f", &box[0], &box[1], &box[2], &box[3]) == 4;
}

std::string attributeText(pugi::xml_node element, const char* name) {
    return element.attribute(name).value();
}

std::shared_ptr<svgNode_> newNode(int type) {
    auto node = std::make_shared<svgNode_>();
    node->type = type;
    return node;
}

// The node's record takes the element's attributes as written.
std::shared_ptr<svgNode_> recordOf(int type, pugi::xml_node element) {
    auto node = newNode(type);
    svgForEachRecordField(*node, [&](const char* key, std::string& field, bool) {
        field = attributeText(element, svgAttributeName(key).c_str());
    });
    return node;
}

// The rules of the last non-empty style element become the style classes.
pugisvg_code pugisvg_parse_style(svgInfo_& info, pugi::xml_node element) {
    const std::string text = guiTrim(element.child_value(), "");
    std::map<std::string, std::string> classes;
    for (const std::string& rule : guiSplitString(text, "}", true, true)) {
        const std::vector<std::string> parts = guiSplitString(rule, "{", true, true);
        if (parts.size() != 2) continue;
        std::string selector = parts[0];
        if (!selector.empty() && selector[0] == '.') selector.erase(0, 1);
        classes.emplace(selector, parts[1]);  // the first rule for a name wins
    }
    if (!classes.empty()) info.classes = std::move(classes);
    return pugisvg_OK;
}

// Each child with its own copy of the state; stops at the first failing step.
pugisvg_code processChildren(svgInfo_& info, const std::shared_ptr<svgNode_>& parentNode,
                             pugi::xml_node element, const pugisvg_parse_state& state) {
    for (pugi::xml_node child : element.children()) {
        const char* name = child.name();
        pugisvg_code code = pugisvg_OK;
        if (std::strcmp(name, "svg") == 0) {
            auto node = recordOf(kSVGNodeNestedSVG, child);
            parentNode->children.push_back(node);
            code = pugisvg_parse_svg(info, child, state, node);
        } else if (std::strcmp(name, "style") == 0) {
            code = pugisvg_parse_style(info, child);
        } else if (std::strcmp(name, "g") == 0) {
            auto node = recordOf(kSVGNodeGroup, child);
            parentNode->children.push_back(node);
            code = pugisvg_parse_svg(info, child, state, node);
        } else if (std::strcmp(name, "a") == 0) {
            // A link's shapes reach the shape list but not the element tree.
            code = pugisvg_parse_svg(info, child, state, newNode(kSVGNodeCircle));
        } else if (std::strcmp(name, "path") == 0) {
            auto node = recordOf(kSVGNodePath, child);
            parentNode->children.push_back(node);
            code = pugisvg_parse_path(child, state);
        } else if (std::strcmp(name, "rect") == 0) {
            auto node = recordOf(kSVGNodeRectangle, child);
            parentNode->children.push_back(node);
            code = pugisvg_parse_rect(child, state);
        } else if (std::strcmp(name, "circle") == 0) {
            auto node = recordOf(kSVGNodeCircle, child);
            parentNode->children.push_back(node);
            code = pugisvg_parse_circle(child, state);
        } else if (std::strcmp(name, "ellipse") == 0) {
            code = pugisvg_parse_ellipse(child, state);
        } else if (std::strcmp(name, "line") == 0) {
            code = pugisvg_parse_line(child, state);
        } else if (std::strcmp(name, "polyline") == 0) {
            code = pugisvg_parse_poly(child, state, false);
        } else if (std::strcmp(name, "polygon") == 0) {
            code = pugisvg_parse_poly(child, state, true);
        }
        if (code != pugisvg_OK) return code;
    }
    return pugisvg_OK;
}

// Root, nested svg, g and a: paint, viewBox and transform, then the children.
pugisvg_code pugisvg_parse_svg(svgInfo_& info, pugi::xml_node element, pugisvg_parse_state state,
                               const std::shared_ptr<svgNode_>& parentNode) {
    if (++state.depth > kSVGMaxNesting) {
        state.diagram->error_message = kNestingTooDeep;
        return pugisvg_SVG_ERROR;
    }
    float x, y, width, height;
    pugisvg_parse_position_attributes(element, state, &x, &y, &width, &height);
    pugisvg_parse_paint_attributes(element, &state);

    float box[4];
    const pugi::xml_attribute viewBox = element.attribute("viewBox");
    // A view box without area maps nothing: it is left out instead of
    // dividing by zero.
    if (viewBox && readViewBox(viewBox.value(), box) && box[2] > 0 && box[3] > 0) {
        state.ctm.a = state.viewport_width / box[2];
        state.ctm.d = state.viewport_height / box[3];
        state.ctm.e += -box[0] * state.ctm.a;
        state.ctm.f += -box[1] * state.ctm.d;
    }
    pugisvg_parse_transform_attributes(element, &state);

    const pugisvg_code code = processChildren(info, parentNode, element, state);
    if (code != pugisvg_OK) {
        GUI_LogWarning("pugisvg_parse_svg") << "processChildren fail";
        return code;
    }
    return pugisvg_OK;
}

// The root's size when the file gives only one side, or none, but has a
// view box: the missing side follows the view box's aspect ratio, and with
// no side at all the view box's own size is taken. Without this every shape
// would be squashed onto a line or a point.
void completeDocumentSize(pugi::xml_node root, float& width, float& height) {
    float box[4];
    if (!readViewBox(root.attribute("viewBox").value(), box) || box[2] <= 0 || box[3] <= 0) return;
    if (width <= 0 && height <= 0) {
        width = box[2];
        height = box[3];
    } else if (height <= 0) {
        height = width * box[3] / box[2];
    } else if (width <= 0) {
        width = height * box[2] / box[3];
    }
}

// Whether the root's view box is mapped onto a physical size: every side
// it gives is in a physical unit, and at least one is. A side in pixels or
// plain numbers keeps the drawing in user units; a missing side follows the
// other through the view box's aspect ratio.
bool sizedInPhysicalUnits(pugi::xml_node root) {
    float box[4];
    if (!readViewBox(root.attribute("viewBox").value(), box) || box[2] <= 0 || box[3] <= 0) return false;
    bool physical = false;
    for (const char* side : {"width", "height"}) {
        const char* text = root.attribute(side).value();
        if (!(pugisvg_parse_length(text, 0) > 0)) continue;  // absent or empty: completed from the other
        if (!pugisvg_length_is_physical(text)) return false;
        physical = true;
    }
    return physical;
}

}  // namespace

void pugisvg_parse_position_attributes(pugi::xml_node element, const pugisvg_parse_state& state, float* x,
                                       float* y, float* width, float* height) {
    const int viewportWidth = truncateToInt(state.viewport_width);
    const int viewportHeight = truncateToInt(state.viewport_height);
    *x = 0;
    *y = 0;
    *width = state.viewport_width;
    *height = state.viewport_height;
    for (pugi::xml_attribute attribute : element.attributes()) {
        const char* name = attribute.name();
        if (std::strcmp(name, "x") == 0) {
            *x = pugisvg_parse_length(attribute.value(), viewportWidth);
        } else if (std::strcmp(name, "y") == 0) {
            *y = pugisvg_parse_length(attribute.value(), viewportHeight);
        } else if (std::strcmp(name, "width") == 0) {
            *width = pugisvg_parse_length(attribute.value(), viewportWidth);
        } else if (std::strcmp(name, "height") == 0) {
            *height = pugisvg_parse_length(attribute.value(), viewportHeight);
        }
    }
}

void pugisvg_parse_paint_attributes(pugi::xml_node element, pugisvg_parse_state* state) {
    const int viewportWidth = truncateToInt(state->viewport_width);
    for (pugi::xml_attribute attribute : element.attributes()) {
        const char* name = attribute.name();
        const char* value = attribute.value();
        if (std::strcmp(name, "fill") == 0) {
            pugisvg_parse_color(value, &state->fill);
        } else if (std::strcmp(name, "fill-rule") == 0) {
            state->fill_evenodd = std::strcmp(value, "evenodd") == 0;
        } else if (std::strcmp(name, "stroke") == 0) {
            pugisvg_parse_color(value, &state->stroke);
        } else if (std::strcmp(name, "stroke-width") == 0) {
            state->stroke_width = pugisvg_parse_length(value, viewportWidth);
        } else if (std::strcmp(name, "class") == 0 && state->info != nullptr) {
            const auto found = state->info->classes.find(value);
            if (found == state->info->classes.end()) continue;
            const std::string& declarations = found->second;
            auto declarationValue = [&](const char* property, std::string& out) {
                size_t at = declarations.find(property);
                if (at == std::string::npos) return false;
                at += std::strlen(property);
                while (at < declarations.size() && declarations[at] == ' ') ++at;
                const size_t stop = declarations.find_first_of("; ", at);
                out = declarations.substr(at, stop == std::string::npos ? std::string::npos : stop - at);
                return true;
            };
            std::string text;
            if (declarationValue("fill:", text)) pugisvg_parse_color(text.c_str(), &state->fill);
            if (declarationValue("stroke:", text)) pugisvg_parse_color(text.c_str(), &state->stroke);
            if (declarationValue("stroke-width:", text)) {
                state->stroke_width =
                    static_cast<float>(truncateToInt(pugisvg_parse_length(text.c_str(), viewportWidth)));
            }
        }
    }
}

void pugisvg_parse_transform_attributes(pugi::xml_node element, pugisvg_parse_state* state) {
    const pugi::xml_attribute transform = element.attribute("transform");
    if (!transform) return;
    std::string text = transform.value();
    pugisvg_parse_transform(text, state->ctm);
}

pugisvg_diagram* pugisvg_create() { return new (std::nothrow) pugisvg_diagram(); }

void pugisvg_free(pugisvg_diagram* diagram) { delete diagram; }

namespace {

// The walk over a loaded document; the document is alive for the call only.
pugisvg_code parseDocument(svgInfo_& info, pugisvg_diagram* diagram,
                           const std::shared_ptr<pugi::xml_document>& document, int viewportWidth,
                           int viewportHeight) {
    const pugi::xml_node root = document->document_element();
    if (std::strcmp(root.name(), "svg") != 0) return pugisvg_NOT_SVG;

    pugisvg_parse_state state;
    state.diagram = diagram;
    state.document = document;
    state.viewport_width = static_cast<float>(viewportWidth);
    state.viewport_height = static_cast<float>(viewportHeight);

    info.width = attributeText(root, "width");
    info.height = attributeText(root, "height");
    info.x = attributeText(root, "x");
    info.y = attributeText(root, "y");
    info.viewBox = attributeText(root, "viewBox");
    info.id = attributeText(root, "id");
    info.xmlns = attributeText(root, "xmlns");
    info.xmlnsXlink = attributeText(root, "xmlns:xlink");
    info.version = attributeText(root, "version");
    info.preserveAspectRatio = attributeText(root, "preserveAspectRatio");

    // Illustrator leaves out width and height. A file that gives the height
    // alone is completed from the view box's aspect ratio below instead.
    const bool heightOnly = info.width.empty() && !info.height.empty();
    if (textToInt(info.width) < 1 && !info.viewBox.empty() && !heightOnly) {
        const std::vector<std::string> pieces = guiSplitString(info.viewBox, " ", false, false);
        if (pieces.size() == 4) {
            info.x = pieces[0];
            info.y = pieces[1];
            info.width = pieces[2];
            info.height = pieces[3];
            diagram->width = textToInt(pieces[2]);
            diagram->height = textToInt(pieces[3]);
            state.viewport_width = static_cast<float>(diagram->width);
            state.viewport_height = static_cast<float>(diagram->height);
            GUI_LogError("") << "Fixing Illustrator missing width/height " << info.width << " "
                             << info.height;
        } else {
            GUI_LogError("") << "Failed to fix Illustrator missing width/height. Also missing viewBox.";
        }
    }

    float x, y, width, height;
    pugisvg_parse_position_attributes(root, state, &x, &y, &width, &height);
    completeDocumentSize(root, width, height);
    diagram->width = truncateToInt(width);
    diagram->height = truncateToInt(height);
    diagram->physical_size = sizedInPhysicalUnits(root);
    state.viewport_width = width;
    state.viewport_height = height;

    state.ctm = pugisvg_matrix();
    state.fill = 0x000000;
    state.stroke = pugisvg_TRANSPARENT;
    state.stroke_width = 1;
    state.info = &info;

    info.root = newNode(kSVGNodeRoot);
    return pugisvg_parse_svg(info, root, state, info.root);
}

}  // namespace

pugisvg_code pugisvg_parse(svgInfo_& info, pugisvg_diagram* diagram, const char* text, int viewportWidth,
                           int viewportHeight) {
    if (diagram == nullptr || text == nullptr) return pugisvg_NOT_SVG;
    auto document = std::make_shared<pugi::xml_document>();
    if (!document->load_string(text)) return pugisvg_NOT_SVG;
    return parseDocument(info, diagram, document, viewportWidth, viewportHeight);
}

pugisvg_code pugisvg_parse_in_place(svgInfo_& info, pugisvg_diagram* diagram, char* text, int viewportWidth,
                                    int viewportHeight) {
    if (diagram == nullptr || text == nullptr) return pugisvg_NOT_SVG;
    auto document = std::make_shared<pugi::xml_document>();
    // What load_string reads (up to the first NUL, as UTF-8), without its
    // copy of a text that may be megabytes long.
    if (!document->load_buffer_inplace(text, std::strlen(text), pugi::parse_default, pugi::encoding_utf8))
        return pugisvg_NOT_SVG;
    return parseDocument(info, diagram, document, viewportWidth, viewportHeight);
}
