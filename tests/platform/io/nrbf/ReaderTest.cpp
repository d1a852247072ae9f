/*
 * Reads stored saves, .NET sample streams and one hand-built stream, and compares the resulting
 * graphs with known values. ReadOk turns a file into a graph, RootOf and ArrayMember reach into
 * it, and the Check functions compare members, array items and references. The samples run from a
 * table that pairs a file with its check, and a file that cannot be read is reported and its check
 * skipped. References are often compared directly, which tests that two places share one object
 * and not merely equal contents.
 */
#include "io/nrbf/Reader.h"

#include "SaveJson.h"
#include "TestFiles.h"
#include "io/nrbf/ClassView.h"

#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <limits>
#include <nlohmann/json.hpp>

namespace tf::nrbf {
namespace {

using test::ReadVector;

// A failed read is recorded as a test failure and gives back an empty graph, so the caller can go
// on. The table test recognises this by the empty object list.
Graph ReadOk(std::string_view file) {
    auto graph = Read(ReadVector(file));
    EXPECT_TRUE(graph.Ok()) << file << ": " << (graph.Ok() ? "" : graph.Err().ToString());
    return graph.Ok() ? std::move(graph).Value() : Graph{};
}

ClassView RootOf(const Graph& graph) {
    auto root = ClassView::Root(graph);
    EXPECT_TRUE(root.Ok());
    return *root;
}

// Follows the member's value to a reference and the reference to an array. The result lives in the
// graph, not in the local value, so it stays valid after the return. If a step fails, the failure
// is recorded and a static empty array is returned, because the fatal ASSERT macros work only in
// functions returning void.
const ArrayObject& ArrayMember(const Graph& graph, const ClassView& owner, std::string_view name) {
    static const ArrayObject kNone;
    auto value = owner.Member(name);
    const Ref* ref = value.Ok() ? std::get_if<Ref>(&*value) : nullptr;
    const ArrayObject* array = ref ? graph.ArrayAt(*ref) : nullptr;
    EXPECT_NE(array, nullptr) << name;
    return array ? *array : kNone;
}

TEST(NrbfReadSave, HoldsTheValuesTheRuntimeReadBack) {
    for (std::string_view name : {"new", "progress", "edge"}) {
        SCOPED_TRACE(name);
        const Graph graph = ReadOk(std::string(name) + ".gd");
        std::ifstream json(std::string(TRAILFLIP_FIXTURES_DIR) + "/nrbf/" + std::string(name) + ".json");
        const auto expected = nlohmann::ordered_json::parse(json);
        EXPECT_EQ(RootOf(graph).ClassName(), "Pellam.PlayerModel");
        // The JSON files are the ones the builder test starts from, so reading and building are
        // held to the same values.
        EXPECT_TRUE(test::MatchesJson(graph, graph.root, expected));
    }
}

TEST(NrbfReadSave, ForeignRootIsReadAsItIs) {
    const Graph graph = ReadOk("foreign_root.gd");
    EXPECT_EQ(RootOf(graph).ClassName(), "Pellam.RemoteConfig");
}

TEST(NrbfReadSave, EmptyListsOfOneElementClassShareTheirItems) {
    const Graph graph = ReadOk("new.gd");
    const ClassView root = RootOf(graph);
    // Yields the list's reference to its item array. Equal results mean one shared array.
    auto itemsOf = [&](std::string_view list) { return *root.Class(list)->Member("_items"); };
    for (std::string_view list : {"listColor", "listVolant", "listDecal", "listWheel", "listHelmet"})
        EXPECT_EQ(itemsOf(list), itemsOf("listChar")) << list;
    // listCar and levelData must each have an array apart from the shared one, and apart from each
    // other.
    EXPECT_NE(itemsOf("listCar"), itemsOf("listChar"));
    EXPECT_NE(itemsOf("levelData"), itemsOf("listCar"));
}

// The check is a std::function so that the table can hold plain functions as well as lambdas that
// capture a value, such as those from BoxedIs.
struct VectorCase {
    std::string_view file;
    std::function<void(const Graph&)> check;
};

void CheckPrimitives(const Graph& graph) {
    const ClassView p = RootOf(graph);
    // The types are spelled out because Value is a variant, and two variants are equal only if
    // they hold the same alternative. A plain 75 would be an int and would not match the byte
    // member.
    const std::pair<std::string_view, Value> expected[] = {
        {"bool_v", true},
        {"byte_v", std::uint8_t{75}},
        {"sbyte_v", std::int8_t{-39}},
        {"short_v", std::int16_t{-30754}},
        {"ushort_v", std::uint16_t{61937}},
        {"int_v", std::int32_t{-2019964829}},
        {"uint_v", std::uint32_t{4082738291u}},
        {"long_v", std::int64_t{-9122372936854775807 - 36}},
        {"ulong_v", std::uint64_t{17446744973709521615ull}},
        {"float_v", 745.01f},
        {"double_v", 829.0192},
        {"decimal_v", Decimal{"4310865659943.575646355933126"}},
        {"datetime_v", DateTime{0x800000003C34EB12}},
        {"timespan_v", TimeSpan{324161010}},
    };
    for (const auto& [name, value] : expected)
        EXPECT_TRUE(*p.Member(name) == value) << name;
    EXPECT_EQ(p.DateTime("datetime_v")->Kind(), DateTimeKind::Local);
    // The top two bits of the stored number are the kind and the other 62 the ticks. In
    // 0x800000003C34EB12 the leading bits 10 mean Local, and the rest, 0x3C34EB12, is 1010101010.
    EXPECT_EQ(p.DateTime("datetime_v")->Ticks(), 1010101010);
}

void CheckPrimitiveArrays(const Graph& graph) {
    const ClassView p = RootOf(graph);
    // The items follow formulas of the index. At 2, for example, the bool is true, the date has
    // 1000030 ticks and the time span 20.
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        const auto at = static_cast<std::size_t>(i);
        EXPECT_TRUE(ArrayMember(graph, p, "bools").items[at] == Value{i % 2 == 0});
        EXPECT_TRUE(ArrayMember(graph, p, "ints").items[at] == Value{std::int32_t{i}});
        EXPECT_TRUE(ArrayMember(graph, p, "ulongs").items[at] == Value{std::uint64_t(i)});
        // The comparison is exact, so the sum is made in double and then narrowed, which gives one
        // fixed float for each index.
        EXPECT_TRUE(ArrayMember(graph, p, "floats").items[at] == Value{static_cast<float>(10.827 + i)});
        EXPECT_TRUE(ArrayMember(graph, p, "doubles").items[at] == Value{8.29 - i});
        EXPECT_TRUE(ArrayMember(graph, p, "datetimes").items[at] ==
                    Value{DateTime::FromTicks(1000010 + 10 * i, DateTimeKind::Local)});
        EXPECT_TRUE(ArrayMember(graph, p, "timespans").items[at] == Value{TimeSpan{10 * i}});
    }
    EXPECT_TRUE(ArrayMember(graph, p, "decimals").items[0] == Value{Decimal{"100.10101010101"}});
    // An array of decimals is described by a class name, not by a primitive element type as with
    // the jagged rows of ints in CheckBinaryArrays.
    EXPECT_EQ(p.Info().members[*p.Info().Find("decimals")].type, TypeSpec::SystemClass("System.Decimal[]"));
}

void CheckBinaryArrays(const Graph& graph) {
    const ClassView p = RootOf(graph);
    const ArrayObject& rect = ArrayMember(graph, p, "rect");
    const ArrayObject& offset = ArrayMember(graph, p, "rectOffset");
    const ArrayObject& jagged = ArrayMember(graph, p, "jagged");
    const ArrayObject& single = ArrayMember(graph, p, "singleOffset");
    EXPECT_EQ(rect.kind, ArrayKind::Rectangular);
    EXPECT_EQ(rect.lengths, (std::vector<std::int32_t>{5, 5}));
    EXPECT_EQ(offset.kind, ArrayKind::RectangularOffset);
    EXPECT_EQ(offset.lowerBounds, (std::vector<std::int32_t>{1, 1}));
    EXPECT_EQ(single.kind, ArrayKind::SingleOffset);
    EXPECT_EQ(single.lowerBounds, (std::vector<std::int32_t>{1}));
    EXPECT_EQ(jagged.kind, ArrayKind::Jagged);
    EXPECT_EQ(jagged.itemType, TypeSpec::PrimitiveArray(PrimitiveType::Int32));
    for (std::int32_t i = 0; i < 5; ++i) {
        for (std::int32_t j = 0; j < 5; ++j) {
            // Items of a rectangular array lie row after row: row 2, column 3 is item 13 and holds
            // 23. The lower bounds of 1 in the offset arrays do not move anything, as items are
            // counted from 0 in memory.
            const auto at = static_cast<std::size_t>(i * 5 + j);
            EXPECT_TRUE(rect.items[at] == Value{10 * i + j});
            EXPECT_TRUE(offset.items[at] == Value{10 * i + j});
        }
        EXPECT_TRUE(single.items[static_cast<std::size_t>(i)] == Value{i});
        const ArrayObject* row = graph.ArrayAt(std::get<Ref>(jagged.items[static_cast<std::size_t>(i)]));
        ASSERT_NE(row, nullptr);
        // Row i has i + 2 items and ends in i + 1, so row 3 has five items, the last of them 4.
        // Rows of unequal length show that each is an array object of its own.
        ASSERT_EQ(row->items.size(), static_cast<std::size_t>(i + 2));
        EXPECT_TRUE(row->items.back() == Value{i + 1});
    }
}

void CheckStringArray(const Graph& graph) {
    // The root here is the array itself, so there is no class to view and RootOf does not apply.
    const ArrayObject* array = graph.ArrayAt(graph.root);
    ASSERT_NE(array, nullptr);
    ASSERT_EQ(array->items.size(), 9u);
    // Works only for items that hold a reference, since std::get throws for a null. The null items
    // are therefore tested with IsNull.
    auto text = [&](std::size_t i) { return graph.StringAt(std::get<Ref>(array->items[i]))->value; };
    EXPECT_EQ(text(0), "Hello World");
    EXPECT_EQ(text(1), "This is a test string");
    EXPECT_EQ(text(3), "");
    for (std::size_t i : {2u, 4u, 5u, 6u})
        EXPECT_TRUE(IsNull(array->items[i])) << i;
    // A repeated string is a second reference to the first object. Item 8 repeats item 3, the
    // empty string, which is an object and not a null.
    EXPECT_TRUE(array->items[7] == array->items[0]);
    EXPECT_TRUE(array->items[8] == array->items[3]);
}

void CheckGameData(const Graph& graph) {
    const ClassView root = RootOf(graph);
    const ClassView map = *root.Class("map");
    EXPECT_TRUE(*map.Member("width") == Value{std::uint32_t{10}});
    const ArrayObject& tiles = ArrayMember(graph, map, "tiles");
    EXPECT_EQ(tiles.lengths, (std::vector<std::int32_t>{10, 10}));
    auto tile = [&](std::size_t row, std::size_t column) {
        // The ten by ten map is one flat list, so row 2, column 3 is item 23.
        return *ClassView::Of(graph, std::get<Ref>(tiles.items[row * 10 + column]));
    };
    // Corners, edges and the inside have different ids, so a mix-up of row and column shows: row
    // 0, column 9 has id 6, while row 9, column 0 has 7.
    const std::tuple<std::size_t, std::size_t, std::int32_t> ids[] = {
        {0, 0, 5}, {0, 9, 6}, {9, 0, 7}, {9, 9, 8}, {0, 4, 1}, {9, 4, 2}, {4, 0, 3}, {4, 9, 4}, {4, 4, 0}};
    for (const auto& [row, column, id] : ids)
        EXPECT_EQ(*tile(row, column).Int32("tile_id"), id);
    // The tiles are values stored in place, yet they are still reached through a Ref like other
    // objects.
    EXPECT_TRUE(graph.ClassAt(tile(3, 3).Object())->inlineValue);
    const ListView entities = *root.List("entities");
    EXPECT_EQ(entities.Size(), 2);
    EXPECT_EQ(entities.Capacity(), 4);
    EXPECT_EQ(entities.Version(), 2);
    // The tile and the list must refer to the same entity object, not to two equal ones.
    EXPECT_TRUE(*tile(2, 3).Member("entity") == entities.At(0));
    EXPECT_TRUE(*tile(7, 7).Member("entity") == entities.At(1));
    EXPECT_TRUE(tile(5, 5).IsNull("entity"));
    EXPECT_EQ(*entities.ClassAt(1)->String("entityName"), "");
}

void CheckContractException(const Graph& graph) {
    const ClassView e = RootOf(graph);
    EXPECT_EQ(*e.Enum("Kind"), 3);
    EXPECT_EQ(*e.String("Message"), "failure");
    EXPECT_EQ(*e.String("UserMessage"), "userMessage");
    EXPECT_EQ(*e.String("Condition"), "condition");
    EXPECT_TRUE(e.IsNull("WatsonBuckets"));
    // The exceptions nest two deep below the root, and each level has a message of its own.
    const ClassView inner = *e.Class("InnerException");
    EXPECT_EQ(*inner.String("Message"), "message");
    EXPECT_EQ(*inner.Class("InnerException")->String("Message"), "Inner exception message");
    // Data is a linked list: head is its first entry and next leads to the following one. Keys and
    // values are untyped, so a bool, an int and a string occur side by side.
    const ClassView first = *e.Class("Data")->Class("head");
    EXPECT_TRUE(*first.Member("value") == Value{true});
    const ClassView second = *first.Class("next");
    EXPECT_TRUE(*second.Member("key") == Value{std::int32_t{1}});
    EXPECT_EQ(*second.String("value"), "one");
}

// ASSERT leaves just this function, which is enough to avoid using a null pointer in the next
// line.
void CheckRootString(const Graph& graph, std::string_view text) {
    ASSERT_NE(graph.StringAt(graph.root), nullptr);
    EXPECT_EQ(graph.StringAt(graph.root)->value, text);
}

// A boxed primitive is a class object with the single value m_value. The lambda copies the
// expected value, as it runs long after this call has returned.
template <class T> std::function<void(const Graph&)> BoxedIs(T value) {
    return [value](const Graph& graph) { EXPECT_TRUE(*RootOf(graph).Member("m_value") == Value{value}); };
}

TEST(NrbfReadVectors, HoldTheValuesTheirSourcesGive) {
    using namespace std::string_view_literals;
    // The text with NUL characters needs its sv suffix: the literal then carries its length, while
    // a plain character pointer would end at the first NUL.
    const VectorCase cases[] = {
        {"dotnet/primitives.dat", CheckPrimitives},
        {"dotnet/primitive_arrays.dat", CheckPrimitiveArrays},
        {"dotnet/binary_arrays.dat", CheckBinaryArrays},
        {"dotnet/string_array.dat", CheckStringArray},
        {"dotnet/game_data.dat", CheckGameData},
        {"dotnet/contract_exception.netfx461.bin", CheckContractException},
        {"dotnet/empty_string.dat",
         [](const Graph& g) {
             EXPECT_EQ(*RootOf(g).String("entityName"), "");
             EXPECT_EQ(*RootOf(g).Int32("level"), 1);
             EXPECT_TRUE(*RootOf(g).Member("xp") == Value{std::uint64_t{2}});
         }},
        {"dotnet/boxed_int32_max.netfx461.bin", BoxedIs(std::numeric_limits<std::int32_t>::max())},
        {"dotnet/boxed_char_max.netfx461.bin", BoxedIs(Char{0xFFFF})},
        {"dotnet/boxed_single_max.netfx461.bin", BoxedIs(std::numeric_limits<float>::max())},
        {"dotnet/boxed_double_min.netfx461.bin", BoxedIs(std::numeric_limits<double>::lowest())},
        {"dotnet/boxed_bool_true.netfx461.bin", BoxedIs(true)},
        {"dotnet/boxed_decimal_minus_one.netfx461.bin",
         [](const Graph& g) {
             const ClassView d = RootOf(g);
             EXPECT_EQ(d.ClassName(), "System.Decimal");
             // The sign of a decimal is the top bit of flags. That bit alone is the smallest
             // Int32, and with lo at 1 the value is -1.
             EXPECT_EQ(*d.Int32("flags"), std::numeric_limits<std::int32_t>::min());
             EXPECT_EQ(*d.Int32("hi"), 0);
             EXPECT_EQ(*d.Int32("lo"), 1);
             EXPECT_EQ(*d.Int32("mid"), 0);
         }},
        {"dotnet/string_empty.netfx461.bin", [](const Graph& g) { CheckRootString(g, ""); }},
        {"dotnet/string_nihao_utf8.netfx461.bin", [](const Graph& g) { CheckRootString(g, "\u4F60\u597D"); }},
        {"dotnet/string_with_nul_chars.netfx461.bin",
         [](const Graph& g) { CheckRootString(g, "some\0data\0with\0null\0chars"sv); }},
        {"dotnet/equalitycomparer_uint32enum.netfx461.bin",
         [](const Graph& g) {
             // At 225 characters, the name is past the 127 bytes that a one-byte length prefix can
             // express.
             EXPECT_EQ(RootOf(g).ClassName().size(), 225u);
             EXPECT_TRUE(RootOf(g).Info().members.empty());
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        const Graph graph = ReadOk(c.file);
        // Skipping the check after a failed read keeps one bad file from ending the run for the
        // others.
        if (!graph.objects.empty()) c.check(graph);
    }
}

// Libraries between member values, a class record without member types, an array inline in a member,
// a forward reference to a negative id, and bytes after MessageEnd.
TEST(NrbfReadStream, AcceptsWhatTheGrammarAllows) {
    // clang-format off
    const auto bytes = test::Bytes()
        .Header(1)
        .U8(2).I32(1).Lps("Box").I32(3).Lps("point").Lps("numbers").Lps("later") // no member types
        .Library(7, "Geometry")                                                  // between values
        .U8(5).I32(2).Lps("Geo.Point").I32(1).Lps("x").U8(0).U8(8).I32(7).I32(-4) // point, inline
        .U8(15).I32(3).I32(2).U8(7).U8(1).U8(0).U8(2).U8(0)                      // numbers, inline array
        .U8(9).I32(-9)                                                           // later, forward
        .U8(6).I32(-9).Lps("late")
        .U8(11)
        .Raw("junk");
    // clang-format on
    auto graph = Read(bytes.Data());
    ASSERT_TRUE(graph.Ok()) << graph.Err().ToString();
    const ClassView box = RootOf(*graph);
    // The class record gave names without types, so the members count as plain objects even though
    // their values turn out to be a struct, an array and a string.
    EXPECT_EQ(box.Info().members[0].type, TypeSpec::Object());
    EXPECT_EQ(box.Class("point")->ClassName(), "Geo.Point");
    EXPECT_EQ(*box.Class("point")->Int32("x"), -4);
    EXPECT_EQ(graph->libraries, std::vector<std::string>{"Geometry"});
    EXPECT_EQ(ArrayMember(*graph, box, "numbers").items.size(), 2u);
    // The reference to -9 was read before the string with that id, so it can be followed only in
    // the finished graph.
    EXPECT_EQ(*box.String("later"), "late");
}

} // namespace
} // namespace tf::nrbf
