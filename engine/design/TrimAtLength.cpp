/*
 * Holds the trim length setting in millimetres, 8 by default.
 */
#include "engine/design/TrimAtLength.h"

int _trimAtLength = 8;
