/*
 * Blocking HTTP helpers that share one global reply buffer. The begin callbacks reset the buffer
 * and record the status, and the data callbacks append only 2xx bodies, throwing once the cap
 * would be passed. `downloadFile` and `httpPost` build a connection, send the request and block in
 * `HTTP_WaitForResponses`, which pumps in 100 ms poll slices until the deadline. The async pair
 * keeps its connection in `cnntDownload` between frames. The status probe reads into a private
 * struct passed as userdata, and the browser handlers append into the same shared buffer.
 */
#include "engine/net/HttpBlocking.h"

#include <chrono>
#include <cstdio>
#include <cstring>
#include <memory>

#include "engine/core/GUI_Log.h"
#include "engine/net/NetworkEndpoints.h"

// Holds at most kHttpMaxBodyBytes of body plus one closing 0; every writer below keeps
// http_data[http_count] == 0, so the buffer always reads as a C string.
unsigned char http_data[kHttpDataBytes];
int http_count = 0;
int http_status = 0;
bool download_error = false;
// Set while a blocking `downloadFile` runs and from `downloadFileAsync` until `downloadPump` ends
// it; while it is non-null, a new async start is refused.
happyhttp::Connection* cnntDownload = nullptr;

namespace {

constexpr char kModule[] = "HTTP";
// How long one wait in poll lasts before the deadline is looked at again.
constexpr int kPollSliceMilliseconds = 100;

bool isSuccess(int status) { return status >= 200 && status <= 299; }

// Runs at each response start, so bytes of an earlier reply never stay in the buffer, and the
// status is known before any data arrives for `appendReply` to filter on.
void beginReply(const happyhttp::Response* response) {
    http_count = 0;
    http_data[0] = 0;
    http_status = response->getstatus();
}

void appendReply(const unsigned char* data, int count) {
    if (!isSuccess(http_status)) {
        return;
    }
    // Written as count > max - kept rather than kept + count > max, so the int sum cannot
    // overflow; e.g. with 1999990 kept and a 20-byte piece, 20 > 9 throws, and the throw leaves
    // the pump for the caller.
    if (count > kHttpMaxBodyBytes - http_count) {
        throw happyhttp::Wobbly("Response too large");
    }
    std::memcpy(http_data + http_count, data, static_cast<size_t>(count));
    http_count += count;
    http_data[http_count] = 0;
}

}  // namespace

void OnBegin(const happyhttp::Response* response, void*) {
    GUI_LogNotice(kModule, "BEGIN (%d %s)", response->getstatus(), response->getreason());
    beginReply(response);
}

void OnData(const happyhttp::Response*, void*, const unsigned char* data, int count) {
    appendReply(data, count);
}

// Data has already been terminated piece by piece; this only restates the closing 0.
void OnComplete(const happyhttp::Response*, void*) { http_data[http_count] = 0; }

// Same buffer handling as the plain callbacks and a different log line; `httpPost` installs these.
void OnBeginCloud(const happyhttp::Response* response, void*) {
    GUI_LogNotice(kModule, "Begin");
    beginReply(response);
}

void OnDataCloud(const happyhttp::Response*, void*, const unsigned char* data, int count) {
    appendReply(data, count);
}

void OnCompleteCloud(const happyhttp::Response*, void*) { http_data[http_count] = 0; }

void HTTP_ClearReply() {
    http_count = 0;
    http_data[0] = 0;
}

void HTTP_SetReply(const char* text) {
    // Clamped so the closing 0 still fits: a text longer than 1999999 bytes is cut there.
    const size_t length = std::min(std::strlen(text), static_cast<size_t>(kHttpMaxBodyBytes));
    std::memcpy(http_data, text, length);
    http_count = static_cast<int>(length);
    http_data[http_count] = 0;
}

void HTTP_SetReplyBytes(const std::string& bytes) {
    const size_t length = std::min(bytes.size(), static_cast<size_t>(kHttpMaxBodyBytes));
    std::memcpy(http_data, bytes.data(), length);
    http_count = static_cast<int>(length);
    http_data[http_count] = 0;
}

// Pumps before checking, so data that has already arrived counts. Each wait is the smaller of the
// time left and 100 ms, so the deadline is checked often and the last wait does not overshoot;
// e.g. with 250 ms left it waits 100, 100 and 50 ms, then throws "Timed out" unless nothing is
// outstanding.
void HTTP_WaitForResponses(happyhttp::Connection& connection, int deadlineSeconds) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(deadlineSeconds);
    while (true) {
        connection.pump();
        if (!connection.outstanding()) {
            return;
        }
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) {
            throw happyhttp::Wobbly("Timed out");
        }
        connection.wait(static_cast<int>(std::min<long long>(left.count(), kPollSliceMilliseconds)));
    }
}

int downloadFile(const char* host, int port, const char* path, int deadlineSeconds) {
    // A deadline of zero or less falls back to the endpoint limit.
    const int deadline = deadlineSeconds > 0 ? deadlineSeconds : networkEndpoints.indexRequestSeconds;
    // Reset so the return value is 0 unless a response began during this call.
    http_status = 0;
    std::unique_ptr<happyhttp::Connection> connection(new happyhttp::Connection(host, port, deadline));
    // Published for the length of the blocking call; the unique_ptr deletes the connection on both
    // paths.
    cnntDownload = connection.get();
    try {
        connection->setcallbacks(OnBegin, OnData, OnComplete, nullptr);
        connection->request("GET", path);
        HTTP_WaitForResponses(*connection, deadline);
    } catch (...) {
        cnntDownload = nullptr;
        throw;
    }
    cnntDownload = nullptr;
    return http_status;
}

int httpPost(const char* host, int port, const char* path, const char* body, int bodyLength,
             const char* contentType, int deadlineSeconds) {
    const int deadline = deadlineSeconds > 0 ? deadlineSeconds : networkEndpoints.stickRequestSeconds;
    http_status = 0;
    char lengthText[32];
    // 32 characters hold any int's decimal text.
    snprintf(lengthText, sizeof lengthText, "%i", bodyLength);
    // A stack connection, destroyed on return or on a throw.
    happyhttp::Connection connection(host, port, deadline);
    connection.setcallbacks(OnBeginCloud, OnDataCloud, OnCompleteCloud, nullptr);
    connection.putrequest("POST", path);
    connection.putheader("Connection", "close");
    connection.putheader("Content-Length", lengthText);
    connection.putheader("Content-type", contentType);
    connection.endheaders();
    connection.send(reinterpret_cast<const unsigned char*>(body), bodyLength);
    HTTP_WaitForResponses(connection, deadline);
    return http_status;
}

void downloadFileAsync(const char* host, int port, const char* path) {
    // Only one async download at a time; a second call while one runs does nothing.
    if (cnntDownload != nullptr) {
        return;
    }
    http_status = 0;
    std::unique_ptr<happyhttp::Connection> connection(
        new happyhttp::Connection(host, port, networkEndpoints.indexRequestSeconds));
    connection->setcallbacks(OnBegin, OnData, OnComplete, nullptr);
    connection->request("GET", path);
    // Ownership passes to the global only after the request is queued; if construction or
    // `request` throws, the unique_ptr deletes it and the global stays null.
    cnntDownload = connection.release();
}

bool downloadPump() {
    if (cnntDownload == nullptr) {
        // Returns true when nothing runs; false comes only from the pump on which the download
        // ends.
        return true;
    }
    try {
        cnntDownload->pump();
    } catch (...) {
        delete cnntDownload;
        cnntDownload = nullptr;
        throw;
    }
    if (cnntDownload->outstanding()) {
        return true;
    }
    delete cnntDownload;
    cnntDownload = nullptr;
    return false;
}

namespace {

// The status probe keeps its own small reply, apart from `http_data`.
constexpr int kStatusBodyBytes = 1000;
// `status` stays -1 until the begin callback runs; the struct reaches the captureless lambdas
// through the userdata pointer.
struct StatusProbe {
    int status = -1;
    int count = 0;
    char body[kStatusBodyBytes];
};

}  // namespace

int GUI_GetHttpStatus(const char* host, int port, const char* path, int deadlineSeconds) {
    const int deadline = deadlineSeconds > 0 ? deadlineSeconds : networkEndpoints.probeSeconds;
    StatusProbe probe;
    happyhttp::Connection connection(host, port, deadline);
    connection.setcallbacks(
        [](const happyhttp::Response* response, void* userdata) {
            StatusProbe* p = static_cast<StatusProbe*>(userdata);
            GUI_LogVerbose(kModule, "BEGIN (%d %s)", response->getstatus(), response->getreason());
            p->status = response->getstatus();
            p->count = 0;
        },
        [](const happyhttp::Response*, void* userdata, const unsigned char* data, int n) {
            StatusProbe* p = static_cast<StatusProbe*>(userdata);
            // The strict < keeps `count` at 999 at most, leaving room for the 0; a piece that does
            // not fit whole is dropped, not cut.
            if (n < kStatusBodyBytes - p->count) {
                std::memcpy(p->body + p->count, data, static_cast<size_t>(n));
                p->count += n;
            }
        },
        [](const happyhttp::Response*, void* userdata) {
            StatusProbe* p = static_cast<StatusProbe*>(userdata);
            p->body[p->count] = 0;
        },
        &probe);
    connection.request("GET", path);
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(deadline);
    // Stops as soon as the status is known, without reading the rest of the body; if the
    // connection ends without a response, -1 is returned.
    while (connection.outstanding() && probe.status < 0) {
        connection.pump();
        // Checked after the pump, with a fixed 100 ms wait, so the deadline may pass by up to one
        // slice.
        if (std::chrono::steady_clock::now() > end) {
            throw happyhttp::Wobbly("Timed out");
        }
        connection.wait(kPollSliceMilliseconds);
    }
    return probe.status;
}

// Only Wobbly failures become -1; other exceptions propagate.
int GUI_GetNetworkStatus() {
    try {
        return GUI_GetHttpStatus(networkEndpoints.probeHost.c_str(), networkEndpoints.probePort, "/");
    } catch (const happyhttp::Wobbly& failure) {
        GUI_LogError(kModule, "network status: %s", failure.what());
        return -1;
    }
}

// Appends to what the buffer already holds and clamps to the room left; e.g. with 1999990 bytes
// kept and 20 offered, 9 are copied.
void emscripten_onload(unsigned, void* data, unsigned size) {
    const int fits =
        static_cast<int>(std::min<unsigned>(size, static_cast<unsigned>(kHttpMaxBodyBytes - http_count)));
    std::memcpy(http_data + http_count, data, static_cast<size_t>(fits));
    http_count += fits;
    http_data[http_count] = 0;
    GUI_LogNotice("emscripten_onload", "total %i bytes", http_count);
}

// Sets the shared flag, which nothing here resets, and zeroes the count.
void emscripten_onerror(unsigned) {
    GUI_LogError("emscripten_onerror", "Download Error");
    http_count = 0;
    download_error = true;
}
