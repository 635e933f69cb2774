#pragma once
// The element steps of the SVG parser, shared by its two source files
// (document walk, shapes). Included by .cpp files of the SVG reader only:
// it brings in pugixml.
#include <pugixml.hpp>

#include "engine/svg/pugisvg.h"

// Paint attributes ("fill", "stroke", "stroke-width", "class") of the
// element, in document order, into the state.
void pugisvg_parse_paint_attributes(pugi::xml_node element, pugisvg_parse_state* state);
// The element's "transform" attribute, if any, composed onto the state's matrix.
void pugisvg_parse_transform_attributes(pugi::xml_node element, pugisvg_parse_state* state);
// x, y (default 0), width, height (default the viewport's), in document order.
void pugisvg_parse_position_attributes(pugi::xml_node element, const pugisvg_parse_state& state, float* x,
                                       float* y, float* width, float* height);

// Shape steps: each applies the element's paint and transform attributes to
// its own copy of the state, then appends at most one shape.
pugisvg_code pugisvg_parse_path(pugi::xml_node element, pugisvg_parse_state state);
pugisvg_code pugisvg_parse_rect(pugi::xml_node element, pugisvg_parse_state state);
pugisvg_code pugisvg_parse_circle(pugi::xml_node element, pugisvg_parse_state state);
pugisvg_code pugisvg_parse_ellipse(pugi::xml_node element, pugisvg_parse_state state);
pugisvg_code pugisvg_parse_line(pugi::xml_node element, pugisvg_parse_state state);
pugisvg_code pugisvg_parse_poly(pugi::xml_node element, pugisvg_parse_state state, bool closed);

// Transforms the codes by the state's matrix and appends them as a shape
// with the state's paint; pugisvg_OUT_OF_MEMORY when the diagram cannot grow.
pugisvg_code pugisvg_add_path(std::vector<float>&& codes, pugisvg_parse_state* state);
// A new last shape with the state's paint and no path; null when memory is exhausted.
pugisvg_shape* pugisvg_add_shape(pugisvg_parse_state* state);
