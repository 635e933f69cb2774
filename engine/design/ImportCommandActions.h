#pragma once
// What every import command does: its execute action inserts the imported
// object as a new layer (after the selected one), its undo action removes
// that layer again.
#include <string>

#include "engine/design/Command.h"
#include "engine/design/PESData.h"

void PES_SetImportActions(Command& command, PESData object);
// The same actions under another name, for every new layer the user makes
// (a traced picture, a drawn shape, a text): appended as the last layer
// when append is set, else after the selected one.
void PES_SetInsertActions(Command& command, PESData object, const std::string& name, bool append = false);
// An import whose input could not be read: the user is told in a message
// box, the command is named "Import" and has no actions, so its caller
// neither changes the document nor records it.
void PES_FailImport(Command& command, const std::string& what);

// A stitch object as imports keep it: plain stitches (type 1) whose colour
// index follows its first thread, centred on the origin, its blocks stored
// as the merged data.
void PES_PrepareImportedStitches(PESData& object);
