#pragma once
// The stick's storage service (port 8080 on the stick's address, both
// settings in NetworkEndpoints): mount, unmount, version, delete and the
// multipart upload of one design. Each request runs under the stick request
// limit and leaves the reply in `http_data`; it succeeds only on a 2xx
// reply of the expected form. A failure logs one line and leaves "0" in the
// reply buffer.
//
// The window uses the `VornStick_Request...` forms: they return at once and
// the main loop's frames carry the request (HttpExchange.h), so a stick that
// accepts and never answers never holds a frame; `done` runs from a later
// frame (at once, without a request, when the call is refused before it).
// The plain forms wait for the same request and return its result.
//
// The storage is busy (`VornStick_IsWorking`) from a mount until the next
// unmount has ended; the version is not asked for meanwhile. Use the
// mount sessions below so that the unmount always follows.
#include <functional>
#include <string>

bool connectVornStick();     // GET "/sdcard/mount": {"status":"0"}
bool disConnectVornStick();  // GET "/sdcard/unmount": {"status":"1"}
// The stick's version (digits and dots), "0" when busy, failed or anything else came back.
std::string getVornStickVersion();
bool getVornStickStatus();  // GET "/sdcard/status": a reply not starting with '0'
// Deletes the files matching `pattern` ([A-Za-z0-9._*-], 1 to 64 bytes) in
// both of the stick's design folders; false without any request for other patterns.
bool VornStickDeleteFiles(std::string pattern);
// Multipart POST of one file to "/u.php"; true on a 2xx reply saying "uploaded".
// A request that cannot go out is shown in a "Network ERROR" box.
bool sendFileToVornStick(const char* name, const void* data, int size);

bool VornStick_IsWorking();

void VornStick_RequestMount(std::function<void(bool)> done);
void VornStick_RequestUnmount(std::function<void(bool)> done);
// "0" when busy (mounted, or a version request under way) or on failure.
void VornStick_RequestVersion(std::function<void(const std::string&)> done);
void VornStick_RequestDelete(const std::string& pattern, std::function<void(bool)> done);
void VornStick_RequestUpload(const std::string& name, const void* data, int size, std::function<void(bool)> done);
// Mount, delete "*.pe*" and unmount, the unmount whatever failed before it.
void VornStick_RequestClearDesigns(std::function<void(bool)> done);

// Mount, run `work` when the mount succeeded, and unmount in every case.
// True only when all three succeeded.
bool VornStick_WithMountedStorage(const std::function<bool()>& work);
// The two sessions of the send and Wi-Fi dialogs.
bool VornStick_SendDesign(const std::string& name, const void* data, int size);
bool VornStick_ClearDesigns();

class VornStick {
public:
    static bool status() { return getVornStickStatus(); }
};

bool str_ends_with(const std::string& text, const std::string& ending);
std::string pes_url_encode(const std::string& text);
