/*
 * Small value helpers: ASCII-only lowering of one byte or of a zero-terminated text in place, an
 * SDL_Rect built from four ints, and clamping of a float or int into a closed range.
 */
#include "engine/core/GenericHelpers.h"

char asciiLower(char byte) {
    return (byte >= 'A' && byte <= 'Z') ? static_cast<char>(byte - 'A' + 'a') : byte;
}

SDL_Rect sdlRectMake(int x, int y, int w, int h) {
    SDL_Rect rect;
    rect.x = x;
    rect.y = y;
    rect.w = w;
    rect.h = h;
    return rect;
}

char* lowercase(char* text) {
    for (char* byte = text; *byte != '\0'; ++byte) *byte = asciiLower(*byte);
    return text;
}

// The lower bound is tested first, so if min exceeds max every value below min gives min and every
// other value gives max.
float clamp(float value, float min, float max) {
    if (value < min) return min;
    if (value > max) return max;
    return value;
}

int clamp(int value, int min, int max) {
    if (value < min) return min;
    if (value > max) return max;
    return value;
}
