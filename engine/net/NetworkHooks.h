#pragma once
// The calls the network code makes into the toolkit. The engine has no
// window: the toolkit fills this table, and until then (and in tests and
// tools) message boxes are skipped and downloads join the engine's own
// pump list, which `GUI_PumpDownloaders()` advances.
#include <functional>
#include <string>
#include <vector>

class GUI_Downloader;

struct NetworkHooks {
    // Puts a started download on the main loop's pump list.
    std::function<void(GUI_Downloader*)> addDownloader;
    // Takes a download off that list without deleting it.
    std::function<void(GUI_Downloader*)> removeDownloader;
    // An error message box over the main window.
    std::function<void(const std::string& title, const std::string& message)> showErrorMessage;
};

// The table the toolkit fills.
extern NetworkHooks networkHooks;

// Callers go through these.
void GUI_HookAddDownloader(GUI_Downloader* downloader);
void GUI_HookRemoveDownloader(GUI_Downloader* downloader);
void GUI_HookShowErrorMessage(const std::string& title, const std::string& message);

// One frame's step over a pump list: pump each download in order; the first
// that has ended is removed (every occurrence) and deleted, and the rest wait
// for the next frame. The toolkit's main loop runs it on its own list.
void GUI_PumpDownloaderList(std::vector<GUI_Downloader*>& list);

// The engine's own list, used while no toolkit took the hooks.
std::vector<GUI_Downloader*>& GUI_EngineDownloaders();
void GUI_PumpDownloaders();

// Stops a running download: off the pump list and deleted; no callback runs.
void GUI_CancelDownload(GUI_Downloader* downloader);
