// Files our writer produces are read by Mono's BinaryFormatter (the runtime the save format comes
// from) and must come out as the same record our own reader sees.

#include "../data/save/SaveRecords.h"
#include "../data/save/SaveTestSupport.h"
#include "data/save/SaveCodec.h"
#include "data/save/SaveJson.h"

#include <cstdio>
#include <filesystem>
#include <gtest/gtest.h>
#include <memory>

namespace {

using namespace Pellam;

struct HarnessRun {
    int status = -1;
    std::string out;
};

HarnessRun RunHarness(const std::string& file) {
    const std::string command =
        std::string("'") + TRAILFLIP_MONO + "' '" + TRAILFLIP_MONO_HARNESS + "' '" + file + "' 2>&1";
    HarnessRun run;
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(::popen(command.c_str(), "r"), ::pclose);
    if (!pipe) return run;
    char chunk[4096];
    while (const std::size_t n = std::fread(chunk, 1, sizeof chunk, pipe.get()))
        run.out.append(chunk, n);
    run.status = ::pclose(pipe.release());
    return run;
}

// Shapes the vectors do not have: a run of two null slots, two equal strings, a list that outgrew
// its kept capacity, a null list and the latest date, of unspecified kind.
PlayerModel UnusualShapes() {
    PlayerModel player = savetest::ProgressPlayer();
    player.name = player.remoteConfig.Version;
    player.listDecal.items.resize(2);
    player.listColor.capacity = 8;
    player.listColor.items.resize(9);
    player.listVolant.isNull = true;
    player.lastClaim = {DateTime::MaxTicks, DateTime::KindUnspecified};
    return player;
}

class MonoCrossCheck : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_STRNE(TRAILFLIP_MONO, "")
            << "mono or mcs was not found when the build was configured; install "
               "mono-runtime and mono-mcs and configure again";
        ASSERT_TRUE(std::filesystem::exists(TRAILFLIP_MONO_HARNESS)) << "the C# harness was not built";
    }

    void Check(const PlayerModel& player) {
        auto bytes = EncodeSave(player);
        ASSERT_TRUE(bytes) << bytes.Err().ToString();
        const std::string file = dir.File("written.gd");
        ASSERT_TRUE(tf::files::WriteAtomically(file, *bytes));
        const HarnessRun run = RunHarness(file);
        ASSERT_EQ(run.status, 0) << run.out;
        nlohmann::ordered_json seen = nlohmann::ordered_json::parse(run.out, nullptr, false);
        ASSERT_FALSE(seen.is_discarded()) << run.out;
        EXPECT_TRUE(savetest::SameSaveJson(seen, PlayerToJson(player))) << run.out;
    }

    savetest::ScratchDir dir;
};

TEST_F(MonoCrossCheck, RuntimeReadsWhatWeWriteForEachVector) {
    for (const char* name : {"new.gd", "progress.gd", "edge.gd"}) {
        SCOPED_TRACE(name);
        auto player = DecodeSave(savetest::VectorBytes(name));
        ASSERT_TRUE(player) << player.Err().ToString();
        Check(*player);
    }
}

TEST_F(MonoCrossCheck, RuntimeReadsShapesTheVectorsLack) {
    Check(UnusualShapes());
}

} // namespace
