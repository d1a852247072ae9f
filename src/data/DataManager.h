#pragma once
/// DataManager: the data service every screen reaches through `DataManager::Instance` (the first
/// service created; cleared when it is destroyed). Adds to the base the catalogue lookups, the
/// wrap-around browsing of the garage, unlocks and the progression after a win.
/// Lookups return nullptr when nothing matches; unlocks do not save unless they say so.

#include "data/DataManagerBase.h"
#include "data/Wallet.h"
#include "engine/AppInfo.h"

#include <cstdint>
#include <string>

namespace Pellam {

class DataManager : public DataManagerBase {
public:
    static inline DataManager* Instance = nullptr;

    std::int32_t version = tf::AppInfo::buildNumber(); ///< build number shown by the version label
    std::string appID_ios;      ///< store identifier for another platform; empty: the screens' own
    std::string bundle_android; ///< store identifier of the Android build; empty: the screens' own
    bool isUnlockMode = false;  ///< the last SetLevelData opened the next mode

    /// The bike `offset` steps from `carId`, wrapping over IDs 1 ... TotalCar (0 steps: that bike).
    CarModel* GetCar(std::int32_t carId, std::int32_t offset);
    CustomModel* GetWheelItem(std::int32_t wheelId, std::int32_t offset);
    CustomModel* GetCharItem(std::int32_t charId, std::int32_t offset);
    CustomModel* GetHelmetItem(std::int32_t helmetId, std::int32_t offset);

    CustomModel* GetColor(std::int32_t colorId) { return GetCustom(CUSTOM_TYPE::COLOR, colorId); }
    CustomModel* GetVolant(std::int32_t volantId) { return GetCustom(CUSTOM_TYPE::VOLANT, volantId); }
    CustomModel* GetChar(std::int32_t charId) { return GetCustom(CUSTOM_TYPE::CHARACTER, charId); }
    CustomModel* GetHelmet(std::int32_t helmetId) { return GetCustom(CUSTOM_TYPE::HELMET, helmetId); }
    CustomModel* GetWheel(std::int32_t wheelId) { return GetCustom(CUSTOM_TYPE::WHEEL, wheelId); }
    /// The colour item a bike shows by default.
    CustomModel* BaseColor(std::int32_t carId);

    /// The first level of all modes with this ID (and this Mode).
    LevelModel* GetLevel(std::int32_t levelId);
    LevelModel* GetLevel(std::int32_t levelId, std::int32_t mode);

    void UnlockCar(std::int32_t carId);
    void UnlockChar(std::int32_t charId);
    void UnlockHelmet(std::int32_t helmetId);
    void UnlockWheel(std::int32_t wheelId);
    void UnlockAllCar();
    /// Unlocks every level of every mode and saves.
    void UnlockAllLevel();

    /// After a win of the current level (its Time and Star already written): the next level of the
    /// mode becomes current and unlocked, or after the mode's last level the next mode's first;
    /// counts the completion and saves. After the last level of the last mode only the count moves.
    void SetLevelData();

    bool ShowDaily() const { return _player.ShowDaily(); }

    /// Every grant and spend of gold, cards, advert counts and prizes goes through the wallet.
    Wallet& wallet() { return _wallet; }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void AdvanceMode();

    Wallet _wallet{*this};
};

} // namespace Pellam
