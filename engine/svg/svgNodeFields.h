#pragma once
// The attribute fields of the element records by name: the parser fills
// them from the attributes of the same name ("_" written "-"), the style
// editors address them by name.
#include <functional>
#include <string>

#include "engine/svg/svgNode.h"

// Calls visit for each field of the record that the node's type uses, in
// record order; `editable` tells whether the style editors may set it.
// Nodes of other types have no fields.
void svgForEachRecordField(
    svgNode_& node, const std::function<void(const char* key, std::string& field, bool editable)>& visit);

// The attribute name of a field key: "stroke_width" -> "stroke-width".
std::string svgAttributeName(const char* key);
