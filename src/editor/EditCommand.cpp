/*
 * Builds level edits as command objects and keeps them on two stacks for undo and redo. The
 * factory functions copy the old value out of the level and pair it with the new one, but leave
 * the level unchanged. EditHistory then applies or reverts the command and moves it between the
 * stacks. Commands find their elements by index, so they are only correct when undone in reverse
 * order and redone in the original order, which the stacks ensure.
 */
#include "editor/EditCommand.h"

#include <utility>

namespace Pellam {
namespace {

// A member pointer names the list without holding an address inside a level. It is resolved
// against the level passed to Apply or Revert.
template <typename T> using ListOf = std::vector<T> TerrainLevelData::*;

/// Insert (before empty), erase (after empty) or replace one element of a level list.
template <typename T> class ElementEdit final : public EditCommand {
public:
    ElementEdit(ListOf<T> list, std::size_t index, std::optional<T> before, std::optional<T> after,
                std::string name)
        : list(list), index(index), before(std::move(before)), after(std::move(after)),
          name(std::move(name)) {}

    void Apply(EditorLevel& level) const override { Set(level, before, after); }
    void Revert(EditorLevel& level) const override { Set(level, after, before); }
    std::string Name() const override { return name; }

private:
    // Goes from state `from` to state `to`; Revert passes the two swapped, so undoing an insert
    // takes the erase branch. At least one of them must hold a value, since two empty ones would
    // end in the erase. The index is not checked here: an insert may use the list's size to
    // append, while replace and erase need an existing element.
    void Set(EditorLevel& level, const std::optional<T>& from, const std::optional<T>& to) const {
        std::vector<T>& items = level.data.*list;
        const auto at = items.begin() + static_cast<std::ptrdiff_t>(index);
        if (from && to)
            *at = *to;
        else if (to)
            items.insert(at, *to);
        else
            items.erase(at);
    }

    ListOf<T> list;
    std::size_t index;
    std::optional<T> before, after;
    std::string name;
};

class ShapeMove final : public EditCommand {
public:
    ShapeMove(std::size_t from, std::size_t to, std::string name)
        : from(from), to(to), name(std::move(name)) {}
    void Apply(EditorLevel& level) const override { Move(level.data.Shapes, from, to); }
    void Revert(EditorLevel& level) const override { Move(level.data.Shapes, to, from); }
    std::string Name() const override { return name; }

private:
    // `b` is the position in the finished list, counted after the removal. Moving 0 to 2 in A B C
    // leaves B C and then gives B C A; moving 2 to 0 restores A B C, which is why Revert only
    // swaps the arguments. Both indices must be below the list's size.
    static void Move(std::vector<SplineShape>& shapes, std::size_t a, std::size_t b) {
        SplineShape moved = std::move(shapes[a]);
        shapes.erase(shapes.begin() + static_cast<std::ptrdiff_t>(a));
        shapes.insert(shapes.begin() + static_cast<std::ptrdiff_t>(b), std::move(moved));
    }
    std::size_t from, to;
    std::string name;
};

/// Replaces a whole value of the level (the theme, the foliage lists).
template <typename T> class ValueEdit final : public EditCommand {
public:
    using Access = T& (*)(EditorLevel&);
    ValueEdit(Access access, T before, T after, std::string name)
        : access(access), before(std::move(before)), after(std::move(after)), name(std::move(name)) {}
    void Apply(EditorLevel& level) const override { access(level) = after; }
    void Revert(EditorLevel& level) const override { access(level) = before; }
    std::string Name() const override { return name; }

private:
    // A plain function pointer, so the lambdas given to it cannot capture anything. They reach the
    // value through the level they are passed.
    Access access;
    T before, after;
    std::string name;
};

template <typename T> CommandPtr Insert(ListOf<T> list, std::size_t index, T value, std::string name) {
    return std::make_unique<ElementEdit<T>>(list, index, std::nullopt, std::move(value), std::move(name));
}
template <typename T>
CommandPtr Erase(const EditorLevel& level, ListOf<T> list, std::size_t index, std::string name) {
    // Copies the element now, while it still exists, so that Revert can put it back. at() throws
    // std::out_of_range on a bad index before any command is made.
    return std::make_unique<ElementEdit<T>>(list, index, (level.data.*list).at(index), std::nullopt,
                                            std::move(name));
}
template <typename T>
CommandPtr Replace(const EditorLevel& level, ListOf<T> list, std::size_t index, T after, std::string name) {
    return std::make_unique<ElementEdit<T>>(list, index, (level.data.*list).at(index), std::move(after),
                                            std::move(name));
}

} // namespace

CommandPtr InsertShape(std::size_t index, SplineShape shape, std::string name) {
    return Insert(&TerrainLevelData::Shapes, index, std::move(shape), std::move(name));
}
CommandPtr EraseShape(const EditorLevel& level, std::size_t index, std::string name) {
    return Erase(level, &TerrainLevelData::Shapes, index, std::move(name));
}
CommandPtr ReplaceShape(const EditorLevel& level, std::size_t index, SplineShape after, std::string name) {
    return Replace(level, &TerrainLevelData::Shapes, index, std::move(after), std::move(name));
}
CommandPtr MoveShape(std::size_t from, std::size_t to, std::string name) {
    return std::make_unique<ShapeMove>(from, to, std::move(name));
}
CommandPtr InsertObject(std::size_t index, SplinePoint object, std::string name) {
    return Insert(&TerrainLevelData::Objects, index, std::move(object), std::move(name));
}
CommandPtr EraseObject(const EditorLevel& level, std::size_t index, std::string name) {
    return Erase(level, &TerrainLevelData::Objects, index, std::move(name));
}
CommandPtr ReplaceObject(const EditorLevel& level, std::size_t index, SplinePoint after, std::string name) {
    return Replace(level, &TerrainLevelData::Objects, index, std::move(after), std::move(name));
}
CommandPtr InsertBridge(std::size_t index, BridgePoint bridge, std::string name) {
    return Insert(&TerrainLevelData::Bridges, index, std::move(bridge), std::move(name));
}
CommandPtr EraseBridge(const EditorLevel& level, std::size_t index, std::string name) {
    return Erase(level, &TerrainLevelData::Bridges, index, std::move(name));
}
CommandPtr ReplaceBridge(const EditorLevel& level, std::size_t index, BridgePoint after, std::string name) {
    return Replace(level, &TerrainLevelData::Bridges, index, std::move(after), std::move(name));
}
CommandPtr SetFoliage(const EditorLevel& level, std::vector<FolliagePos> after, std::string name) {
    return std::make_unique<ValueEdit<std::vector<FolliagePos>>>(
        [](EditorLevel& l) -> std::vector<FolliagePos>& { return l.data.foliagePos; }, level.data.foliagePos,
        std::move(after), std::move(name));
}
CommandPtr SetTheme(const EditorLevel& level, THEME_NAME after, std::string name) {
    return std::make_unique<ValueEdit<THEME_NAME>>([](EditorLevel& l) -> THEME_NAME& { return l.theme; },
                                                   level.theme, after, std::move(name));
}

void EditHistory::Do(EditorLevel& level, CommandPtr command) {
    command->Apply(level);
    Record(std::move(command));
}

// Handles the save mark before the new command joins the stack. With a save at 3 commands and two
// undos, `done` holds 1, and 3 > 1 means the saved state could be reached only by redo, which is
// dropped here. Without the flag, two new edits would bring the count back to 3 and Modified would
// wrongly report no changes.
void EditHistory::Record(CommandPtr command) {
    if (savedAt > done.size()) savedReachable = false; // the saved state was in the dropped redo
    undone.clear();
    done.push_back(std::move(command));
}

std::string EditHistory::Undo(EditorLevel& level) {
    if (done.empty()) return {};
    CommandPtr command = std::move(done.back());
    done.pop_back();
    command->Revert(level);
    // Read before the move below, which leaves `command` null.
    std::string name = command->Name();
    undone.push_back(std::move(command));
    return name;
}

std::string EditHistory::Redo(EditorLevel& level) {
    if (undone.empty()) return {};
    CommandPtr command = std::move(undone.back());
    undone.pop_back();
    command->Apply(level);
    std::string name = command->Name();
    done.push_back(std::move(command));
    return name;
}

} // namespace Pellam
