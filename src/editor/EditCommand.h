#pragma once
/// Edits of a level as commands: each one applies and reverts itself, so every edit can be undone
/// and redone. A command keeps the values before and after, never a pointer into the level, so it
/// stays valid while other edits come and go. The list edits address elements by index.

#include "editor/EditorLevel.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Pellam {

class EditCommand {
public:
    virtual ~EditCommand() = default;
    virtual void Apply(EditorLevel& level) const = 0;
    virtual void Revert(EditorLevel& level) const = 0;
    /// Shown in the status line after undo and redo ("Move point").
    virtual std::string Name() const = 0;
};

using CommandPtr = std::unique_ptr<EditCommand>;

CommandPtr InsertShape(std::size_t index, SplineShape shape, std::string name);
CommandPtr EraseShape(const EditorLevel& level, std::size_t index, std::string name);
/// Replaces shape `index` (its points, handles, combination) with `after`.
CommandPtr ReplaceShape(const EditorLevel& level, std::size_t index, SplineShape after, std::string name);
/// Moves shape `from` to position `to` of the combination order.
CommandPtr MoveShape(std::size_t from, std::size_t to, std::string name);

CommandPtr InsertObject(std::size_t index, SplinePoint object, std::string name);
CommandPtr EraseObject(const EditorLevel& level, std::size_t index, std::string name);
CommandPtr ReplaceObject(const EditorLevel& level, std::size_t index, SplinePoint after, std::string name);

CommandPtr InsertBridge(std::size_t index, BridgePoint bridge, std::string name);
CommandPtr EraseBridge(const EditorLevel& level, std::size_t index, std::string name);
CommandPtr ReplaceBridge(const EditorLevel& level, std::size_t index, BridgePoint after, std::string name);

CommandPtr SetFoliage(const EditorLevel& level, std::vector<FolliagePos> after, std::string name);
CommandPtr SetTheme(const EditorLevel& level, THEME_NAME after, std::string name);

/// The undo and redo stacks, and whether the level differs from the one last saved.
class EditHistory {
public:
    /// Applies `command` and keeps it for undo; the redo stack is dropped.
    void Do(EditorLevel& level, CommandPtr command);
    /// Keeps `command` for undo as if Do had run: its effect is in `level` already (a drag that
    /// moved the point live while the finger was down).
    void Record(CommandPtr command);
    /// The name of what was undone or redone; empty when there was nothing.
    std::string Undo(EditorLevel& level);
    std::string Redo(EditorLevel& level);
    bool CanUndo() const { return !done.empty(); }
    bool CanRedo() const { return !undone.empty(); }

    void MarkSaved() {
        savedAt = done.size();
        savedReachable = true;
    }
    /// Edits since the last save (or since the start, when never saved).
    bool Modified() const { return !savedReachable || savedAt != done.size(); }

private:
    std::vector<CommandPtr> done, undone;
    std::size_t savedAt = 0;
    bool savedReachable = true; ///< false once the saved state's redo was dropped
};

} // namespace Pellam
