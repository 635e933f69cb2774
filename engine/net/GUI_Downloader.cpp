/*
 * Downloads one HTTP or HTTPS resource with happyhttp. The body goes into a memory buffer or, when
 * savePath is set, into savePath + ".part", which is renamed to savePath on success. downloadFile
 * opens the connection and registers the downloader through GUI_HookAddDownloader, and the owner
 * then calls pump until it returns false. The connection's callbacks check the status, apply the
 * size limits and store the data. Every failure goes through fail, which keeps the first message,
 * and finish runs the completion once, removing the partial file first on error.
 */
#include "engine/net/GUI_Downloader.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <exception>

#include "engine/core/GUI_Log.h"
#include "engine/net/NetworkEndpoints.h"
#include "engine/net/NetworkHooks.h"
#include "engine/net/UrlEncode.h"
#include "engine/net/happyhttp.h"

namespace {

constexpr char kModule[] = "GUI_Downloader";
constexpr int kDefaultHttpPort = 80;
constexpr int kDefaultHttpsPort = 443;

GUI_Downloader* downloaderOf(void* userdata) { return static_cast<GUI_Downloader*>(userdata); }

}  // namespace

// The connection timeout comes from networkEndpoints; buffer starts as an empty C string.
GUI_Downloader::GUI_Downloader() : timeout(networkEndpoints.downloadStallSeconds) { buffer[0] = 0; }

GUI_Downloader::~GUI_Downloader() {
    delete connection;
    connection = nullptr;
    file.close();
    // An unfinished or failed download loses its .part file here; the completion is not called.
    if (!finished || error) {
        discardPartialFile();
    }
}

std::string GUI_Downloader::partialPath() const { return savePath + ".part"; }

// Only the .part file is removed; a file already renamed to savePath stays.
void GUI_Downloader::discardPartialFile() {
    if (!savePath.empty()) {
        file.close();
        std::remove(partialPath().c_str());
    }
}

bool GUI_Downloader::downloadFile(std::string url, std::function<void(GUI_Downloader*)> completion) {
    bool secure = false;
    std::string rest;
    if (url.compare(0, 7, "http://") == 0) {
        rest = url.substr(7);
    } else if (url.compare(0, 8, "https://") == 0) {
        rest = url.substr(8);
        secure = true;
    } else {
        GUI_LogError(kModule, "not an http or https URL: %s", url.c_str());
        return false;
    }
    const size_t slash = rest.find('/');
    std::string host = rest.substr(0, slash);
    const std::string requestPath = slash == std::string::npos ? "/" : rest.substr(slash);
    int port = secure ? kDefaultHttpsPort : kDefaultHttpPort;
    // A port after ':' replaces the default: "host:8080" gives 8080, a non-digit gives -1 and an
    // empty port gives 0, each passed on unchanged.
    const size_t colon = host.find(':');
    if (colon != std::string::npos) {
        const std::string portText = host.substr(colon + 1);
        host = host.substr(0, colon);
        port = 0;
        for (const char c : portText) {
            if (c < '0' || c > '9' || port > 65535) {
                port = -1;
                break;
            }
            port = port * 10 + (c - '0');
        }
    }
    return downloadFile(host.c_str(), port, requestPath.c_str(), std::move(completion), secure);
}

bool GUI_Downloader::downloadFile(const char* host, int port, const char* requestPath,
                                  std::function<void(GUI_Downloader*)> completion, bool secure) {
    // Each request starts with no error, not finished, and nothing received.
    onComplete = std::move(completion);
    error = false;
    startFailed = false;
    finished = false;
    errorText.clear();
    count = 0;
    status = 0;
    path = requestPath ? requestPath : "";
    startTime = std::chrono::steady_clock::now();
    const std::string encoded = GUI_EncodeRequestPath(path);
    // A failure to connect or send is recorded as an error, yet the downloader is still registered
    // and true is returned; the completion then sees it on the next pump.
    try {
        connection = new happyhttp::Connection(host, port, timeout, secure);
        connection->setcallbacks(OnBegin, OnData, OnComplete, this);
        connection->request("GET", encoded.c_str());
    } catch (const happyhttp::Wobbly& failure) {
        GUI_LogError(kModule, "%s", failure.what());
        GUI_HookShowErrorMessage("Network ERROR", failure.what());
        startFailed = true;
        fail(failure.what());
        delete connection;
        connection = nullptr;
    }
    GUI_HookAddDownloader(this);
    return true;
}

void GUI_Downloader::fail(const std::string& text) {
    // Only the first message is kept; later calls just keep error set.
    if (!error) {
        errorText = text;
    }
    error = true;
}

void GUI_Downloader::finish() {
    if (finished) {
        return;
    }
    finished = true;
    if (error) {
        discardPartialFile();
    }
    if (onComplete) {
        onComplete(this);
    }
}

bool GUI_Downloader::pump() {
    // Once a failed download has finished, further pumps do nothing.
    if (finished && error) {
        return false;
    }
    if (error) {
        delete connection;
        connection = nullptr;
        finish();
        return false;
    }
    if (connection != nullptr && connection->outstanding()) {
        try {
            // timeLimitSeconds bounds the whole download from startTime; passing it throws Wobbly,
            // so it takes the same path as a network failure.
            if (timeLimitSeconds > 0 &&
                std::chrono::steady_clock::now() - startTime > std::chrono::seconds(timeLimitSeconds)) {
                GUI_LogError(kModule, "%s: not complete after %d s", path.c_str(), timeLimitSeconds);
                throw happyhttp::Wobbly("Download time limit reached");
            }
            connection->pump();
        } catch (const happyhttp::Wobbly& failure) {
            GUI_LogError(kModule, "HTTP exception: %s", failure.what());
            // An exception with no connection and no status yet counts as a failed start and is
            // shown to the user.
            if (!connection->isConnected() && status == 0) {
                startFailed = true;
                GUI_HookShowErrorMessage("Network ERROR", failure.what());
            }
            fail(failure.what());
        } catch (const std::exception& failure) {
            GUI_LogError(kModule, "HTTP exception: %s", failure.what());
            fail(failure.what());
        }
        if (error) {
            delete connection;
            connection = nullptr;
            finish();
            return false;
        }
        return true;
    }
    // No outstanding request means the response is complete; finish does nothing if OnComplete
    // already ran it.
    delete connection;
    connection = nullptr;
    GUI_LogVerbose(kModule, "End pump");
    finish();
    return false;
}

void GUI_Downloader::OnBegin(const happyhttp::Response* response, void* userdata) {
    GUI_Downloader* self = downloaderOf(userdata);
    self->count = 0;
    self->status = response->getstatus();
    // Any status outside 200..299 fails the download with the reason phrase, and OnData then
    // ignores the body.
    if (self->status < 200 || self->status > 299) {
        GUI_LogError(kModule, "%s: %d %s", self->path.c_str(), self->status, response->getreason());
        self->fail(response->getreason());
        return;
    }
    // With a savePath, the .part file is opened only after a good status.
    if (!self->savePath.empty() && !self->file.open(self->partialPath(), wkFile::ForWriting, true)) {
        GUI_LogError(kModule, "cannot write %s", self->savePath.c_str());
        self->fail("Cannot write " + self->savePath);
    }
}

void GUI_Downloader::OnData(const happyhttp::Response*, void* userdata, const unsigned char* data, int n) {
    GUI_Downloader* self = downloaderOf(userdata);
    if (self->error) {
        return;
    }
    // A positive maxBytes can only lower the global limit. Comparing n with limit - count keeps
    // count from overflowing: with limit 1000 and count 990, a 20-byte chunk fails.
    const long long limit =
        self->maxBytes > 0 ? std::min(self->maxBytes, kDownloaderMaxFileBytes) : kDownloaderMaxFileBytes;
    if (n > limit - self->count) {
        GUI_LogError(kModule, "%s: more than %lld bytes", self->path.c_str(), limit);
        self->fail("Response too large");
        return;
    }
    if (!self->savePath.empty()) {
        self->file.write(reinterpret_cast<const char*>(data), n);
        if (!self->file.good()) {
            GUI_LogError(kModule, "cannot write %s", self->savePath.c_str());
            self->fail("Cannot write " + self->savePath);
            return;
        }
    } else {
        // In memory, the body is also capped by kDownloaderMaxBodyBytes, checked before the copy.
        if (n > kDownloaderMaxBodyBytes - self->count) {
            GUI_LogError(kModule, "%s: more than %d bytes", self->path.c_str(), kDownloaderMaxBodyBytes);
            self->fail("Response too large");
            return;
        }
        std::memcpy(self->buffer + self->count, data, static_cast<size_t>(n));
    }
    self->count += n;
    // onProgress runs after each stored chunk, with count already updated.
    if (self->onProgress) {
        self->onProgress(self);
    }
}

void GUI_Downloader::OnComplete(const happyhttp::Response*, void* userdata) {
    GUI_Downloader* self = downloaderOf(userdata);
    if (self->error) {
        return;
    }
    if (!self->savePath.empty()) {
        self->file.close();
        // savePath appears only once the whole body is written; on a failed rename, the .part file
        // is removed when pump finishes the download.
        if (std::rename(self->partialPath().c_str(), self->savePath.c_str()) != 0) {
            GUI_LogError(kModule, "cannot write %s", self->savePath.c_str());
            self->fail("Cannot write " + self->savePath);
            return;
        }
    } else {
        // The NUL after the last byte lets buffer be read as a C string.
        self->buffer[self->count] = 0;
    }
    // This runs the completion inside connection->pump, during the owner's pump call.
    self->finish();
}
