// Every kind of edit the editor makes is a command: applied it gives the edited level, undone the
// level before, redone the edited one again, and the history knows whether the level is as saved.

#include "editor/EditCommand.h"

#include "editor/FoliageScatter.h"
#include "editor/LevelFile.h"
#include "editor/MapItems.h"
#include "editor/ShapeEdits.h"
#include "editor/TerrainPreview.h"

#include <functional>
#include <gtest/gtest.h>

namespace Pellam {
namespace {

// Every case starts from this level, and the indices used in the cases depend on it: shape 0 comes
// from the file, shape 1 is the Subtract block added here, and bridge 0 is the one added here.
EditorLevel Fixture() {
    LevelFileRead read = ReadLevelFile(std::string(TRAILFLIP_FIXTURES_DIR) + "/levels/editor/flat.json");
    // A failed read is reported with EXPECT because ASSERT cannot be used in a function that
    // returns a value. The empty level from value_or lets the function return, and the cases then
    // fail on their own checks.
    EXPECT_TRUE(read.data) << read.error;
    EditorLevel level;
    level.data = read.data.value_or(TerrainLevelData{});
    BridgePoint bridge;
    bridge.Position = {10, 0, 0};
    bridge.Pos2 = {8, 0, 0};
    level.data.Bridges.push_back(bridge);
    level.data.Shapes.push_back(BlockShape({40, 0}, 4, BooleanOp::Subtract));
    return level;
}

// Makes the new value for a replace command: the edit runs on a copy, so the level stays as it was
// until the command is applied. A wrong index throws from at() instead of reading past the end.
SplineShape Edited(const EditorLevel& level, std::size_t index,
                   const std::function<void(SplineShape&)>& edit) {
    SplineShape shape = level.data.Shapes.at(index);
    edit(shape);
    return shape;
}

struct EditCase {
    const char* name;
    // Gets the level before the edit and may only read it; the change has to come from the command
    // it returns.
    std::function<CommandPtr(const EditorLevel&)> make;
    std::function<void(const EditorLevel&)> expect; ///< what the applied edit must show
};

class EditCommands : public testing::TestWithParam<EditCase> {};

// The steps depend on each other: the save mark is set on the untouched level, so one Do must make
// the history modified and one Undo must bring it back to the saved state.
TEST_P(EditCommands, ApplyUndoRedoRoundTrip) {
    const EditCase& c = GetParam();
    EditorLevel level = Fixture();
    // Full copies are compared, so an undo that restores the edited item but disturbs anything
    // else in the level fails too.
    const EditorLevel before = level;
    EditHistory history;
    history.MarkSaved();
    history.Do(level, c.make(level));
    // Without this check a command that does nothing would pass the undo and redo comparisons
    // below.
    EXPECT_NE(level, before) << "the edit changed nothing";
    c.expect(level);
    EXPECT_TRUE(history.Modified());
    const EditorLevel after = level;
    // Undo and Redo return the label of the command they ran; an empty string means there was
    // nothing to run.
    EXPECT_FALSE(history.Undo(level).empty());
    EXPECT_EQ(level, before);
    EXPECT_FALSE(history.Modified());
    EXPECT_FALSE(history.Redo(level).empty());
    EXPECT_EQ(level, after);
    // Twice round: the command holds values, not state it consumed the first time.
    history.Undo(level);
    history.Redo(level);
    EXPECT_EQ(level, after);
}

// The expected numbers follow from the fixture: shape 0 has seven points and its point 2 stands at
// (30, 0), and the objects are the start at index 0 and the finish at index 1.
const EditCase kCases[] = {
    {"MovePoint",
     [](const EditorLevel& l) {
         return ReplaceShape(l, 0, Edited(l, 0, [](SplineShape& s) { MovePoint(s, 2, {30, 3}); }), "move");
     },
     [](const EditorLevel& l) { EXPECT_EQ(PointWorld(l.data.Shapes[0], 2), glm::vec2(30, 3)); }},
    {"MoveMirroredHandle",
     [](const EditorLevel& l) {
         return ReplaceShape(l, 0,
                             Edited(l, 0,
                                    [](SplineShape& s) {
                                        // The target is a world position, but handles are stored
                                        // relative to their point: (34, 1) less the point's (30,
                                        // 0) gives the (4, 1) expected below.
                                        MoveHandle(s, 2, 2, {34, 1});
                                    }),
                             "handle");
     },
     [](const EditorLevel& l) {
         const SplinePoint& p = l.data.Shapes[0].Points[2];
         EXPECT_EQ(p.Handle2Pos, glm::vec3(4, 1, 0));
         EXPECT_EQ(p.Handle1Pos, glm::vec3(-4, -1, 0)); // the mirror follows
     }},
    {"HandleTypeBroken",
     [](const EditorLevel& l) {
         return ReplaceShape(
             l, 0, Edited(l, 0, [](SplineShape& s) { SetHandleType(s, 2, HandleType::Broken); }), "type");
     },
     [](const EditorLevel& l) { EXPECT_EQ(l.data.Shapes[0].Points[2].HandleType, HandleType::Broken); }},
    {"HandleTypeNone",
     [](const EditorLevel& l) {
         // Choosing None must also clear the handle offset, not just change the type, or the old
         // curve would remain in the data.
         return ReplaceShape(
             l, 0, Edited(l, 0, [](SplineShape& s) { SetHandleType(s, 2, HandleType::None); }), "type");
     },
     [](const EditorLevel& l) {
         EXPECT_EQ(l.data.Shapes[0].Points[2].HandleType, HandleType::None);
         EXPECT_EQ(l.data.Shapes[0].Points[2].Handle2Pos, glm::vec3(0));
     }},
    {"HandleTypeMirroredGetsHandles",
     [](const EditorLevel& l) {
         return ReplaceShape(
             l, 0, Edited(l, 0, [](SplineShape& s) { SetHandleType(s, 3, HandleType::Mirrored); }), "type");
     },
     [](const EditorLevel& l) {
         const SplinePoint& p = l.data.Shapes[0].Points[3];
         EXPECT_EQ(p.HandleType, HandleType::Mirrored);
         // The length is checked because two zero handles would also pass the mirror comparison
         // below.
         EXPECT_GT(glm::length(p.Handle2Pos), 0.1f);
         EXPECT_EQ(p.Handle1Pos, -p.Handle2Pos);
     }},
    {"InsertPoint",
     [](const EditorLevel& l) {
         // The new point goes in behind index 1, so it becomes index 2 and the old point 2 moves
         // on to index 3.
         return ReplaceShape(l, 0, Edited(l, 0, [](SplineShape& s) { InsertPointAfter(s, 1); }), "add");
     },
     [](const EditorLevel& l) {
         // Inside a lambda, ASSERT leaves only the lambda. That is enough to keep the lines below
         // from indexing a list of the wrong size, while the undo and redo checks still run.
         ASSERT_EQ(l.data.Shapes[0].Points.size(), 8u);
         EXPECT_EQ(l.data.Shapes[0].Points[2].ID, 2);
         // Only the range is fixed here: the new point must lie strictly between its neighbours in
         // x, wherever the insertion puts it.
         EXPECT_GT(PointWorld(l.data.Shapes[0], 2).x, -10.0f);
         EXPECT_LT(PointWorld(l.data.Shapes[0], 2).x, 30.0f);
     }},
    {"ErasePoint",
     [](const EditorLevel& l) {
         return ReplaceShape(l, 0, Edited(l, 0, [](SplineShape& s) { ErasePoint(s, 2); }), "delete");
     },
     [](const EditorLevel& l) { EXPECT_EQ(l.data.Shapes[0].Points.size(), 6u); }},
    {"InsertShape",
     [](const EditorLevel&) {
         // An insert is built from the index and the new value alone, while replacing and erasing
         // also take the level, which holds the value that undo has to bring back.
         return InsertShape(1, BlockShape({20, 0}, 6, BooleanOp::Add), "add");
     },
     [](const EditorLevel& l) { EXPECT_EQ(l.data.Shapes.size(), 3u); }},
    {"EraseShape", [](const EditorLevel& l) { return EraseShape(l, 1, "delete"); },
     [](const EditorLevel& l) { EXPECT_EQ(l.data.Shapes.size(), 1u); }},
    {"ReorderShapes", [](const EditorLevel&) { return MoveShape(1, 0, "order"); },
     [](const EditorLevel& l) { EXPECT_EQ(l.data.Shapes[0].CombinationType, BooleanOp::Subtract); }},
    {"SwitchSubtract",
     [](const EditorLevel& l) {
         return ReplaceShape(l, 1, Edited(l, 1, [](SplineShape& s) { s.CombinationType = BooleanOp::Add; }),
                             "op");
     },
     [](const EditorLevel& l) { EXPECT_EQ(l.data.Shapes[1].CombinationType, BooleanOp::Add); }},
    {"MoveShape",
     [](const EditorLevel& l) {
         // The block is 4 wide around x = 40, so its first point starts at 38, and moving the
         // shape's position by 5 gives 43. The points themselves are not touched.
         return ReplaceShape(l, 1, Edited(l, 1, [](SplineShape& s) { s.Position.x += 5; }), "move");
     },
     [](const EditorLevel& l) { EXPECT_EQ(PointWorld(l.data.Shapes[1], 0).x, 43.0f); }},
    {"PlaceObject",
     [](const EditorLevel&) {
         SplinePoint looping;
         looping.Name = "Looping";
         looping.Position = {45, 0, 0};
         // The fixture has two objects, so index 2 is the end of the list.
         return InsertObject(2, looping, "place");
     },
     [](const EditorLevel& l) { EXPECT_EQ(l.data.Objects.at(2).Name, "Looping"); }},
    {"MoveAndTurnObject",
     [](const EditorLevel& l) {
         // Position and rotation change on one copy and go in as one command, so a single undo
         // takes both back.
         SplinePoint finish = l.data.Objects[1];
         finish.Position.x = 100;
         finish.Rotation.z = 15;
         return ReplaceObject(l, 1, finish, "move");
     },
     [](const EditorLevel& l) { EXPECT_EQ(l.data.Objects[1].Rotation.z, 15.0f); }},
    {"DeleteObject", [](const EditorLevel& l) { return EraseObject(l, 0, "delete"); },
     [](const EditorLevel& l) { EXPECT_EQ(l.data.Objects.at(0).Name, "FinishPoint"); }},
    {"PlaceBridge", [](const EditorLevel&) { return InsertBridge(0, BridgePoint{}, "place"); },
     [](const EditorLevel& l) { EXPECT_EQ(l.data.Bridges.size(), 2u); }},
    {"DragBridgeEnd",
     [](const EditorLevel& l) {
         BridgePoint bridge = l.data.Bridges[0];
         MoveBridgePart(bridge, BridgePart::End2, {20, -1}, {0, 0});
         return ReplaceBridge(l, 0, bridge, "end");
     },
     [](const EditorLevel& l) {
         // Read back through BridgePartWorld, so the check holds in world coordinates however the
         // end is stored.
         EXPECT_EQ(BridgePartWorld(l.data.Bridges[0], BridgePart::End2), glm::vec2(20, -1));
     }},
    {"DragBridgeHandle",
     [](const EditorLevel& l) {
         BridgePoint bridge = l.data.Bridges[0];
         // The handle is stored relative to the bridge's Position: (12, -1) less (10, 0) gives (2,
         // -1). It is not measured from Pos2, even though it belongs to the second end.
         MoveBridgePart(bridge, BridgePart::Handle2, {12, -1}, {0, 0});
         return ReplaceBridge(l, 0, bridge, "handle");
     },
     [](const EditorLevel& l) { EXPECT_EQ(l.data.Bridges[0].Handle2, glm::vec3(2, -1, 0)); }},
    {"DeleteBridge", [](const EditorLevel& l) { return EraseBridge(l, 0, "delete"); },
     [](const EditorLevel& l) { EXPECT_TRUE(l.data.Bridges.empty()); }},
    {"ScatterFoliage",
     [](const EditorLevel& l) {
         TerrainPreview ground;
         // The preview has to be updated from the level first, since the scatter takes its ground
         // from it.
         ground.Update(l.data);
         return SetFoliage(l, ScatterFoliage(l.data, ground, 7), "scatter");
     },
     [](const EditorLevel& l) {
         ASSERT_EQ(l.data.foliagePos.size(), 3u);
         EXPECT_GT(l.data.foliagePos[2].Position.size(), 5u); // grass: 40 per 100 m of open ground
         TerrainPreview ground;
         ground.Update(l.data);
         for (const glm::vec3 p : l.data.foliagePos[2].Position) {
             // Starts far above the ground, so if no surface is found the height check below fails
             // as well.
             float surface = 100;
             EXPECT_TRUE(ground.SurfaceAt(p.x, surface));
             EXPECT_NEAR(p.y, surface, 0.01f) << "plants stand on the ground (the pit's floor too)";
             // In numbers, no plant may stand between x = -1.9 and x = 9.9.
             EXPECT_GT(std::abs(p.x - 4.0f), 5.9f) << "kept clear of the start";
         }
     }},
    {"ChangeTheme", [](const EditorLevel& l) { return SetTheme(l, THEME_NAME::WINTER, "theme"); },
     [](const EditorLevel& l) { EXPECT_EQ(l.theme, THEME_NAME::WINTER); }},
};

// The case name becomes part of the test name, so a failure names its edit instead of an index.
// Names must therefore be unique and use only letters and digits.
INSTANTIATE_TEST_SUITE_P(Kinds, EditCommands, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<EditCase>& info) {
                             return std::string(info.param.name);
                         });

TEST(EditHistory, AnEditAfterUndoingPastTheSaveLeavesTheLevelModifiedUntilSaved) {
    EditorLevel level = Fixture();
    EditHistory history;
    history.Do(level, SetTheme(level, THEME_NAME::GEM, "a"));
    history.MarkSaved();
    history.Undo(level);
    // The history is one command deep again, just as when it was saved, but that command is a
    // different one. Comparing depth alone would wrongly call the level saved.
    history.Do(level, SetTheme(level, THEME_NAME::BEACH, "b")); // the saved state cannot come back by redo
    EXPECT_TRUE(history.Modified());
    history.Undo(level);
    EXPECT_TRUE(history.Modified()) << "GEM was saved, AUTUMN is shown";
    // Saving in the middle of the history is allowed: the mark moves to the present state, with
    // the BEACH edit still ahead as a redo.
    history.MarkSaved();
    EXPECT_FALSE(history.Modified());
}

TEST(EditHistory, RecordedDragUndoesToWhereTheDragBegan) {
    EditorLevel level = Fixture();
    const EditorLevel before = level;
    EditHistory history;
    // The drag moved the point live; the command is recorded when the finger lifts.
    MovePoint(level.data.Shapes[0], 2, {31, 2});
    // The command is built from the level before the drag; built from the dragged level, it would
    // take the moved point as the old value and undo would change nothing. Record only stores it,
    // since the level already shows the result.
    history.Record(ReplaceShape(before, 0, level.data.Shapes[0], "drag"));
    const EditorLevel dragged = level;
    history.Undo(level);
    EXPECT_EQ(level, before);
    history.Redo(level);
    EXPECT_EQ(level, dragged);
    // The left side runs first: one undo returns the drag's label, and the next finds nothing
    // left, so the drag made exactly one entry.
    EXPECT_TRUE(history.Undo(level) == "drag" && history.Undo(level).empty());
}

} // namespace
} // namespace Pellam
