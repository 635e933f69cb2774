// ofx::Clipper enumerations: display names, cycle order and the mapping
// between winding rules and the engine's fill types.
#include "engine/core/GUI_Log.h"
#include "engine/geometry/ofxClipper.h"

namespace ofx {

namespace {

// Whoever calls it, the error is logged under the Clipper::toOf tag, and the placeholder string is
// returned.
std::string unknown(const char* message) {
    GUI_LogError("Clipper::toOf") << message;
    return "UNKNOWN";
}

}  // namespace

// The switch goes by the mode's integer value: 0 to 4 each map to a fixed successor, and any other
// value restarts the cycle at WindingNonZero.
PolyWindingMode Clipper::next(PolyWindingMode mode) {
    switch (static_cast<int>(mode)) {
        case 0:
            return WindingNonZero;
        case 1:
            return WindingPositive;
        case 2:
            return WindingNegative;
        case 3:
            return WindingAbsGeqTwo;
        case 4:
            return WindingOdd;
        default:
            return WindingNonZero;
    }
}

// toString shows the order pftEvenOdd 0, pftNonZero 1, pftPositive 2, pftNegative 3. Each fill
// type steps to the next one, and pftNegative or any unknown value wraps back to pftEvenOdd.
ClipperLib::PolyFillType Clipper::next(ClipperLib::PolyFillType fillType) {
    switch (static_cast<int>(fillType)) {
        case 0:
            return ClipperLib::pftNonZero;
        case 1:
            return ClipperLib::pftPositive;
        case 2:
            return ClipperLib::pftNegative;
        default:
            return ClipperLib::pftEvenOdd;
    }
}

// With ctIntersection 0 through ctXor 3, the cycle runs Intersection, Union, Difference, Xor, then
// back to Intersection. Unknown values also land on Intersection.
ClipperLib::ClipType Clipper::next(ClipperLib::ClipType clipType) {
    switch (static_cast<int>(clipType)) {
        case 0:
            return ClipperLib::ctUnion;
        case 1:
            return ClipperLib::ctDifference;
        case 2:
            return ClipperLib::ctXor;
        default:
            return ClipperLib::ctIntersection;
    }
}

// The cases follow the enumerators' declared order. Any other value logs an error and yields
// UNKNOWN.
std::string Clipper::toString(ClipperLib::ClipType clipType) {
    switch (static_cast<int>(clipType)) {
        case 0:
            return "ctIntersection";
        case 1:
            return "ctUnion";
        case 2:
            return "ctDifference";
        case 3:
            return "ctXor";
        default:
            return unknown("Unknown clipType.");
    }
}

std::string Clipper::toString(ClipperLib::PolyType polyType) {
    switch (static_cast<int>(polyType)) {
        case 0:
            return "ptSubject";
        case 1:
            return "ptClip";
        default:
            return unknown("Unknown polyType.");
    }
}

std::string Clipper::toString(ClipperLib::PolyFillType fillType) {
    switch (static_cast<int>(fillType)) {
        case 0:
            return "pftEvenOdd";
        case 1:
            return "pftNonZero";
        case 2:
            return "pftPositive";
        case 3:
            return "pftNegative";
        default:
            return unknown("Unknown polyfillType.");
    }
}

// These options are bit flags with values 1, 2 and 4. A combination such as 3 matches no case, so
// it is logged and named UNKNOWN.
std::string Clipper::toString(ClipperLib::InitOptions option) {
    switch (static_cast<int>(option)) {
        case 1:
            return "ioReverseSolution";
        case 2:
            return "ioStrictlySimple";
        case 4:
            return "ioPreserveCollinear";
        default:
            return unknown("Unknown initOption.");
    }
}

std::string Clipper::toString(ClipperLib::JoinType joinType) {
    switch (static_cast<int>(joinType)) {
        case 0:
            return "jtSquare";
        case 1:
            return "jtRound";
        case 2:
            return "jtMiter";
        default:
            return unknown("Unknown joinType.");
    }
}

// Values run from 0 for closed polygons to 4 for open round ends, the same order as the returned
// names.
std::string Clipper::toString(ClipperLib::EndType endType) {
    switch (static_cast<int>(endType)) {
        case 0:
            return "etClosedPolygon";
        case 1:
            return "etClosedLine";
        case 2:
            return "etOpenButt";
        case 3:
            return "etOpenSquare";
        case 4:
            return "etOpenRound";
        default:
            return unknown("Unknown endType.");
    }
}

// Modes 0 to 3 go to the fill type with the same integer value, for example 1 to pftNonZero. Any
// mode outside 0 to 3 has no counterpart here, so it is logged and sent as pftEvenOdd.
ClipperLib::PolyFillType Clipper::toClipper(PolyWindingMode mode) {
    switch (static_cast<int>(mode)) {
        case 0:
            return ClipperLib::pftEvenOdd;
        case 1:
            return ClipperLib::pftNonZero;
        case 2:
            return ClipperLib::pftPositive;
        case 3:
            return ClipperLib::pftNegative;
        default:
            GUI_LogError("Clipper::toClipper") << "Unsupported winding mode, using ClipperLib::pftEvenOdd.";
            return ClipperLib::pftEvenOdd;
    }
}

// Unknown fill types fall back to WindingOdd, the mode that pftEvenOdd maps to in case 0.
PolyWindingMode Clipper::toOf(ClipperLib::PolyFillType fillType) {
    switch (static_cast<int>(fillType)) {
        case 0:
            return WindingOdd;
        case 1:
            return WindingNonZero;
        case 2:
            return WindingPositive;
        case 3:
            return WindingNegative;
        default:
            GUI_LogError("Clipper::toOf") << "Unknown polyfillType.";
            return WindingOdd;
    }
}

}  // namespace ofx
