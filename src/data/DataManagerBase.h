#pragma once
/// DataManagerBase: the data service's base. Holds the built-in catalogue assets, their working
/// copies with the player's progress merged in, and the player record; loads it at boot
/// (DoLoadData), keeps the daily-login streak and writes the whole record on every Save().
/// Main thread only. `_player` and the working copies are ready once `dataLoaded` is set.
///
/// Before DoLoadData the owner may set the assets (SetCatalogue), the store (SetSaveStore; default:
/// the save file in the app's data directory, or memory when there is none) and the clock.

#include "data/Clock.h"
#include "data/ISaveStore.h"
#include "data/catalogue/CarData.h"
#include "data/catalogue/CatalogueLoader.h"
#include "data/catalogue/CustomData.h"
#include "data/catalogue/LevelData.h"
#include "data/records/PlayerModel.h"
#include "engine/Component.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <random>
#include <span>
#include <string>
#include <vector>

namespace Pellam {

class DataManagerBase : public tf::Component {
public:
    /// Base name of the save file; the application identifier once a service has been created.
    static inline std::string SAVEFILE = "game";

    // Built-in assets; an absent one is skipped by load, merge and snapshot.
    std::optional<CarData> carData;
    std::optional<LevelData> levelData;
    std::optional<CustomData> wheelData, decalData, volantData, colorData, charData, helmetData;

    bool dataLoaded = false;

    // Working copies, made at load.
    std::optional<CarData> cars;
    std::optional<LevelData> levels;
    std::optional<CustomData> wheels, decals, volants, colors, chars, helmets;
    /// The item working copies in the order wheels, decals, volants, colors, chars, helmets.
    std::vector<CustomData*> customs;

    bool DebugMode = false;
    /// Registered as the remote defaults; the remote fetch replaces it together with `_player.remoteConfig`.
    RemoteConfig remoteConfig;
    PlayerModel _player;
    /// A missed claim day restarts the login streak at day 1.
    bool resetDaily = false;

    PlayerModel& player() { return _player; }
    const PlayerModel& player() const { return _player; }

    // --- set-up --------------------------------------------------------------------------------
    /// Takes the built-in assets (the card list is not the service's).
    void SetCatalogue(const Catalogue& catalogue);
    void SetSaveStore(std::unique_ptr<ISaveStore> store);
    /// `clock` must outlive the service.
    void SetClock(const Clock& clock) { this->clock = &clock; }
    /// Now by the service's clock (UTC).
    DateTime UtcNow() const { return clock->UtcNow(); }
    /// Seeds the number drawn for a new player's nickname.
    void SeedNames(std::uint32_t seed) { names.seed(seed); }

    // --- load and save -------------------------------------------------------------------------
    /// The boot load, in one frame: working copies, the record (or a new player, saved), the merge,
    /// the repair of selections the catalogue cannot match (SaveRepair.h) and the daily check; then
    /// waits for the end of the frame and sets `dataLoaded`.
    tf::Routine DoLoadData();
    /// Snapshots every working copy into the player's lists and writes the record; a failed write
    /// logs "SAVE GAME ERROR" and is retried by the next Save(). Writes nothing while the store says
    /// saving is off (ISaveStore::SavingOff).
    void Save();
    bool Save(const PlayerModel& obj, const ISaveStore::ErrorHandler& onError);
    /// Waits until every Save() is on disk (the save file is written on a thread of its own); a
    /// write that failed sets UnsavedProgress. Called on pause; the owner calls it before the end.
    void FlushSaves();
    /// Why the record in memory may not be on disk: saving is off for this run, or the latest Save()
    /// failed; empty once the latest Save() wrote it. Up to date after FlushSaves().
    const std::string& UnsavedProgress() const { return unsaved; }
    std::optional<PlayerModel> Load();
    /// Moves the login streak for a start now (see DailyLogin.h) and saves.
    void CheckDailyLogin();
    /// Clears every stored key-value setting and deletes the save file.
    void ResetData();

    // --- queries -------------------------------------------------------------------------------
    /// The item of slot `type` with this ID, or nullptr (also when no list holds that slot).
    CustomModel* GetCustom(CUSTOM_TYPE type, std::int32_t id);

    /// The selection's entry (the first entry when the selection is 0 or below), or nullptr.
    LevelModel* CurrentLevel();
    LevelMode* CurrentMode();
    CarModel* CurrentCar();
    CustomModel* CurrentWheel() { return CurrentItem(wheels, _player.currentWheel); }
    CustomModel* CurrentChar() { return CurrentItem(chars, _player.currentChar); }
    CustomModel* CurrentHelmet() { return CurrentItem(helmets, _player.currentHelmet); }

    std::int32_t TotalLevel() const;
    std::int32_t TotalLevelUnlock() const;
    std::int32_t TotalMode() const;
    std::int32_t TotalCar() const;
    std::int32_t TotalCarUnlock() const;
    std::int32_t TotalColor() const { return Count(colors); }
    std::int32_t TotalVolant() const { return Count(volants); }
    std::int32_t TotalChar() const { return Count(chars); }
    std::int32_t TotalHelmet() const { return Count(helmets); }
    std::int32_t TotalWheel() const { return Count(wheels); }

    /// The working lists themselves; empty when the asset is absent.
    std::span<CarModel> GetBikeList();
    std::span<CustomModel> GetCharList() { return Items(chars); }
    std::span<CustomModel> GetHelmetList() { return Items(helmets); }
    std::span<CustomModel> GetWheelList() { return Items(wheels); }

    /// An interstitial is due at level start: switched on remotely and enough levels unlocked.
    bool IsInterStart() const;

protected:
    void Awake() override;
    void OnApplicationPause(bool paused) override;

private:
    void MakeWorkingCopies();
    void StartNewPlayer();
    void MergeSavedProgress();
    ISaveStore& Store();
    static CustomModel* CurrentItem(std::optional<CustomData>& data, std::int32_t selection);
    static std::int32_t Count(const std::optional<CustomData>& data);
    static std::span<CustomModel> Items(std::optional<CustomData>& data);

    std::unique_ptr<ISaveStore> store;
    std::string unsaved;
    const Clock* clock = &SystemClock::Shared();
    std::mt19937 names{std::random_device{}()};
};

} // namespace Pellam
