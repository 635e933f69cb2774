// Style editing of a loaded document: each change goes to the shapes and to
// the matching element records, so that a later print shows it.
#include "engine/core/GUI_Log.h"
#include "engine/core/TextNumbers.h"
#include "engine/geometry/GUI_Path.h"
#include "engine/svg/pugiSVG.h"
#include "engine/svg/svgNodeFields.h"

namespace {

// Turns a byte alpha into an opacity from 0 to 1: 255 gives 1, 0 gives 0, and 128 gives about
// 0.502.
std::string alphaText(unsigned char alpha) { return doubleToText(alpha / 255.0); }

}  // namespace

// Writes value into the node's field named key only when that field is marked editable. Keys are
// the record's field names, such as fill_opacity, not attribute names. A null node or an unknown
// key changes nothing.
void pugiSVG::setSVGattribute(std::shared_ptr<svgNode_> node, std::string key, std::string value) {
    if (!node) return;
    svgForEachRecordField(*node, [&](const char* name, std::string& field, bool editable) {
        if (editable && key == name) field = value;
    });
}

// The per-index setters write a shape and its element record together, so the index must be valid
// in both lists; a bad index is logged and the change is skipped.
bool pugiSVG::outOfFlatList(int i) const {
    if (i >= 0 && static_cast<size_t>(i) < info.flatlist.size() && static_cast<size_t>(i) < paths.size()) {
        return false;
    }
    GUI_LogWarning("") << "WARNING: Tried to modify ofxEditableSVG path out of index - " << i
                       << " of info.flatlist.size() " << info.flatlist.size();
    return true;
}

// Every shape is changed, but an element record only where the flat list reaches that index; the
// remembered value feeds the getter.
void pugiSVG::setFilled(bool on) {
    for (size_t i = 0; i < paths.size(); ++i) {
        paths[i]->setFilled(on);
        if (i < info.flatlist.size()) setSVGattribute(info.flatlist[i], "fill_opacity", on ? "1.0" : "0.0");
    }
    filled = on;
}

void pugiSVG::setFilled(bool on, int i) {
    if (outOfFlatList(i)) return;
    paths[i]->setFilled(on);
    setSVGattribute(info.flatlist[i], "fill_opacity", on ? "1.0" : "0.0");
}

// Opacity follows the colour's alpha, so the printed fill keeps its transparency.
void pugiSVG::setFillColor(ofColor_<unsigned char> colour) {
    for (size_t i = 0; i < paths.size(); ++i) {
        paths[i]->setFillHexColor(colour.getHex());
        if (i < info.flatlist.size()) {
            setSVGattribute(info.flatlist[i], "fill", hexToWeb(colour));
            setSVGattribute(info.flatlist[i], "fill_opacity", alphaText(colour.a));
        }
    }
    fillColor = colour;
}

void pugiSVG::setFillColor(ofColor_<unsigned char> colour, int i) {
    if (outOfFlatList(i)) return;
    paths[i]->setFillHexColor(colour.getHex());
    setSVGattribute(info.flatlist[i], "fill", hexToWeb(colour));
    setSVGattribute(info.flatlist[i], "fill_opacity", alphaText(colour.a));
}

void pugiSVG::setStrokeWidth(float w) {
    for (size_t i = 0; i < paths.size(); ++i) {
        paths[i]->setStrokeWidth(w);
        if (i < info.flatlist.size()) setSVGattribute(info.flatlist[i], "stroke_width", floatToText(w));
    }
    strokeWidth = w;
}

void pugiSVG::setStrokeColor(ofColor_<unsigned char> colour) {
    for (size_t i = 0; i < paths.size(); ++i) {
        paths[i]->setStrokeColor(colour);
        if (i < info.flatlist.size()) {
            setSVGattribute(info.flatlist[i], "stroke", hexToWeb(colour));
            setSVGattribute(info.flatlist[i], "stroke_opacity", alphaText(colour.a));
        }
    }
    strokeColor = colour;
}

