#include "app/commands/LayerCommands.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "app/commands/SewingRefusal.h"
#include "app/panels/PES_EffectBox.h"
#include "engine/core/GUI_Log.h"
#include "engine/core/LocalizedString.h"
#include "engine/design/DesignBudget.h"
#include "engine/design/PECWriter.h"
#include "engine/design/PESDataHooks.h"
#include "engine/design/PESDocument.h"
#include "engine/design/PESDocumentHooks.h"
#include "engine/design/PESPalette.h"
#include "engine/geometry/GUI_Math.h"
#include "engine/lettering/OXSF_FontList.h"
#include "engine/lettering/OXSF_LayerRebuild.h"
#include "toolkit/widgets/GUI_MessageBox.h"
#include "toolkit/widgets/GUI_Slider.h"

namespace {

// A duplicated scalable-font text lands this far right of and below its
// source, design units (2.5 mm).
constexpr int kDuplicateOffset = 25;
constexpr float kPi = 3.1415927f;

bool validIndex(int i) { return i >= 0 && static_cast<size_t>(i) < pesdataList.size(); }

int currentLayer() { return PES_HookSelectedLayer(); }

// Puts a removed object back at row r with its row; only that row is
// drawn: the later rows moved up with their thumbnails.
void reinsertLayer(int r, const PESData& snapshot, const std::string& title) {
    pesdataList.insert(pesdataList.begin() + r, snapshot);
    PES_RestorePictureTexture(pesdataList[r]);
    PES_HookInsertLayerRow(r, title);
    PES_HookRenderLayer(r);
}

// Object i becomes its snapshot again, selected and drawn.
void restoreLayer(int i, const PESData& snapshot) {
    if (!validIndex(i)) return;
    pesdataList[i] = snapshot;
    PES_RestorePictureTexture(pesdataList[i]);
    PES_HookSelectLayer(i);
    PES_HookRenderLayer(i);
    PES_HookUpdateStatusBar();
    PES_CheckLayerRows();
}

// Do two layers sew the same needle points in the same threads?
bool sameStitches(const PESData& a, const PESData& b) {
    if (a.blocks.size() != b.blocks.size()) return false;
    for (size_t k = 0; k < a.blocks.size(); ++k) {
        const StitchBlock& x = a.blocks[k];
        const StitchBlock& y = b.blocks[k];
        if (x.colorIndex != y.colorIndex || x.stitches.size() != y.stitches.size()) return false;
        for (size_t i = 0; i < x.stitches.size(); ++i) {
            const Stitch& s = x.stitches[i];
            const Stitch& t = y.stitches[i];
            if (s.x != t.x || s.y != t.y || s.jump != t.jump) return false;
        }
    }
    return true;
}

// Whether a removal went through: a locked layer is refused.
bool removed(size_t before) { return pesdataList.size() < before; }

void mirror(int i, bool leftToRight) {
    if (!validIndex(i)) return;
    PESData& object = pesdataList[i];
    for (StitchBlock& block : object.blocks) {
        for (Stitch& s : block.stitches) {
            if (leftToRight) {
                s.x = static_cast<int32_t>(
                    std::round(guiMap(s.x, object.left, object.right, object.right, object.left)));
            } else {
                s.y = static_cast<int32_t>(
                    std::round(guiMap(s.y, object.top, object.bottom, object.bottom, object.top)));
            }
        }
    }
    // The bounds map onto themselves, but the first and last stitch, where
    // the canvas draws the jumps between layers, have moved.
    object.recalculate();
    PES_HookSelectLayer(i);
    PES_HookRenderLayer(i);
}

// The stitches of the layer's largest colour block as its files would hold
// it, runs of one thread that follow each other joined: in its project
// record, in a PES file and in the other machine files. Past
// kMachineStitchLimit every one of them refuses the layer.
size_t largestBlockAsWritten(const PESData& layer) {
    size_t held = 0;
    PES_createPECStitchAsHeld(layer, -int64_t(layer.centerX), -int64_t(layer.centerY), &held);
    return std::max({held, PES_pecLargestBlockAsRead(layer, true), PES_largestJoinedBlock(layer.blocks)});
}

void recolour(int i, int colorIndex) {
    const int rows = PES_HookLayerRowCount();
    if (rows < 0 || i >= rows || !validIndex(i)) return;
    PESData& object = pesdataList[i];
    if (!object.blocks.empty()) object.blocks[0].setColorFromIndex(colorIndex + 1);
    object.parameter.colorIndex = colorIndex;
    PES_HookSetLayerRowColor(i, getEmbroideryColor(colorIndex + 1));
    PES_HookRenderLayer(i);
    PES_HookSelectLayer(i);
}

// Tells the user that the work was refused, naming the layer as the list
// shows it now (put back as it was): the layer the owner was editing
// (ownerRow, -1 when it edits no one layer), whose new stitches may have
// been sewn on a copy, or else the layer whose step of sewing spent the
// budget.
void showRefused(int ownerRow) {
    RefusedLayer layer = PES_RefusedLayer();
    int row = layer.serial != 0 ? PES_LayerIndexOf(layer.serial) : -1;
    if (validIndex(ownerRow)) {
        if (layer.cause == GenerationWork::Count) layer = PES_DescribeRefusedLayer(pesdataList[ownerRow]);
        row = ownerRow;
    }
    if (layer.cause == GenerationWork::Count) {
        // No layer's step spent it: the stitches of a file read, or an
        // outline swept before it was sewn.
        layer.cause = PES_GenerationSpentBy();
        if (layer.cause == GenerationWork::Stitches) layer.kind = RefusedLayer::Kind::Stitches;
    }
    if (validIndex(row)) layer.text = pesdataList[row].parameter.text;
    GUI_ShowMessage(SDL_MESSAGEBOX_ERROR, LSTR("Cannot Sew"), PES_StitchesRefusedText(row, layer));
}

}  // namespace

void PES_RunCommand(std::shared_ptr<Command> command) {
    if (!command || !command->execute) return;
    {
        const DesignBudgetScope budget;
        command->execute();
        if (budget.refused()) {
            if (command->undo) command->undo();
            PES_ShowStitchesRefused();
            return;
        }
    }
    undoRedo.pushCommand(std::move(command));
    flagChange();
}

bool PES_EditLayerWithinBudget(int i, const std::function<void()>& edit, const PESData* before) {
    if (!validIndex(i)) {
        edit();
        return true;
    }
    const PESData kept = before != nullptr ? PESData() : pesdataList[i];
    const DesignBudgetScope budget;
    edit();
    if (!budget.refused()) return true;
    restoreLayer(i, before != nullptr ? *before : kept);
    showRefused(i);
    return false;
}

bool PES_EditLayersWithinBudget(const std::function<void()>& edit, bool tellRefusal) {
    // Sewing leaves pictures alone: only the other layers are kept.
    std::vector<PESData> kept(pesdataList.size());
    for (size_t k = 0; k < pesdataList.size(); ++k) {
        if (pesdataList[k].parameter.type != PESData::ObjectPicture) kept[k] = PES_DesignSnapshot(pesdataList[k]);
    }
    const int selected = currentLayer();
    const DesignBudgetScope budget;
    edit();
    if (!budget.refused()) return true;
    for (size_t k = 0; k < kept.size() && k < pesdataList.size(); ++k) {
        if (pesdataList[k].parameter.type == PESData::ObjectPicture) continue;
        pesdataList[k] = std::move(kept[k]);
        PES_HookRenderLayer(static_cast<int>(k));
    }
    if (validIndex(selected)) PES_HookSelectLayer(selected);
    PES_HookUpdateStatusBar();
    if (tellRefusal) PES_ShowStitchesRefused();
    return false;
}

bool PES_SewNewLayerWithinBudget(const std::function<void()>& sew, int replacing) {
    const DesignBudgetScope budget;
    sew();
    if (!budget.refused()) return true;
    showRefused(replacing);
    return false;
}

void PES_ShowStitchesRefused() { showRefused(-1); }

void PES_RecordLayerEdit(int i, const PESData& before, const std::string& name) {
    if (!validIndex(i)) return;
    auto was = std::make_shared<PESData>(PES_DesignSnapshot(before));
    auto now = std::make_shared<PESData>(PES_DesignSnapshot(pesdataList[i]));
    const bool sameFrame = was->left == now->left && was->top == now->top && was->right == now->right &&
                           was->bottom == now->bottom;
    const PESData::Parameter& a = was->parameter;
    const PESData::Parameter& b = now->parameter;
    const bool sameSettings = a.rotateValue == b.rotateValue && a.text == b.text && a.colorIndex == b.colorIndex &&
                              a.fillColorIndex == b.fillColorIndex && a.borderColorIndex == b.borderColorIndex;
    if (sameStitches(*was, *now) && sameFrame && sameSettings) return;
    now->layerSerial = was->layerSerial = PES_LayerSerialAt(i);
    auto command = std::make_shared<Command>(name);
    const uint64_t serial = now->layerSerial;
    command->execute = [serial, now] { restoreLayer(PES_LayerIndexOf(serial), *now); };
    command->undo = [serial, was] { restoreLayer(PES_LayerIndexOf(serial), *was); };
    undoRedo.pushCommand(std::move(command));
    flagChange();
}

void PES_CheckLayerRows() {
    const int rows = PES_HookLayerRowCount();
    if (rows >= 0 && static_cast<size_t>(rows) != pesdataList.size()) {
        GUI_LogError("checkDataLayerCompatible") << "data and layer size not equal!!!";
    }
}

bool PES_CanMergeDown(int i) {
    return validIndex(i) && validIndex(i + 1) && !pesdataList[i + 1].parameter.locked;
}

DuplicateCommand::DuplicateCommand(int i) : Command("Duplicate") {
    GUI_LogNotice("DuplicateCommand") << i;
    const uint64_t source = PES_LayerSerialAt(i);
    // The copy's serial from its first run, so a redo brings back the layer
    // later commands know.
    auto made = std::make_shared<uint64_t>(0);
    auto done = std::make_shared<bool>(false);
    execute = [source, made, done] {
        *done = false;
        const int at = PES_LayerIndexOf(source);
        if (!validIndex(at) || pesdataList[at].parameter.locked || !canInsertLayer()) return;
        PESData copy = PES_DesignSnapshot(pesdataList[at]);
        // A background picture is duplicated without its picture.
        copy.parameter.picture.clear();
        copy.parameter.Tag = "";
        if (copy.parameter.type == PESData::ObjectVector && copy.isOXSF()) {
            // Laid out afresh from its settings; in a font that is not
            // installed that would be another font's letters, so the copy
            // keeps the original's outline and stitches.
            if (OXSF_FontInstalled(copy.parameter.fontIndex)) {
                copy.paths.clear();
                recalcOXFPath(copy, "");
            }
            copy.translate(kDuplicateOffset, kDuplicateOffset);
        }
        copy.recalculate();
        copy.layerSerial = *made;
        const std::string title = copy.parameter.text;
        pesdataList.insert(pesdataList.begin() + at + 1, std::move(copy));
        PES_GiveLayerSerial(pesdataList[at + 1]);
        *made = pesdataList[at + 1].layerSerial;
        PES_HookInsertLayerRow(at + 1, title);
        PES_HookSelectLayer(at + 1);
        PES_HookRenderLayer(at + 1);
        *done = true;
    };
    undo = [made, done] {
        if (*done) removeInsertedLayer(PES_LayerIndexOf(*made));
    };
}

DeleteCommand::DeleteCommand(int i) : Command("Delete") {
    const uint64_t serial = PES_LayerSerialAt(i);
    auto snapshot = std::make_shared<PESData>(validIndex(i) ? PES_DesignSnapshot(pesdataList[i]) : PESData());
    auto row = std::make_shared<int>(-1);  // where the layer was, -1 when it stayed
    execute = [serial, row] {
        const size_t before = pesdataList.size();
        const int at = PES_LayerIndexOf(serial);
        ::deleteLayer(at);
        *row = removed(before) ? at : -1;
    };
    undo = [snapshot, row] {
        if (*row < 0) return;
        reinsertLayer(*row, *snapshot, snapshot->parameter.text);
        PES_HookSelectLayer(*row);
    };
}

CutCommand::CutCommand(int i) : Command("Cut") {
    const uint64_t serial = PES_LayerSerialAt(i);
    auto snapshot = std::make_shared<PESData>(validIndex(i) ? PES_DesignSnapshot(pesdataList[i]) : PESData());
    auto row = std::make_shared<int>(-1);  // where the layer was, -1 when it stayed
    auto generation = std::make_shared<unsigned>(0);
    execute = [serial, row, generation] {
        const size_t before = pesdataList.size();
        const int at = PES_LayerIndexOf(serial);
        ::cutLayer(at);
        *row = removed(before) ? at : -1;
        *generation = clipboardGeneration;
    };
    undo = [snapshot, row, generation] {
        if (*row < 0) return;
        reinsertLayer(*row, *snapshot, snapshot->parameter.text);
        PES_HookSelectLayer(*row);
        // The cut layer is back, so Paste no longer offers it; a layer copied
        // since the cut stays on the clipboard.
        if (clipboardGeneration == *generation) hasClipboard = false;
    };
}

PasteCommand::PasteCommand() : Command("Paste") {
    auto pasted = std::make_shared<PESData>(PES_DesignSnapshot(clipboardData));
    pasted->layerSerial = 0;  // the pasted layer is a layer of its own
    // The row of the first run, where a redo puts the layer back.
    auto first = std::make_shared<int>(-1);
    execute = [pasted, first] {
        const int inserted = *first < 0 ? insertLayer(*pasted) : insertLayerAfter(*first - 1, *pasted);
        if (inserted < 0) return;
        if (*first < 0) *first = inserted;
        pasted->layerSerial = pesdataList[inserted].layerSerial;
        if (pesdataList[inserted].parameter.type == PESData::ObjectPicture) {
            PES_RestorePictureTexture(pesdataList[inserted]);
            PES_HookRenderLayer(inserted);
        }
    };
    // The pasted layer goes, even when it came locked from the clipboard.
    undo = [pasted] { removeInsertedLayer(PES_LayerIndexOf(pasted->layerSerial)); };
}

SendBackwardCommand::SendBackwardCommand(int i) : Command("Send Backward") {
    const uint64_t serial = PES_LayerSerialAt(i);
    execute = [serial] { ::sendBackward(PES_LayerIndexOf(serial)); };
    undo = [serial] { ::bringForward(PES_LayerIndexOf(serial)); };
}

BringForwardCommand::BringForwardCommand(int i) : Command("Bring Forward") {
    const uint64_t serial = PES_LayerSerialAt(i);
    execute = [serial] { ::bringForward(PES_LayerIndexOf(serial)); };
    undo = [serial] { ::sendBackward(PES_LayerIndexOf(serial)); };
}

MergeDownCommand::MergeDownCommand(int i) : Command("Merge Down") {
    const bool pair = validIndex(i) && validIndex(i + 1);
    const uint64_t lowerSerial = PES_LayerSerialAt(i);
    const uint64_t upperSerial = PES_LayerSerialAt(i + 1);
    auto lower = std::make_shared<PESData>(pair ? PES_DesignSnapshot(pesdataList[i]) : PESData());
    auto upper = std::make_shared<PESData>(pair ? PES_DesignSnapshot(pesdataList[i + 1]) : PESData());
    auto merged = std::make_shared<bool>(false);
    execute = [lowerSerial, upperSerial, merged] {
        const int at = PES_LayerIndexOf(lowerSerial);
        // Only the pair the command was made for, still one above the other;
        // a locked upper layer would stay beside a copy of its own stitches.
        *merged = at >= 0 && PES_LayerIndexOf(upperSerial) == at + 1 && PES_CanMergeDown(at);
        if (*merged) ::mergeDownLayer(at);
    };
    undo = [lowerSerial, lower, upper, merged] {
        const int at = PES_LayerIndexOf(lowerSerial);
        if (!*merged || at < 0) return;
        pesdataList[at] = *lower;
        PES_RestorePictureTexture(pesdataList[at]);
        reinsertLayer(at + 1, *upper, upper->parameter.text);
        PES_HookSelectLayer(at + 1);
        PES_HookSelectLayer(at);
        PES_HookRenderLayer(at);
    };
}

ColorCommand::ColorCommand(int i, int colorIndex) : Command("Color") {
    const uint64_t serial = PES_LayerSerialAt(i);
    const int old = validIndex(i) ? pesdataList[i].parameter.colorIndex : colorIndex;
    execute = [serial, colorIndex] { recolour(PES_LayerIndexOf(serial), colorIndex); };
    undo = [serial, old] { recolour(PES_LayerIndexOf(serial), old); };
}

RotateCommand::RotateCommand(int i) : Command(LSTR("Rotate")) {
    if (!validIndex(i)) return;
    const uint64_t serial = PES_LayerSerialAt(i);
    auto snapshot = std::make_shared<PESData>(PES_DesignSnapshot(pesdataList[i]));
    // The effect panel's rotate slider where that panel exists, else the
    // layer's own rotation setting.
    PESData::Parameter rotated = pesdataList[i].parameter;
    if (rotateSlider != nullptr) rotated.rotateValue = rotateSlider->getValue();
    execute = [serial, rotated] {
        const int at = PES_LayerIndexOf(serial);
        if (!validIndex(at)) return;
        PESData& object = pesdataList[at];
        object.parameter = rotated;
        const int cx = object.centerX;
        const int cy = object.centerY;
        object.restoreMergedData();
        if (!object.blocks.empty()) object.blocks[0].setColorFromIndex(object.parameter.colorIndex + 1);
        const float angle = guiMap(object.parameter.rotateValue, 0, 1, -kPi, kPi);
        const guiVec2f pivot(static_cast<float>(cx), static_cast<float>(cy));
        for (StitchBlock& block : object.blocks) {
            for (Stitch& s : block.stitches) {
                guiVec2f p(static_cast<float>(s.x), static_cast<float>(s.y));
                p.rotateRad(angle, pivot);
                s.x = static_cast<int32_t>(p.x);
                s.y = static_cast<int32_t>(p.y);
            }
        }
        object.recalculate();
        object.translate(cx - object.centerX, cy - object.centerY);
        object.recalculate();
        PES_HookSelectLayer(at);
        PES_HookRenderLayer(at);
        PES_HookUpdateStatusBar();
        PES_CheckLayerRows();
    };
    undo = [serial, snapshot] { restoreLayer(PES_LayerIndexOf(serial), *snapshot); };
}

VertitalFlipCommand::VertitalFlipCommand(int i) : Command("Vertical Flip") {
    const uint64_t serial = PES_LayerSerialAt(i);
    execute = [serial] { mirror(PES_LayerIndexOf(serial), true); };
    undo = [serial] { mirror(PES_LayerIndexOf(serial), true); };
}

HorizontalFlipCommand::HorizontalFlipCommand(int i) : Command("Horizontal Flip") {
    const uint64_t serial = PES_LayerSerialAt(i);
    execute = [serial] { mirror(PES_LayerIndexOf(serial), false); };
    undo = [serial] { mirror(PES_LayerIndexOf(serial), false); };
}

void copyLayer() { ::copyLayer(currentLayer()); }

void cutLayer() { PES_RunCommand(std::make_shared<CutCommand>(currentLayer())); }

void pasteLayer() {
    // A picture the design's pictures have no room for is said at once, not
    // recorded as a paste that added nothing.
    if (hasClipboard && !PES_PictureFitsDesign(clipboardData)) {
        GUI_ShowMessage(SDL_MESSAGEBOX_ERROR, LSTR("Paste"),
                        LSTR("The layer was not pasted: with it the design's pictures would take more memory than one "
                             "design may."));
        return;
    }
    if (hasClipboard) PES_RunCommand(std::make_shared<PasteCommand>());
    flagChange();
}

void deleteLayer() { PES_RunCommand(std::make_shared<DeleteCommand>(currentLayer())); }

void duplicateLayer() { PES_RunCommand(std::make_shared<DuplicateCommand>(currentLayer())); }

void sendBackward() { PES_RunCommand(std::make_shared<SendBackwardCommand>(currentLayer())); }

void bringForward() { PES_RunCommand(std::make_shared<BringForwardCommand>(currentLayer())); }

void mergeDownLayer() {
    const int i = currentLayer();
    if (!PES_CanMergeDown(i)) return;
    // Two layers of one thread can each fit a file and together not: such a
    // layer could be neither saved nor exported. Their merge is weighed
    // before anything changes, as their blocks join (two outlines of one
    // kind are sewn again, and their generators keep each block within the
    // limit); a block that was past it before the merge is not the merge's.
    const PESData& lower = pesdataList[i];
    const PESData& upper = pesdataList[i + 1];
    PESData merged;
    merged.mergeAllAsStitches({lower, upper});
    const size_t joined = largestBlockAsWritten(merged);
    if (joined > kMachineStitchLimit &&
        joined > std::max(largestBlockAsWritten(lower), largestBlockAsWritten(upper))) {
        GUI_LogError("mergeDownLayer") << "layers " << i + 1 << " and " << i + 2 << " not merged: a colour block "
                                       << "would take more than " << kMachineStitchLimit << " stitches";
        GUI_ShowMessage(SDL_MESSAGEBOX_ERROR, LSTR("Merge Down"),
                        LSTR_withValues("The layers were not merged: together they would make a colour block of "
                                        "more than %1 stitches, the most one block of a file keeps. The design was "
                                        "not changed.",
                                        {std::to_string(kMachineStitchLimit)}));
        return;
    }
    PES_RunCommand(std::make_shared<MergeDownCommand>(i));
}
