#pragma once

// RGBA colour over one numeric component type. A component is full at
// limit() and absent at 0; nothing keeps components inside that range except
// clamp() and the clamped operators. Values enter computations as single
// precision floats and are stored back by truncation toward zero.
//
// Built for char, unsigned char, short, unsigned short, int, unsigned int,
// long, unsigned long, float and double; the program itself uses
// ofColor_<unsigned char>. Plain char is treated as signed on every platform.

#include <cmath>
#include <cstddef>
#include <limits>
#include <type_traits>

#include "engine/geometry/GUI_Math.h"

namespace ofColorComponent {

// The arithmetic type behind a component: plain char counts as signed char.
template <typename T>
using Arithmetic = std::conditional_t<std::is_same_v<T, char>, signed char, T>;

template <typename T>
constexpr float limitOf() {
    if constexpr (std::is_floating_point_v<T>) {
        return 1.0f;
    } else {
        // For the 32- and 64-bit types this rounds up to the next power of two.
        return static_cast<float>(std::numeric_limits<Arithmetic<T>>::max());
    }
}

// A component as a single-precision value.
template <typename T>
constexpr float toFloat(T component) {
    return static_cast<float>(static_cast<Arithmetic<T>>(component));
}

// A float or double value stored into a component: truncation toward zero,
// saturating at the type's range, NaN giving 0. The saturation also keeps
// limit() (2^31, 2^32, 2^63, 2^64 for the wide types) storable.
template <typename T, typename Source>
constexpr T fromValue(Source value) {
    if constexpr (std::is_floating_point_v<T>) {
        return static_cast<T>(value);
    } else {
        using A = Arithmetic<T>;
        constexpr A kMax = std::numeric_limits<A>::max();
        constexpr A kMin = std::numeric_limits<A>::min();
        if (value != value) {
            return T(0);
        }
        if (static_cast<double>(value) >= static_cast<double>(kMax)) {
            return static_cast<T>(kMax);
        }
        if (static_cast<double>(value) <= static_cast<double>(kMin)) {
            return static_cast<T>(kMin);
        }
        return static_cast<T>(static_cast<A>(value));
    }
}

// The value of a named colour component: rounded to the nearest integer
// (halves upward) rather than truncated, saturating at the type's maximum.
template <typename T>
constexpr T fromNamedValue(float value) {
    if constexpr (std::is_floating_point_v<T>) {
        return static_cast<T>(value);
    } else {
        using A = Arithmetic<T>;
        constexpr A kMax = std::numeric_limits<A>::max();
        if (static_cast<double>(value) >= static_cast<double>(kMax)) {
            return static_cast<T>(kMax);
        }
        // Named values are never negative, so truncating value + 0.5 rounds;
        // double keeps the half exact for every float below kMax.
        return static_cast<T>(static_cast<A>(static_cast<double>(value) + 0.5));
    }
}

// x limited to 0..limit() of A (NaN gives 0), then stored into an A.
template <typename A>
constexpr A clampedValue(float x) {
    float limited = x;
    if (x != x) {
        limited = 0;
    } else if (0 > x) {
        limited = 0;
    } else if (x > limitOf<A>()) {
        limited = limitOf<A>();
    }
    return fromValue<A>(limited);
}

}  // namespace ofColorComponent

// Clamped component operations: a and b as single-precision values, combined,
// limited to 0..limit() of A and stored into an A.
template <typename A, typename B>
A clampedAdd(const A& a, const B& b) {
    return ofColorComponent::clampedValue<A>(ofColorComponent::toFloat(a) + ofColorComponent::toFloat(b));
}

template <typename A, typename B>
A clampedSubtract(const A& a, const B& b) {
    return ofColorComponent::clampedValue<A>(ofColorComponent::toFloat(a) - ofColorComponent::toFloat(b));
}

template <typename A, typename B>
A clampedMultiply(const A& a, const B& b) {
    return ofColorComponent::clampedValue<A>(ofColorComponent::toFloat(a) * ofColorComponent::toFloat(b));
}

// A positive component divided by 0 gives limit(); 0 / 0 gives 0.
template <typename A, typename B>
A clampedDivide(const A& a, const B& b) {
    return ofColorComponent::clampedValue<A>(ofColorComponent::toFloat(a) / ofColorComponent::toFloat(b));
}

template <typename T>
class ofColor_ {
public:
    T r;
    T g;
    T b;
    T a;

    // ---- construction and setting

    // Opaque white.
    constexpr ofColor_() : ofColor_(limit(), limit(), limit(), limit()) {}
    // Nothing is clamped; callers pass limit() as the alpha of an opaque colour.
    constexpr ofColor_(float red, float green, float blue, float alpha)
        : r(convert(red)), g(convert(green)), b(convert(blue)), a(convert(alpha)) {}
    constexpr ofColor_(float gray, float alpha) : ofColor_(gray, gray, gray, alpha) {}
    constexpr ofColor_(const ofColor_& color, float alpha)
        : r(color.r), g(color.g), b(color.b), a(convert(alpha)) {}
    constexpr ofColor_(const ofColor_&) = default;
    template <typename U, typename = std::enable_if_t<!std::is_same_v<U, T>>>
    ofColor_(const ofColor_<U>& color) {
        copyFrom(color);
    }

    // alpha is in this type's own scale (0..limit()).
    static ofColor_ fromHex(int hex, float alpha);
    static ofColor_ fromHsb(float hue, float saturation, float brightness, float alpha);

    void set(float red, float green, float blue, float alpha);
    void set(float gray, float alpha);
    void set(const ofColor_& color);
    // 0xRRGGBB; bits 24 to 31 are ignored.
    void setHex(int hex, float alpha);

    constexpr ofColor_& operator=(const ofColor_&) = default;
    // Opaque gray of the given value.
    ofColor_& operator=(const float& value);
    template <typename U, typename = std::enable_if_t<!std::is_same_v<U, T>>>
    ofColor_& operator=(const ofColor_<U>& color) {
        copyFrom(color);
        return *this;
    }

    // ---- reading

    static constexpr float limit() { return ofColorComponent::limitOf<T>(); }
    // 0xRRGGBB of the colour in 8-bit components; alpha is not part of it.
    int getHex() const;
    bool operator==(const ofColor_& other) const;
    bool operator!=(const ofColor_& other) const { return !(*this == other); }
    // 0 r, 1 g, 2 b, 3 a; any other index gives r.
    T& operator[](std::size_t n);
    const T& operator[](std::size_t n) const;

    // ---- hue, saturation and brightness, all on the scale 0..limit()

    // The hue is not clamped: hues from limit() up to 7/6 limit() repeat the
    // first sector, hues below 0 or beyond leave r, g and b as they were.
    void setHsb(float hue, float saturation, float brightness, float alpha);
    void getHsb(float& hue, float& saturation, float& brightness) const;
    float getHue() const;
    float getSaturation() const;
    // The hue in degrees, 0 up to 360.
    float getHueAngle() const;
    float getBrightness() const;
    float getLightness() const;
    void setHue(float hue);
    void setSaturation(float saturation);
    void setBrightness(float brightness);
    void setHueAngle(float angle);

    // ---- clamped arithmetic on r, g and b (alpha untouched)

    ofColor_& operator+=(const ofColor_& other);
    ofColor_& operator+=(const float& value);
    ofColor_& operator-=(const ofColor_& other);
    ofColor_& operator-=(const float& value);
    // Multiplies by the other's components taken as fractions of limit().
    ofColor_& operator*=(const ofColor_& other);
    ofColor_& operator*=(const float& value);
    ofColor_& operator/=(const ofColor_& other);
    ofColor_& operator/=(const float& value);
    ofColor_ operator+(const ofColor_& other) const { return ofColor_(*this) += other; }
    ofColor_ operator+(const float& value) const { return ofColor_(*this) += value; }
    ofColor_ operator-(const ofColor_& other) const { return ofColor_(*this) -= other; }
    ofColor_ operator-(const float& value) const { return ofColor_(*this) -= value; }
    ofColor_ operator*(const ofColor_& other) const { return ofColor_(*this) *= other; }
    ofColor_ operator*(const float& value) const { return ofColor_(*this) *= value; }
    ofColor_ operator/(const ofColor_& other) const { return ofColor_(*this) /= other; }
    ofColor_ operator/(const float& value) const { return ofColor_(*this) /= value; }

    // All four components limited to 0..limit().
    ofColor_& clamp();
    ofColor_& invert();
    // Scales r, g and b so that the largest becomes limit(); black stays black.
    ofColor_& normalize();
    // All four components; the amount is not clamped and may extrapolate.
    ofColor_& lerp(const ofColor_& target, float amount);
    ofColor_ getClamped() const { return ofColor_(*this).clamp(); }
    ofColor_ getInverted() const { return ofColor_(*this).invert(); }
    ofColor_ getNormalized() const { return ofColor_(*this).normalize(); }
    ofColor_ getLerped(const ofColor_& target, float amount) const {
        return ofColor_(*this).lerp(target, amount);
    }

    // ---- named colours (CSS3/SVG keywords in camel case, all opaque)

    static const ofColor_ white, gray, black, red, green, blue, cyan, magenta, yellow;
    static const ofColor_ aliceBlue, antiqueWhite, aqua, aquamarine, azure, beige, bisque, blanchedAlmond,
        blueViolet, brown, burlyWood, cadetBlue, chartreuse, chocolate, coral, cornflowerBlue, cornsilk,
        crimson, darkBlue, darkCyan, darkGoldenRod, darkGray, darkGrey, darkGreen, darkKhaki, darkMagenta,
        darkOliveGreen, darkorange, darkOrchid, darkRed, darkSalmon, darkSeaGreen, darkSlateBlue,
        darkSlateGray, darkSlateGrey, darkTurquoise, darkViolet, deepPink, deepSkyBlue, dimGray, dimGrey,
        dodgerBlue, fireBrick, floralWhite, forestGreen, fuchsia, gainsboro, ghostWhite, gold, goldenRod,
        grey, greenYellow, honeyDew, hotPink, indianRed, indigo, ivory, khaki, lavender, lavenderBlush,
        lawnGreen, lemonChiffon, lightBlue, lightCoral, lightCyan, lightGoldenRodYellow, lightGray, lightGrey,
        lightGreen, lightPink, lightSalmon, lightSeaGreen, lightSkyBlue, lightSlateGray, lightSlateGrey,
        lightSteelBlue, lightYellow, lime, limeGreen, linen, maroon, mediumAquaMarine, mediumBlue,
        mediumOrchid, mediumPurple, mediumSeaGreen, mediumSlateBlue, mediumSpringGreen, mediumTurquoise,
        mediumVioletRed, midnightBlue, mintCream, mistyRose, moccasin, navajoWhite, navy, oldLace, olive,
        oliveDrab, orange, orangeRed, orchid, paleGoldenRod, paleGreen, paleTurquoise, paleVioletRed,
        papayaWhip, peachPuff, peru, pink, plum, powderBlue, purple, rosyBrown, royalBlue, saddleBrown,
        salmon, sandyBrown, seaGreen, seaShell, sienna, silver, skyBlue, slateBlue, slateGray, slateGrey,
        snow, springGreen, steelBlue, blueSteel, tan, teal, thistle, tomato, turquoise, violet, wheat,
        whiteSmoke, yellowGreen;

private:
    // A named colour from fractions of limit(), evaluated in single precision
    // and rounded (not truncated) into the components; alpha is full.
    static constexpr ofColor_ fromFractions(float red, float green, float blue) {
        using ofColorComponent::fromNamedValue;
        return ofColor_(Components{}, fromNamedValue<T>(red * limit()), fromNamedValue<T>(green * limit()),
                        fromNamedValue<T>(blue * limit()), fromNamedValue<T>(limit()));
    }

    struct Components {};
    constexpr ofColor_(Components, T red, T green, T blue, T alpha) : r(red), g(green), b(blue), a(alpha) {}

    template <typename Source>
    static constexpr T convert(Source value) {
        return ofColorComponent::fromValue<T>(value);
    }
    static constexpr float toFloat(T component) { return ofColorComponent::toFloat(component); }
    // The signed difference of two components as a single-precision value;
    // double colours subtract at double precision first.
    static float difference(T x, T y);

    template <typename U>
    void copyFrom(const ofColor_<U>& source);
    // operation(component, index) becomes each of r, g and b.
    template <typename Operation>
    ofColor_& applyToRgb(Operation operation);
    void setHsbKeepingAlpha(float hue, float saturation, float brightness);
};

// The named colours come before the member definitions: those name
// ofColor_<unsigned char>, and the constants must be defined before that
// type is first completed to stay usable in constant expressions.
// clang-format off
#include "engine/core/ofColorNamed.h"
#include "engine/core/ofColorMembers.h"
// clang-format on
