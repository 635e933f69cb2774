// Lengths, colours and transform lists of SVG attribute text.
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "engine/core/GUI_Log.h"
#include "engine/svg/pugisvg.h"
#include "engine/svg/svgTextCursor.h"

namespace {

// Tenths of a millimetre per unit.
constexpr float kTenthsPerPoint = 3.5277777f;  // 254 / 72
constexpr float kTenthsPerPica = 42.333332f;   // 254 / 6
constexpr float kTenthsPerMillimetre = 10;
constexpr float kTenthsPerCentimetre = 100;
constexpr float kTenthsPerInch = 254;
constexpr float kUnitsPerEm = 20;  // a fixed font size: no fonts are consulted

// Only the first two characters are compared, so "pxyz" counts as px. The && stops at the first
// mismatch, so a one-character unit is never read past its terminator.
bool unitIs(const char* unit, const char* name) { return unit[0] == name[0] && unit[1] == name[1]; }

// What follows the number; only its first two characters name the unit.
const char* unitOf(const char* text) { return text + std::strspn(text, "0123456789+-."); }

// rgb() components beyond a byte would run into the next channel (and 256
// red would read as "none"): they are limited to a byte instead.
uint32_t clampByte(double value) {
    // The negated test also sends NaN to 0, along with negatives and zero. Other values are
    // truncated: 12.7 gives 12 and 300 gives 255.
    if (!(value > 0)) return 0;
    return value >= 255 ? 255u : static_cast<uint32_t>(value);
}

// Each of the count characters must be a hex digit. strtoul alone would also take a leading blank
// or sign, as in "#-12".
bool allHex(const char* text, size_t count) {
    for (size_t i = 0; i < count; ++i) {
        if (!std::isxdigit(static_cast<unsigned char>(text[i]))) return false;
    }
    return true;
}

// Composes so that t acts first and m second, with points mapped as x' = a x + c y + e. For
// "translate(10) scale(2)" the point x = 1 becomes 2 under scale and then 12 under translate,
// which is the list's right-to-left effect.
pugisvg_matrix multiply(const pugisvg_matrix& m, const pugisvg_matrix& t) {
    pugisvg_matrix r;
    r.a = m.a * t.a + m.c * t.b;
    r.b = m.b * t.a + m.d * t.b;
    r.c = m.a * t.c + m.c * t.d;
    r.d = m.b * t.c + m.d * t.d;
    r.e = m.a * t.e + m.c * t.f + m.e;
    r.f = m.b * t.e + m.d * t.f + m.f;
    return r;
}

float radians(float degrees) { return static_cast<float>((degrees / 180.0f) * M_PI); }

// name "(" n numbers ")" followed by blanks, as one transform; false (cursor
// unchanged) unless it matches completely.
bool readTransform(svgTextCursor& cursor, const char* name, int count, float* values) {
    // The trial runs on a copy, so a partial match leaves the cursor where it was. The name must
    // start exactly at the cursor, because no blanks are skipped before it. Blanks after the ")"
    // are consumed so that the next transform starts at its name.
    svgTextCursor probe = cursor;
    if (!probe.consumeWord(name)) return false;
    probe.skipSpace();
    if (!probe.consumeChar('(')) return false;
    for (int i = 0; i < count; ++i) {
        if (!probe.readFloat(values[i])) return false;
    }
    probe.skipSpace();
    if (!probe.consumeChar(')')) return false;
    probe.skipSpace();
    cursor = probe;
    return true;
}

}  // namespace

// Bare numbers and px stay in user units; physical units come back in tenths of a millimetre. For
// example, "2mm" gives 20 and "1in" gives 254. The unit begins at the first character that is not
// a digit, sign or dot. Null text, a non-finite number, an unknown unit and a one-character unit
// other than % all give 0.
float pugisvg_parse_length(const char* text, int viewportSize) {
    if (text == nullptr) return 0;
    const float number = static_cast<float>(std::atof(text));
    if (!std::isfinite(number)) return 0;
    const char* unit = unitOf(text);
    if (unit[0] == '\0') return number;
    // For example, "50%" with a viewportSize of 300 gives 150.
    if (unit[0] == '%') return number / 100.0f * static_cast<float>(viewportSize);
    if (unit[1] == '\0') return 0;
    if (unitIs(unit, "em")) return number * kUnitsPerEm;
    if (unitIs(unit, "ex")) return number / 2 * kUnitsPerEm;
    if (unitIs(unit, "px")) return number;
    if (unitIs(unit, "pt")) return number * kTenthsPerPoint;
    if (unitIs(unit, "pc")) return number * kTenthsPerPica;
    if (unitIs(unit, "mm")) return number * kTenthsPerMillimetre;
    if (unitIs(unit, "cm")) return number * kTenthsPerCentimetre;
    if (unitIs(unit, "in")) return number * kTenthsPerInch;
    return 0;
}

// Applies the same two-character test as pugisvg_parse_length. It is true only for the units that
// function scales by a tenths factor, so px, em, ex, % and bare numbers give false.
bool pugisvg_length_is_physical(const char* text) {
    if (text == nullptr) return false;
    const char* unit = unitOf(text);
    if (unit[0] == '\0' || unit[1] == '\0') return false;
    for (const char* physical : {"pt", "pc", "mm", "cm", "in"}) {
        if (unitIs(unit, physical)) return true;
    }
    return false;
}

// On success the colour is packed as 0xRRGGBB with no alpha byte. Text that matches no form leaves
// *colour unchanged.
void pugisvg_parse_color(const char* text, uint32_t* colour) {
    if (text == nullptr || colour == nullptr) return;
    const size_t length = std::strlen(text);
    if (length == 4 && text[0] == '#') {
        if (allHex(text + 1, 3)) {
            const unsigned value = static_cast<unsigned>(std::strtoul(text + 1, nullptr, 16));
            // Multiplying a nibble by 17 repeats it: "#abc" gives 0xa*17 = 0xaa for red, so the
            // result is 0xaabbcc.
            const unsigned r = (value >> 8) & 0xF, g = (value >> 4) & 0xF, b = value & 0xF;
            *colour = (r * 17) << 16 | (g * 17) << 8 | (b * 17);
        }
    } else if (length == 7 && text[0] == '#') {
        if (allHex(text + 1, 6)) *colour = static_cast<uint32_t>(std::strtoul(text + 1, nullptr, 16));
    } else if (length >= 10 && std::strncmp(text, "rgb(", 4) == 0 && text[length - 1] == ')') {
        // A length of 10 is the shortest complete form, "rgb(0,0,0)". For "rgb(50%,0%,100%)" the
        // integer scan stops at the first '%' and returns 1, so the percentage scan runs and gives
        // 127, 0 and 255.
        int r = 0, g = 0, b = 0;
        float pr = 0, pg = 0, pb = 0;
        if (std::sscanf(text + 4, "%d,%d,%d", &r, &g, &b) == 3) {
            *colour = clampByte(r) << 16 | clampByte(g) << 8 | clampByte(b);
        } else if (std::sscanf(text + 4, "%f%%,%f%%,%f%%", &pr, &pg, &pb) == 3) {
            *colour = clampByte(pr * 255.0f / 100.0f) << 16 | clampByte(pg * 255.0f / 100.0f) << 8 |
                      clampByte(pb * 255.0f / 100.0f);
        }
    } else if (std::strcmp(text, "none") == 0) {
        *colour = pugisvg_TRANSPARENT;
    } else if (length >= 6 && std::strncmp(text, "url(", 4) == 0) {
        // Gradients and patterns are not resolved: the inherited colour stays.
    } else {
        // Colour names such as "red" reach this branch, which logs a warning and leaves the colour
        // as it was.
        GUI_LogWarning("pugisvg_parse_color") << "need color lookup table";
    }
}

// Commas become blanks in the caller's string, because the cursor only skips white space.
// Transforms are composed onto m in list order. Each name is tried with its longer argument list
// first, and a failed trial leaves the cursor in place for the shorter one.
void pugisvg_parse_transform(std::string& text, pugisvg_matrix& m) {
    for (char& c : text) {
        if (c == ',') c = ' ';
    }
    svgTextCursor cursor(text);
    while (!cursor.atEnd()) {
        pugisvg_matrix t;
        float v[6] = {0, 0, 0, 0, 0, 0};
        if (readTransform(cursor, "matrix", 6, v)) {
            t = {v[0], v[1], v[2], v[3], v[4], v[5]};
        } else if (readTransform(cursor, "translate", 2, v)) {
            t.e = v[0];
            t.f = v[1];
        } else if (readTransform(cursor, "translate", 1, v)) {
            t.e = v[0];
        } else if (readTransform(cursor, "scale", 2, v)) {
            t.a = v[0];
            t.d = v[1];
        } else if (readTransform(cursor, "scale", 1, v)) {
            t.a = t.d = v[0];
        } else if (readTransform(cursor, "rotate", 3, v)) {
            const float angle = radians(v[0]);
            const float cosine = std::cos(angle), sine = std::sin(angle);
            // This is translate(cx,cy), then the rotation, then translate(-cx,-cy). For
            // rotate(90,10,0), e is 10 and f is -10, so the point (10,0) maps back to itself.
            t = {cosine,
                 sine,
                 -sine,
                 cosine,
                 -v[1] * cosine + v[2] * sine + v[1],
                 -v[1] * sine - v[2] * cosine + v[2]};
        } else if (readTransform(cursor, "rotate", 1, v)) {
            const float angle = radians(v[0]);
            const float cosine = std::cos(angle), sine = std::sin(angle);
            t = {cosine, sine, -sine, cosine, 0, 0};
        } else if (readTransform(cursor, "skewX", 1, v)) {
            // The result is x' = x + tan(angle) * y, while y is unchanged.
            t.c = std::tan(radians(v[0]));
        } else if (readTransform(cursor, "skewY", 1, v)) {
            t.b = std::tan(radians(v[0]));
        } else {
            // An unrecognised piece ends the loop, and the transforms already composed stay in m.
            break;
        }
        m = multiply(m, t);
    }
}

// codes is a list of codes, each stored as a float and followed by its points as x,y pairs: one
// pair for a move or line, three for a bezier, and none for any other code. For example,
// [MOVE,1,2] under translate(10,0) becomes [MOVE,11,2].
void pugisvg_transform_path(std::vector<float>& codes, const pugisvg_matrix& m) {
    size_t i = 0;
    auto mapPoint = [&](size_t at) {
        const float x = codes[at], y = codes[at + 1];
        codes[at] = m.a * x + m.c * y + m.e;
        codes[at + 1] = m.b * x + m.d * y + m.f;
    };
    while (i < codes.size()) {
        const int code = static_cast<int>(codes[i++]);
        int points = 0;
        if (code == pugisvg_PATH_MOVE || code == pugisvg_PATH_LINE) points = 1;
        if (code == pugisvg_PATH_BEZIER) points = 3;
        if (i + 2 * static_cast<size_t>(points) > codes.size()) return;  // a truncated array is left as it is
        for (int p = 0; p < points; ++p, i += 2) mapPoint(i);
    }
}
