/*
 * Maps each node type's record to a table of key, member pointer and editable flag, then walks
 * that table, so that the parser and the style editors reach fields by name instead of naming each
 * member. svgAttributeName gives a key its attribute spelling. The tables fix both the visiting
 * order and the editability: the path's "d" and every nested-svg field are read-only, and every
 * other listed field is editable. The root type and any other type have no table and are never
 * visited.
 */
#include "engine/svg/svgNodeFields.h"

#include <initializer_list>

namespace {

// A pointer to a data member lets one table entry reach the same field in whichever record is
// passed to visitFields.
template <class Record>
struct Field {
    const char* key;
    std::string Record::*member;
    bool editable;
};

template <class Record>
void visitFields(Record& record, std::initializer_list<Field<Record>> fields,
                 const std::function<void(const char*, std::string&, bool)>& visit) {
    // record.*field.member binds the reference to this node's own string, so a visitor that
    // assigns to it changes the node.
    for (const Field<Record>& field : fields) visit(field.key, record.*field.member, field.editable);
}

}  // namespace

void svgForEachRecordField(
    svgNode_& node, const std::function<void(const char* key, std::string& field, bool editable)>& visit) {
    // type defaults to kSVGNodeCircle (0), so a node whose type was never set has its circle
    // fields visited. The circle table has no stroke_miterlimit because the circle record has
    // none.
    switch (node.type) {
        case kSVGNodeCircle:
            visitFields<svgCircleDef_>(node.circle,
                                       {{"fill", &svgCircleDef_::fill, true},
                                        {"stroke", &svgCircleDef_::stroke, true},
                                        {"fill_opacity", &svgCircleDef_::fill_opacity, true},
                                        {"stroke_opacity", &svgCircleDef_::stroke_opacity, true},
                                        {"stroke_width", &svgCircleDef_::stroke_width, true},
                                        {"cx", &svgCircleDef_::cx, true},
                                        {"cy", &svgCircleDef_::cy, true},
                                        {"r", &svgCircleDef_::r, true}},
                                       visit);
            break;
        case kSVGNodeRectangle:
            visitFields<svgRectDef_>(node.rect,
                                     {{"fill", &svgRectDef_::fill, true},
                                      {"stroke", &svgRectDef_::stroke, true},
                                      {"fill_opacity", &svgRectDef_::fill_opacity, true},
                                      {"stroke_opacity", &svgRectDef_::stroke_opacity, true},
                                      {"stroke_width", &svgRectDef_::stroke_width, true},
                                      {"stroke_miterlimit", &svgRectDef_::stroke_miterlimit, true},
                                      {"x", &svgRectDef_::x, true},
                                      {"y", &svgRectDef_::y, true},
                                      {"width", &svgRectDef_::width, true},
                                      {"height", &svgRectDef_::height, true}},
                                     visit);
            break;
        case kSVGNodePath:
            visitFields<svgPathDef_>(node.path,
                                     {{"fill", &svgPathDef_::fill, true},
                                      {"stroke", &svgPathDef_::stroke, true},
                                      {"fill_opacity", &svgPathDef_::fill_opacity, true},
                                      {"stroke_opacity", &svgPathDef_::stroke_opacity, true},
                                      {"stroke_width", &svgPathDef_::stroke_width, true},
                                      {"stroke_miterlimit", &svgPathDef_::stroke_miterlimit, true},
                                      {"d", &svgPathDef_::d, false},
                                      {"fill_rule", &svgPathDef_::fill_rule, true}},
                                     visit);
            break;
        case kSVGNodeGroup:
            visitFields<svgGroupDef_>(node.group,
                                      {{"transform", &svgGroupDef_::transform, true},
                                       {"fill", &svgGroupDef_::fill, true},
                                       {"stroke", &svgGroupDef_::stroke, true},
                                       {"stroke_width", &svgGroupDef_::stroke_width, true},
                                       {"stroke_miterlimit", &svgGroupDef_::stroke_miterlimit, true},
                                       {"fill_opacity", &svgGroupDef_::fill_opacity, true},
                                       {"stroke_opacity", &svgGroupDef_::stroke_opacity, true}},
                                      visit);
            break;
        case kSVGNodeNestedSVG:
            // "viewbox" only in lower case; enable_background is never read.
            visitFields<svgDef_>(node.svg,
                                 {{"x", &svgDef_::x, false},
                                  {"y", &svgDef_::y, false},
                                  {"width", &svgDef_::width, false},
                                  {"height", &svgDef_::height, false},
                                  {"viewbox", &svgDef_::viewbox, false}},
                                 visit);
            break;
        // The root (6), the unused value 3 and any other value call visit zero times.
        default:
            break;
    }
}

// Every underscore is replaced: "fill_rule" becomes "fill-rule", and "stroke_miterlimit" becomes
// "stroke-miterlimit". Keys without an underscore, such as "cx" or the lower-case "viewbox", come
// back unchanged.
std::string svgAttributeName(const char* key) {
    std::string name = key;
    for (char& c : name) {
        if (c == '_') c = '-';
    }
    return name;
}
