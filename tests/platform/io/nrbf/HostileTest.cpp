/*
 * Feeds malformed, damaged and oversized streams to Read and checks that it fails with a fitting
 * message and an error offset inside the input. Most streams are put together byte by byte with
 * the Bytes helper, while others are stored files that get cut short or have a byte flipped. Where
 * a damaged file still reads, its graph is written and, if that works, has to read again. The last
 * test moves the limits passed by the caller to either side of what a real save needs.
 */
#include "TestFiles.h"
#include "io/nrbf/Reader.h"
#include "io/nrbf/Writer.h"

#include <gtest/gtest.h>
#include <span>

namespace tf::nrbf {
namespace {

using test::Bytes;

// A typed class record: id, name, one member with the given BinaryType byte (and its extra info).
Bytes& OneMemberClass(Bytes& b, std::int32_t id, std::string_view member, std::uint8_t binaryType) {
    // Appends to the given buffer and returns it, so the caller continues the chain with whatever
    // the member type needs and then with the member's value. For type 4, for instance, a class
    // name and a library id follow.
    return b.U8(4).I32(id).Lps("C").I32(1).Lps(member).U8(binaryType);
}

// Arrays of half a million nulls each: a few bytes on the wire, far more items in memory.
Bytes ManyLargeArrays() {
    // An outer array of two holds both large ones. The first is filled by a single null run, and
    // the stream ends right after the second one's length, so the refusal has to come from the
    // declared sizes. The items add up to 2 + 2 * 524288 = 1048578.
    return Bytes()
        .Header()
        .U8(16)
        .I32(1)
        .I32(2)
        .U8(16)
        .I32(2)
        .I32(1 << 19)
        .U8(14)
        .I32(1 << 19)
        .U8(16)
        .I32(3)
        .I32(1 << 19);
}

struct HostileCase {
    std::string_view name;
    Bytes bytes;
    std::string_view error;
};

// clang-format off
std::vector<HostileCase> HostileCases() {
    std::vector<HostileCase> cases;
    // The bytes are taken by value, so a stored case keeps its own copy when b is reused for the
    // next one.
    auto add = [&](std::string_view name, Bytes bytes, std::string_view error) {
        cases.push_back({name, std::move(bytes), error});
    };
    // OneMemberClass needs a named buffer to append to. Assign a fresh header before building a
    // case, or the bytes of the previous one stay in front.
    Bytes b;
    add("empty input", Bytes(), "truncated or malformed: the header");
    add("not a stream", Bytes().Raw("PK\x03\x04 zip"), "not a BinaryFormatter stream");
    add("other version", Bytes().U8(0).I32(1).I32(-1).I32(2).I32(0), "unsupported format version 2.0");
    add("no MessageEnd", Bytes().Header(), "stream ends before MessageEnd");
    add("unknown record", Bytes().Header().U8(0x63), "unexpected record type 99 at top level");
    add("remoting record", Bytes().Header().U8(21), "remoting method records are not supported");
    b = Bytes().Header();
    add("MessageEnd as a member", OneMemberClass(b, 1, "o", 2).U8(11),
        "unexpected record type 11 where a value belongs");
    b = Bytes().Header();
    add("null run as a member", OneMemberClass(b, 1, "o", 2).U8(13).U8(2), "unexpected record type 13");
    // The length prefix carries seven bits per byte, lowest first. Four times 0xFF and then 0x07
    // make 0x7FFFFFFF, a well-formed length that the few bytes left cannot meet.
    add("string longer than the stream",
        Bytes().Header().U8(6).I32(1).U8(0xFF).U8(0xFF).U8(0xFF).U8(0xFF).U8(0x07),
        "truncated or malformed: a string record");
    // A fifth byte of 0x7F would put bits beyond the 32 that a length can have, so the prefix
    // itself is bad.
    add("length prefix with a bad fifth byte",
        Bytes().Header().U8(6).I32(1).U8(0xFF).U8(0xFF).U8(0xFF).U8(0xFF).U8(0x7F),
        "truncated or malformed: a string record");
    // No items follow, so the length must be refused before room is made for it.
    add("huge primitive array", Bytes().Header().U8(15).I32(1).I32(0x7FFFFFFF).U8(8),
        "array larger than the limit");
    add("many large arrays", ManyLargeArrays(), "too many for its size");
    add("primitive array longer than the stream", Bytes().Header().U8(15).I32(1).I32(1000).U8(9).I32(0),
        "truncated or malformed: the items of an array of 1000");
    // The product of the two lengths is 2^62 - 2^32 + 1. Worked out in 32 bits it would wrap to 1
    // and look like a tiny array.
    add("array lengths overflowing",
        Bytes().Header().U8(7).I32(1).U8(2).I32(2).I32(0x7FFFFFFF).I32(0x7FFFFFFF).U8(2),
        "array larger than the limit");
    add("null run past the array", Bytes().Header().U8(17).I32(1).I32(2).U8(13).U8(3),
        "null run of 3 overruns the array");
    add("huge null run", Bytes().Header().U8(16).I32(1).I32(1000).U8(14).I32(0x7FFFFFFF),
        "overruns the array");
    add("negative array length", Bytes().Header().U8(16).I32(1).I32(-1), "negative array length -1");
    add("bad array rank", Bytes().Header().U8(7).I32(1).U8(0).I32(2).I32(1).I32(1).U8(2), "bad array rank 2");
    // The count is 0x10000000, and no member names follow. It has to be held against the bytes
    // that remain before anything is reserved for it.
    add("member count beyond the stream", Bytes().Header().U8(4).I32(1).Lps("C").I32(0x10000000),
        "declares 268435456 members");
    b = Bytes().Header();
    add("bad member type", OneMemberClass(b, 1, "o", 9), "bad member type 9 in class C");
    b = Bytes().Header();
    add("primitive type 4", OneMemberClass(b, 1, "n", 0).U8(4), "bad primitive type 4");
    b = Bytes().Header();
    add("primitive type String", OneMemberClass(b, 1, "n", 0).U8(18), "bad primitive type 18");
    b = Bytes().Header();
    // The byte 0xFF cannot start a UTF-8 sequence.
    add("broken UTF-8 char", OneMemberClass(b, 1, "c", 0).U8(3).U8(0xFF), "bad or truncated value of C.c");
    b = Bytes().Header();
    add("unknown library", OneMemberClass(b, 1, "o", 4).Lps("X").I32(9), "unknown library id 9");
    add("metadata not yet seen", Bytes().Header().U8(1).I32(1).I32(7),
        "ClassWithId refers to unknown metadata id 7");
    add("id defined twice", Bytes().Header().U8(6).I32(1).Lps("a").U8(6).I32(1).Lps("b"),
        "object id 1 defined twice");
    b = Bytes().Header();
    // References may point forward, so id 99 is no error when it is met. It becomes one when the
    // stream ends without defining it.
    add("dangling reference", OneMemberClass(b, 1, "o", 2).U8(9).I32(99).U8(11),
        "object id 99 is referenced but never defined");
    add("root not in the stream", Bytes().Header(5).U8(6).I32(1).Lps("a").U8(11),
        "root object id 5 is not in the stream");
    add("library id twice", Bytes().Header().Library(2).Library(2), "library id 2 defined twice");

    // An inline value that refers to itself would make any walk over the graph recurse forever.
    b = Bytes().Header().Library(2);
    // Member v holds a struct P with id -2 inline, and P's member self refers back to -2 while P
    // is still being read.
    OneMemberClass(b, 1, "v", 4).Lps("P").I32(2)
        .U8(5).I32(-2).Lps("P").I32(1).Lps("self").U8(2).I32(2)
        .U8(9).I32(-2);
    add("inline value holding itself", b, "reference to inline value id -2");
    b = Bytes().Header().Library(2);
    b.U8(4).I32(1).Lps("C").I32(2).Lps("a").Lps("b").U8(2).U8(2);
    // Member a refers to id 7 before member b defines it as an inline struct. The reference looks
    // like a valid forward one when read, so the conflict shows only once the definition is known.
    b.U8(9).I32(7).U8(5).I32(7).Lps("P").I32(0).I32(2).U8(11);
    add("reference to a later inline value", b, "object id 7 is an inline value but is referenced");

    // Structs nested far deeper than any real graph: must fail, not exhaust the stack.
    b = Bytes().Header().Library(2);
    // Class A has one member, x, of type A. Each record in the loop reuses that description and
    // becomes the x of the record before it, adding a level for nine bytes.
    b.U8(5).I32(1).Lps("A").I32(1).Lps("x").U8(4).Lps("A").I32(2).I32(2);
    for (std::int32_t id = 2; id < 100000; ++id)
        b.U8(1).I32(id).I32(1);
    b.U8(10).U8(11);
    add("deep nesting", b, "records nested deeper than 64");
    return cases;
}
// clang-format on

TEST(NrbfHostile, BadStreamsFailWithAClearError) {
    for (const auto& c : HostileCases()) {
        SCOPED_TRACE(c.name);
        auto graph = Read(c.bytes.Data());
        ASSERT_FALSE(graph.Ok());
        EXPECT_NE(graph.Err().message.find(c.error), std::string::npos) << graph.Err().ToString();
        // An offset equal to the size is allowed, as input that ends too soon fails at its end.
        EXPECT_LE(graph.Err().offset, c.bytes.Data().size());
    }
}

struct Vector {
    std::string_view file;
    std::size_t length; // up to and including MessageEnd
};

// The length can be less than the file's size, because bytes may follow MessageEnd. Counting those
// would make the truncation test expect failures from complete streams.
constexpr Vector kVectors[] = {
    {"new.gd", 3827},
    {"progress.gd", 5642},
    {"edge.gd", 4162},
    {"dotnet/game_data.dat", 2194},
    {"dotnet/contract_exception.netfx461.bin", 1461},
    {"dotnet/binary_arrays.dat", 704},
    {"dotnet/primitive_arrays.dat", 889},
    {"dotnet/string_array.dat", 90},
};

TEST(NrbfHostile, EveryTruncationFails) {
    for (const auto& v : kVectors) {
        SCOPED_TRACE(v.file);
        const std::vector<std::uint8_t> bytes = test::ReadVector(v.file);
        ASSERT_GE(bytes.size(), v.length);
        // The loop stops one short of the full length, since a stream cut right after MessageEnd
        // is complete.
        for (std::size_t cut = 0; cut < v.length; ++cut) {
            auto graph = Read(std::span(bytes).first(cut));
            ASSERT_FALSE(graph.Ok()) << "cut at " << cut;
            ASSERT_LE(graph.Err().offset, cut);
        }
    }
}

// Any damaged byte either fails to read or yields a graph that writes and reads again. (The fuzz target
// goes much further; this keeps a quick check in the unit tests.)
TEST(NrbfHostile, DamagedBytesNeverBreakReadOrWrite) {
    for (std::string_view file : {"dotnet/game_data.dat", "dotnet/contract_exception.netfx461.bin"}) {
        SCOPED_TRACE(file);
        std::vector<std::uint8_t> bytes = test::ReadVector(file);
        for (std::size_t at = 0; at < bytes.size(); ++at) {
            // Flips all eight bits. The same operation at the end of the loop restores the byte,
            // so only one position is damaged at a time.
            bytes[at] ^= 0xFF;
            if (auto graph = Read(bytes)) {
                auto written = Write(*graph);
                // Write may refuse a graph that came from damaged input. What it does write has to
                // be readable.
                if (written.Ok()) {
                    EXPECT_TRUE(Read(*written).Ok()) << "damage at " << at;
                }
            }
            bytes[at] ^= 0xFF;
        }
    }
}

TEST(NrbfHostile, LimitsAreTheCallersToChoose) {
    const std::vector<std::uint8_t> bytes = test::ReadVector("edge.gd");
    EXPECT_TRUE(Read(bytes, ReadLimits{64, 300}).Ok()); // the 300 slots of its largest list
    EXPECT_FALSE(Read(bytes, ReadLimits{64, 299}).Ok());
    EXPECT_FALSE(Read(bytes, ReadLimits{0, 1000}).Ok()); // its enums are nested records
    // Given memory enough, the item cap still stops a stream of huge arrays.
    auto capped = Read(ManyLargeArrays().Data(), ReadLimits{64, std::size_t{1} << 20, std::size_t{1} << 20});
    // The two inner arrays hold 1048576 items, exactly the cap. The two slots of the outer array
    // push the total over it, so the count runs across arrays.
    ASSERT_FALSE(capped.Ok());
    EXPECT_NE(capped.Err().message.find("more than 1048576 array items in the stream"), std::string::npos);
}

} // namespace
} // namespace tf::nrbf
