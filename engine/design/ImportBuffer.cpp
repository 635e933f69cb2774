#include "engine/design/ImportBuffer.h"

#include <cstdio>
#include <functional>
#include <memory>
#include <string>

#include "engine/core/GUI_Log.h"
#include "engine/design/DesignBudget.h"
#include "engine/design/ImportBufferCommand.h"
#include "engine/design/ImportSVGBufferCommand.h"
#include "engine/design/ImportVORNBufferCommand.h"
#include "engine/design/PESDataHooks.h"
#include "engine/design/PESDocument.h"
#include "engine/design/ProjectFile.h"
#include "engine/design/VornRecord.h"

namespace {

const char kPESMagic[] = "#PES";
const char kSVGElementStart[] = "<svg ";
const char kIllustratorGenerator[] = "Generator: Adobe Illustrator";
constexpr size_t kLoggedPrefixBytes = 32;

// An import that could not read its input has no actions and is not
// recorded. It is read and sewn within the design budget, as the window's
// own imports are: one a project of it could not open again is undone and
// the user told.
void run(const std::function<std::shared_ptr<Command>()>& make) {
    const DesignBudgetScope budget;
    std::shared_ptr<Command> command = make();
    const bool executed = !budget.refused() && command->execute;
    if (executed) command->execute();
    if (budget.refused()) {
        if (executed && command->undo) command->undo();
        PES_HookStitchesRefused();
        return;
    }
    if (executed) undoRedo.pushCommand(std::move(command));
}

// The first bytes as printable text, other bytes as \xHH.
std::string escapedPrefix(const std::string& bytes) {
    std::string text;
    for (size_t i = 0; i < bytes.size() && i < kLoggedPrefixBytes; ++i) {
        const unsigned char c = static_cast<unsigned char>(bytes[i]);
        if (c >= 0x20 && c < 0x7F && c != '\\') {
            text += static_cast<char>(c);
        } else {
            char escaped[5];
            std::snprintf(escaped, sizeof escaped, "\\x%02X", c);
            text += escaped;
        }
    }
    if (bytes.size() > kLoggedPrefixBytes) text += "...";
    return text;
}

}  // namespace

void doImportBuffer(wkBuffer buffer) {
    const std::string bytes = buffer.getText();
    if (bytes.rfind(kProjectMagic, 0) == 0) {
        loadOXPJFromBuffer(buffer);
    } else if (bytes.rfind(kVornMagic, 0) == 0) {
        run([&buffer] { return std::make_shared<ImportVORNBufferCommand>(buffer); });
    } else if (bytes.rfind(kPESMagic, 0) == 0) {
        run([&buffer] { return std::make_shared<ImportBufferCommand>(buffer); });
    } else if (const size_t pes = bytes.find(kPESMagic); pes != std::string::npos) {
        run([&bytes, pes] {
            return std::make_shared<ImportBufferCommand>(wkBuffer(bytes.data() + pes, bytes.size() - pes));
        });
    } else if (bytes.find(kSVGElementStart) != std::string::npos) {
        // Illustrator writes its user units in points.
        const bool fromIllustrator = bytes.find(kIllustratorGenerator) != std::string::npos;
        if (fromIllustrator) GUI_LogNotice("doImportBuffer()") << kIllustratorGenerator;
        run([&buffer, fromIllustrator] { return std::make_shared<ImportSVGBufferCommand>(buffer, fromIllustrator); });
    } else {
        GUI_LogError("doImportBuffer() Error")
            << "unrecognised " << bytes.size() << " bytes: \"" << escapedPrefix(bytes) << "\"";
    }
    buffer.clear();
}
