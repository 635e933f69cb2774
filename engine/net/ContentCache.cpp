#include "engine/net/ContentCache.h"

#include <cstdio>
#include <string>

#include <boost/filesystem.hpp>

#include "engine/core/AppState.h"

namespace {

constexpr char kCacheFolder[] = "_res/cache";  // inside the preference folder

}  // namespace

// Never runs on a relative path: without a preference folder the path
// would point into the working folder.
bool removeContentCache() {
    if (pref_path[0] != '/') return false;
    const std::string cacheFolder = std::string(pref_path) + kCacheFolder;
    std::printf("delete cache....: %s\n", cacheFolder.c_str());
    boost::system::error_code error;
    boost::filesystem::remove_all(cacheFolder, error);
    if (error) {
        std::printf("error...........: %s\n", error.message().c_str());
        std::fflush(stdout);
        return false;
    }
    std::fflush(stdout);
    return true;
}
