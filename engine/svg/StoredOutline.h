#pragma once
// The outline of a vector layer as a project stores it (its SVG payload),
// read back exactly: every shape as it was written, however many commands
// it has. The window sewed that very outline, so a project opens with the
// stitches it was saved with. A drawing from elsewhere goes through
// PESData::loadSVGFromBuffer instead, which simplifies shapes of very many
// commands as it reads them.
class PESData;
class wkBuffer;

// Replaces object's paths by those of the stored SVG text; false (logged)
// as PESData::loadSVGFromBuffer.
bool PES_ReadStoredOutline(PESData& object, const wkBuffer& svg);

// A layer without stitches is shown as its outlines with their fills, which
// the tessellator sweeps (an even-odd outline for nothing else). Readers
// sweep them in their own account, so that a drawing too costly to work out
// is refused where it is read, not worked out by the next frame outside any
// account; the window then draws the fills swept here.
void PES_SweepShownOutlines(const PESData& object);
