#pragma once
// One GET that runs behind the user interface: the main loop pumps it once
// per frame (see NetworkHooks.h), it streams the body into a file or into
// its own buffer, reports progress after each piece and calls its
// completion callback exactly once; the main loop then deletes it.
//
//   auto* download = new GUI_Downloader();
//   download->savePath = resourceFolder + "fonts.zip";
//   if (!download->downloadFile(url, [](GUI_Downloader* d) { ... d->error ... }))
//       delete download;  // not an http(s) URL: nothing started
//
// Only a 2xx reply delivers a body; anything else sets `error` (with the
// reason phrase in `errorText`) and writes nothing. A file download is
// written beside its target and renamed over it only when complete.
#include <chrono>
#include <functional>
#include <string>

#include "engine/core/wkFile.h"

namespace happyhttp {
class Connection;
class Response;
}  // namespace happyhttp

// The memory buffer, and the most body bytes it keeps (one byte stays for
// the closing 0).
constexpr int kDownloaderBufferBytes = 5000000;
constexpr int kDownloaderMaxBodyBytes = kDownloaderBufferBytes - 1;
// The most body bytes of a file download: `count` stays within an int.
constexpr long long kDownloaderMaxFileBytes = 0x7FFFFFFF;

class GUI_Downloader {
public:
    GUI_Downloader();
    ~GUI_Downloader();
    GUI_Downloader(const GUI_Downloader&) = delete;
    GUI_Downloader& operator=(const GUI_Downloader&) = delete;

    // "http://host[:port]/path" or "https://..."; false (nothing started, the
    // caller keeps the downloader) for any other text.
    bool downloadFile(std::string url, std::function<void(GUI_Downloader*)> onComplete);
    // Always registers the download and later completes it once; a request
    // that cannot go out completes with `error` and `startFailed` set.
    bool downloadFile(const char* host, int port, const char* path,
                      std::function<void(GUI_Downloader*)> onComplete, bool secure = false);

    // One frame's step; false once the download has ended.
    bool pump();

    static void OnBegin(const happyhttp::Response* response, void* userdata);
    static void OnData(const happyhttp::Response* response, void* userdata, const unsigned char* data,
                       int count);
    static void OnComplete(const happyhttp::Response* response, void* userdata);

    happyhttp::Connection* connection = nullptr;
    bool error = false;
    // The request never reached the server (bad address, refused, no route).
    bool startFailed = false;
    std::string savePath;  // empty: the body goes to `buffer`
    wkFile file;
    int count = 0;  // never past the body limit below, so it cannot overflow
    int status = 0;  // the reply's status code, 0 before it arrives
    unsigned char buffer[kDownloaderBufferBytes];
    std::function<void(GUI_Downloader*)> onComplete;
    std::function<void(GUI_Downloader*)> onProgress;
    std::string path;  // as the caller gave it, before encoding
    std::string errorText;
    int tag = 0;
    int timeout;  // seconds without progress before the download fails
    // A larger body fails with "Response too large"; 0 sets no limit of the
    // caller's. A memory download is always held to its buffer and a file
    // download to kDownloaderMaxFileBytes.
    long long maxBytes = 0;
    // The whole download, connect included, may last this long before it
    // fails with "Download time limit reached" (a peer that trickles a byte
    // now and then never trips `timeout`); 0 sets no limit.
    int timeLimitSeconds = 0;

private:
    void fail(const std::string& text);
    void finish();
    void discardPartialFile();
    std::string partialPath() const;

    bool finished = false;  // the completion callback ran
    std::chrono::steady_clock::time_point startTime;
};
