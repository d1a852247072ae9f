// Cost of the save file on the main thread: encoding plus writing the record (with and without
// the flush to disk) and loading it back, for a mid-game record and a full-catalogue one; and what
// the game's store leaves on the main thread once the write is on its writer thread.
#include "data/FileSaveStore.h"
#include "data/save/FileDataHelper.h"
#include "data/save/SaveCodec.h"
#include "engine/Log.h"

#include <benchmark/benchmark.h>
#include <cstdlib>
#include <filesystem>
#include <unistd.h>

namespace {

using namespace Pellam;

constexpr const char* kName = "com.pellam.trailflip";

void AddItems(SavedList<CustomModelSave>& list, int count) {
    for (int id = 1; id <= count; ++id) {
        CustomModelSave item;
        item.ID = id;
        item.Unlock = id <= 2;
        list.items.push_back(item);
    }
}

/// 24 levels; with `catalogue`, progress for every bike and item of the shipped catalogue too.
PlayerModel Record(bool catalogue) {
    PlayerModel player;
    player.ResetData(DateTime::Utc(639317106000000000), 4217);
    for (int id = 1; id <= 24; ++id) {
        LevelModelSave level;
        level.ID = id;
        level.Time = 12.5f * static_cast<float>(id);
        level.Star = id % 4;
        level.Unlock = id <= 12;
        player.levelData.items.push_back(level);
    }
    if (!catalogue) return player;
    for (int id = 1; id <= 8; ++id) {
        CarModelSave car;
        car.ID = id;
        car.Unlock = id <= 3;
        player.listCar.items.push_back(car);
    }
    AddItems(player.listChar, 6);
    AddItems(player.listColor, 8);
    AddItems(player.listVolant, 6);
    AddItems(player.listDecal, 6);
    AddItems(player.listWheel, 8);
    AddItems(player.listHelmet, 7);
    return player;
}

/// A scratch folder under $TRAILFLIP_BENCH_DIR (to compare disks) or the system's temporary folder.
class BenchDir {
public:
    BenchDir() : path(Base() / ("tf_save_bench_" + std::to_string(::getpid()))) {
        std::filesystem::create_directories(path);
        tf::Log::SetEcho(false); // every save logs a line; the terminal is not what is measured
    }
    ~BenchDir() {
        std::filesystem::remove_all(path);
        tf::Log::SetEcho(true);
    }
    std::string Str() const { return path.string(); }

private:
    static std::filesystem::path Base() {
        const char* chosen = std::getenv("TRAILFLIP_BENCH_DIR");
        return chosen && *chosen ? std::filesystem::path(chosen) : std::filesystem::temp_directory_path();
    }

    std::filesystem::path path;
};

void Save(benchmark::State& state, bool flush) {
    const BenchDir dir;
    const PlayerModel player = Record(state.range(0) != 0);
    for (auto _ : state) {
        if (!FileDataHelper::Save(dir.Str(), kName, player, nullptr, tf::files::WriteOptions{.flush = flush}))
            state.SkipWithError("save failed");
    }
    state.counters["bytes"] =
        static_cast<double>(std::filesystem::file_size(FileDataHelper::PathOf(dir.Str(), kName)));
}

void BM_SaveWithoutFlush(benchmark::State& state) {
    Save(state, false);
}
void BM_SaveWithFlush(benchmark::State& state) {
    Save(state, true);
}

// The game's Save(): encode on this thread, the flushed write on the store's writer thread. Each
// iteration hands in a record while the previous may still be written, as a burst of saves does.
void BM_StoreSaveInBackground(benchmark::State& state) {
    const BenchDir dir;
    const PlayerModel player = Record(state.range(0) != 0);
    FileSaveStore store(dir.Str(), kName, FileDataHelper::RealWrite(), SaveWriting::Background);
    for (auto _ : state) {
        if (!store.Save(player, nullptr)) state.SkipWithError("save failed");
    }
    store.Flush();
}

void BM_Load(benchmark::State& state) {
    const BenchDir dir;
    FileDataHelper::Save(dir.Str(), kName, Record(state.range(0) != 0), nullptr);
    for (auto _ : state) {
        auto player = FileDataHelper::Load(dir.Str(), kName);
        if (!player) state.SkipWithError("load failed");
        benchmark::DoNotOptimize(player);
    }
}

void BM_EncodeOnly(benchmark::State& state) {
    const PlayerModel player = Record(state.range(0) != 0);
    for (auto _ : state)
        benchmark::DoNotOptimize(EncodeSave(player));
}

void BM_DecodeOnly(benchmark::State& state) {
    const auto bytes = EncodeSave(Record(state.range(0) != 0));
    for (auto _ : state)
        benchmark::DoNotOptimize(DecodeSave(*bytes));
}

// Argument: 0 = 24 levels only, 1 = 24 levels and the whole catalogue's bikes and items.
BENCHMARK(BM_SaveWithoutFlush)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SaveWithFlush)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_StoreSaveInBackground)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Load)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_EncodeOnly)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DecodeOnly)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

} // namespace
