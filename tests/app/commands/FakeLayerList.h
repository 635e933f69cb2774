#pragma once
// A layer list without widgets, behind the document's hooks: rows with
// titles, a thumbnail registry whose slots the document moves as the real
// one does, and the selection. A row's thumbnail is the PES bytes of the
// object last drawn into its slot, so a test sees which object a row shows.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/wkBuffer.h"
#include "engine/design/ProjectTestSupport.h"

namespace editing_test {

inline std::string pesBytes(PESData object) {
    const wkBuffer bytes = object.toPES(0);
    return std::string(reinterpret_cast<const char*>(bytes.getData()), bytes.size());
}

class FakeLayerList : public project_test::DocumentGuard {
protected:
    void SetUp() override {
        DocumentGuard::SetUp();
        clipboardData = PESData();
        pesDocumentHooks.selectedLayer = [this] { return selected; };
        pesDocumentHooks.selectLayer = [this](int row) {
            if (row < 0 || row >= static_cast<int>(rows.size())) {
                if (rows.empty() || row < 0) selected = -1;
                return;
            }
            selected = row;
            ++selections;
        };
        pesDocumentHooks.insertLayerRow = [this](int row, const std::string& title) {
            rows.insert(rows.begin() + row, title);
            // A new row draws nothing until its object is rendered into it.
            slots.insert(slots.begin() + row, std::string());
        };
        pesDocumentHooks.deleteLayerRow = [this](int row) {
            rows.erase(rows.begin() + row);
            deletedSlot = slots[row];
            selected = rows.empty() ? -1 : std::min<int>(row, static_cast<int>(rows.size()) - 1);
        };
        // The deleted row's slot goes to the end, later rows keep theirs.
        pesDocumentHooks.relinkLayerThumbnails = [this](int from) {
            slots.erase(slots.begin() + from);
            slots.push_back(deletedSlot);
        };
        pesDocumentHooks.renderLayer = [this](int row) {
            slots[row] = pesBytes(pesdataList[row]);
            ++renders;
        };
        pesDocumentHooks.layerRowCount = [this] { return static_cast<int>(rows.size()); };
        pesDocumentHooks.showError = [this](const std::string&, const std::string& message) {
            errors.push_back(message);
        };
    }

    void TearDown() override {
        clipboardData = PESData();
        hasClipboard = false;
        DocumentGuard::TearDown();
    }

    // Layers L0..L(count-1), each a distinct stitch design.
    void addLayers(int count) {
        for (int i = 0; i < count; ++i) {
            PESData layer = project_test::stitchLayer();
            layer.parameter.text = "L" + std::to_string(i);
            layer.parameter.Tag = "";
            layer.translate(30 * i, 10 * i);
            layer.recalculate();
            insertLayer(layer);
        }
    }

    std::vector<std::string> texts() const {
        std::vector<std::string> result;
        for (const PESData& layer : pesdataList) result.push_back(layer.parameter.text);
        return result;
    }

    std::vector<std::string> designBytes() const {
        std::vector<std::string> result;
        for (const PESData& layer : pesdataList) result.push_back(pesBytes(layer));
        return result;
    }

    // Rows and objects in step, each row showing its own object's thumbnail.
    void expectRowsMatchDocument() const {
        ASSERT_EQ(rows.size(), pesdataList.size());
        ASSERT_GE(slots.size(), pesdataList.size());
        for (size_t j = 0; j < pesdataList.size(); ++j) {
            EXPECT_EQ(slots[j], pesBytes(pesdataList[j])) << "row " << j << " shows another thumbnail";
        }
    }

    int selected = -1;
    int selections = 0;
    int renders = 0;
    std::vector<std::string> rows;
    std::vector<std::string> slots;
    std::string deletedSlot;
    std::vector<std::string> errors;
};

}  // namespace editing_test
