#pragma once
// File-system steps shared by wkFile and wkDirectory: path forms, and the
// removal and replacement steps that never follow links and never delete
// anything before its replacement is in place. Internal to the file layer;
// it includes Boost, so keep it out of other headers.
#include <string>

#include <boost/filesystem/path.hpp>

namespace wkFileSystem {

// `path` against `base`: itself when absolute, `base` when empty, otherwise
// joined under `base`. Nothing is normalised.
std::string absoluteForm(const std::string& path, const std::string& base);

// The absolute form with links, "." and ".." resolved; false when it does not exist.
bool canonicalForm(const std::string& path, const std::string& base, std::string& canonical);

// `path` without trailing "/" ("/" stays "/").
std::string withoutTrailingSlashes(const std::string& path);

// True when `inner` is `outer` or lies below it (whole components; both
// made absolute and as canonical as the file system allows).
bool isSameOrInside(const boost::filesystem::path& inner, const boost::filesystem::path& outer);

// Deletes `path` and, for a real folder, everything below it. Symbolic
// links are removed as links and never followed. Refuses relative paths
// and the root folder.
bool removeTree(const boost::filesystem::path& path);

// removeTree for a path as the file layer resolves it (wkToDataPath): a
// relative one (the data folder seen from the working folder, or any path
// while the data-path switch is off) is made absolute against the working
// folder first. Refuses the empty path, and (with one error line) the data
// folder and any folder that holds it.
bool removeResolvedTree(const std::string& resolvedPath);

// Removes one entry of the file layer. `entry` is the path as opened: when
// it is a symbolic link, the link goes and whatever it points to stays.
// Otherwise `resolvedPath` goes: with `recursive` through removeResolvedTree,
// without it only when it is a file or an empty folder.
bool removeEntry(const std::string& entry, const std::string& resolvedPath, bool recursive);

// A name beside `path` that nothing uses yet, for staging and setting aside.
boost::filesystem::path uniqueSibling(const boost::filesystem::path& path);

// Puts the complete `staged` entry at `destination`. An existing destination
// is set aside and deleted only after `staged` took its place, and restored
// when that fails. A non-empty destination folder is only replaced with
// `replaceFilledFolder`.
bool replaceWithStaged(const boost::filesystem::path& staged, const boost::filesystem::path& destination,
                       bool replaceFilledFolder);

// Copies the content of the file `source` (links followed) to a new file
// `destination`, which must not exist yet; it gets the source's permissions.
// A failed copy leaves no destination behind.
bool copyFile(const boost::filesystem::path& source, const boost::filesystem::path& destination);

// Copies the folder tree `source` into the existing folder `destination`,
// following links to folders except those leading back into the tree being
// copied or into `destinationRoot`. False when anything was not copied.
bool copyTree(const boost::filesystem::path& source, const boost::filesystem::path& destination,
              const boost::filesystem::path& destinationRoot);

}  // namespace wkFileSystem
