#pragma once
// A fresh folder per test inside the temporary home, with small helpers to
// lay out files; it is removed with everything below it afterwards.
#include <unistd.h>

#include <fstream>
#include <sstream>
#include <string>

#include <boost/filesystem.hpp>

#include "support/TestEnvironment.h"

class wkScratchFolder {
public:
    wkScratchFolder() {
        namespace fs = boost::filesystem;
        const fs::path made =
            fs::path(testing_support::temporaryHome()) / fs::unique_path("scratch-%%%%-%%%%");
        fs::create_directories(made);
        root = fs::canonical(made).string();
    }
    ~wkScratchFolder() {
        boost::system::error_code ignored;
        boost::filesystem::permissions(root, boost::filesystem::add_perms | boost::filesystem::owner_all,
                                       ignored);
        boost::filesystem::remove_all(root, ignored);
    }
    wkScratchFolder(const wkScratchFolder&) = delete;
    wkScratchFolder& operator=(const wkScratchFolder&) = delete;

    // The absolute path of `relative` inside the folder (the folder itself for "").
    std::string path(const std::string& relative = "") const {
        return relative.empty() ? root : root + "/" + relative;
    }

    // Writes `content` to `relative`, making its folders.
    std::string write(const std::string& relative, const std::string& content) const {
        const std::string full = path(relative);
        boost::filesystem::create_directories(boost::filesystem::path(full).parent_path());
        std::ofstream(full, std::ios::binary) << content;
        return full;
    }

    std::string makeFolder(const std::string& relative) const {
        boost::filesystem::create_directories(path(relative));
        return path(relative);
    }

    static std::string read(const std::string& full) {
        std::ifstream in(full, std::ios::binary);
        std::ostringstream content;
        content << in.rdbuf();
        return content.str();
    }

    static bool exists(const std::string& full) {
        boost::system::error_code ignored;
        return boost::filesystem::exists(boost::filesystem::symlink_status(full, ignored));
    }

private:
    std::string root;
};
