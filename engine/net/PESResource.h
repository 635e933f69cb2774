#pragma once
// The resource folder "_res/" in the preference folder and its update from
// the content server: the index "resource.ini" (archives to install, files
// to remove, the scalable-font id table, the newest program version) and
// the markers of installed archives. Unpacking is in ResourceUnzip.h.
//
// Nothing named by the index leaves the resource folder: archive names are
// single plain file names and removals go through the safe join.
#include <chrono>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/net/PESResourcePath.h"

constexpr int kResourcePathBytes = 512;  // terminator included
// The resource directory on the content server.
constexpr char maruvelResourceDirectory[] = "/_res.tazel4pro/";

extern char __pes_resource_path[kResourcePathBytes];
extern std::string latest_version;
extern std::vector<std::string> resourceDownloadList;
// The [FONTID] table (oxsf_index, oxsf_index_num) belongs to the font list.

// The resource directory as a full URL on the content server.
std::string maruvelResourceURL();


// Blocking GET of the named file of the resource directory into the resource
// folder (and `http_data`). The file is replaced only by a complete 2xx reply.
bool downloadResource(std::string name);

// The start-up index step: path, internet probe, "resource.ini", parse.
// False only when the index was answered with 404 or cannot be read.
bool PES_ResourceInit();
// The same step carried by the main loop's frames (HttpExchange.h): returns
// at once, and `done` runs from a later frame with what PES_ResourceInit
// returns, so neither a closed nor a silent server holds a frame. The index
// request ends by `budgetEnd` (within a second) whatever its own limit.
using PES_UpdateClock = std::chrono::steady_clock;
void PES_ResourceInitAsync(std::function<void(bool)> done,
                           PES_UpdateClock::time_point budgetEnd = PES_UpdateClock::time_point::max());
// Whole seconds left until `end`, rounded up; 0 once it has passed.
long long PES_SecondsUntil(PES_UpdateClock::time_point end);

// The inih key handler of "resource.ini"; always continues.
int resource_handler(void* user, const char* section, const char* name, const char* value);

// A name the index may give an archive: one component of [A-Za-z0-9._-], not "." or "..".
bool PES_IsResourceName(const std::string& name);
// The empty marker beside an installed archive (its name with "_" appended).
bool PES_IsResourceInstalled(const std::string& name);
bool PES_MarkResourceInstalled(const std::string& name);

// Compares dotted version texts numerically, part by part ("4.5.0" is
// older than "4.05.01"); missing parts count as 0. Negative, 0 or positive.
int PES_CompareVersions(const std::string& a, const std::string& b);
