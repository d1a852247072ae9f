/*
 * Loads the player record at boot, lays its progress over fresh copies of the built-in catalogue
 * and writes it back whole on each save. DoLoadData fixes the order: copies, then the saved record
 * or a new player, then merge, repair and the daily check. While the game runs, unlocks live in
 * the working copies and selections in `_player`; Save pulls the copies' state into the record
 * just before handing it to the store. The list queries read the working copies, so they answer
 * zero, empty or nullptr until those are made.
 */
#include "data/DataManagerBase.h"

#include "data/DailyLogin.h"
#include "data/FileSaveStore.h"
#include "data/MemorySaveStore.h"
#include "data/SaveRepair.h"
#include "data/records/RemoteConfigRanges.h"
#include "engine/Engine.h"
#include "engine/Log.h"

namespace Pellam {
namespace {

// A selection of 0 or below falls to the first entry, while a positive ID without a match gives
// nullptr: with IDs 1, 2 and 3, selection 0 yields entry 1 and selection 7 yields nullptr. The
// result points into the vector, so do not keep it across a reload of the working copies.
template <typename Entry> Entry* SelectById(std::vector<Entry>& entries, std::int32_t selection) {
    if (selection <= 0) return entries.empty() ? nullptr : &entries.front();
    for (Entry& entry : entries)
        if (entry.ID == selection) return &entry;
    return nullptr;
}

} // namespace

void DataManagerBase::Awake() {
    // The default store copies this name when it is built, so it must be set before the first
    // Store() call.
    SAVEFILE = std::string(tf::AppInfo::identifier());
    customs.clear();
}

void DataManagerBase::SetCatalogue(const Catalogue& catalogue) {
    carData = catalogue.carData;
    levelData = catalogue.levelData;
    wheelData = catalogue.wheelData;
    decalData = catalogue.decalData;
    volantData = catalogue.volantData;
    colorData = catalogue.colorData;
    charData = catalogue.charData;
    helmetData = catalogue.helmetData;
}

void DataManagerBase::SetSaveStore(std::unique_ptr<ISaveStore> newStore) {
    store = std::move(newStore);
}

// Builds the default store on first use, which leaves the owner time to call SetSaveStore. The
// choice is made once: a data directory that is set later is not picked up.
ISaveStore& DataManagerBase::Store() {
    if (!store) {
        const std::string& dataDir = engine().app().persistentDataPath;
        if (dataDir.empty()) {
            tf::Log::Warning("[LoadData] no data directory: progress is kept in memory only");
            store = std::make_unique<MemorySaveStore>();
        } else {
            store = std::make_unique<FileSaveStore>(dataDir, SAVEFILE, FileDataHelper::RealWrite(),
                                                    SaveWriting::Background);
        }
    }
    return *store;
}

// --- load ----------------------------------------------------------------------------------------

tf::Routine DataManagerBase::DoLoadData() {
    // Must come before the record: a new player is saved at once, and that Save snapshots these
    // copies.
    MakeWorkingCopies();
    if (std::optional<PlayerModel> saved = Load()) {
        tf::Log::Info("Load data success");
        _player = std::move(*saved);
        KeepRemoteInRange(_player.remoteConfig, remoteConfig, "[LoadData] saved remote setting ");
    } else {
        // Also reached when a save exists but could not be read. The store then has saving off, so
        // the Save in here leaves that file alone.
        StartNewPlayer();
    }
    // The order of these three calls matters. The repair judges Unlock flags that hold the saved
    // progress only after the merge, and the daily check ends in a Save, which before the merge
    // would replace the saved lists with the bare catalogue state. That same Save also stores what
    // the repair changed.
    MergeSavedProgress();
    RepairSelections(*this);
    CheckDailyLogin();
    co_await tf::EndOfFrame{};
    dataLoaded = true;
}

void DataManagerBase::MakeWorkingCopies() {
    cars = carData;
    levels = levelData;
    // A second load must not list the copies twice.
    customs.clear();
    // The order of this table is the order of `customs`.
    const std::pair<std::optional<CustomData>*, const std::optional<CustomData>*> items[] = {
        {&wheels, &wheelData}, {&decals, &decalData}, {&volants, &volantData},
        {&colors, &colorData}, {&chars, &charData},   {&helmets, &helmetData}};
    for (auto [copy, asset] : items) {
        *copy = *asset;
        // Points at the value inside the member optional, so the entry lasts as long as that
        // optional keeps its value. Absent assets get no entry, hence no null checks when walking
        // `customs`.
        if (*copy) customs.push_back(&**copy);
    }
}

void DataManagerBase::StartNewPlayer() {
    // Both ends of the distribution are inclusive, hence the -1: a limit of 100 would draw 0 to
    // 99.
    std::uniform_int_distribution<int> number(0, PlayerModel::NameNumberLimit - 1);
    _player.ResetData(clock->UtcNow(), number(names));
    if (carData) _player.currentCar = carData->FirstUnlock();
    if (levelData) {
        _player.currentMode = levelData->FirstMode();
        _player.currentLevel = levelData->FirstUnlock();
    }
    if (wheelData) _player.currentWheel = wheelData->FirstUnlock();
    if (decalData) _player.currentDecal = decalData->FirstUnlock();
    if (volantData) _player.currentVolant = volantData->FirstUnlock();
    if (colorData) _player.currentColor = colorData->FirstUnlock();
    if (charData) _player.currentChar = charData->FirstUnlock();
    if (helmetData) _player.currentHelmet = helmetData->FirstUnlock();
    // Fills the record's lists from the fresh copies, so the merge that follows reads back the
    // same state.
    Save();
}

// Mirror of the snapshot in Save(): a new kind of item needs a line in both, or its progress is
// lost between runs.
void DataManagerBase::MergeSavedProgress() {
    if (cars) cars->UpdateFromSaveData(&_player.listCar);
    if (levels) levels->UpdateFromSaveData(&_player.levelData);
    if (chars) chars->UpdateFromSaveData(&_player.listChar);
    if (colors) colors->UpdateFromSaveData(&_player.listColor);
    if (wheels) wheels->UpdateFromSaveData(&_player.listWheel);
    if (decals) decals->UpdateFromSaveData(&_player.listDecal);
    if (volants) volants->UpdateFromSaveData(&_player.listVolant);
    if (helmets) helmets->UpdateFromSaveData(&_player.listHelmet);
}

// --- save ----------------------------------------------------------------------------------------

void DataManagerBase::Save() {
    // The working copies win: a change made only in the record's lists is overwritten here. Where
    // an asset is absent its list is left as loaded, so that progress survives the save.
    if (cars) _player.listCar = cars->SaveDataList();
    if (levels) _player.levelData = levels->SaveDataList();
    if (chars) _player.listChar = chars->SaveDataList();
    if (colors) _player.listColor = colors->SaveDataList();
    if (wheels) _player.listWheel = wheels->SaveDataList();
    if (decals) _player.listDecal = decals->SaveDataList();
    if (volants) _player.listVolant = volants->SaveDataList();
    if (helmets) _player.listHelmet = helmets->SaveDataList();
    // Saving that is off for the run was said once at load; each save would only repeat it.
    unsaved = Store().SavingOff();
    if (!unsaved.empty()) return;
    // With background writing this handler can run long after Save returned, during a later
    // FlushSaves. Until then `unsaved` stays empty, as it was cleared above.
    Save(_player, [this](const std::string& reason) {
        unsaved = reason;
        tf::Log::Error("SAVE GAME ERROR");
    });
}

bool DataManagerBase::Save(const PlayerModel& obj, const ISaveStore::ErrorHandler& onError) {
    return Store().Save(obj, onError);
}

void DataManagerBase::FlushSaves() {
    // Tests `store` instead of calling Store(), so a flush with nothing saved does not create one.
    if (store) store->Flush();
}

void DataManagerBase::OnApplicationPause(bool paused) {
    // A paused phone game may be ended without another word: its latest save must be on disk now.
    if (paused) FlushSaves();
}

std::optional<PlayerModel> DataManagerBase::Load() {
    return Store().Load();
}

void DataManagerBase::CheckDailyLogin() {
    ApplyDailyLogin(_player, clock->UtcNow(), resetDaily);
    Save();
}

// Only stored data is removed. `_player` and the working copies stay in memory, and a later Save()
// writes them again.
void DataManagerBase::ResetData() {
    engine().prefs().DeleteAll();
    Store().Delete();
}

// --- queries -------------------------------------------------------------------------------------

CustomModel* DataManagerBase::GetCustom(CUSTOM_TYPE type, std::int32_t id) {
    for (CustomData* list : customs)
        if (list->type == type) return list->GetCustom(id);
    return nullptr;
}

LevelModel* DataManagerBase::CurrentLevel() {
    if (!levels) return nullptr;
    const std::vector<LevelModel*> all = levels->AllLevels();
    // This fallback is the first level of the whole catalogue, whatever the current mode. A
    // positive ID must match together with the mode: for mode 2, level 3, a level 3 of mode 1 is
    // passed over.
    if (_player.currentLevel <= 0) return all.empty() ? nullptr : all.front();
    for (LevelModel* level : all)
        if (level->ID == _player.currentLevel &&
            static_cast<std::int32_t>(level->Mode) == _player.currentMode)
            return level;
    return nullptr;
}

LevelMode* DataManagerBase::CurrentMode() {
    return levels ? levels->FindMode(_player.currentMode) : nullptr;
}

CarModel* DataManagerBase::CurrentCar() {
    return cars ? SelectById(cars->listCars, _player.currentCar) : nullptr;
}

CustomModel* DataManagerBase::CurrentItem(std::optional<CustomData>& data, std::int32_t selection) {
    return data ? SelectById(data->listItems, selection) : nullptr;
}

std::int32_t DataManagerBase::TotalLevel() const {
    return levels ? static_cast<std::int32_t>(levels->AllLevels().size()) : 0;
}

std::int32_t DataManagerBase::TotalLevelUnlock() const {
    std::int32_t unlocked = 0;
    if (levels)
        for (const LevelMode& mode : levels->Modes)
            unlocked += mode.UnlockedLevel();
    return unlocked;
}

std::int32_t DataManagerBase::TotalMode() const {
    return levels ? static_cast<std::int32_t>(levels->Modes.size()) : 0;
}

std::int32_t DataManagerBase::TotalCar() const {
    return cars ? static_cast<std::int32_t>(cars->listCars.size()) : 0;
}

std::int32_t DataManagerBase::TotalCarUnlock() const {
    std::int32_t unlocked = 0;
    if (cars)
        for (const CarModel& car : cars->listCars)
            unlocked += car.Unlock ? 1 : 0;
    return unlocked;
}

std::int32_t DataManagerBase::Count(const std::optional<CustomData>& data) {
    return data ? static_cast<std::int32_t>(data->listItems.size()) : 0;
}

std::span<CarModel> DataManagerBase::GetBikeList() {
    return cars ? std::span(cars->listCars) : std::span<CarModel>();
}

std::span<CustomModel> DataManagerBase::Items(std::optional<CustomData>& data) {
    return data ? std::span(data->listItems) : std::span<CustomModel>();
}

bool DataManagerBase::IsInterStart() const {
    // The threshold is inclusive and counts unlocked levels over all modes: with
    // InterStartFromLevel at 5, the fifth unlocked level turns this on.
    return remoteConfig.InterStartLevel && TotalLevelUnlock() >= remoteConfig.InterStartFromLevel;
}

} // namespace Pellam
