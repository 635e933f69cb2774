#pragma once
// The downloaded-content cache "_res/cache" in the preference folder.

// Removes the cache folder with everything in it, printing the folder (and
// the error when removal fails) on standard output; true when it is gone or
// was never there. Refuses (false) without an absolute preference folder.
bool removeContentCache();
