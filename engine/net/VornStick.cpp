/*
 * Drives the stick's storage service over HTTP. Each VornStick_Request... call starts one
 * asynchronous GET or POST through HttpExchange and reports through a done callback, and the plain
 * functions run the same requests through HttpExchange::await. storageRequest is the shared path
 * for the GETs: it records the status, then copies a 2xx body into the reply buffer that replyText
 * reads, or writes "0" there on failure. Two file-level flags, working and versionRunning, make
 * the version request refuse while a mount session or another version request is in progress.
 * VornStick_WithMountedStorage and VornStick_RequestClearDesigns issue the unmount after every
 * mount attempt.
 */
#include "engine/net/VornStick.h"

#include <algorithm>
#include <cctype>
#include <cstring>

#include "engine/core/GUI_Log.h"
#include "engine/core/GUI_Utils.h"
#include "engine/net/HttpBlocking.h"
#include "engine/net/HttpExchange.h"
#include "engine/net/NetworkEndpoints.h"
#include "engine/net/NetworkHooks.h"
#include "engine/net/UrlEncode.h"

namespace {

constexpr char kModule[] = "VornStick";
// These are the exact trimmed bodies that count as a successful mount and unmount; any other reply
// counts as failure, even a 2xx one.
constexpr char kMountReply[] = "{\"status\":\"0\"}";
constexpr char kUnmountReply[] = "{\"status\":\"1\"}";
// Must match the boundary written literally into the upload's Content-type header, or the service
// cannot split the body.
constexpr char kBoundary[] = "myboundary";
// Upper bound on a delete pattern, checked in isDeletePattern before any request is built.
constexpr size_t kMaxPatternBytes = 64;

// Set at the start of both mount and unmount and cleared only when an unmount's reply arrives, so
// a failed mount still leaves the storage reported as working until an unmount runs.
bool working = false;         // mounted, until the next unmount has ended
bool versionRunning = false;  // a version request is under way

std::string replyText() {
    // Reads the shared reply buffer that storageRequest and the upload callback fill, so it is
    // only meaningful inside a done callback.
    return std::string(reinterpret_cast<const char*>(http_data), static_cast<size_t>(http_count));
}

// One GET to the storage service, awaited over frames; `done(true)` on a 2xx
// reply, whose body is then in the reply buffer. A failure logs one line and
// leaves the failure marker.
void storageRequest(const std::string& path, std::function<void(bool)> done) {
    HttpExchangeRequest request{"GET", path, {}, {}};
    HttpExchange::start(networkEndpoints.stickAddress, networkEndpoints.stickStoragePort, request,
                        networkEndpoints.stickRequestSeconds, [path, done](const HttpExchange& exchange) {
                            // The status is recorded before any branch, so it can also be read
                            // after a failure.
                            http_status = exchange.status;
                            bool ok = false;
                            if (exchange.failed()) {
                                GUI_LogError(kModule, "Exception: %s", exchange.errorText.c_str());
                                // Leaves "0" in the reply buffer, so a reader of http_data sees
                                // the failure marker rather than an older reply.
                                HTTP_SetReply("0");
                            } else if (!exchange.isSuccess()) {
                                GUI_LogError(kModule, "%s answered %d", path.c_str(), exchange.status);
                                HTTP_SetReply("0");
                            } else {
                                HTTP_SetReplyBytes(exchange.body);
                                ok = true;
                            }
                            if (done) done(ok);
                        });
}

// Accepts digits separated by single dots, with a digit at both ends. For example, "1.2.10" and
// "7" pass, while "1..2", ".1" and "1." fail.
bool isVersionText(const std::string& text) {
    if (text.empty() || !std::isdigit(static_cast<unsigned char>(text.front())) ||
        !std::isdigit(static_cast<unsigned char>(text.back()))) {
        return false;
    }
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '.') {
            // text[i + 1] stays in range because the last character was already checked to be a
            // digit, so a dot never ends the text.
            if (text[i + 1] == '.') return false;
        } else if (!std::isdigit(static_cast<unsigned char>(c))) {
            return false;
        }
    }
    return true;
}

// Allows only ASCII alphanumerics and . _ * -, so the pattern cannot add a space, slash or query
// separator to the rm command it is appended to. For example, "*.pe*" passes.
bool isDeletePattern(const std::string& pattern) {
    if (pattern.empty() || pattern.size() > kMaxPatternBytes) return false;
    return std::all_of(pattern.begin(), pattern.end(), [](unsigned char c) {
        return (std::isalnum(c) && c < 0x80) || c == '.' || c == '_' || c == '*' || c == '-';
    });
}

}  // namespace

// Busy covers both the mount session and a running version request, the same pair that
// VornStick_RequestVersion refuses on.
bool VornStick_IsWorking() { return working || versionRunning; }

void VornStick_RequestMount(std::function<void(bool)> done) {
    // Marked busy before the request goes out, so a version request started meanwhile is refused.
    working = true;
    storageRequest("/sdcard/mount", [done](bool ok) {
        // Success needs both a 2xx reply and a trimmed body equal to kMountReply.
        const bool mounted = ok && guiTrim(replyText(), "") == kMountReply;
        if (mounted) {
            GUI_LogNotice(kModule, "Connected to VornStick");
        } else {
            GUI_LogError(kModule, "Cannot connect to VornStick");
        }
        if (done) done(mounted);
    });
}

void VornStick_RequestUnmount(std::function<void(bool)> done) {
    working = true;
    GUI_LogNotice(kModule, "Disconnecting...");
    storageRequest("/sdcard/unmount", [done](bool ok) {
        const bool unmounted = ok && guiTrim(replyText(), "") == kUnmountReply;
        if (unmounted) {
            GUI_LogNotice(kModule, "Disconnected from VornStick");
        } else {
            GUI_LogError(kModule, "Disconnect VornStick fail");
        }
        // Cleared whatever the outcome, so a failed unmount still ends the busy state.
        working = false;
        if (done) done(unmounted);
    });
}

void VornStick_RequestVersion(std::function<void(const std::string&)> done) {
    // A refusal answers "0" before returning, without sending a request or touching the reply
    // buffer.
    if (working || versionRunning) {
        GUI_LogNotice(kModule, "Version Busy...");
        if (done) done("0");
        return;
    }
    versionRunning = true;
    GUI_LogNotice(kModule, "Get Version...");
    storageRequest("/sdcard/version", [done](bool ok) {
        // The result stays "0" on a failed request or on a reply that is not version text.
        std::string version = "0";
        if (ok) {
            const std::string reply = guiTrim(replyText(), "");
            if (isVersionText(reply)) {
                version = reply;
            } else {
                GUI_LogError(kModule, "not a version: %s", reply.c_str());
            }
        }
        GUI_LogNotice(kModule, "Get version %s", version.c_str());
        versionRunning = false;
        if (done) done(version);
    });
}

void VornStick_RequestDelete(const std::string& pattern, std::function<void(bool)> done) {
    if (!isDeletePattern(pattern)) {
        GUI_LogError(kModule, "refused file pattern %s", pattern.c_str());
        if (done) done(false);
        return;
    }
    // Runs two removals in sequence. The second, with its fixed pattern, runs after the first
    // whatever the first's outcome, and done receives true only when both succeeded. The encoding
    // changes nothing here, because isDeletePattern already excluded every byte it would escape.
    storageRequest("/sdcard/_gogo_do!?cmd=rm%20/vorn/files/" + GUI_EncodeRequestPath(pattern), [done](bool first) {
        storageRequest("/sdcard/_gogo_do!?cmd=rm%20/mnt/sda/*.pe*", [first, done](bool second) {
            if (done) done(first && second);
        });
    });
}

void VornStick_RequestUpload(const std::string& name, const void* data, int size, std::function<void(bool)> done) {
    // Refuses a name that could break out of the quoted filename or the header line (quote, CR,
    // LF, backslash, slash), a negative size, or a null buffer with bytes to send.
    if (name.empty() || name.find_first_of("\"\r\n\\/") != std::string::npos || size < 0 ||
        (data == nullptr && size > 0)) {
        GUI_LogError(kModule, "refused upload name %s", name.c_str());
        if (done) done(false);
        return;
    }
    // Multipart layout: the boundary line, the part headers, a blank line, the raw file bytes,
    // then CRLF and the closing boundary with trailing dashes. For example, "a.pes" with 3 bytes
    // gives the head, the 3 bytes, then "\r\n--myboundary--\r\n".
    const std::string head = std::string("--") + kBoundary + "\r\n" +
                             "Content-Type: application/octet-stream\r\n"
                             "Content-Disposition: form-data; name=\"fileToUpload\"; filename=\"" +
                             name + "\"\r\n" + "Content-Transfer-Encoding: 8bit\r\n" + "\r\n";
    const std::string tail = std::string("\r\n--") + kBoundary + "--\r\n";
    HttpExchangeRequest request{"POST", "/u.php", {}, {}};
    request.body = head;
    if (size > 0) request.body.append(static_cast<const char*>(data), static_cast<size_t>(size));
    request.body += tail;
    // Content-Length is computed from the finished body, so it counts the head and tail; with size
    // 0 the body is the head plus the tail only.
    request.headers = {{"Connection", "close"},
                       {"Content-Length", std::to_string(request.body.size())},
                       {"Content-type", "multipart/form-data; boundary=myboundary"}};
    // Reset before starting, so an older status is not read while the upload is pending.
    http_status = 0;
    HttpExchange::start(networkEndpoints.stickAddress, networkEndpoints.stickStoragePort, request,
                        networkEndpoints.stickRequestSeconds, [name, done](const HttpExchange& exchange) {
                            http_status = exchange.status;
                            if (exchange.failed()) {
                                GUI_LogError(kModule, "%s", exchange.errorText.c_str());
                                // Only a request that fails to complete raises the error box; a
                                // non-2xx reply, or a body without "uploaded", is only logged and
                                // reported as false.
                                GUI_HookShowErrorMessage("Network ERROR", exchange.errorText);
                                if (done) done(false);
                                return;
                            }
                            // The reply buffer is updated only on 2xx; unlike storageRequest,
                            // nothing is written to it on failure.
                            if (exchange.isSuccess()) HTTP_SetReplyBytes(exchange.body);
                            const bool uploaded = exchange.isSuccess() &&
                                                  exchange.body.find("uploaded") != std::string::npos;
                            if (!uploaded) {
                                GUI_LogError(kModule, "upload of %s answered %d", name.c_str(), exchange.status);
                            }
                            if (done) done(uploaded);
                        });
}

void VornStick_RequestClearDesigns(std::function<void(bool)> done) {
    VornStick_RequestMount([done](bool mounted) {
        // Unmount whatever happened: a stick left mounted is unusable on the machine.
        auto unmount = [done, mounted](bool worked) {
            VornStick_RequestUnmount([done, mounted, worked](bool unmounted) {
                if (done) done(mounted && worked && unmounted);
            });
        };
        // A failed mount skips the delete but still unmounts, passing false as the delete result.
        if (!mounted) {
            unmount(false);
            return;
        }
        // The unmount lambda also serves as the delete callback, so its worked argument is the
        // delete's result.
        VornStick_RequestDelete("*.pe*", unmount);
    });
}

bool connectVornStick() { return HttpExchange::await(false, [](auto done) { VornStick_RequestMount(done); }); }

bool disConnectVornStick() { return HttpExchange::await(false, [](auto done) { VornStick_RequestUnmount(done); }); }

std::string getVornStickVersion() {
    return HttpExchange::await(std::string("0"), [](auto done) { VornStick_RequestVersion(done); });
}

bool getVornStickStatus() {
    const bool ok = HttpExchange::await(false, [](auto done) { storageRequest("/sdcard/status", done); });
    // True needs a 2xx reply whose first byte is not '0'; the "0" failure marker fails this test
    // as well.
    return ok && http_count > 0 && http_data[0] != '0';
}

bool VornStickDeleteFiles(std::string pattern) {
    return HttpExchange::await(false, [&pattern](auto done) { VornStick_RequestDelete(pattern, done); });
}

bool sendFileToVornStick(const char* name, const void* data, int size) {
    // A null name becomes empty, which VornStick_RequestUpload refuses without sending a request.
    const std::string fileName = name ? name : "";
    return HttpExchange::await(false, [&](auto done) { VornStick_RequestUpload(fileName, data, size, done); });
}

bool VornStick_WithMountedStorage(const std::function<bool()>& work) {
    const bool mounted = connectVornStick();
    // work runs only after a successful mount, while the unmount below runs in every case.
    const bool worked = mounted && work();
    // Unmount whatever happened: a stick left mounted is unusable on the machine.
    const bool unmounted = disConnectVornStick();
    return mounted && worked && unmounted;
}

bool VornStick_SendDesign(const std::string& name, const void* data, int size) {
    return VornStick_WithMountedStorage([&] { return sendFileToVornStick(name.c_str(), data, size); });
}

bool VornStick_ClearDesigns() {
    return HttpExchange::await(false, [](auto done) { VornStick_RequestClearDesigns(done); });
}

bool str_ends_with(const std::string& text, const std::string& ending) {
    // The size test comes first so that text.size() - ending.size() cannot wrap; an empty ending
    // always matches.
    return ending.size() <= text.size() &&
           text.compare(text.size() - ending.size(), ending.size(), ending) == 0;
}

std::string pes_url_encode(const std::string& text) { return url_encode(text); }
