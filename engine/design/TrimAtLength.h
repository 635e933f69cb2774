#pragma once
// The trim length of stitch generation: a jump at least ten times this
// long (in design units) becomes a trim. Kept in "config.ini".

// Trim length in millimetres; 8 until "config.ini" says otherwise.
extern int _trimAtLength;
