/*
 * Builds object graphs in code and checks them by the bytes they write, by reading them back, or
 * through the typed views. Graphs made from the JSON form of a save go through Write and are
 * compared with the stored save or read again. Smaller graphs made with GraphBuilder check list
 * growth, the sharing of empty item arrays and the sharing of class layouts. The last test turns
 * to the views themselves and pins the exact error texts for members that are missing, null or of
 * another type.
 */
#include "io/nrbf/Builder.h"

#include "SaveJson.h"
#include "TestFiles.h"
#include "io/nrbf/ClassView.h"
#include "io/nrbf/Reader.h"
#include "io/nrbf/Writer.h"

#include <fstream>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace tf::nrbf {
namespace {

// An ordered_json keeps the keys as they stand in the file, where a plain json would sort them.
// Member order is part of the written bytes, so it must survive the parse.
nlohmann::ordered_json ReadJson(std::string_view file) {
    std::ifstream in(std::string(TRAILFLIP_FIXTURES_DIR) + "/nrbf/" + std::string(file));
    return nlohmann::ordered_json::parse(in);
}

// A record built in code from the values of a save, lists filled by adding, is that save's bytes.
TEST(NrbfBuild, SaveFromItsJsonFormIsTheRuntimesBytes) {
    for (std::string_view name : {"new", "progress"}) {
        SCOPED_TRACE(name);
        const Graph graph =
            test::GraphFromSaveJson(ReadJson(std::string(name) + ".json"), "Pellam.PlayerModel");
        auto written = Write(graph);
        ASSERT_TRUE(written.Ok()) << written.Err().message;
        EXPECT_EQ(*written, test::ReadVector(std::string(name) + ".gd"));
    }
}

// With the capacity and `_version` that were read, a list that was not built by adding is rebuilt too:
// edge.gd's listCar holds 3 entries in a capacity of 300.
TEST(NrbfBuild, ListWithTheShapeThatWasRead) {
    auto original = Read(test::ReadVector("edge.gd"));
    ASSERT_TRUE(original.Ok());
    const ListView cars = *ClassView::Root(*original)->List("listCar");
    ASSERT_EQ(cars.Capacity(), 300);
    // The shape has to be handed over because adding cannot produce it: three entries added one by
    // one would give a capacity of 4, not 300.
    const Graph graph = test::GraphFromSaveJson(ReadJson("edge.json"), "Pellam.PlayerModel",
                                                {{"listCar", {cars.Capacity(), cars.Version()}}});
    auto written = Write(graph);
    ASSERT_TRUE(written.Ok());
    auto back = Read(*written);
    ASSERT_TRUE(back.Ok()) << back.Err().ToString();
    const ListView rebuilt = *ClassView::Root(*back)->List("listCar");
    EXPECT_EQ(rebuilt.Capacity(), 300);
    EXPECT_EQ(rebuilt.Version(), cars.Version());
    EXPECT_EQ(*rebuilt.ClassAt(2)->Int32("ID"), 3);
    EXPECT_TRUE(ClassView::Root(*back)->IsNull("listChar"));
}

TEST(NrbfBuild, ListsGrowAsTheRuntimeGrowsThem) {
    // Pairs of entry count and expected capacity, chosen around the points of growth. The first
    // entry makes room for 4, and a full list doubles: the 5th entry gives 8, the 9th gives 16 and
    // the 17th gives 32. An untouched list stays at 0.
    const std::pair<std::int32_t, std::int32_t> cases[] = {{0, 0}, {1, 4}, {4, 4}, {5, 8}, {9, 16}, {17, 32}};
    for (const auto& [entries, capacity] : cases) {
        SCOPED_TRACE(entries);
        Graph graph;
        GraphBuilder build(graph);
        ListBuilder list = build.NewList("Ns.Item", graph.AddLibrary("Lib"));
        for (std::int32_t i = 0; i < entries; ++i)
            list.Add().Int32("ID", i);
        const ListView view = *ListView::Of(graph, list.Object());
        EXPECT_EQ(view.Size(), entries);
        EXPECT_EQ(view.Capacity(), capacity);
        // The version goes up by one for an added entry, so a list filled purely by adding has a
        // version equal to its size.
        EXPECT_EQ(view.Version(), entries);
        // With no entries, the index -1 would turn into a huge std::size_t.
        if (entries > 0) {
            EXPECT_EQ(*view.ClassAt(static_cast<std::size_t>(entries - 1))->Int32("ID"), entries - 1);
        }
    }
}

TEST(NrbfBuild, EmptyListsOfOneElementClassShareOneArray) {
    Graph graph;
    GraphBuilder build(graph);
    const LibraryId lib = graph.AddLibrary("Lib");
    ClassBuilder root = build.Root("Ns.Root", lib);
    ListBuilder a = root.List("a", "Ns.Item", lib);
    ListBuilder b = root.List("b", "Ns.Item", lib);
    ListBuilder c = root.List("c", "Ns.Other", lib);
    // The first value of a list object is the reference to its item array. Comparing these values
    // asks whether two lists point at the same array, not whether their contents are alike.
    auto items = [&](const ListBuilder& list) { return graph.ClassAt(list.Object())->values[0]; };
    EXPECT_TRUE(items(a) == items(b));
    EXPECT_FALSE(items(a) == items(c));
    // Adding must first move b to an array of its own. Were the entry put into the shared one, it
    // would show up in a as well, which the check that a's array still has no items would catch.
    b.Add();
    EXPECT_FALSE(items(a) == items(b));
    EXPECT_EQ(graph.ArrayAt(std::get<Ref>(items(a)))->items.size(), 0u);
    // The added entry made the capacity 4. The first call lowers it to 1, the size of the list,
    // and the second has to stop there.
    b.SetCapacity(1).SetCapacity(0); // cannot drop below the size
    EXPECT_EQ(b.Capacity(), 1);
}

// Entries of one class share a layout and come out as ClassWithId, however their building interleaves.
TEST(NrbfBuild, EntriesOfOneClassShareTheirLayout) {
    // Makes the same two entries in either order of building and returns the written bytes, so
    // that the two results can be compared whole.
    auto build = [](bool interleaved) {
        Graph graph;
        GraphBuilder build(graph);
        const LibraryId lib = graph.AddLibrary("Lib");
        ListBuilder list = build.Root("Ns.Root", lib).List("items", "Ns.Item", lib);
        // Here both entries are open at once. When second gets its ID, first has the same single
        // member, and each later member again arrives in first before second.
        if (interleaved) {
            ClassBuilder first = list.Add();
            ClassBuilder second = list.Add();
            first.Int32("ID", 1);
            second.Int32("ID", 2);
            first.Bool("Unlock", true);
            second.Bool("Unlock", false);
        } else {
            list.Add().Int32("ID", 1).Bool("Unlock", true);
            list.Add().Int32("ID", 2).Bool("Unlock", false);
        }
        auto written = Write(graph);
        EXPECT_TRUE(written.Ok());
        return written.Ok() ? *written : std::vector<std::uint8_t>{};
    };
    const auto bytes = build(false);
    EXPECT_EQ(build(true), bytes);
    auto graph = Read(bytes);
    ASSERT_TRUE(graph.Ok());
    const ListView list = *ClassView::Root(*graph)->List("items");
    // The addresses are compared, since equal contents in two separate layouts would not prove
    // sharing.
    EXPECT_EQ(&list.ClassAt(0)->Info(), &list.ClassAt(1)->Info()); // read back from one metadata record
}

TEST(NrbfBuild, DepartingEntryKeepsOthersLayout) {
    Graph graph;
    GraphBuilder build(graph);
    ListBuilder list = build.NewList("Ns.Item", graph.AddLibrary("Lib"));
    ClassBuilder first = list.Add().Int32("ID", 1);
    // This entry starts out like the first and then gains a member the first lacks. If the shared
    // layout were extended in place, the first entry would claim two members while holding one
    // value.
    ClassBuilder second = list.Add().Int32("ID", 2).Int32("Extra", 3);
    EXPECT_EQ(graph.ClassAt(first.Object())->info->members.size(), 1u);
    EXPECT_EQ(graph.ClassAt(second.Object())->info->members.size(), 2u);
}

TEST(NrbfView, ReadsMembersWithTypeChecks) {
    Graph graph;
    GraphBuilder build(graph);
    const LibraryId lib = graph.AddLibrary("Lib");
    build.Root("Ns.Player", lib)
        .String("name", "KT00001")
        .Single("sound", 0.5f)
        .Enum("drive", "Ns.Drive", lib, 1)
        .NullString("nick")
        .NullList("items", "Ns.Item", lib)
        .DateTime("last", DateTime::FromTicks(123, DateTimeKind::Utc));
    const ClassView p = *ClassView::Root(graph);
    EXPECT_EQ(*p.String("name"), "KT00001");
    EXPECT_EQ(*p.Single("sound"), 0.5f);
    EXPECT_EQ(*p.Enum("drive"), 1);
    EXPECT_EQ(p.DateTime("last")->Ticks(), 123);
    EXPECT_TRUE(p.IsNull("nick"));
    EXPECT_TRUE(p.IsNull("items"));
    EXPECT_FALSE(p.IsNull("name"));

    // Takes any result type and turns success into "ok", so a read that wrongly succeeds shows up
    // as a plain text mismatch.
    auto error = [](const auto& result) { return result.Ok() ? std::string("ok") : result.Err().message; };
    EXPECT_EQ(error(p.Int32("sound")), "member Ns.Player.sound: is not of primitive type 8");
    EXPECT_EQ(error(p.Int32("missing")), "member Ns.Player.missing: missing");
    EXPECT_EQ(error(p.String("nick")), "member Ns.Player.nick: is null");
    EXPECT_EQ(error(p.List("items")), "member Ns.Player.items: is null");
    // An enum is stored as a class object, so the list check gets past the type and fails on the
    // missing _size. The inner error is kept behind the name of the member that was asked for.
    EXPECT_EQ(error(p.List("drive")), "member Ns.Player.drive: member Ns.Drive._size: missing");
    EXPECT_EQ(error(p.Enum("name")), "member Ns.Player.name: is not a class object");
}

} // namespace
} // namespace tf::nrbf
