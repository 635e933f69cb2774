#pragma once
// Machine-file export: the one place that turns the merged design into the
// copy a machine writer takes and calls the writer. The window's export,
// the batch pass and the stitchconv tool all come through here.
//
// Machines count y upwards, the design counts it downwards: the copy is
// mirrored vertically inside its bounds, so a file read back shows the
// design the right way up, and centred on (0, 0), where the needle starts.
#include <string>
#include <vector>

#include "engine/core/wkBuffer.h"
#include "engine/design/FileReport.h"
#include "engine/design/TextSink.h"

class PESData;

enum class MachineFormat { DST, EXP, JEF, XXX, Gcode };

// One design of all objects in list order, hidden ones included, merged
// from copies and recalculated.
PESData PES_mergeDesign(const std::vector<PESData>& objects);

// Mirrors y inside the bounds (top + bottom - y) when flip; moves the
// centre to (0, 0) when centre; recalculates.
void PES_prepareMachineCopy(PESData& design, bool flip, bool centre);

// The design holds a stitch, jump or trim (colour changes and end marks
// alone are none).
bool PES_hasNeedlePositions(const PESData& design);

// The whole file of the design in the format, written from a prepared copy
// (the caller's design is untouched). A design without stitches gives the
// format's empty file (header and end mark; nothing at all for EXP, which
// has neither). Empty, with an error line, when the design reaches beyond
// the hoop range or the writer refuses it.
wkBuffer PES_exportMachineBuffer(PESData design, MachineFormat format, bool flip = true, bool centre = true);
// The G-code of the same prepared copy handed to sink in pieces as it is
// written (a large design's text is never held whole); false, with an
// error line and nothing handed over, when the design is refused.
bool PES_exportGcodeText(PESData design, const PES_TextSink& sink, bool flip = true, bool centre = true);

// The same written to path as it stands (no ending added); false, with an
// error line and no file, when the writer refused the design or the file
// cannot be written (report, when given, says which).
bool PES_exportMachineFile(PESData design, MachineFormat format, const std::string& path, bool flip = true,
                           bool centre = true, FileReport* report = nullptr);

bool exportDST(PESData design, std::string path, bool flip, bool centre);
bool exportEXP(PESData design, std::string path, bool flip, bool centre);
bool exportJEF(PESData design, std::string path, bool flip, bool centre);
bool exportXXX(PESData design, std::string path, bool flip, bool centre);
bool exportGcode(PESData design, std::string path, bool flip, bool centre);
