/*
 * Blocking HTTP over happyhttp, with the reply collected in one global buffer. downloadFile (GET)
 * and httpPost (POST) reset the status and install callbacks. They then pump the connection until
 * nothing is outstanding, or throw when the deadline passes. The begin callbacks store the status
 * and empty the buffer. The data callbacks append only for 2xx replies and keep a NUL after the
 * bytes. Both calls return the last status, and failures surface as happyhttp::Wobbly exceptions.
 */
#include "ext/HttpBlocking.h"

#include <chrono>
#include <cstdio>
#include <cstring>
#include <memory>

#include "GUI_Log.h"
#include "ext/NetworkEndpoints.h"

unsigned char http_data[kHttpDataBytes];
int http_count = 0;
int http_status = 0;
// Non-null only while downloadFile runs.
happyhttp::Connection* cnntDownload = nullptr;

namespace {

constexpr char kModule[] = "HTTP";
// How long one wait in poll lasts before the deadline is looked at again.
constexpr int kPollSliceMilliseconds = 100;

bool isSuccess(int status) { return status >= 200 && status <= 299; }

void beginReply(const happyhttp::Response* response) {
    http_count = 0;
    http_data[0] = 0;
    http_status = response->getstatus();
}

void appendReply(const unsigned char* data, int count) {
    // The body of a non-2xx reply is dropped, so the buffer stays an empty string.
    if (!isSuccess(http_status)) {
        return;
    }
    // Comparing against the space left avoids overflowing http_count + count. With a 1000-byte
    // limit and 600 held, a 500-byte chunk throws.
    if (count > kHttpMaxBodyBytes - http_count) {
        throw happyhttp::Wobbly("Response too large");
    }
    std::memcpy(http_data + http_count, data, static_cast<size_t>(count));
    http_count += count;
    http_data[http_count] = 0;
}

}  // namespace

void OnBegin(const happyhttp::Response* response, void*) {
    GUI_LogVerbose(kModule, "BEGIN (%d %s)", response->getstatus(), response->getreason());
    beginReply(response);
}

void OnData(const happyhttp::Response*, void*, const unsigned char* data, int count) { appendReply(data, count); }

void OnComplete(const happyhttp::Response*, void*) { http_data[http_count] = 0; }

void OnBeginCloud(const happyhttp::Response* response, void*) {
    GUI_LogVerbose(kModule, "Begin");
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
    // Text longer than the body limit is cut to it.
    const size_t length = std::min(std::strlen(text), static_cast<size_t>(kHttpMaxBodyBytes));
    std::memcpy(http_data, text, length);
    http_count = static_cast<int>(length);
    http_data[http_count] = 0;
}

void HTTP_WaitForResponses(happyhttp::Connection& connection, int deadlineSeconds) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(deadlineSeconds);
    while (true) {
        connection.pump();
        // Pumping before the check ends the loop as soon as the reply is complete, without waiting
        // a slice.
        if (!connection.outstanding()) {
            return;
        }
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) {
            throw happyhttp::Wobbly("Timed out");
        }
        // Each wait is the smaller of the time left and a slice: 250 ms left waits 100, 40 left
        // waits 40.
        connection.wait(static_cast<int>(std::min<long long>(left.count(), kPollSliceMilliseconds)));
    }
}

int downloadFile(const char* host, int port, const char* path, int deadlineSeconds) {
    // A deadline of zero or less falls back to the endpoint's default.
    const int deadline = deadlineSeconds > 0 ? deadlineSeconds : networkEndpoints.indexRequestSeconds;
    http_status = 0;
    std::unique_ptr<happyhttp::Connection> connection(new happyhttp::Connection(host, port, deadline));
    cnntDownload = connection.get();
    try {
        connection->setcallbacks(OnBegin, OnData, OnComplete, nullptr);
        connection->request("GET", path);
        HTTP_WaitForResponses(*connection, deadline);
    } catch (...) {
        // The global pointer is cleared before rethrowing, because the unique_ptr destroys the
        // connection on the way out.
        cnntDownload = nullptr;
        throw;
    }
    cnntDownload = nullptr;
    return http_status;
}

int httpPost(const char* host, int port, const char* path, const char* body, int bodyLength, const char* contentType,
             int deadlineSeconds) {
    const int deadline = deadlineSeconds > 0 ? deadlineSeconds : networkEndpoints.stickRequestSeconds;
    http_status = 0;
    char lengthText[32];
    // Content-Length is the body length as decimal text.
    snprintf(lengthText, sizeof lengthText, "%i", bodyLength);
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
