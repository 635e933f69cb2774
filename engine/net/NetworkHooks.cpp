/*
 * Routes downloader registration and error boxes through the hook table, falling back to a
 * function-local engine list when a hook is unset. Pumps a list one frame at a time, deleting the
 * first download that has ended.
 */
#include "engine/net/NetworkHooks.h"

#include <algorithm>

#include "engine/net/GUI_Downloader.h"

NetworkHooks networkHooks;

std::vector<GUI_Downloader*>& GUI_EngineDownloaders() {
    static std::vector<GUI_Downloader*> list;
    return list;
}

void GUI_HookAddDownloader(GUI_Downloader* downloader) {
    if (networkHooks.addDownloader) {
        networkHooks.addDownloader(downloader);
        return;
    }
    GUI_EngineDownloaders().push_back(downloader);
}

void GUI_HookRemoveDownloader(GUI_Downloader* downloader) {
    if (networkHooks.removeDownloader) {
        networkHooks.removeDownloader(downloader);
        return;
    }
    auto& list = GUI_EngineDownloaders();
    list.erase(std::remove(list.begin(), list.end(), downloader), list.end());
}

void GUI_HookShowErrorMessage(const std::string& title, const std::string& message) {
    if (networkHooks.showErrorMessage) networkHooks.showErrorMessage(title, message);
}

void GUI_PumpDownloaderList(std::vector<GUI_Downloader*>& list) {
    // Indexes, not iterators: a completion callback may start new downloads.
    for (size_t i = 0; i < list.size(); ++i) {
        GUI_Downloader* downloader = list[i];
        if (!downloader->pump()) {
            // Removing by value erases every copy; the loop then stops, since the erase shifted
            // the later indexes.
            list.erase(std::remove(list.begin(), list.end(), downloader), list.end());
            delete downloader;
            return;
        }
    }
}

void GUI_PumpDownloaders() { GUI_PumpDownloaderList(GUI_EngineDownloaders()); }

void GUI_CancelDownload(GUI_Downloader* downloader) {
    if (downloader == nullptr) return;
    // Taken off the list before deletion, so no later pump reaches the freed object.
    GUI_HookRemoveDownloader(downloader);
    delete downloader;
}
