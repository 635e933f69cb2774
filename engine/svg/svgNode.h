#pragma once
// The element tree of an SVG document as the program keeps it: one record
// per element it understands, holding the attribute values as the text that
// was read (empty = absent), so that the writer prints them back unchanged.
//
// A node carries a record of every kind; only the one its type names is used.
#include <map>
#include <memory>
#include <string>
#include <vector>

// Node types. 3 is never produced.
enum svgNodeType : int {
    kSVGNodeCircle = 0,     // circle
    kSVGNodeRectangle = 1,  // rect
    kSVGNodePath = 2,       // path
    kSVGNodeGroup = 4,      // g
    kSVGNodeNestedSVG = 5,  // an svg element inside the document
    kSVGNodeRoot = 6,       // the document root
};

// Attributes of a nested svg element. "viewbox" is stored only when written
// in lower case; enable_background is never filled.
struct svgDef_ {
    std::string x, y, width, height, viewbox, enable_background;
};

struct svgGroupDef_ {
    std::string transform, fill, stroke, stroke_width, stroke_miterlimit, fill_opacity, stroke_opacity;
};

struct svgPathDef_ {
    std::string fill, stroke, fill_opacity, stroke_opacity, stroke_width, stroke_miterlimit, d, fill_rule;
};

struct svgRectDef_ {
    std::string fill, stroke, fill_opacity, stroke_opacity, stroke_width, stroke_miterlimit, x, y, width,
        height;
};

struct svgCircleDef_ {
    std::string fill, stroke, fill_opacity, stroke_opacity, stroke_width, cx, cy, r;
};

// Kept for the record layout; nothing fills or reads it.
struct svgImageDef_ {
    std::string x, y, width, height, href;
};

struct svgNode_ {
    svgDef_ svg;
    svgGroupDef_ group;
    svgPathDef_ path;
    svgRectDef_ rect;
    svgCircleDef_ circle;
    svgImageDef_ image;
    std::vector<std::shared_ptr<svgNode_>> children;  // document order
    int type = kSVGNodeCircle;
};

// The document header, the element tree and the style classes.
struct svgInfo_ {
    std::shared_ptr<svgNode_> root;                   // a node of type 6
    std::vector<std::shared_ptr<svgNode_>> flatlist;  // editable shapes by index; the parser leaves it empty
    // Attributes of the root svg element as read or set (empty = absent).
    std::string version, id, xmlns, xmlnsXlink, x, y, width, height, viewBox, enableBackground,
        preserveAspectRatio;
    // Style classes of the last non-empty style element: name without its
    // leading "." -> declaration text.
    std::map<std::string, std::string> classes;
};
