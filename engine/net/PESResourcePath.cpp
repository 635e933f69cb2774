/*
 * Holds the resource folder as the preference folder plus "_res/". The init function builds it and
 * creates the folder; the getter builds it lazily on first query.
 */
#include "engine/net/PESResourcePath.h"

#include "engine/core/AppState.h"
#include "engine/core/GUI_Log.h"
#include "engine/core/wkDirectory.h"

namespace {
constexpr char kResourceFolderName[] = "_res/";
std::string resourcePath;
}  // namespace

void __pes_resource_path_init() {
    resourcePath = std::string(pref_path) + kResourceFolderName;
    if (!wkDirectory::createDirectory(resourcePath, false, true)) {
        GUI_LogError("__pes_resource_path_init()") << "cannot create " << resourcePath;
    }
}

std::string getPESResourcePath() {
    // Builds the path on first use without creating the folder.
    if (resourcePath.empty()) resourcePath = std::string(pref_path) + kResourceFolderName;
    return resourcePath;
}
