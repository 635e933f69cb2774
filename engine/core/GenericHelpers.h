#pragma once
// Small value helpers of the settings code.
#include <SDL_rect.h>

SDL_Rect sdlRectMake(int x, int y, int w, int h);

// The byte with an ASCII capital letter lowered; any other byte unchanged.
char asciiLower(char byte);
// Lower-cases the ASCII letters of the zero-terminated text in place.
char* lowercase(char* text);
float clamp(float value, float min, float max);
int clamp(int value, int min, int max);
