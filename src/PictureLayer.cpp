/*
 * Turns the picture bytes stored in a layer's parameters into an SDL texture, and adds such a
 * layer to the document as a picture layer. The import command opens a PNG file dialog. The chosen
 * file is read into a fresh PESData, decoded by importPNGData and inserted after the selected
 * layer. The info label and enable states are refreshed after every attempt. A picture that does
 * not decode shows an error, and no layer is added.
 */
#include "PictureLayer.h"

#include <SDL_render.h>

#include <memory>

#include "AppGlobals.h"
#include "EnableRules.h"
#include "FileCommands.h"
#include "GUI_FileDialog.h"
#include "GUI_ImageLoading.h"
#include "GUI_Log.h"
#include "GUI_WindowGlobals.h"
#include "PES/PESData.h"
#include "PES/PESDocument.h"
#include "PES/PESDocumentHooks.h"
#include "UIBar/StatusBar.h"
#include "UIBar/TopBar.h"
#include "wkBuffer.h"

bool PES_LoadPictureTexture(PESData& object) {
    const wkBuffer& bytes = object.parameter.picture;
    SDL_Texture* texture = nullptr;
    // An empty buffer skips decoding, so the texture stays null and the failure is logged as 0
    // bytes.
    if (bytes.size() != 0) {
        texture = GUI_LoadTextureFromBuffer(reinterpret_cast<const unsigned char*>(bytes.getData()),
                                            static_cast<int>(bytes.size()));
    }
    if (texture == nullptr) {
        GUI_LogError("PES_LoadPictureTexture") << "the picture (" << bytes.size() << " bytes) does not decode";
        return false;
    }
    // SDL_DestroyTexture is the deleter, so the texture is freed when the last copy of this handle
    // goes.
    object.pictureTexture = std::shared_ptr<SDL_Texture>(texture, SDL_DestroyTexture);
    return true;
}

bool importPNGData(PESData* object) {
    if (object == nullptr) return false;
    object->parameter.setType(PESData::ObjectPicture);
    // A damaged picture is refused here rather than ending the program.
    if (!PES_LoadPictureTexture(*object)) {
        PES_HookShowError("Import", "The picture could not be read. Nothing was imported.");
        return false;
    }
    int width = 0, height = 0;
    SDL_QueryTexture(object->pictureTexture.get(), nullptr, nullptr, &width, &height);
    GUI_Log("background size: %i, %i\n", width, height);
    int anchor = PES_HookSelectedLayer();
    // A selection outside the list, such as -1 with nothing selected or 5 with three layers,
    // becomes -1 before it reaches insertLayerAfter. A negative result from insertLayerAfter
    // counts as a failed import.
    if (anchor < 0 || static_cast<size_t>(anchor) >= pesdataList.size()) anchor = -1;
    return insertLayerAfter(anchor, *object) >= 0;
}

bool importPNG(std::string path) {
    GUI_Log("import PNG: %s\n", path.c_str());
    PESData object;
    object.parameter.picture = wkBufferFromFile(path, true);
    return importPNGData(&object);
}

void AddBackgroundLayer() {
    // Input events are switched off while the dialog is up. Its destroy callback closes the main
    // menu.
    PES_EnableInputEvent(false);
    auto* dialog = new GUI_FileDialog(topView, false, "png", "");
    dialog->setEventHandler(PES_CloseOnResize);
    dialog->onFile = [](const char* path) {
        const bool imported = importPNG(path);
        // The refresh runs whether or not the import worked. The dialog receives the import
        // result.
        updatePESInfo();
        updateGUIEnableState();
        return imported;
    };
    dialog->destroyCallback = [](GUI_View*) { PES_CloseMainMenu(); };
}
