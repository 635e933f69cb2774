/*
 * Talks over HTTP to the stick's storage service to mount, unmount, read the version and status,
 * delete files and upload a design as multipart form data. Each request blocks until the reply
 * arrives. The reply lands in the shared globals http_data, http_count and http_status, which the
 * code reads straight afterwards. The working flag marks a session in progress: connecting sets
 * it, disconnecting clears it, and getVornStickVersion answers "0" while it is set.
 * VornStick_WithMountedStorage runs work between a mount and an unmount.
 */
#include "VornStick.h"

#include <algorithm>
#include <cctype>
#include <cstring>

#include "GUI_Log.h"
#include "GUI_Utils.h"
#include "ext/HttpBlocking.h"
#include "ext/NetworkEndpoints.h"
#include "ext/NetworkHooks.h"
#include "ext/UrlEncode.h"

namespace {

constexpr char kModule[] = "VornStick";
// Mounting counts as done only when the trimmed reply equals this text exactly; unmounting is
// checked against the next text the same way.
constexpr char kMountReply[] = "{\"status\":\"0\"}";
constexpr char kUnmountReply[] = "{\"status\":\"1\"}";
constexpr char kBoundary[] = "myboundary";
constexpr size_t kMaxPatternBytes = 64;

bool working = false;

// Copies the global reply of the last request. Any later request replaces it.
std::string replyText() {
    return std::string(reinterpret_cast<const char*>(http_data), static_cast<size_t>(http_count));
}

// One GET to the storage service; true on a 2xx reply.
bool storageRequest(const std::string& path) {
    // The reply is cleared first, so the checks see only this request's answer.
    HTTP_ClearReply();
    try {
        happyhttp::Connection connection(networkEndpoints.stickAddress.c_str(),
                                         networkEndpoints.stickStoragePort,
                                         networkEndpoints.stickRequestSeconds);
        connection.setcallbacks(OnBegin, OnData, OnComplete, nullptr);
        // Starting the status at 0 means a request that never answers fails the 2xx check.
        http_status = 0;
        connection.request("GET", path.c_str());
        HTTP_WaitForResponses(connection, networkEndpoints.stickRequestSeconds);
    } catch (const happyhttp::Wobbly& failure) {
        GUI_LogError(kModule, "Exception: %s", failure.what());
        // A failed request leaves "0" as the reply, which the status check reads as false.
        HTTP_SetReply("0");
        return false;
    }
    if (http_status < 200 || http_status > 299) {
        GUI_LogError(kModule, "%s answered %d", path.c_str(), http_status);
        HTTP_SetReply("0");
        return false;
    }
    return true;
}

// For example, "1.2.10" passes, while "1..2", ".1", "1." and "1a" fail. The first and last bytes
// are digits, so a '.' is never last and text[i + 1] stays in range.
bool isVersionText(const std::string& text) {
    if (text.empty() || !std::isdigit(static_cast<unsigned char>(text.front())) ||
        !std::isdigit(static_cast<unsigned char>(text.back()))) {
        return false;
    }
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '.') {
            if (text[i + 1] == '.') return false;
        } else if (!std::isdigit(static_cast<unsigned char>(c))) {
            return false;
        }
    }
    return true;
}

// Only ASCII letters, digits, '.', '_', '*' and '-' are allowed, up to 64 bytes. So "*.pe*" passes
// and "../x" fails on '/'.
bool isDeletePattern(const std::string& pattern) {
    if (pattern.empty() || pattern.size() > kMaxPatternBytes) return false;
    return std::all_of(pattern.begin(), pattern.end(), [](unsigned char c) {
        return (std::isalnum(c) && c < 0x80) || c == '.' || c == '_' || c == '*' || c == '-';
    });
}

}  // namespace

bool VornStick_IsWorking() { return working; }

bool connectVornStick() {
    working = true;
    // The reply is compared only if the request succeeded.
    const bool mounted = storageRequest("/sdcard/mount") && guiTrim(replyText(), "") == kMountReply;
    if (mounted) {
        GUI_LogNotice(kModule, "Connected to VornStick");
    } else {
        GUI_LogError(kModule, "Cannot connect to VornStick");
    }
    return mounted;
}

bool disConnectVornStick() {
    working = true;
    GUI_LogNotice(kModule, "Disconnecting...");
    const bool unmounted = storageRequest("/sdcard/unmount") && guiTrim(replyText(), "") == kUnmountReply;
    if (unmounted) {
        GUI_LogNotice(kModule, "Disconnected from VornStick");
    } else {
        GUI_LogError(kModule, "Disconnect VornStick fail");
    }
    // The flag is cleared whatever the unmount result.
    working = false;
    return unmounted;
}

std::string getVornStickVersion() {
    if (working) {
        GUI_LogNotice(kModule, "Version Busy...");
        return "0";
    }
    working = true;
    GUI_LogNotice(kModule, "Get Version...");
    std::string version = "0";
    if (storageRequest("/sdcard/version")) {
        const std::string reply = guiTrim(replyText(), "");
        if (isVersionText(reply)) {
            version = reply;
        } else {
            GUI_LogError(kModule, "not a version: %s", reply.c_str());
        }
    }
    GUI_LogNotice(kModule, "Get version %s", version.c_str());
    working = false;
    return version;
}

bool getVornStickStatus() {
    // True only for a non-empty reply whose first byte is not '0'.
    return storageRequest("/sdcard/status") && http_count > 0 && http_data[0] != '0';
}

bool VornStickDeleteFiles(std::string pattern) {
    if (!isDeletePattern(pattern)) {
        GUI_LogError(kModule, "refused file pattern %s", pattern.c_str());
        return false;
    }
    // Both requests are always sent. The second removes "*.pe*" under /mnt/sda whatever the
    // pattern was. "%20" is an encoded space.
    const bool first =
        storageRequest("/sdcard/_gogo_do!?cmd=rm%20/vorn/files/" + GUI_EncodeRequestPath(pattern));
    const bool second = storageRequest("/sdcard/_gogo_do!?cmd=rm%20/mnt/sda/*.pe*");
    return first && second;
}

bool sendFileToVornStick(const char* name, const void* data, int size) {
    const std::string fileName = name ? name : "";
    // A quote, CR, LF, backslash or slash in the name would break the Content-Disposition header,
    // so such names are refused.
    if (fileName.empty() || fileName.find_first_of("\"\r\n\\/") != std::string::npos || size < 0) {
        GUI_LogError(kModule, "refused upload name %s", fileName.c_str());
        return false;
    }
    const std::string head = std::string("--") + kBoundary + "\r\n" +
                             "Content-Type: application/octet-stream\r\n"
                             "Content-Disposition: form-data; name=\"fileToUpload\"; filename=\"" +
                             fileName + "\"\r\n" + "Content-Transfer-Encoding: 8bit\r\n" + "\r\n";
    const std::string tail = std::string("\r\n--") + kBoundary + "--\r\n";
    char length[32];
    // Content-Length counts head, data and tail together. The tail is 18 bytes: "\r\n", "--", the
    // 10-byte boundary, "--" and "\r\n".
    snprintf(length, sizeof length, "%i",
             static_cast<int>(head.size()) + size + static_cast<int>(tail.size()));
    http_status = 0;
    try {
        happyhttp::Connection connection(networkEndpoints.stickAddress.c_str(),
                                         networkEndpoints.stickStoragePort,
                                         networkEndpoints.stickRequestSeconds);
        connection.setcallbacks(OnBegin, OnData, OnComplete, nullptr);
        connection.putrequest("POST", "/u.php");
        connection.putheader("Connection", "close");
        connection.putheader("Content-Length", length);
        // This boundary text must match kBoundary.
        connection.putheader("Content-type", "multipart/form-data; boundary=myboundary");
        connection.endheaders();
        connection.send(reinterpret_cast<const unsigned char*>(head.data()), static_cast<int>(head.size()));
        connection.send(static_cast<const unsigned char*>(data), size);
        connection.send(reinterpret_cast<const unsigned char*>(tail.data()), static_cast<int>(tail.size()));
        HTTP_WaitForResponses(connection, networkEndpoints.stickRequestSeconds);
    } catch (const happyhttp::Wobbly& failure) {
        GUI_LogError(kModule, "%s", failure.what());
        GUI_HookShowErrorMessage("Network ERROR", failure.what());
        return false;
    }
    // Success needs a 2xx status and the word "uploaded" in the reply.
    const bool uploaded = http_status >= 200 && http_status <= 299 &&
                          std::strstr(reinterpret_cast<char*>(http_data), "uploaded");
    if (!uploaded) {
        GUI_LogError(kModule, "upload of %s answered %d", fileName.c_str(), http_status);
    }
    return uploaded;
}

bool VornStick_WithMountedStorage(const std::function<bool()>& work) {
    const bool mounted = connectVornStick();
    // The work runs only after a successful mount.
    const bool worked = mounted && work();
    // Unmount whatever happened: a stick left mounted is unusable on the machine.
    const bool unmounted = disConnectVornStick();
    return mounted && worked && unmounted;
}

bool VornStick_SendDesign(const std::string& name, const void* data, int size) {
    return VornStick_WithMountedStorage([&] { return sendFileToVornStick(name.c_str(), data, size); });
}

bool VornStick_ClearDesigns() {
    return VornStick_WithMountedStorage([] { return VornStickDeleteFiles("*.pe*"); });
}

// For example, "a.pes" ends with ".pes". An ending longer than the text returns false before the
// compare.
bool str_ends_with(const std::string& text, const std::string& ending) {
    return ending.size() <= text.size() &&
           text.compare(text.size() - ending.size(), ending.size(), ending) == 0;
}

std::string pes_url_encode(const std::string& text) { return url_encode(text); }
