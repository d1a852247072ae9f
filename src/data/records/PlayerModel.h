#pragma once
/// PlayerModel: the persisted player record. Members are in their stored order (58); renaming,
/// retyping or reordering one changes the save file. The initializers are the defaults of a new
/// player except `name` and `lastLogin`, which need a random number and the clock: ResetData sets them.

#include "data/records/DateTime.h"
#include "data/records/Enums.h"
#include "data/records/ModelSave.h"
#include "data/records/RemoteConfig.h"
#include "data/records/SavedList.h"

#include <cstdint>
#include <string>

namespace Pellam {

struct PlayerModel {
    std::string name;
    std::int32_t age = 0;
    float sound = 1;
    float music = 1;
    std::int32_t quality = 3;
    bool vibrate = true;
    DriveDirect driveDirect = DriveDirect::Left;
    DriveMobile driveType = DriveMobile::Steer;
    std::int32_t currentGold = 0;
    std::int32_t currentGem = 0;
    std::int32_t currentCar = 1;
    std::int32_t currentChar = 0;
    std::int32_t currentHelmet = 0;
    std::int32_t currentLevel = 1;
    std::int32_t currentMode = 1;
    std::int32_t currentWheel = 1;
    std::int32_t currentDecal = 0;
    std::int32_t currentColor = 0;
    std::int32_t currentVolant = 1;
    std::int32_t magnet = 0;
    std::int32_t nitro = 0;
    std::int32_t multiCoin = 0;
    std::int32_t trialCar = 0;
    std::int32_t version = 0; ///< always 0 in what the game writes
    bool isLuckySpinCustom = false;
    std::int32_t CoinFlip = 0;
    bool isFreeSpinCustomCar = false;
    bool isFreeSpinCustomChar = false;
    bool isFreeSpinCustomHelmet = false;
    CUSTOMIZE_SELECT isHelmetState = CUSTOMIZE_SELECT::None;
    CUSTOMIZE_SELECT isCharState = CUSTOMIZE_SELECT::None;
    CUSTOMIZE_SELECT isCarState = CUSTOMIZE_SELECT::None;
    bool chooseAge = false;
    bool chooseLang = false;
    bool firstStart = true;
    std::int32_t guideStep = 0;
    bool showRate = false;
    bool removeAds = false;
    std::int32_t completeCount = 0;
    std::int32_t spinCount = 0;
    std::int32_t gachaCount = 0;
    std::int32_t failCount = 0;
    std::int32_t dayLogin = 1;
    bool dailyReward = false;
    bool dailyRewardShow = false;
    std::int32_t dailyGacha = 1;
    DateTime lastLogin;
    DateTime lastClaim; ///< the minimum date until the first claim
    std::int32_t freeCoin = 0;
    RemoteConfig remoteConfig;
    SavedList<LevelModelSave> levelData;
    SavedList<CarModelSave> listCar;
    SavedList<CustomModelSave> listChar;
    SavedList<CustomModelSave> listColor;
    SavedList<CustomModelSave> listVolant;
    SavedList<CustomModelSave> listDecal;
    SavedList<CustomModelSave> listWheel;
    SavedList<CustomModelSave> listHelmet;

    /// Exclusive upper bound of the number in a new nickname.
    static constexpr int NameNumberLimit = 99999;

    /// Every default of a new player: nickname "KT" + `nameNumber` as five digits (0 <= nameNumber
    /// < NameNumberLimit), `lastLogin` = `now`, empty lists and a fresh RemoteConfig.
    void ResetData(DateTime now, int nameNumber);
    /// Opens a new daily-reward day: nothing claimed or shown, one free spin.
    void ResetDaily();
    /// The daily reward is due: neither claimed nor shown today, and the streak is below day 7.
    bool ShowDaily() const { return !dailyReward && !dailyRewardShow && dayLogin < 7; }

    static std::string NickName(int nameNumber);

    friend bool operator==(const PlayerModel&, const PlayerModel&) = default;
};

} // namespace Pellam
