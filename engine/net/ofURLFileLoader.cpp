/*
 * Fetches URLs synchronously with libcurl, into a memory buffer or into a file under the data
 * path. `ofLoadURL`, `ofSaveURLTo` and `ofSendHttpRequest` go through one loader that
 * `getFileLoader` creates on first use. That loader forwards to an implementation owning a single
 * easy handle. Each request resets the handle, sets protocol, redirect, certificate and timeout
 * options, attaches headers and body, then runs the whole transfer in one blocking call counted by
 * `happyhttp::countBlockingWait`. A failed transfer gives status -1 with libcurl's text in
 * `error`; otherwise status is the server's reply code.
 */
#include "engine/net/ofURLFileLoader.h"

#include <curl/curl.h>

#include <cstdio>
#include <cstring>
#include <mutex>

#include "engine/core/GUI_Log.h"
#include "engine/core/wkFile.h"
#include "engine/core/wkFilePath.h"
#include "engine/net/NetworkEndpoints.h"
#include "engine/net/happyhttp.h"

// Both constructors take `nextID++`, so ids start at 0 and rise by one per request built.
int ofHttpRequest::nextID = 0;

namespace {

constexpr char kModule[] = "ofURLFileLoader";
constexpr long kMaxRedirects = 5;

// Returning the full byte count tells libcurl the piece was consumed; any other value would abort
// the transfer.
size_t writeToBuffer(char* data, size_t size, size_t count, void* userdata) {
    static_cast<wkBuffer*>(userdata)->append(data, size * count);
    return size * count;
}

// A short `fwrite` returns less than libcurl handed over, which libcurl treats as a write error
// and stops the transfer.
size_t writeToFile(char* data, size_t size, size_t count, void* userdata) {
    auto* file = static_cast<std::FILE*>(userdata);
    return std::fwrite(data, 1, size * count, file);
}

// The request body and how much of it libcurl has already taken.
struct BodyReader {
    std::string body;
    size_t offset = 0;
};

// Hands out the body in pieces no larger than libcurl's buffer; at the end it returns 0, which
// ends the upload. A 10-byte body read into 4-byte buffers gives 4, 4, 2, then 0.
size_t readBody(char* out, size_t size, size_t count, void* userdata) {
    auto* reader = static_cast<BodyReader*>(userdata);
    const size_t n = std::min(size * count, reader->body.size() - reader->offset);
    std::memcpy(out, reader->body.data() + reader->offset, n);
    reader->offset += n;
    return n;
}

}  // namespace

ofHttpRequest::ofHttpRequest() : id(nextID++) {}

ofHttpRequest::ofHttpRequest(const std::string& url, const std::string& name, bool saveTo)
    : url(url), name(name), saveTo(saveTo), id(nextID++) {}

ofURLFileLoaderImpl::ofURLFileLoaderImpl() {
    static std::once_flag once;
    // Global libcurl setup runs once per process, however many implementations are built.
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_ALL); });
    curl = curl_easy_init();
}

ofURLFileLoaderImpl::~ofURLFileLoaderImpl() {
    if (curl) curl_easy_cleanup(static_cast<CURL*>(curl));
}

ofHttpResponse ofURLFileLoaderImpl::get(const std::string& url) {
    return handleRequest(ofHttpRequest(url, url, false));
}

ofHttpResponse ofURLFileLoaderImpl::saveTo(const std::string& url, const boost::filesystem::path& path) {
    return handleRequest(ofHttpRequest(url, path.string(), true));
}

ofHttpResponse ofURLFileLoaderImpl::handleRequest(const ofHttpRequest& request) {
    ofHttpResponse response(request, 0, "");
    CURL* handle = static_cast<CURL*>(curl);
    if (handle == nullptr) {
        response.status = -1;
        response.error = "no transfer handle";
        return response;
    }
    // Nothing of the previous request may carry over.
    curl_easy_reset(handle);
    curl_easy_setopt(handle, CURLOPT_URL, request.url.c_str());
    curl_easy_setopt(handle, CURLOPT_NOSIGNAL, 1L);
    // Limits the first URL and every redirect to http and https, following at most `kMaxRedirects`
    // hops.
    curl_easy_setopt(handle, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(handle, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(handle, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(handle, CURLOPT_MAXREDIRS, kMaxRedirects);
    // The peer's certificate must verify and, with the value 2, its name must match the host.
    curl_easy_setopt(handle, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(handle, CURLOPT_SSL_VERIFYHOST, 2L);
    // An empty `caFile` leaves libcurl's default certificate bundle in use.
    if (!networkEndpoints.caFile.empty()) {
        curl_easy_setopt(handle, CURLOPT_CAINFO, networkEndpoints.caFile.c_str());
    }
    // A positive `timeoutSeconds` on the request wins; 0 or less falls back to `urlLoaderSeconds`.
    // The same number of seconds bounds both the connect and the whole transfer.
    const long limit = request.timeoutSeconds > 0 ? static_cast<long>(request.timeoutSeconds)
                                                  : static_cast<long>(networkEndpoints.urlLoaderSeconds);
    curl_easy_setopt(handle, CURLOPT_TIMEOUT, limit);
    curl_easy_setopt(handle, CURLOPT_CONNECTTIMEOUT, limit);

    curl_slist* headers = nullptr;
    if (!request.contentType.empty()) {
        headers = curl_slist_append(headers, ("Content-Type: " + request.contentType).c_str());
    }
    for (const auto& header : request.headers) {
        headers = curl_slist_append(headers, (header.first + ": " + header.second).c_str());
    }
    if (headers) curl_easy_setopt(handle, CURLOPT_HTTPHEADER, headers);

    // `reader` stays alive until `curl_easy_perform` returns, so its address stays valid for
    // `CURLOPT_READDATA`.
    BodyReader reader{request.body, 0};
    if (request.method == ofHttpRequest::POST) {
        curl_easy_setopt(handle, CURLOPT_POST, 1L);
    } else {
        curl_easy_setopt(handle, CURLOPT_HTTPGET, 1L);
    }
    // A null `CURLOPT_POSTFIELDS` with a size set makes libcurl pull the body through `readBody`
    // instead of a pointer.
    if (!request.body.empty()) {
        curl_easy_setopt(handle, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request.body.size()));
        curl_easy_setopt(handle, CURLOPT_POSTFIELDS, nullptr);
        curl_easy_setopt(handle, CURLOPT_READFUNCTION, readBody);
        curl_easy_setopt(handle, CURLOPT_READDATA, &reader);
    }

    // A file is first written beside its target and only put in place
    // after a 2xx reply, so an error page never replaces a good file.
    std::FILE* partial = nullptr;
    std::string partialPath;
    if (request.saveTo) {
        const std::string target = wkToDataPath(request.name, true);
        partialPath = target + ".part";
        wkFilePath::createEnclosingDirectory(target, false, true);
        partial = std::fopen(partialPath.c_str(), "wb");
        if (partial == nullptr) {
            GUI_LogError(kModule, "cannot write %s", target.c_str());
        }
        curl_easy_setopt(handle, CURLOPT_WRITEFUNCTION, writeToFile);
        curl_easy_setopt(handle, CURLOPT_WRITEDATA, partial);
    } else {
        curl_easy_setopt(handle, CURLOPT_WRITEFUNCTION, writeToBuffer);
        curl_easy_setopt(handle, CURLOPT_WRITEDATA, &response.data);
    }

    happyhttp::countBlockingWait();
    // When the `.part` file could not be opened, no transfer is attempted and the result is
    // reported as a write error.
    const CURLcode result =
        (request.saveTo && partial == nullptr) ? CURLE_WRITE_ERROR : curl_easy_perform(handle);
    if (result != CURLE_OK) {
        response.error = curl_easy_strerror(result);
        response.status = -1;
        GUI_LogError(kModule, "%s: %s", request.url.c_str(), response.error.c_str());
    } else {
        long code = 0;
        curl_easy_getinfo(handle, CURLINFO_RESPONSE_CODE, &code);
        response.status = static_cast<int>(code);
    }
    // The header list is freed only after the transfer, because libcurl reads it while performing.
    if (headers) curl_slist_free_all(headers);

    if (partial != nullptr) {
        const bool written = std::fclose(partial) == 0;
        // The file is kept only when `fclose` succeeded and the status is 200 to 299. If the
        // rename then fails, the `.part` file is removed and the reply turns into status -1.
        const bool keep = written && response.status >= 200 && response.status <= 299;
        if (!keep || std::rename(partialPath.c_str(), wkToDataPath(request.name, true).c_str()) != 0) {
            std::remove(partialPath.c_str());
            if (keep) {
                response.status = -1;
                response.error = "cannot write " + request.name;
            }
        }
    }
    return response;
}

ofURLFileLoader::ofURLFileLoader() : impl(std::make_shared<ofURLFileLoaderImpl>()) {}

ofHttpResponse ofURLFileLoader::get(const std::string& url) { return impl->get(url); }

ofHttpResponse ofURLFileLoader::saveTo(const std::string& url, const boost::filesystem::path& path) {
    return impl->saveTo(url, path);
}

ofHttpResponse ofURLFileLoader::handleRequest(const ofHttpRequest& request) {
    return impl->handleRequest(request);
}

ofURLFileLoader& getFileLoader() {
    // Never deleted, so the loader stays usable even while static objects are being destroyed.
    static ofURLFileLoader* loader = new ofURLFileLoader();  // lives for the whole run
    return *loader;
}

ofHttpResponse ofLoadURL(const std::string& url) { return getFileLoader().get(url); }

ofHttpResponse ofSaveURLTo(const std::string& url, const boost::filesystem::path& path) {
    return getFileLoader().saveTo(url, path);
}

ofHttpResponse ofSendHttpRequest(const ofHttpRequest& request) {
    return getFileLoader().handleRequest(request);
}
