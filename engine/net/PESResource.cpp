/*
 * Keeps the resource folder path, downloads files from the content server's resource directory,
 * and parses the resource index. Index keys set the latest version, fill the archive download
 * list, remove files in the folder, or, in other sections, go to the font list. The start-up step
 * builds the path, probes the internet, fetches the index asynchronously within a time budget, and
 * hands the reply to takeIndexReply, which stores and parses it. An installed archive is recorded
 * as an empty marker file: its name with '_' appended. The reply callbacks share the globals
 * http_status, http_data and http_count with the HTTP helpers.
 */
#include "engine/net/PESResource.h"

#include <ini.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "engine/core/AppState.h"
#include "engine/core/GUI_Log.h"
#include "engine/core/wkDirectory.h"
#include "engine/core/wkFile.h"
#include "engine/core/wkFileReplace.h"
#include "engine/core/wkFilePath.h"
#include "engine/lettering/OXSF_FontList.h"
#include "engine/net/HttpBlocking.h"
#include "engine/net/HttpExchange.h"
#include "engine/net/InternetProbe.h"
#include "engine/net/NetworkEndpoints.h"
#include "engine/net/NetworkHooks.h"

// Empty until __pes_resource_path_init succeeds; the functions here that build a path from it
// check for empty first.
char __pes_resource_path[kResourcePathBytes] = "";
std::string latest_version;
// resource_handler only appends to it, and only names that pass PES_IsResourceName.
std::vector<std::string> resourceDownloadList;

namespace {

constexpr char kModule[] = "PESResource";
constexpr char kResourceFolder[] = "_res/";
constexpr char kIndexName[] = "resource.ini";
constexpr char kNoInternetTitle[] = "No INTERNET connection";
constexpr char kNoInternetText[] = "ไม่สามารถติดต่อ server ได้";
constexpr int kDefaultHttpPort = 80;
constexpr int kHttpNotFound = 404;

bool startsWith(const char* text, const char* prefix) {
    return std::strncmp(text, prefix, std::strlen(prefix)) == 0;
}

// Reply callbacks of the index download: the file gets every byte, the
// shared buffer what fits.
struct IndexDownload {
    std::FILE* file = nullptr;
    // Set when fwrite stored fewer bytes than arrived; downloadResource then discards the partial
    // file.
    bool writeFailed = false;
};

// Records the status that onIndexData and downloadResource test, and empties the shared buffer
// before any body bytes arrive.
void onIndexBegin(const happyhttp::Response* response, void*) {
    GUI_LogNotice(kModule, "BEGIN (%d %s)", response->getstatus(), response->getreason());
    http_status = response->getstatus();
    HTTP_ClearReply();
}

void onIndexData(const happyhttp::Response*, void* userdata, const unsigned char* data, int n) {
    // The body of a non-2xx reply, such as a 404 page, reaches neither the file nor the buffer.
    if (http_status < 200 || http_status > 299) return;
    auto* download = static_cast<IndexDownload*>(userdata);
    if (std::fwrite(data, 1, static_cast<size_t>(n), download->file) != static_cast<size_t>(n)) {
        download->writeFailed = true;
    }
    // Clamps the copy to the room left in http_data. With a limit of 100 and http_count 90, a
    // 30-byte piece copies 10 bytes, while the file still gets all 30.
    const int fits = std::min(n, kHttpMaxBodyBytes - http_count);
    std::memcpy(http_data + http_count, data, static_cast<size_t>(fits));
    http_count += fits;
}

void onIndexComplete(const happyhttp::Response*, void*) { http_data[http_count] = 0; }

}  // namespace

std::string maruvelResourceURL() {
    std::string url = "http://" + networkEndpoints.contentServer;
    if (networkEndpoints.contentPort != kDefaultHttpPort)
        url += ":" + std::to_string(networkEndpoints.contentPort);
    return url + maruvelResourceDirectory;
}

std::string getPESResourcePath() { return __pes_resource_path; }

void __pes_resource_path_init() {
    // Cleared first, so a failed call leaves the path empty rather than stale.
    __pes_resource_path[0] = 0;
    const std::string base = APP_PreferenceFolder();
    if (base.empty()) {
        GUI_LogError(kModule, "NO Base path");
        return;
    }
    const std::string path = base + kResourceFolder;
    // The >= keeps room for the terminator within kResourcePathBytes.
    if (path.size() >= static_cast<size_t>(kResourcePathBytes)) {
        GUI_LogError(kModule, "preference path too long: %s", base.c_str());
        return;
    }
    std::memcpy(__pes_resource_path, path.c_str(), path.size() + 1);
    // A folder that cannot be created is only logged; the path stays set.
    if (!wkDirectory::createDirectory(path, false, true)) {
        GUI_LogError(kModule, "cannot create the resource folder %s", path.c_str());
    }
}

bool PES_IsResourceName(const std::string& name) {
    // Refusing "." and "..", and allowing no '/', keeps an appended name inside the resource
    // folder.
    if (name.empty() || name == "." || name == "..") return false;
    return std::all_of(name.begin(), name.end(), [](unsigned char c) {
        // The c < 0x80 test stops isalnum from accepting locale letters above ASCII.
        return (std::isalnum(c) && c < 0x80) || c == '.' || c == '_' || c == '-';
    });
}

bool PES_IsResourceInstalled(const std::string& name) {
    return PES_IsResourceName(name) && !getPESResourcePath().empty() &&
           wkFile::doesFileExist(getPESResourcePath() + name + "_", false);
}

bool PES_MarkResourceInstalled(const std::string& name) {
    if (!PES_IsResourceName(name) || getPESResourcePath().empty()) return false;
    std::FILE* marker = std::fopen((getPESResourcePath() + name + "_").c_str(), "wb");
    if (marker == nullptr) {
        GUI_LogError(kModule, "cannot write the marker of %s", name.c_str());
        return false;
    }
    return std::fclose(marker) == 0;
}

// Streams the reply into name.part and renames it onto name only when the request completed with a
// 2xx status and every write and the close succeeded. Otherwise the partial file is deleted and
// any earlier file stays.
bool downloadResource(std::string name) {
    HTTP_ClearReply();
    if (!PES_IsResourceName(name) || getPESResourcePath().empty()) {
        GUI_LogError(kModule, "refused resource name %s", name.c_str());
        return false;
    }
    const std::string target = getPESResourcePath() + name;
    const std::string partial = target + ".part";
    IndexDownload download;
    download.file = std::fopen(partial.c_str(), "wb");
    if (download.file == nullptr) {
        GUI_LogError(kModule, "cannot write %s", partial.c_str());
        return false;
    }
    const std::string requestPath = std::string(maruvelResourceDirectory) + name;
    // Reset so that a failed connection is not judged by the status of an earlier request.
    http_status = 0;
    bool received = false;
    try {
        happyhttp::Connection connection(networkEndpoints.contentServer.c_str(), networkEndpoints.contentPort,
                                         networkEndpoints.indexRequestSeconds);
        connection.setcallbacks(onIndexBegin, onIndexData, onIndexComplete, &download);
        connection.request("GET", requestPath.c_str());
        HTTP_WaitForResponses(connection, networkEndpoints.indexRequestSeconds);
        received = true;
    } catch (const happyhttp::Wobbly& failure) {
        GUI_LogError(kModule, "Exception: %s", failure.what());
        // On a connection exception the shared reply becomes "0" and received stays false.
        HTTP_SetReply("0");
    }
    // Closed before the checks, so the rename works on flushed data.
    const bool closed = std::fclose(download.file) == 0;
    const bool success = received && http_status >= 200 && http_status <= 299;
    if (!success || download.writeFailed || !closed || std::rename(partial.c_str(), target.c_str()) != 0) {
        std::remove(partial.c_str());
        if (success) GUI_LogError(kModule, "cannot write %s", target.c_str());
        // Only a completed request with a non-2xx status logs that status; a write failure after a
        // 2xx reply logs the target instead.
        if (received && !success) GUI_LogError(kModule, "%s answered %d", requestPath.c_str(), http_status);
        return false;
    }
    return true;
}

// [TMB] gives the app version and archive names, [REMOVE] deletes files inside the resource
// folder, and any other section goes to the font id table. Returning 1 lets inih continue.
int resource_handler(void*, const char* section, const char* name, const char* value) {
    if (std::strcmp(section, "TMB") == 0) {
        // Tested before the prefix match, because "files" also starts with "file"; "file1",
        // "file2" and so on each add an archive.
        if (std::strcmp(name, "files") == 0) return 1;
        if (std::strcmp(name, "app") == 0) {
            latest_version = value;
            GUI_LogNotice(kModule, "Latest version: %s", value);
        } else if (startsWith(name, "file")) {
            if (PES_IsResourceName(value)) {
                resourceDownloadList.push_back(value);
            } else {
                GUI_LogError(kModule, "skipped archive name %s", value);
            }
        }
    } else if (std::strcmp(section, "REMOVE") == 0) {
        if (std::strcmp(name, "removes") == 0) return 1;
        if (startsWith(name, "remove")) {
            std::string joined;
            // A value that safeJoin cannot keep inside the resource folder is logged and not
            // removed.
            if (getPESResourcePath().empty() || !wkFilePath::safeJoin(getPESResourcePath(), value, joined)) {
                GUI_LogError(kModule, "skipped removal of %s", value);
            } else {
                wkFile::removeFile(joined, false);
            }
        }
    } else {
        PES_HandleFontIdEntry(section, name, value);
    }
    return 1;
}

namespace {

// What the index step makes of the index reply: false only for a 404 or an
// index that cannot be read; a failed or refused download keeps the index
// of the last start and the update goes on without archives.
bool takeIndexReply(const HttpExchange& reply) {
    if (reply.failed()) {
        GUI_LogError(kModule, "Exception: %s", reply.errorText.c_str());
        return true;
    }
    if (reply.status == kHttpNotFound) return false;
    if (!reply.isSuccess()) {
        GUI_LogError(kModule, "%s%s answered %d", maruvelResourceDirectory, kIndexName, reply.status);
        return true;
    }
    // The body is stored as resource.ini before parsing, replacing the copy from the last start.
    const std::string path = getPESResourcePath() + kIndexName;
    if (getPESResourcePath().empty() || !wkReplaceFileContent(path, reply.body)) {
        GUI_LogError(kModule, "cannot write %s", path.c_str());
        return true;
    }
    // inih returns a negative value only when the file cannot be opened or memory fails; a line
    // with a parse error gives a positive line number and still counts as loaded.
    if (ini_parse(path.c_str(), resource_handler, nullptr) < 0) {
        GUI_LogError(kModule, "Can't load '%s'", kIndexName);
        return false;
    }
    return true;
}

}  // namespace

long long PES_SecondsUntil(PES_UpdateClock::time_point end) {
    const PES_UpdateClock::time_point now = PES_UpdateClock::now();
    if (end <= now) return 0;
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - now).count();
    // Rounding up: 1500 ms gives 2 and 1 ms gives 1, so a budget not yet spent never yields a
    // 0-second limit.
    return (left + 999) / 1000;
}

void PES_ResourceInitAsync(std::function<void(bool)> done, PES_UpdateClock::time_point budgetEnd) {
    __pes_resource_path_init();
    GUI_LogNotice(kModule, "Resource Path: %s", __pes_resource_path);
    checkInternetAsync([done, budgetEnd](bool online) {
        if (!online) {
            GUI_HookShowErrorMessage(kNoInternetTitle, kNoInternetText);
            // Being offline still reports true: the error is shown and start-up goes on without a
            // new index.
            done(true);
            return;
        }
        // The smaller of the configured index timeout and the seconds left in the budget. For
        // example, 10 s configured with 3.2 s left gives 4.
        const int limit = static_cast<int>(
            std::min<long long>(networkEndpoints.indexRequestSeconds, PES_SecondsUntil(budgetEnd)));
        HttpExchangeRequest request{"GET", std::string(maruvelResourceDirectory) + kIndexName, {}, {}};
        HttpExchange::start(networkEndpoints.contentServer, networkEndpoints.contentPort, request, limit,
                            [done](const HttpExchange& reply) { done(takeIndexReply(reply)); });
    });
}

bool PES_ResourceInit() {
    // Runs the asynchronous step with its default, unbounded budget.
    return HttpExchange::await(false, [](auto done) { PES_ResourceInitAsync(done); });
}

int PES_CompareVersions(const std::string& a, const std::string& b) {
    size_t i = 0, j = 0;
    while (i < a.size() || j < b.size()) {
        long long partA = 0, partB = 0;
        // Each pass reads one part of both texts, up to the next '.', ignoring non-digits. "4.5.0"
        // against "4.05.01" gives 4=4, 5=5, then 0<1, so -1.
        for (; i < a.size() && a[i] != '.'; ++i) {
            // Digits stop accumulating once a part reaches 10^9, so a long part cannot overflow
            // long long.
            if (std::isdigit(static_cast<unsigned char>(a[i])) && partA < 1000000000)
                partA = partA * 10 + (a[i] - '0');
        }
        for (; j < b.size() && b[j] != '.'; ++j) {
            if (std::isdigit(static_cast<unsigned char>(b[j])) && partB < 1000000000)
                partB = partB * 10 + (b[j] - '0');
        }
        if (partA != partB) return partA < partB ? -1 : 1;
        // Steps past the '.' that ended the part. A text already used up contributes 0 to later
        // parts, so "1.2" equals "1.2.0".
        if (i < a.size()) ++i;
        if (j < b.size()) ++j;
    }
    return 0;
}
