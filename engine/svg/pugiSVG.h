#pragma once
// pugiSVG: one SVG document held in two forms at once — the element tree
// with the attribute texts it understands (printed by the writer) and the
// list of vector shapes (GUI_Path, one per drawable element, in document
// coordinates) that design objects take their outlines from.
//
// Reading: pugiSVG.cpp (model, load, shapes from the diagram) with the
// parser in pugisvg*.cpp; writing: pugiSVGWriter.cpp; style editing:
// pugiSVGEdit.cpp. Errors are logged, never thrown.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/ofColor.h"
#include "engine/geometry/ofVec3f.h"
#include "engine/svg/svgNode.h"

class GUI_Path;
class wkBuffer;
struct pugisvg_diagram;
struct pugisvg_shape;
struct SDL_Renderer;
namespace pugi {
class xml_document;
class xml_node;
}  // namespace pugi

class pugiSVG {
public:
    // An empty 100 x 100 px document (viewBox "0 0 100 100").
    pugiSVG();
    ~pugiSVG();
    pugiSVG(const pugiSVG&) = delete;
    pugiSVG& operator=(const pugiSVG&) = delete;

    // --- Document header ---
    // viewBox "x y w h"; x, y, width, height as the numbers with "px".
    void setViewbox(int x, int y, int w, int h);
    void setComplexityThreshold(int commands);
    // width and height, and their header texts with the unit appended.
    void setSize(float w, float h, std::string units);
    void setPos(int x, int y);
    void setPos(ofVec3f p);
    int getX() const;
    int getY() const;
    int getWidth() const;
    int getHeight() const;

    // The shapes of the last parse, owned by this document until a caller
    // takes them out of the list.
    std::vector<GUI_Path*>& getPaths() { return paths; }
    const std::vector<GUI_Path*>& getPaths() const { return paths; }

    // --- Reading ---
    // False when the text did not parse to its end (logged); the shapes read
    // before the failure are kept either way.
    bool load(const wkBuffer& buffer);
    void load(std::string path);
    // Replaces the document by the parsed text; failures are logged and the
    // shapes read before a failure are kept. False on a failure.
    bool parseXML(std::string text);

    // --- Writing ---
    std::string toString();
    // False (logged) when the file cannot be written.
    bool save(std::string path);
    // Adds the shapes as path elements (read only), then reads the printed
    // document back so tree, header and shapes agree.
    void addPaths(const std::vector<GUI_Path*>& newPaths, bool group);
    static std::string hexToWeb(ofColor_<unsigned char> colour);

    // --- Style editing (shape i and flat-list node i go together) ---
    void setSVGattribute(std::shared_ptr<svgNode_> node, std::string key, std::string value);
    void setFilled(bool on);
    void setFilled(bool on, int i);
    void setFillColor(ofColor_<unsigned char> colour);
    void setFillColor(ofColor_<unsigned char> colour, int i);
    void setStrokeWidth(float w);
    void setStrokeColor(ofColor_<unsigned char> colour);
    bool getFilled() const { return filled; }
    ofColor_<unsigned char> getFillColor() const { return fillColor; }
    float getStrokeWidth() const { return strokeWidth; }
    ofColor_<unsigned char> getStrokeColor() const { return strokeColor; }
    void draw(SDL_Renderer* renderer) const;

    // --- Fields ---
    float width = 0;
    float height = 0;
    // The last parse found the drawing sized in mm, cm, in, pt or pc: its
    // shapes are in tenths of a millimetre rather than user units.
    bool physicalSize = false;
    float x = 0;
    float y = 0;
    std::vector<GUI_Path*> paths;
    int complexityThreshold = kDefaultComplexityThreshold;
    bool filled = false;
    ofColor_<unsigned char> fillColor;
    ofColor_<unsigned char> strokeColor;
    float strokeWidth = 0;
    svgInfo_ info;

    // Commands above which a parsed shape is simplified before use.
    static constexpr int kDefaultComplexityThreshold = 5000;

    // Writer steps.
    void parseHeader(std::shared_ptr<pugi::xml_document> doc);
    void xmlCreateSVG(pugi::xml_node& parent, std::shared_ptr<svgNode_> node);
    pugi::xml_node parseNode(pugi::xml_node& parent, std::shared_ptr<svgNode_> node);
    pugi::xml_node parsePath(pugi::xml_node& parent, const GUI_Path& path);

private:
    void setupDiagram(pugisvg_diagram* diagram);
    void setupShape(const pugisvg_shape& shape);
    void simplifyComplexShapes();
    void deletePaths();
    bool outOfFlatList(int i) const;
};
