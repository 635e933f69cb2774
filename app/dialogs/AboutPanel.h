#pragma once
// The About panel: the program's icon, name, project-format version and a
// line about what it is. Modal; a click outside or its close button ends
// it, and the main window gets its input back.

void OpenAbout();
