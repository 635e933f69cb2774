/*
 * A modal start-up dialog. When the internet is reachable and the resource index loads, it
 * downloads and installs each listed resource that is not yet installed, then closes itself.
 */
#include "UIDialog/PES_ResourceDialog.h"

#include "GUI_Log.h"
#include "GUI_MainLoop.h"
#include "GUI_WindowGlobals.h"
#include "ext/InternetProbe.h"
#include "PESResource.h"
#include "ResourceUnzip.h"

namespace {
constexpr int kDialogWidth = 320;   // logical units
constexpr int kDialogHeight = 120;  // logical units
}  // namespace

PES_ResourceDialog::PES_ResourceDialog(GUI_View* parent)
    : GUI_Dialog(parent, "Updating resources", 0, 0, kDialogWidth, kDialogHeight) {
    GUI_SetModal(this);
    centerToParent();
}

void PES_ResourceDialog::InitDialog() {
    GUI_Dialog::InitDialog();
    __pes_resource_path_init();
    // No server: the editor runs on what the resource folder already holds.
    if (checkInternet() && PES_ResourceInit()) {
        for (const std::string& name : resourceDownloadList) {
            if (PES_IsResourceInstalled(name)) continue;
            // A resource that fails is logged, and the loop goes on to the next one.
            if (!downloadResource(name) || !PES_InstallResource(name)) {
                GUI_LogWarning("Resource", "cannot install %s", name.c_str());
            }
        }
    }
    // close() runs in every case, whether or not anything was installed.
    close();
}
