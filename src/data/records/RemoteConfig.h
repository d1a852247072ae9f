#pragma once
/// RemoteConfig: the settings the remote configuration service can change; saved inside the
/// player record. Members are in their stored order; the initializers are the defaults.

#include <cstdint>
#include <string>

namespace Pellam {

struct RemoteConfig {
    std::string Version = "1.0";
    bool ShowUMP = false;
    bool UseAdmobInter = true;
    bool UseAdmobReward = true;
    bool UseAdmobBanner = true;
    bool UseAdmobMrec = true;
    bool UseAdverty = false;
    float TimeLoadNative = 15;
    float BannerSizeScale = 0.7f;
    bool ShowInter = true;
    bool InterStartLevel = false;
    std::int32_t InterStartFromLevel = 100;
    float DurationBetweenAds = 0;
    float TimeFirstInter = 1;
    float TimeLoadOpenAds = 5;
    float TimeAutoCloseAge = 10;
    float TimeShowCloseAge = 0.5f;
    float TimeLoadInter = 6;
    bool ShowLevel = false;
    bool UseTutorial = true;
    std::int32_t LevelRate = 5;
    std::int32_t BonusRate = 5000;
    std::int32_t LevelAdsBonus = 5;
    std::int32_t LogLevelDetail = 10;
    bool UseTimeUp = false;
    float TimeUpValue = 30;
    float TimeUpExtra = 30;
    std::int32_t MaxRevive = 3;

    friend bool operator==(const RemoteConfig&, const RemoteConfig&) = default;
};

} // namespace Pellam
