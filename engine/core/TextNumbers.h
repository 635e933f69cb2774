#pragma once
// Numbers to and from text the way the file readers and writers of the
// program expect it: the C++ stream rules in the classic locale, so files
// read the same whatever the user's locale is.
#include <string>

// Standard stream output with default settings: up to six significant
// digits, no trailing zeros, exponent form for very large or small values
// (10 -> "10", 12.345678 -> "12.3457").
std::string floatToText(float value);
std::string doubleToText(double value);
// As many digits as reading the text back needs to give the same float
// (12.345678 -> "12.3456783"): for coordinates a file must keep exactly.
std::string floatToExactText(float value);

// Stream extraction: leading white space skipped, reading stops at the first
// byte that does not fit, 0 when nothing could be read ("12abc" -> 12,
// "2.50mm" -> 2.5); an int outside the range gives the largest or smallest
// int. A float that is not finite reads as 0.
int textToInt(const std::string& text);
float textToFloat(const std::string& text);

// Two lower-case hexadecimal digits, zero-filled (255 -> "ff").
std::string byteToHex(unsigned char value);

// Float to int toward zero, saturating at the int range; NaN gives 0. For
// values taken from files, where a plain cast of a huge value is undefined.
int truncateToInt(float value);
