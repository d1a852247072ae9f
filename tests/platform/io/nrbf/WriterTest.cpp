/*
 * Tests the graph writer through its bytes and through reading its output back. Some tests read a
 * stream, write the graph and compare the two; others build a small graph in memory and compare
 * the end of the output, or read it again to see which objects are shared. The last one damages a
 * valid graph in a different way per case and expects an error in place of a stream. Results are
 * asserted before they are dereferenced.
 */
#include "io/nrbf/Writer.h"

#include "TestFiles.h"
#include "io/nrbf/Builder.h"
#include "io/nrbf/ClassView.h"
#include "io/nrbf/Reader.h"

#include <functional>
#include <gtest/gtest.h>

namespace tf::nrbf {
namespace {

using test::Bytes;
using test::ReadVector;

// Reading a stream and writing the graph back gives the stream again, up to its MessageEnd.
TEST(NrbfWrite, RewritesEveryVectorByteForByte) {
    // The number is the length of the stream in the file, its end marker included; bytes after it
    // do not belong to the comparison.
    const std::pair<std::string_view, std::size_t> cases[] = {
        {"new.gd", 3827},
        {"progress.gd", 5642},
        {"edge.gd", 4162},
        {"foreign_root.gd", 640},
        {"dotnet/game_data.dat", 2194},
        {"dotnet/primitives.dat", 352},
        {"dotnet/primitive_arrays.dat", 889},
        {"dotnet/binary_arrays.dat", 704},
        {"dotnet/string_array.dat", 90},
        {"dotnet/empty_string.dat", 158},
        {"dotnet/contract_exception.netfx461.bin", 1461},
        {"dotnet/equalitycomparer_uint32enum.netfx461.bin", 254},
        {"dotnet/boxed_char_max.netfx461.bin", 52},
        {"dotnet/boxed_decimal_minus_one.netfx461.bin", 82},
        {"dotnet/string_nihao_utf8.netfx461.bin", 30},
    };
    for (const auto& [file, length] : cases) {
        SCOPED_TRACE(file);
        std::vector<std::uint8_t> stream = ReadVector(file);
        // Without this check, resize would pad a short or unreadable file with zeros and the
        // failure would show up later as a confusing read error.
        ASSERT_GE(stream.size(), length);
        stream.resize(length);
        auto graph = Read(stream);
        ASSERT_TRUE(graph.Ok()) << graph.Err().ToString();
        auto written = Write(*graph);
        ASSERT_TRUE(written.Ok()) << written.Err().message;
        EXPECT_EQ(*written, stream);
    }
}

// A jagged array with a lower bound (no vector has one) reads and writes back unchanged, nulls one by one.
TEST(NrbfWrite, RewritesAJaggedArrayWithALowerBound) {
    // clang-format off
    const auto stream = Bytes()
        .Header(1)
        .U8(7).I32(1).U8(4).I32(1).I32(3).I32(5).U8(7).U8(8) // int[][] of 3 from index 5
        .U8(9).I32(2).U8(10).U8(10)
        .U8(15).I32(2).I32(1).U8(8).I32(42)
        .U8(11);
    // clang-format on
    auto graph = Read(stream.Data());
    ASSERT_TRUE(graph.Ok()) << graph.Err().ToString();
    const ArrayObject* jagged = graph->ArrayAt(graph->root);
    ASSERT_NE(jagged, nullptr);
    // Looking at the graph shows that the bound was understood and not just carried through.
    EXPECT_EQ(jagged->kind, ArrayKind::JaggedOffset);
    EXPECT_EQ(jagged->lowerBounds, std::vector<std::int32_t>{5});
    EXPECT_TRUE(IsNull(jagged->items[2]));
    auto written = Write(*graph);
    ASSERT_TRUE(written.Ok()) << written.Err().message;
    // The two trailing nulls must come back as two separate bytes of 10; a one-dimensional array
    // would fold them into a run of 2.
    EXPECT_EQ(*written, stream.Data());
}

// `from` must not exceed the size; equal to it, the result is empty.
std::vector<std::uint8_t> Tail(const std::vector<std::uint8_t>& bytes, std::size_t from) {
    return {bytes.begin() + static_cast<std::ptrdiff_t>(from), bytes.end()};
}

// A string[] root of `nulls` nulls then "x": nulls in one-dimensional arrays collapse into runs.
TEST(NrbfWrite, CollapsesNullRunsInSingleArrays) {
    // The cases sit on the borders between the forms: a lone null is one byte, 2 to 255 nulls take
    // a one-byte count, and 256 needs a four-byte count, lowest byte first, hence 00 01 00 00.
    const std::pair<std::size_t, std::vector<std::uint8_t>> cases[] = {
        {1, {0x0A}},
        {2, {0x0D, 2}},
        {255, {0x0D, 255}},
        {256, {0x0E, 0x00, 0x01, 0x00, 0x00}},
    };
    for (const auto& [nulls, run] : cases) {
        SCOPED_TRACE(nulls);
        Graph graph;
        // Added before the array, yet expected with id 2 in the output: ids there follow the order
        // of writing, and the root comes first.
        const Ref x = graph.Add(StringObject{"x"});
        // The declared length has to equal the number of items, here the nulls plus the one
        // string, or Write refuses the array.
        ArrayObject array{
            ArrayKind::Single, {static_cast<std::int32_t>(nulls + 1)}, {}, TypeSpec::String(), {}};
        array.items.resize(nulls);
        array.items.push_back(x);
        graph.root = graph.Add(std::move(array));
        auto written = Write(graph);
        ASSERT_TRUE(written.Ok()) << written.Err().message;
        std::vector<std::uint8_t> expected = run;
        // The string record after the run: its type, id 2 in four bytes, length 1 and the letter,
        // followed by the end marker.
        expected.insert(expected.end(), {0x06, 0x02, 0x00, 0x00, 0x00, 0x01, 'x', 0x0B});
        // Skips the 17 header bytes (one type byte and four 32-bit numbers) and the 9 bytes that
        // open the array (type, id and length).
        EXPECT_EQ(Tail(*written, 17 + 9), expected);
    }
}

// Counterpart to the runs above: with two dimensions, four nulls stay four bytes. Comparing the
// last five bytes, the items and the end marker, keeps the test independent of how the array
// record begins.
TEST(NrbfWrite, WritesEachNullOfARectangularArray) {
    Graph graph;
    graph.root = graph.Add(ArrayObject{
        ArrayKind::Rectangular, {2, 2}, {}, TypeSpec::Object(), {Null{}, Null{}, Null{}, Null{}}});
    auto written = Write(graph);
    ASSERT_TRUE(written.Ok());
    EXPECT_EQ(Tail(*written, written->size() - 5), (std::vector<std::uint8_t>{0x0A, 0x0A, 0x0A, 0x0A, 0x0B}));
}

// Strings are shared by identity: one object in two members is written once, equal texts twice.
TEST(NrbfWrite, KeepsStringIdentity) {
    Graph graph;
    GraphBuilder build(graph);
    ClassBuilder root = build.Root("Pair", graph.AddLibrary("Lib"));
    // Added by hand so that two members can hold the same reference; String() creates a new object
    // at each call, even for equal text.
    const Ref shared = graph.Add(StringObject{"same"});
    root.Member("a", TypeSpec::String(), shared).Member("b", TypeSpec::String(), shared);
    root.String("c", "same").String("d", "same");
    auto written = Write(graph);
    ASSERT_TRUE(written.Ok());
    auto back = Read(*written);
    ASSERT_TRUE(back.Ok()) << back.Err().ToString();
    const ClassView view = *ClassView::Root(*back);
    // Comparing the values compares references, not text. That is why c and d differ here although
    // both read "same".
    EXPECT_TRUE(*view.Member("a") == *view.Member("b"));
    EXPECT_FALSE(*view.Member("c") == *view.Member("d"));
    EXPECT_EQ(*view.String("d"), "same");
}

// Two nodes point at each other. The writer has to refer back to an object it has already met, or
// it would never finish.
TEST(NrbfWrite, WritesCyclesBetweenReferencedObjectsOnce) {
    Graph graph;
    GraphBuilder build(graph);
    const LibraryId lib = graph.AddLibrary("Lib");
    ClassBuilder a = build.Root("Node", lib);
    ClassBuilder b = a.Class("next", "Node", lib);
    b.Member("next", TypeSpec::Class("Node", lib), a.Object());
    auto written = Write(graph);
    ASSERT_TRUE(written.Ok()) << written.Err().message;
    auto back = Read(*written);
    ASSERT_TRUE(back.Ok()) << back.Err().ToString();
    const ClassView first = *ClassView::Root(*back);
    // Following "next" twice has to end at the very object it started from.
    EXPECT_TRUE(*first.Class("next")->Member("next") == Value{first.Object()});
    // A third object would mean that one of the nodes had been written twice.
    EXPECT_EQ(back->objects.size(), 2u);
}

TEST(NrbfWrite, RefusesGraphsItCannotWrite) {
    struct Case {
        std::string_view name;
        // Receives a graph that is valid until then, with an empty class "Root" as its root, and
        // breaks one thing in it.
        std::function<void(Graph&, GraphBuilder&, ClassBuilder&)> damage;
        std::string_view error;
    };
    const Case cases[] = {
        {"dangling reference",
         [](Graph&, GraphBuilder&, ClassBuilder& r) { r.Member("o", TypeSpec::Object(), Ref{99}); },
         "reference to missing object 99 (in Root.o)"},
        {"value of another type",
         [](Graph&, GraphBuilder&, ClassBuilder& r) {
             // The builder accepts the float in an Int32 member; the mismatch comes to light in
             // Write.
             r.Member("n", TypeSpec::Primitive(PrimitiveType::Int32), 1.5f);
         },
         "value does not match primitive type 8 (in Root.n)"},
        {"fewer values than members",
         [](Graph& g, GraphBuilder&, ClassBuilder& r) {
             // Int32() adds a member and its value, so clearing the values alone leaves the two
             // out of step.
             r.Int32("n", 1);
             g.ClassAt(r.Object())->values.clear();
         },
         "1 members but 0 values"},
        {"inline value holding itself",
         [](Graph&, GraphBuilder&, ClassBuilder& r) {
             // A struct is written in place, not by reference, so holding itself would nest
             // without end. The cycle of two referenced nodes above is fine for the opposite
             // reason.
             ClassBuilder s = r.Struct("s", "Loop", 0);
             s.Member("self", TypeSpec::Class("Loop", 0), s.Object());
         },
         "an inline value contains itself (in Loop.self)"},
        {"array lengths off",
         [](Graph& g, GraphBuilder&, ClassBuilder& r) {
             // Declares three items and supplies none.
             r.Member("a", TypeSpec::ObjectArray(),
                      g.Add(ArrayObject{ArrayKind::Single, {3}, {}, TypeSpec::Object(), {}}));
         },
         "do not match"},
        {"unknown library", [](Graph&, GraphBuilder&, ClassBuilder& r) { r.NullClass("c", "X", 5); },
         "unknown library index 5"},
        {"root out of range", [](Graph& g, GraphBuilder&, ClassBuilder&) { g.root = Ref{42}; }, "root"},
    };
    // Each case gets a fresh graph, as the damage would otherwise carry over into the next one.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Graph graph;
        GraphBuilder build(graph);
        ClassBuilder root = build.Root("Root", graph.AddLibrary("Lib"));
        c.damage(graph, build, root);
        auto written = Write(graph);
        ASSERT_FALSE(written.Ok());
        // Searched as a part of the message, so a case can name just the words that matter to it.
        EXPECT_NE(written.Err().message.find(c.error), std::string::npos) << written.Err().message;
    }
}

} // namespace
} // namespace tf::nrbf
