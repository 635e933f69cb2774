#pragma once
// Work that the main loop advances once per frame, such as a download in
// progress. The loop owns a registered object: once pump() reports that the
// work is over, the loop removes and deletes it.
class GUI_Heartbeat {
public:
    virtual ~GUI_Heartbeat() = default;
    // One step; true while the work is outstanding, false once it has
    // finished or failed (its completion callback having run).
    virtual bool pump() = 0;
};
