// The members of PESData that carry a vector object's outlines to and from SVG.
#include <cmath>
#include <limits>

#include "engine/core/GUI_Log.h"
#include "engine/core/TextNumbers.h"
#include "engine/core/wkFile.h"
#include "engine/design/DesignUnits.h"
#include "engine/design/HoopRange.h"
#include "engine/design/PESData.h"
#include "engine/geometry/GUI_Path.h"
#include "engine/geometry/guiRectangle.h"
#include "engine/svg/StoredOutline.h"
#include "engine/svg/pugiSVG.h"

namespace {

// Design units (0.1 mm) per point (1/72 inch).

// The union of the boxes given to add: the first taken as it is, the others
// included; standardized when read.
class BoxUnion {
public:
    void add(const guiRectangle& box) {
        if (empty) {
            bounds = box;
            empty = false;
        } else {
            bounds.growToInclude(box);
        }
    }
    guiRectangle result() const {
        guiRectangle standardized = bounds;
        standardized.standardize();
        return standardized;
    }

private:
    guiRectangle bounds;
    bool empty = true;
};

// The object's paths replaced by those of the SVG text, as loadSVGFromBuffer
// says; with simplifyComplex, shapes of very many commands are simplified
// as they are read (a drawing from elsewhere), otherwise taken exactly.
bool readOutlines(PESData& object, const wkBuffer& buffer, bool centre, bool fromPoints, bool simplifyComplex) {
    if (buffer.size() == 0) {
        GUI_LogError("PESData::loadSVG()") << "Error file not found";
        return false;
    }
    bool parsed = false;
    bool inTenths = false;
    {
        // The reader and its document go before the outlines are made, so
        // that these reuse its memory instead of touching fresh pages.
        pugiSVG svg;
        if (!simplifyComplex) svg.setComplexityThreshold(std::numeric_limits<int>::max());
        parsed = svg.load(buffer);
        inTenths = svg.physicalSize;
        object.paths.deleteAll();
        // The object takes the shapes over from the reader.
        object.paths.insert(object.paths.end(), svg.getPaths().begin(), svg.getPaths().end());
        svg.getPaths().clear();
    }

    // The trace lines count each shape's contours, which tessellates it: only
    // when they are printed. Later moves and scales carry that outline along.
    const bool traced = GUI_GetLogLevel() <= GUI_LOGLEVEL_NOTICE;
    // A file sized in physical units is already in design units.
    const bool scaleFromPoints = fromPoints && !inTenths;
    for (size_t i = 0; i < object.paths.size(); ++i) {
        GUI_Path* shape = object.paths[i];
        if (scaleFromPoints) shape->scale(kDesignUnitsPerPoint, kDesignUnitsPerPoint);
        if (!traced) continue;
        const GUI_Path& read = *shape;  // reading the commands must not mark the outline stale
        const ofColor_<unsigned char> stroke = read.getStrokeColor();
        GUI_Log("%i %02X%02X%02X%02X\n", static_cast<int>(i), stroke.r, stroke.g, stroke.b, stroke.a);
        GUI_Log("PESData::loadSVG\n");
        GUI_Log("[%i]num command=%i, num contour=%i\n", static_cast<int>(i),
                static_cast<int>(read.getCommands().size()), static_cast<int>(read.getOutline().size()));
        GUI_Log("HAS TESSELATOR\n");
        GUI_Log("Winding mode %i\n", static_cast<int>(read.getPolyWindingMode()));
    }
    if (!object.outlinesWithinLimit("PESData::loadSVG()")) {
        // Integer bounds and the centring move cannot hold such an outline.
        object.paths.deleteAll();
        object.recalculate();
        return false;
    }
    object.recalculate();
    if (centre && (object.centerX != 0 || object.centerY != 0)) {
        object.translate(-object.centerX, -object.centerY);
        object.recalculate();
    }
    return parsed;
}

}  // namespace

wkBuffer PESData::toSVG(bool /*unused*/) {
    GUI_Log("PESData::toSVG()\n");
    recalculate();
    pugiSVG svg;
    svg.addPaths(paths, false);
    GUI_Log("PESData::toSVG() done\n");
    return wkBuffer(svg.toString());
}

bool PESData::saveAsSVG(std::string path) {
    GUI_Log("PESData::saveAsSVG()");
    BoxUnion outlines;
    for (const GUI_Path* shape : paths) {
        for (const GUI_Polyline& polyline : shape->getOutline()) outlines.add(polyline.getBoundingBox());
    }
    const guiRectangle bounds = outlines.result();

    pugiSVG svg;
    svg.addPaths(paths, false);
    const int minX = truncateToInt(bounds.getMinX());
    const int minY = truncateToInt(bounds.getMinY());
    svg.setPos(minX, minY);
    svg.setViewbox(minX, minY, truncateToInt(bounds.width), truncateToInt(bounds.height));
    svg.setSize(bounds.width / kUnitsPerMm, bounds.height / kUnitsPerMm, "mm");
    const bool saved = svg.save(path);
    GUI_Log("PESData::saveAsSVG() done\n");
    return saved;
}

void PESData::loadSVG(std::string path, bool centre) {
    GUI_Log("loadSVG from file\n");
    wkBuffer buffer = wkBufferFromFile(path, false);
    loadSVGFromBuffer(buffer, centre, false);
    buffer.clear();
}

bool PESData::loadSVGFromBuffer(const wkBuffer& buffer, bool centre, bool fromPoints) {
    return readOutlines(*this, buffer, centre, fromPoints, true);
}

bool PES_ReadStoredOutline(PESData& object, const wkBuffer& svg) {
    return readOutlines(object, svg, false, false, false);
}

void PES_SweepShownOutlines(const PESData& object) {
    if (object.stitchCount != 0) return;
    for (const GUI_Path* path : object.paths) {
        if (path != nullptr && path->isFill()) path->getTessellation();
    }
}

bool PESData::outlinesWithinLimit(const char* module) const {
    auto within = [module](float x, float y) {
        if (std::fabs(x) <= kOutlineCoordinateLimit && std::fabs(y) <= kOutlineCoordinateLimit) return true;
        GUI_LogError(module) << "an outline point (" << x << ", " << y << ") lies beyond " << kOutlineCoordinateLimit
                             << " units from the origin";
        return false;
    };
    for (const GUI_Path* path : paths) {
        if (path == nullptr) continue;
        // The commands too: an outline too far out for the tessellator has no polylines.
        for (const GUI_Path::Command& command : path->getCommands()) {
            for (const ofVec3f* p : {&command.point, &command.control1, &command.control2}) {
                if (!within(p->x, p->y)) return false;
            }
            if (!within(command.xRadius, command.yRadius)) return false;
        }
        for (const GUI_Polyline& polyline : path->getOutline()) {
            for (const guiVec2f& v : polyline.getVertices()) {
                if (!within(v.x, v.y)) return false;
            }
        }
    }
    return true;
}

guiRectangle PESData::getSVGBoundingBox() const {
    BoxUnion shapes;
    for (const GUI_Path* shape : paths) {
        const guiRectangle box = shape->getBoundingBox();
        if (!box.isEmpty()) shapes.add(box);
    }
    return shapes.result();
}
