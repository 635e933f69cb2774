#pragma once
// Brings downloaded design bytes into the document by what they hold.
#include "engine/core/wkBuffer.h"

// Recognised, in this order: a project ("#OXPJ" at the start, replacing the
// document), a #VORN record or a PES file ("#VORN", "#PES" at the start),
// then a PES file further in (taken from its "#PES") and an SVG drawing
// ("<svg " anywhere). Everything but a project becomes a new layer through
// an undoable import. Anything else is logged with its size and a short
// prefix and changes nothing.
void doImportBuffer(wkBuffer buffer);
