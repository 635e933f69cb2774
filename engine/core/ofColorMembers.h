/*
 * Defines the members of ofColor_. Float values enter components through convert, which truncates
 * and saturates. Conversion between component types goes through copyFrom, scaling by the ratio of
 * the two limits. getHsb and setHsb form the colour-model pair, and each single-component setter
 * reads all three HSB values and writes them back. The clamped operators run through applyToRgb,
 * so alpha is never touched by arithmetic. Hex for types other than unsigned char goes through an
 * 8-bit colour.
 */
#pragma once

// Member definitions of ofColor_; included by ofColor.h only.

// ---- construction and setting

template <typename T>
ofColor_<T> ofColor_<T>::fromHex(int hex, float alpha) {
    ofColor_ color;
    color.setHex(hex, alpha);
    return color;
}

template <typename T>
ofColor_<T> ofColor_<T>::fromHsb(float hue, float saturation, float brightness, float alpha) {
    // Starts from opaque white, so a hue outside 0..7/6 limit() gives white RGB with the given
    // alpha.
    ofColor_ color;
    color.setHsb(hue, saturation, brightness, alpha);
    return color;
}

template <typename T>
void ofColor_<T>::set(float red, float green, float blue, float alpha) {
    r = convert(red);
    g = convert(green);
    b = convert(blue);
    a = convert(alpha);
}

template <typename T>
void ofColor_<T>::set(float gray, float alpha) {
    set(gray, gray, gray, alpha);
}

template <typename T>
void ofColor_<T>::set(const ofColor_& color) {
    *this = color;
}

template <typename T>
void ofColor_<T>::setHex(int hex, float alpha) {
    if constexpr (std::is_same_v<T, unsigned char>) {
        // 0x12AB34 gives r 0x12, g 0xAB, b 0x34; the masks drop everything above bit 23.
        r = static_cast<unsigned char>((hex >> 16) & 0xFF);
        g = static_cast<unsigned char>((hex >> 8) & 0xFF);
        b = static_cast<unsigned char>(hex & 0xFF);
    } else {
        // Every other type goes through the 8-bit colour; the alpha argument
        // is already in this type's scale and is not converted from 8 bits.
        copyFrom(ofColor_<unsigned char>::fromHex(hex, 255));
    }
    // Not clamped; alpha 300 for unsigned char saturates to 255.
    a = convert(alpha);
}

template <typename T>
ofColor_<T>& ofColor_<T>::operator=(const float& value) {
    set(value, limit());
    return *this;
}

template <typename T>
template <typename U>
void ofColor_<T>::copyFrom(const ofColor_<U>& source) {
    // For example, unsigned char to float gives 1/255, and float to unsigned char gives 255.
    const float factor = limit() / ofColor_<U>::limit();
    for (std::size_t i = 0; i < 4; ++i) {
        // Double sources are scaled in double so that their precision is kept up to the final
        // conversion.
        if constexpr (std::is_same_v<U, double>) {
            (*this)[i] = convert(source[i] * static_cast<double>(factor));
        } else {
            float value = ofColorComponent::toFloat(source[i]);
            if constexpr (std::is_same_v<U, float>) {
                // Only float sources are limited to 0..1, so a float -0.5 going into char gives 0
                // rather than -63.
                value = guiClamp(value, 0, 1);
            }
            (*this)[i] = convert(value * factor);
        }
    }
}

// ---- reading

template <typename T>
int ofColor_<T>::getHex() const {
    if constexpr (std::is_same_v<T, unsigned char>) {
        return (static_cast<int>(r) << 16) | (static_cast<int>(g) << 8) | static_cast<int>(b);
    } else {
        // Converted with scaling first. A float (1, 0.5, 0) becomes (255, 127, 0) because 127.5
        // truncates, giving 0xFF7F00.
        return ofColor_<unsigned char>(*this).getHex();
    }
}

template <typename T>
bool ofColor_<T>::operator==(const ofColor_& other) const {
    return r == other.r && g == other.g && b == other.b && a == other.a;
}

template <typename T>
T& ofColor_<T>::operator[](std::size_t n) {
    // Forwards to the const overload; the component returned belongs to *this, which is non-const
    // here.
    return const_cast<T&>(static_cast<const ofColor_<T>&>(*this)[n]);
}

template <typename T>
const T& ofColor_<T>::operator[](std::size_t n) const {
    switch (n) {
        case 1:
            return g;
        case 2:
            return b;
        case 3:
            return a;
        default:
            return r;
    }
}

// ---- hue, saturation and brightness

template <typename T>
float ofColor_<T>::difference(T x, T y) {
    if constexpr (std::is_same_v<T, double>) {
        // Subtracted before narrowing, so two close large doubles keep their difference.
        return static_cast<float>(x - y);
    } else {
        return toFloat(x) - toFloat(y);
    }
}

template <typename T>
void ofColor_<T>::setHsb(float hue, float saturation, float brightness, float alpha) {
    // Only saturation and brightness are clamped; the hue keeps its range rules.
    saturation = guiClamp(saturation, 0, limit());
    brightness = guiClamp(brightness, 0, limit());
    // Black and gray ignore the hue entirely.
    if (brightness == 0) {
        r = g = b = convert(0.0f);
    } else if (saturation == 0) {
        r = g = b = convert(brightness);
    } else {
        // For example, float hue 0.5, saturation 1 and brightness 1 give h6 = 3, so sector 3 with
        // f 0: p 0, q 1, v 1, which is cyan (0,1,1).
        const float h6 = hue * 6 / limit();
        const float s1 = saturation / limit();
        const float sectorStart = std::floor(h6);
        // Sector 6 repeats sector 0; anything outside 0..6 (NaN included,
        // which must not reach the int conversion) leaves r, g, b alone.
        if (sectorStart >= 0 && sectorStart <= 6) {
            // Sector 6 comes only from h6 in 6..7, that is a hue from limit() up to 7/6 limit().
            const int sector = static_cast<int>(sectorStart);
            const float f = h6 - sectorStart;
            const T v = convert(brightness);
            const T p = convert((1 - s1) * brightness);
            const T q = convert((1 - s1 * f) * brightness);
            const T t = convert((1 - s1 * (1 - f)) * brightness);
            // clang-format off
            switch (sector) {
            case 1: r = q; g = v; b = p; break;
            case 2: r = p; g = v; b = t; break;
            case 3: r = p; g = q; b = v; break;
            case 4: r = t; g = p; b = v; break;
            case 5: r = v; g = p; b = q; break;
            default: r = v; g = t; b = p; break; // sectors 0 and 6
            }
            // clang-format on
        }
    }
    // Alpha is set even when the hue was out of range and r, g, b were kept.
    a = convert(alpha);
}

template <typename T>
void ofColor_<T>::getHsb(float& hue, float& saturation, float& brightness) const {
    const float red = toFloat(r);
    const float green = toFloat(g);
    const float blue = toFloat(b);
    const float max = getBrightness();
    float min = red;
    if (green < min) {
        min = green;
    }
    if (blue < min) {
        min = blue;
    }
    // Covers black and every gray. It also keeps d and max out of the divisions below.
    if (max == min) {
        hue = 0;
        saturation = 0;
        brightness = max;
        return;
    }
    const float d = max - min;
    float h;
    // h runs from -1 to 1 in the red sector and is wrapped into 5..6. For unsigned char
    // (255,0,128): d 255, h -0.502 becomes 5.498, and the hue is about 233.7.
    if (red == max) {
        h = difference(g, b) / d;
        if (h < 0) {
            h += 6;
        }
    } else if (green == max) {
        h = 2 + difference(b, r) / d;
    } else {
        h = 4 + difference(r, g) / d;
    }
    // Maps the sector scale 0..6 onto 0..limit().
    hue = limit() * h / 6;
    saturation = limit() * d / max;
    brightness = max;
}

template <typename T>
float ofColor_<T>::getHue() const {
    float hue, saturation, brightness;
    getHsb(hue, saturation, brightness);
    return hue;
}

template <typename T>
float ofColor_<T>::getSaturation() const {
    float hue, saturation, brightness;
    getHsb(hue, saturation, brightness);
    return saturation;
}

template <typename T>
float ofColor_<T>::getHueAngle() const {
    // A hue of limit()/2 gives 180.
    return getHue() * 360 / limit();
}

template <typename T>
float ofColor_<T>::getBrightness() const {
    float max = toFloat(r);
    if (toFloat(g) > max) {
        max = toFloat(g);
    }
    if (toFloat(b) > max) {
        max = toFloat(b);
    }
    return max;
}

template <typename T>
float ofColor_<T>::getLightness() const {
    if constexpr (std::is_same_v<T, float>) {
        return (r + g + b) / 3;
    } else if constexpr (std::is_same_v<T, double>) {
        return static_cast<float>((r + g + b) / 3);
    } else {
        // Summed in double so that no integer type overflows; exact up to
        // 32-bit components.
        const double sum = static_cast<double>(static_cast<ofColorComponent::Arithmetic<T>>(r)) +
                           static_cast<double>(static_cast<ofColorComponent::Arithmetic<T>>(g)) +
                           static_cast<double>(static_cast<ofColorComponent::Arithmetic<T>>(b));
        // For example, unsigned char (255,255,0) gives 170.
        return static_cast<float>(sum) / 3;
    }
}

// The single-component setters keep alpha bit for bit: passing it through
// setHsb as a float would round the wide integer types.
template <typename T>
void ofColor_<T>::setHsbKeepingAlpha(float hue, float saturation, float brightness) {
    const T alpha = a;
    setHsb(hue, saturation, brightness, toFloat(alpha));
    // setHsb stored the alpha through a float conversion; the saved bits put it back.
    a = alpha;
}

template <typename T>
void ofColor_<T>::setHue(float hue) {
    // For a gray colour getHsb reports saturation 0, so a new hue changes nothing visible.
    float oldHue, saturation, brightness;
    getHsb(oldHue, saturation, brightness);
    setHsbKeepingAlpha(hue, saturation, brightness);
}

template <typename T>
void ofColor_<T>::setSaturation(float saturation) {
    float hue, oldSaturation, brightness;
    getHsb(hue, oldSaturation, brightness);
    setHsbKeepingAlpha(hue, saturation, brightness);
}

template <typename T>
void ofColor_<T>::setBrightness(float brightness) {
    float hue, saturation, oldBrightness;
    getHsb(hue, saturation, oldBrightness);
    // On black, hue and saturation read as 0, so the result is the gray of the new brightness.
    setHsbKeepingAlpha(hue, saturation, brightness);
}

template <typename T>
void ofColor_<T>::setHueAngle(float angle) {
    // 90 degrees becomes limit()/4.
    setHue(angle / 360 * limit());
}

// ---- clamped arithmetic

template <typename T>
template <typename Operation>
ofColor_<T>& ofColor_<T>::applyToRgb(Operation operation) {
    // The index lets an operation read the other colour's matching component; alpha is never
    // passed.
    r = operation(r, 0);
    g = operation(g, 1);
    b = operation(b, 2);
    return *this;
}

template <typename T>
ofColor_<T>& ofColor_<T>::operator+=(const ofColor_& other) {
    return applyToRgb([&](T c, std::size_t i) { return clampedAdd(c, other[i]); });
}

template <typename T>
ofColor_<T>& ofColor_<T>::operator+=(const float& value) {
    return applyToRgb([&](T c, std::size_t) { return clampedAdd(c, value); });
}

template <typename T>
ofColor_<T>& ofColor_<T>::operator-=(const ofColor_& other) {
    return applyToRgb([&](T c, std::size_t i) { return clampedSubtract(c, other[i]); });
}

template <typename T>
ofColor_<T>& ofColor_<T>::operator-=(const float& value) {
    return applyToRgb([&](T c, std::size_t) { return clampedSubtract(c, value); });
}

template <typename T>
ofColor_<T>& ofColor_<T>::operator*=(const ofColor_& other) {
    // For example, unsigned char 200 times 128 is 200 * 128/255 = 100.39, stored as 100.
    return applyToRgb([&](T c, std::size_t i) { return clampedMultiply(c, toFloat(other[i]) / limit()); });
}

template <typename T>
ofColor_<T>& ofColor_<T>::operator*=(const float& value) {
    return applyToRgb([&](T c, std::size_t) { return clampedMultiply(c, value); });
}

template <typename T>
ofColor_<T>& ofColor_<T>::operator/=(const ofColor_& other) {
    return applyToRgb([&](T c, std::size_t i) { return clampedDivide(c, toFloat(other[i]) / limit()); });
}

template <typename T>
ofColor_<T>& ofColor_<T>::operator/=(const float& value) {
    return applyToRgb([&](T c, std::size_t) { return clampedDivide(c, value); });
}

template <typename T>
ofColor_<T>& ofColor_<T>::clamp() {
    for (std::size_t i = 0; i < 4; ++i) {
        T& component = (*this)[i];
        if constexpr (std::is_same_v<T, double>) {
            // Doubles are compared in double, so they are not rounded through float.
            const double full = limit();
            component = 0 > component ? 0 : (component > full ? full : component);
        } else {
            // Integer components pass through single precision, as everywhere.
            const float value = toFloat(component);
            component = convert(0 > value ? 0 : (value > limit() ? limit() : value));
        }
    }
    return *this;
}

template <typename T>
ofColor_<T>& ofColor_<T>::invert() {
    return applyToRgb([](T c, std::size_t) {
        if constexpr (std::is_same_v<T, double>) {
            return static_cast<double>(limit()) - c;
        } else {
            // Unsigned char 55 becomes 200.
            return convert(limit() - toFloat(c));
        }
    });
}

template <typename T>
ofColor_<T>& ofColor_<T>::normalize() {
    const float brightness = getBrightness();
    // Float (0.5, 0.25, 0) has brightness 0.5 and becomes (1, 0.5, 0). Black divides 0 by 0, and
    // clampedDivide turns that into 0.
    return *this /= (brightness / limit());
}

template <typename T>
ofColor_<T>& ofColor_<T>::lerp(const ofColor_& target, float amount) {
    // Amount 0 keeps the colour and 1 gives the target. For unsigned char, 100 toward 200 at 1.5
    // gives 250.
    const float keep = 1 - amount;
    for (std::size_t i = 0; i < 4; ++i) {
        T& component = (*this)[i];
        if constexpr (std::is_same_v<T, double>) {
            // Doubles blend in double, with no pass through float and no saturation.
            component = static_cast<double>(keep) * component + static_cast<double>(amount) * target[i];
        } else {
            // Extrapolated values beyond the type's range saturate.
            component = convert(keep * toFloat(component) + amount * toFloat(target[i]));
        }
    }
    return *this;
}
