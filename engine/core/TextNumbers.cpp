/*
 * Converts numbers to and from text through string streams imbued with the classic locale, so the
 * decimal point is always '.'. extract and insert are the shared read and write paths. The float,
 * int and hex helpers add bounds of their own: non-finite floats read as 0, and casts saturate.
 */
#include "engine/core/TextNumbers.h"

#include <cmath>
#include <limits>
#include <locale>
#include <sstream>

namespace {

template <class T>
T extract(const std::string& text) {
    std::istringstream stream(text);
    stream.imbue(std::locale::classic());
    // Value-initialised, so text with no number at all yields 0.
    T value{};
    stream >> value;  // on a range error the stream stores the nearest limit
    return value;
}

template <class T>
std::string insert(T value) {
    std::ostringstream stream;
    stream.imbue(std::locale::classic());
    stream << value;
    return stream.str();
}

}  // namespace

std::string floatToText(float value) { return insert(value); }

std::string floatToExactText(float value) {
    std::ostringstream stream;
    stream.imbue(std::locale::classic());
    // max_digits10 (9 for float) is the least precision that makes every float read back
    // unchanged.
    stream.precision(std::numeric_limits<float>::max_digits10);
    stream << value;
    return stream.str();
}

std::string doubleToText(double value) { return insert(value); }

int textToInt(const std::string& text) { return extract<int>(text); }

float textToFloat(const std::string& text) {
    const float value = extract<float>(text);
    return std::isfinite(value) ? value : 0.0f;
}

std::string byteToHex(unsigned char value) {
    static const char kDigits[] = "0123456789abcdef";
    // High nibble first: 0xA7 gives "a7".
    return std::string{kDigits[value >> 4], kDigits[value & 0x0F]};
}

int truncateToInt(float value) {
    if (std::isnan(value)) return 0;
    // 2^31 is exact in float; everything at or beyond it saturates.
    if (value >= 2147483648.0f) return std::numeric_limits<int>::max();
    // -2^31 is exactly INT_MIN, so the boundary itself also takes this branch and gives the same
    // value.
    if (value <= -2147483648.0f) return std::numeric_limits<int>::min();
    // Truncates toward zero: -2.7f gives -2.
    return static_cast<int>(value);
}
