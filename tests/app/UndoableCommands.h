#pragma once
// One command of every undoable kind, made for layer i of the document.
// Without such a layer a command has no actions, but its name (the key the
// history rows show after "Undo " and "Redo ") is set all the same.
#include <memory>
#include <vector>

#include "app/commands/CreateBorderCommand.h"
#include "app/commands/LayerCommands.h"
#include "app/commands/TextShapeCommands.h"
#include "app/commands/TranslateCommand.h"
#include "engine/design/Command.h"

namespace app_testing {

inline std::vector<std::shared_ptr<Command>> everyUndoableCommand(int i) {
    return {
        std::make_shared<DuplicateCommand>(i),      std::make_shared<DeleteCommand>(i),
        std::make_shared<CutCommand>(i),            std::make_shared<PasteCommand>(),
        std::make_shared<SendBackwardCommand>(i),   std::make_shared<BringForwardCommand>(i),
        std::make_shared<MergeDownCommand>(i),      std::make_shared<ColorCommand>(i, 2),
        std::make_shared<RotateCommand>(i),         std::make_shared<VertitalFlipCommand>(i),
        std::make_shared<HorizontalFlipCommand>(i), std::make_shared<AddTextCommand>(i),
        std::make_shared<CreateShapeCommand>(),     std::make_shared<EditShapeCommand>(i),
        std::make_shared<ShapeEffectCommand>(i),    std::make_shared<PESEffectCommand>(i),
        std::make_shared<CreateBorderCommand>(i),   std::make_shared<TranslateCommand>(i, 10, 0),
    };
}

}  // namespace app_testing
