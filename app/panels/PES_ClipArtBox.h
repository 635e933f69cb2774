#pragma once
// The clip-art tab of the tool box: an empty page a hosting main window may
// fill. Null until PES_CreateClipArtBox runs.
class GUI_View;

extern GUI_View* viewClipArtTab;

void PES_CreateClipArtBox();
void PES_ShowClipArtBox();
void PES_HideClipArtBox();
