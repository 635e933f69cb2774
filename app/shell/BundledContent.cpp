/*
 * Finds the "content/" folder that sits beside the executable and copies each of its regular files
 * that is missing from the resource folder, keeping each file's relative path. A file that already
 * exists there is left as it is.
 */
#include "app/shell/BundledContent.h"

#include <SDL_filesystem.h>
#include <SDL_stdinc.h>

#include <filesystem>
#include <system_error>

#include "engine/core/GUI_Log.h"

namespace fs = std::filesystem;

std::string PES_BundledContentFolder() {
    std::string folder;
    // SDL_GetBasePath returns a string that must be released with SDL_free. When it returns null,
    // the folder stays empty and the result is the relative path "content/".
    if (char* base = SDL_GetBasePath()) {
        folder = base;
        SDL_free(base);
    }
    return folder + "content/";
}

int PES_InstallBundledContent(const std::string& content, const std::string& resources) {
    std::error_code error;
    // An empty path or a missing content folder installs nothing and returns 0. This is not
    // treated as a failure.
    if (content.empty() || resources.empty() || !fs::is_directory(content, error)) return 0;
    int copied = 0;
    bool failed = false;
    // A directory error, whether at the start or while stepping, ends the walk. The files copied
    // up to that point are kept.
    for (fs::recursive_directory_iterator it(content, error), end; !error && it != end; it.increment(error)) {
        if (!it->is_regular_file(error)) continue;
        fs::path target = fs::path(resources) / fs::relative(it->path(), content, error);
        // An existing target is skipped, so a download or a user's own file is never overwritten.
        // A failed relative-path or exists check also skips the file.
        if (error || fs::exists(target, error)) continue;
        fs::create_directories(target.parent_path(), error);
        if (fs::copy_file(it->path(), target, error)) {
            ++copied;
        } else {
            GUI_LogError("Content") << "cannot install " << target.string() << ": " << error.message();
            failed = true;
            // Clearing the error lets the loop condition go on to the next file instead of
            // stopping the walk.
            error.clear();
        }
    }
    if (copied > 0) GUI_LogNotice("Content") << copied << " bundled files installed in " << resources;
    // One failed copy makes the result -1, even when other files were copied.
    return failed ? -1 : copied;
}
