/*
 * Checks that a project URL lies on the content server, fetches its path with a blocking request
 * and copies the reply into body.
 */
#include "app/commands/ProjectDownload.h"

#include "engine/core/GUI_Log.h"
#include "engine/core/wkBuffer.h"
#include "engine/net/HttpBlocking.h"
#include "engine/net/NetworkEndpoints.h"

namespace {

constexpr char kModule[] = "PES_DownloadProject";
constexpr char kScheme[] = "http://";

}  // namespace

bool PES_DownloadProject(const std::string& url, wkBuffer& body) {
    body.clear();
    const std::string prefix = kScheme + networkEndpoints.contentServer + "/";
    if (url.compare(0, prefix.size(), prefix) != 0) {
        GUI_LogError(kModule, "%s is not on the content server", url.c_str());
        return false;
    }
    const std::string requestPath = url.substr(prefix.size() - 1);
    try {
        downloadFile(networkEndpoints.contentServer.c_str(), networkEndpoints.contentPort, requestPath.c_str());
    } catch (const happyhttp::Wobbly& failure) {
        GUI_LogError(kModule, "%s: %s", url.c_str(), failure.what());
        HTTP_ClearReply();
        return false;
    }
    if (http_status < 200 || http_status > 299) {
        GUI_LogError(kModule, "%s answered %d", url.c_str(), http_status);
        return false;
    }
    // downloadFile leaves the reply in http_data and http_count; an empty 2xx body still returns
    // false.
    body.append(reinterpret_cast<const char*>(http_data), static_cast<size_t>(http_count));
    return body.size() != 0;
}
