#pragma once
// Blocking requests that run inside one frame and leave the reply body in
// the shared buffer `http_data` (NUL-terminated, `http_count` bytes). Each
// has a deadline for the whole exchange and waits in poll, never spinning.
// A 2xx reply fills the buffer; any other leaves it empty; the status is
// returned and kept in `http_status`. Client failures (unreachable, cut,
// malformed, "Timed out", "Response too large") are thrown as
// happyhttp::Wobbly for the caller to catch.
#include <string>

#include "engine/net/happyhttp.h"

// The shared reply buffer and the most body bytes it keeps.
constexpr int kHttpDataBytes = 2000000;
constexpr int kHttpMaxBodyBytes = kHttpDataBytes - 1;

extern unsigned char http_data[kHttpDataBytes];
extern int http_count;
extern int http_status;  // of the last response that began; 0 before any
// The connection of the running blocking GET, null when none runs.
extern happyhttp::Connection* cnntDownload;

// Reply callbacks that fill the shared buffer. A body over the cap throws
// "Response too large"; a non-2xx body is not kept.
void OnBegin(const happyhttp::Response* response, void* userdata);
void OnData(const happyhttp::Response* response, void* userdata, const unsigned char* data, int count);
void OnComplete(const happyhttp::Response* response, void* userdata);
void OnBeginCloud(const happyhttp::Response* response, void* userdata);
void OnDataCloud(const happyhttp::Response* response, void* userdata, const unsigned char* data, int count);
void OnCompleteCloud(const happyhttp::Response* response, void* userdata);

// Empties the shared buffer (count 0, first byte 0).
void HTTP_ClearReply();
// Puts `text` into the shared buffer.
void HTTP_SetReply(const char* text);
// Puts the bytes into the shared buffer, as far as they fit.
void HTTP_SetReplyBytes(const std::string& bytes);

// Pumps until nothing is outstanding, waiting in poll; throws "Timed out"
// when `deadlineSeconds` pass first.
void HTTP_WaitForResponses(happyhttp::Connection& connection, int deadlineSeconds);

// GET of `path` (sent unchanged); the deadline defaults to the content
// request limit of NetworkEndpoints. Returns the status.
int downloadFile(const char* host, int port, const char* path, int deadlineSeconds = 0);
// POST of the body with "Connection: close", "Content-Length" and
// "Content-type"; the deadline defaults to the stick request limit.
int httpPost(const char* host, int port, const char* path, const char* body, int bodyLength,
             const char* contentType, int deadlineSeconds = 0);

// The GET above split in two: `downloadFileAsync` starts it on
// `cnntDownload` (nothing when one runs already) and `downloadPump` advances
// it, true while it runs. A failure ends it and is thrown.
void downloadFileAsync(const char* host, int port, const char* path);
bool downloadPump();

// The status code of a GET of `path`, or -1 when no response began; the
// body is read into a private buffer of its own.
int GUI_GetHttpStatus(const char* host, int port, const char* path, int deadlineSeconds = 0);
// The status of "/" on the internet probe's server, -1 when unreachable.
int GUI_GetNetworkStatus();

// Completion handlers of a browser build's asynchronous fetch into the
// shared buffer: the bytes are appended as far as they fit.
extern bool download_error;
void emscripten_onload(unsigned arg, void* data, unsigned size);
void emscripten_onerror(unsigned arg);
