/*
 * Holds EncodeSave and DecodeSave to stored vector files, byte for byte. Records built in code are
 * encoded and compared with a vector, vectors are decoded and encoded again, and chosen fields are
 * checked after a decode. The damage tests work one level lower: PlayerToGraph turns a record into
 * a graph, one part is altered, and PlayerFromGraph must refuse it, so no bytes are involved
 * there.
 */
#include "data/save/SaveCodec.h"

#include "SaveRecords.h"
#include "SaveTestSupport.h"
#include "io/nrbf/Graph.h"

#include <functional>
#include <gtest/gtest.h>

namespace {

using namespace Pellam;
using savetest::VectorBytes;

std::vector<std::uint8_t> Encoded(const PlayerModel& player) {
    // EXPECT is used because ASSERT needs a function returning void. A failed encode is reported
    // here and yields an empty vector, so the caller goes on without reading a missing value.
    auto bytes = EncodeSave(player);
    EXPECT_TRUE(bytes) << bytes.Err().ToString();
    return bytes ? *bytes : std::vector<std::uint8_t>{};
}

TEST(SaveCodec, RecordsBuiltInCodeAreWrittenAsTheRuntimeWritesThem) {
    EXPECT_EQ(Encoded(savetest::NewPlayer()), VectorBytes("new.gd"));
    EXPECT_EQ(Encoded(savetest::ProgressPlayer()), VectorBytes("progress.gd"));
}

TEST(SaveCodec, ReadingAndWritingBackKeepsEveryByte) {
    for (const char* name : {"new.gd", "progress.gd", "edge.gd"}) {
        SCOPED_TRACE(name);
        const auto stored = VectorBytes(name);
        auto player = DecodeSave(stored);
        ASSERT_TRUE(player) << player.Err().ToString();
        // Equality here needs more than the field values: list capacity and version are part of
        // the stream, so the decoded record has to carry them back to the encoder.
        EXPECT_EQ(Encoded(*player), stored);
    }
}

TEST(SaveCodec, ReadsWhatTheVectorsHold) {
    auto progress = DecodeSave(VectorBytes("progress.gd"));
    ASSERT_TRUE(progress);
    PlayerModel expected = savetest::ProgressPlayer();
    // Read lists remember their stored shape; compare the entries themselves.
    EXPECT_EQ(progress->levelData.items, expected.levelData.items);
    // levelData has ten entries added one at a time, so capacity goes 4, 8, 16 and version counts
    // ten additions.
    EXPECT_EQ(progress->levelData.capacity, 16);
    EXPECT_EQ(progress->levelData.version, 10);
    EXPECT_EQ(progress->remoteConfig, expected.remoteConfig);
    EXPECT_EQ(progress->lastClaim, expected.lastClaim);

    auto edge = DecodeSave(VectorBytes("edge.gd"));
    ASSERT_TRUE(edge);
    EXPECT_TRUE(edge->listChar.isNull);
    // Three entries would grow to a capacity of 4, so 300 has to come from the file.
    EXPECT_EQ(edge->listCar.capacity, 300);
    EXPECT_EQ(edge->listCar.size(), 3u);
    EXPECT_EQ(edge->currentGem, std::numeric_limits<std::int32_t>::min());
    // -0.0 equals 0.0 under ==, so the sign bit is tested directly.
    EXPECT_TRUE(std::signbit(edge->music));
    EXPECT_EQ(edge->lastLogin.kind, DateTime::KindUtc);
    EXPECT_EQ(edge->lastClaim, DateTime::MinValue());
}

TEST(SaveCodec, ListShapesFollowTheGrowthRuleUnlessKeptFromAFile) {
    struct Case {
        int entries, capacity, version;
        int writtenCapacity, writtenVersion;
    };
    // Columns are entries, kept capacity and version, then the written pair. With -1 for both,
    // capacity doubles from 4 until the entries fit and version equals their count: 17 entries
    // pass 4, 8 and 16 to reach 32. A kept pair is written unchanged while the entries fit, even
    // for an empty list. Six entries in a kept 4 grow to 8, but version stays 4.
    const Case cases[] = {
        {0, -1, -1, 0, 0},   {1, -1, -1, 4, 1}, {5, -1, -1, 8, 5}, {17, -1, -1, 32, 17},
        {2, 300, 9, 300, 9}, {0, 4, 3, 4, 3},   {6, 4, 4, 8, 4}, // outgrown: the kept capacity no longer fits
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.entries << " entries, capacity " << c.capacity);
        PlayerModel player = savetest::NewPlayer();
        player.listHelmet.items.resize(static_cast<std::size_t>(c.entries));
        player.listHelmet.capacity = c.capacity;
        player.listHelmet.version = c.version;
        auto back = DecodeSave(Encoded(player));
        ASSERT_TRUE(back) << back.Err().ToString();
        EXPECT_EQ(back->listHelmet.capacity, c.writtenCapacity);
        EXPECT_EQ(back->listHelmet.version, c.writtenVersion);
        EXPECT_EQ(back->listHelmet.items, player.listHelmet.items);
    }
}

// Faults a damaged or foreign writer can put into an otherwise well-formed stream.
TEST(SaveCodec, RejectsGraphsThatDoNotHoldAPlayerRecord) {
    using tf::nrbf::ClassObject;
    using tf::nrbf::Graph;
    // Returns a reference into the graph, so assigning to it edits the graph. The result of Find
    // is dereferenced unchecked, so the name must exist in the class.
    auto member = [](Graph& graph, tf::nrbf::Ref object, const std::string& name) -> tf::nrbf::Value& {
        ClassObject* owner = graph.ClassAt(object);
        return owner->values[*owner->info->Find(name)];
    };
    // A list takes two hops: the root member refers to a list object, whose _items member refers
    // to the array with the entries.
    auto listEntries = [&](Graph& graph, const std::string& list) -> std::vector<tf::nrbf::Value>& {
        auto listRef = std::get<tf::nrbf::Ref>(member(graph, graph.root, list));
        return graph.ArrayAt(std::get<tf::nrbf::Ref>(member(graph, listRef, "_items")))->items;
    };
    struct Case {
        const char* what;
        std::function<void(Graph&)> damage;
        const char* expected;
    };
    const Case cases[] = {
        {"member missing", [](Graph& g) { g.ClassAt(g.root)->info->members[1].name = "agee"; }, "age"},
        {"member retyped",
         [&](Graph& g) {
             // Type and value change together, so the member agrees with itself and conflicts only
             // with what a player record expects.
             auto& root = *g.ClassAt(g.root);
             root.info->members[1].type = tf::nrbf::TypeSpec::Primitive(tf::nrbf::PrimitiveType::Single);
             root.values[1] = 1.0f;
         },
         "age"},
        {"enum of another class",
         [](Graph& g) { g.ClassAt(g.root)->info->members[6].type.className = "Pellam.DriveMobile"; },
         "Pellam.DriveDirect"},
        {"date past 9999",
         [&](Graph& g) {
             member(g, g.root, "lastLogin") =
                 tf::nrbf::DateTime::FromTicks(DateTime::MaxTicks + 1, tf::nrbf::DateTimeKind::Utc);
         },
         "lastLogin"},
        {"null remote config", [&](Graph& g) { member(g, g.root, "remoteConfig") = tf::nrbf::Null{}; },
         "remoteConfig"},
        {"null list entry", [&](Graph& g) { listEntries(g, "listCar")[0] = tf::nrbf::Null{}; }, "entry 0"},
        {"entry of another class",
         [&](Graph& g) {
             const auto entry = std::get<tf::nrbf::Ref>(listEntries(g, "listChar")[0]);
             g.ClassAt(entry)->info->name = "Pellam.Stranger";
         },
         "Pellam.Stranger"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Graph graph = PlayerToGraph(savetest::ProgressPlayer());
        c.damage(graph);
        auto player = PlayerFromGraph(graph);
        ASSERT_FALSE(player);
        EXPECT_NE(player.Err().message.find(c.expected), std::string::npos) << player.Err().message;
    }
}

TEST(SaveCodec, ForeignRootAndBrokenStreamsAreErrors) {
    auto foreign = DecodeSave(VectorBytes("foreign_root.gd"));
    ASSERT_FALSE(foreign);
    EXPECT_NE(foreign.Err().message.find("Pellam.RemoteConfig"), std::string::npos) << foreign.Err().message;

    const auto stored = VectorBytes("progress.gd");
    // The lengths run from nothing to all but the last byte; even that one missing byte must make
    // the decode fail.
    for (std::size_t length :
         {std::size_t{0}, std::size_t{1}, std::size_t{17}, stored.size() / 2, stored.size() - 1}) {
        SCOPED_TRACE(length);
        EXPECT_FALSE(DecodeSave(std::span(stored).first(length)));
    }
}

TEST(SaveCodec, BytesAfterTheEndRecordAreIgnored) {
    auto stored = VectorBytes("progress.gd");
    auto clean = DecodeSave(stored);
    ASSERT_TRUE(clean);
    stored.insert(stored.end(), {0x0B, 0x00, 0xFF, 0x05, 0x42});
    auto padded = DecodeSave(stored);
    ASSERT_TRUE(padded) << padded.Err().ToString();
    EXPECT_EQ(*padded, *clean);
}

} // namespace
