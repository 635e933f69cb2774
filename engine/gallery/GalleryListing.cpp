/*
 * Builds and walks the folder tree of a gallery listing. GalleryListingLoader fetches "/" + kind +
 * ".json" from the content server and hands the reply to GalleryListing::parse. parse rebuilds the
 * tree through the recursive readNode, which drops nodes with bad names and cuts the tree at the
 * depth and node limits. Each kept child remembers its position in its parent's "contents", and
 * folder-list rows carry that position as their tag, so enterFolderList and enterFileFolderList
 * find their node again through GalleryChildAt. currentDir points into the tree and is cleared
 * before the tree is replaced; the free functions at the end map a thumbnail's path to its
 * design's path.
 */
#include "engine/gallery/GalleryListing.h"

#include <utf8.h>

#include <cstring>

#include <nlohmann/json.hpp>

#include "engine/core/GUI_Log.h"
#include "engine/net/GUI_Downloader.h"
#include "engine/net/NetworkEndpoints.h"
#include "engine/net/NetworkHooks.h"
#include "engine/net/UrlEncode.h"

namespace {

using json = nlohmann::json;

constexpr char kModule[] = "GalleryListing";
// The limit counts bytes before the UTF-8 check, so a 255-byte name may hold fewer characters.
constexpr size_t kMaxNameBytes = 255;

}  // namespace

bool GalleryIsListingName(const std::string& name) {
    // Empty names, over-long names and the two directory-reference names are refused first: "",
    // ".." and a 256-byte name all give false.
    if (name.empty() || name.size() > kMaxNameBytes || name == "." || name == "..") return false;
    for (const unsigned char c : name) {
        // Bytes below 0x20 (NUL included) and DEL are control bytes, and either slash would split
        // one name into several path parts.
        if (c < 0x20 || c == 0x7F || c == '/' || c == '\\') return false;
    }
    // Multi-byte sequences pass the byte test above, so a truncated or invalid sequence is caught
    // only here.
    return utf8::is_valid(name.begin(), name.end());
}

std::string GalleryListingRequestPath(const std::string& kind) { return url_encode("/" + kind + ".json"); }

const GalleryNode* GalleryChildAt(const GalleryNode& parent, int position) {
    // Searches by stored position rather than by vector index, because skipped nodes leave gaps:
    // the child at position 2 may be children[1].
    for (const GalleryNode& child : parent.children) {
        if (child.position == position) return &child;
    }
    return nullptr;
}

bool contentsFile(const GalleryNode& node) {
    // Only direct children count, so a folder whose files lie only in sub-folders gives false.
    for (const GalleryNode& child : node.children) {
        if (!child.isFolder) return true;
    }
    return false;
}

bool GalleryListing::readNode(const void* value, int depth, GalleryNode& node) {
    const json& object = *static_cast<const json*>(value);
    // Any failing check returns false, and the caller then drops this node together with its whole
    // subtree.
    if (!object.is_object()) return false;
    const auto type = object.find("type");
    if (type == object.end() || !type->is_string()) return false;
    const std::string kind = type->get<std::string>();
    if (kind != "directory" && kind != "file") return false;
    node.isFolder = kind == "directory";
    // The root at depth 0 needs no checked name because no path uses it; every deeper node must
    // have one.
    if (depth > 0) {
        const auto name = object.find("name");
        if (name == object.end() || !name->is_string() || !GalleryIsListingName(name->get<std::string>())) {
            GUI_LogWarning(kModule, "skipped a node with a bad name");
            return false;
        }
        node.name = name->get<std::string>();
    }
    // Files end here, and so do folders without an array "contents"; such a folder is kept as an
    // empty folder.
    if (!node.isFolder) return true;
    const auto contents = object.find("contents");
    if (contents == object.end() || !contents->is_array()) return true;
    // A folder at the depth limit is kept but its contents are dropped, so the tree never reaches
    // below kGalleryMaxDepth levels.
    if (depth >= kGalleryMaxDepth) {
        GUI_LogWarning(kModule, "skipped folders below %d levels in %s", kGalleryMaxDepth, node.name.c_str());
        return true;
    }
    int position = 0;
    for (const json& childValue : *contents) {
        // nodes counts the accepted nodes below the root across every recursion level, so this
        // check stops filling at any depth once the total is reached.
        if (nodes >= kGalleryMaxNodes) {
            GUI_LogWarning(kModule, "listing cut at %d nodes", kGalleryMaxNodes);
            break;
        }
        GalleryNode child;
        // The position is taken before the child is checked, so it stays equal to the index in the
        // JSON array: with [good, bad, good] the kept children have positions 0 and 2.
        child.position = position++;
        if (readNode(&childValue, depth + 1, child)) {
            ++nodes;
            node.children.push_back(std::move(child));
        }
    }
    return true;
}

bool GalleryListing::parse(const char* text, size_t length, const std::string& kind) {
    // State is cleared first, so a failed parse leaves an unloaded listing with no current folder,
    // and no pointer into the old tree survives the rebuild.
    loaded = false;
    rootNode = GalleryNode();
    currentDir = nullptr;
    nodes = 0;
    // Text after the first NUL byte is ignored; without a NUL the whole buffer is parsed.
    const char* end = static_cast<const char*>(std::memchr(text, 0, length));
    // With exceptions turned off, malformed JSON yields a discarded value instead of throwing.
    const json document = json::parse(text, end ? end : text + length, nullptr, false);
    if (document.is_discarded() || !document.is_array() || document.empty()) {
        GUI_LogError(kModule, "no listing for %s", kind.c_str());
        return false;
    }
    GalleryNode root;
    // Only the first array element is read as the root, and it must be a folder; later elements
    // are ignored.
    if (!readNode(&document[0], 0, root) || !root.isFolder) {
        GUI_LogError(kModule, "no root folder in the listing for %s", kind.c_str());
        return false;
    }
    // The root's name is no part of any path; the list-style gallery compares it with the kind.
    const auto rootName = document[0].find("name");
    if (rootName != document[0].end() && rootName->is_string()) root.name = rootName->get<std::string>();
    rootNode = std::move(root);
    // Every path handed out starts with this prefix: kind "abc" gives paths such as
    // "/abc/folder/file".
    kindPath = "/" + kind;
    current = kindPath;
    // Set after the move so that it points at the member and not at the local tree.
    currentDir = &rootNode;
    loaded = true;
    return true;
}

std::vector<GalleryFolderRow> GalleryListing::topFolders() const {
    std::vector<GalleryFolderRow> rows;
    for (const GalleryNode& child : rootNode.children) {
        // Files at the root are left out of the first list.
        if (!child.isFolder) continue;
        GUI_LogNotice("") << json(child.name).dump();
        rows.push_back({child.name, child.position, kindPath + "/" + child.name});
    }
    return rows;
}

void GalleryListing::showFolder(const GalleryNode& folder, const std::string& path, GalleryFolderView& view,
                                bool folderRowsReplaceList) {
    for (const GalleryNode& child : folder.children) {
        if (child.isFolder) {
            view.folders.push_back({child.name, child.position, path + "/" + child.name});
            // The flag turns on as soon as one folder row is added, and only when the caller
            // allows it; a folder holding only files leaves it false.
            view.replacesFolderList = view.replacesFolderList || folderRowsReplaceList;
        } else {
            view.files.push_back(path + "/" + child.name);
        }
    }
}

bool GalleryListing::enterFolderList(const GalleryFolderRow& row, GalleryFolderView& view) {
    view = GalleryFolderView();
    // Rows of the first list always index the root's children, whatever folder is current.
    const GalleryNode* folder = loaded ? GalleryChildAt(rootNode, row.tag) : nullptr;
    if (folder == nullptr || !folder->isFolder) return false;
    current = kindPath + "/" + folder->name;
    currentDir = folder;
    // The second list always starts again from this folder's sub-folders.
    view.replacesFolderList = true;
    // Because the flag is already set, the view replaces the second list even when this folder has
    // no sub-folders.
    showFolder(*folder, current, view, true);
    return true;
}

bool GalleryListing::enterFileFolderList(const GalleryFolderRow& row, GalleryFolderView& view) {
    view = GalleryFolderView();
    // Rows of the second list are children of the current folder, so this call must follow
    // enterFolderList or setCurrentFolder on the same listing.
    const GalleryNode* folder = currentDir ? GalleryChildAt(*currentDir, row.tag) : nullptr;
    if (folder == nullptr || !folder->isFolder) return false;
    current = row.path;
    showFolder(*folder, current, view, true);
    // The current path always moves to the row, but the current folder changes only when the
    // opened folder has sub-folders; a folder holding only files keeps the second list as it is.
    if (view.replacesFolderList) currentDir = folder;
    return true;
}

void GalleryListing::setCurrentFolder(const GalleryNode& folder, const std::string& path) {
    // The folder must belong to this listing's tree, because the pointer is kept until the next
    // parse.
    currentDir = &folder;
    current = path;
}

GalleryDesignFolder GalleryDesignFolderOf(const std::string& kind) {
    static const struct {
        const char* kind;
        GalleryDesignFolder design;
    } kKinds[] = {
        // The template collections hold projects; the top bar's is "_mv4plus_tpl_pro".
        {"_tazel4pro_tpl_pro", {"/_tazel4pro_tpl_oxpj", ".oxpj"}},
        {"_tazel4_tpl_pro", {"/_tazel4_tpl_oxpj", ".oxpj"}},
        {"_mv4lite_tpl_pro", {"/_mv4lite_tpl_oxpj", ".oxpj"}},
        {"_mv4plus_tpl_pro", {"/_mv4plus_tpl_oxpj", ".oxpj"}},
        {"_tazel4pro_tmb", {"/_vorn", ".vorn"}},
        {"_pro", {"/_oxpj", ".oxpj"}},
        {"_pro0", {"/_vorn", ".oxpj"}},
        {"_svg_tmb", {"/_svg", ".svg"}},
    };
    for (const auto& entry : kKinds) {
        if (kind == entry.kind) return entry.design;
    }
    // Kinds that are not in the table use this folder and ending.
    return {"/_vorn", ".vorn"};
}

std::string GalleryDesignPath(const std::string& kind, const std::string& thumbnailPath) {
    const GalleryDesignFolder design = GalleryDesignFolderOf(kind);
    const std::string root = "/" + kind;
    // Only the first occurrence of "/" + kind is found, and everything up to its end is dropped;
    // when it does not occur, the whole thumbnail path is appended.
    const size_t at = thumbnailPath.find(root);
    // For kind "_svg_tmb" and "/_svg_tmb/a/b.jpg", this gives "/_svg" + "/a/b.jpg" =
    // "/_svg/a/b.jpg", and the loop below turns it into "/_svg/a/b.svg".
    std::string path = std::string(design.folder) +
                       (at == std::string::npos ? thumbnailPath : thumbnailPath.substr(at + root.size()));
    const std::string jpg = ".jpg";
    for (size_t from = path.find(jpg); from != std::string::npos; from = path.find(jpg, from)) {
        path.replace(from, jpg.size(), design.ending);
        // Searching resumes after the inserted ending, so an ending that itself contains ".jpg" is
        // not matched again.
        from += std::strlen(design.ending);
    }
    return path;
}

GalleryListingLoader::~GalleryListingLoader() { cancel(); }

void GalleryListingLoader::cancel() {
    GUI_CancelDownload(download);
    download = nullptr;
}

void GalleryListingLoader::request(const std::string& kind,
                                   std::function<void(GalleryListing* listing)> done) {
    // Any earlier request is stopped first, so at most one callback is ever pending.
    cancel();
    download = new GUI_Downloader();
    const std::string path = GalleryListingRequestPath(kind);
    GUI_LogNotice(kModule, "http://%s%s", networkEndpoints.contentServer.c_str(), path.c_str());
    download->downloadFile(networkEndpoints.contentServer.c_str(), networkEndpoints.contentPort, path.c_str(),
                           [this, kind, done](GUI_Downloader* finished) {
                               // Cleared before done runs, so isRunning is false inside the
                               // callback and done may start a new request.
                               download = nullptr;
                               // An error or an empty reply skips parsing, and the listing keeps
                               // whatever state it had before.
                               const bool usable =
                                   !finished->error && finished->count > 0 &&
                                   listing.parse(reinterpret_cast<const char*>(finished->buffer),
                                                 static_cast<size_t>(finished->count), kind);
                               // The pointer refers to the loader's own listing, which stays valid
                               // until the loader is destroyed or the next reply is parsed.
                               if (done) done(usable ? &listing : nullptr);
                           });
}
