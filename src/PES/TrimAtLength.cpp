/*
 * Defines the shared trim-at-length setting, which starts at 8.
 */
#include "PES/TrimAtLength.h"

int _trimAtLength = 8;
