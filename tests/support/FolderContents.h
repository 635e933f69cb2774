#pragma once
// Everything below a folder, to compare before and after something that must
// leave it as it was: each entry by its path relative to the folder, a file
// with its bytes, a folder as "<folder>", a link as "<link> " and its target.
#include <map>
#include <string>

#include <boost/filesystem.hpp>

#include "engine/core/wkFile.h"

namespace testing_support {

inline std::map<std::string, std::string> folderContents(const std::string& folder) {
    namespace fs = boost::filesystem;
    std::map<std::string, std::string> contents;
    if (!fs::exists(folder)) return contents;
    const fs::path root(folder);
    for (fs::recursive_directory_iterator it(root), end; it != end; ++it) {
        const std::string name = it->path().lexically_relative(root).string();
        if (fs::is_symlink(it->symlink_status())) {
            contents[name] = "<link> " + fs::read_symlink(it->path()).string();
        } else if (fs::is_directory(it->status())) {
            contents[name] = "<folder>";
        } else {
            contents[name] = wkBufferFromFile(it->path().string(), true).getText();
        }
    }
    return contents;
}

}  // namespace testing_support
