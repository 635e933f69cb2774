// Not a test program: a function that two fixture archives both hold, so that
// the whole-archive link can show it notices a function defined twice.
int wholeArchiveFixtureDefinedTwice() { return 2; }
