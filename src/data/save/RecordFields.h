/*
 * Holds the one list of member names and order that the save graph and the JSON form both follow.
 * A reader or writer passes a visitor to VisitFields, and the visitor's overload for each member's
 * type does the work, calling VisitFields again for nested records and list entries. StoredClass
 * supplies the class names that the graph writer declares and the graph reader compares. Adding,
 * renaming or moving a line therefore changes both forms at once, and both readers reject input
 * that lacks a listed member.
 */
#pragma once
/// The stored members of each persisted record, in stored order, for code that walks them
/// generically (the save graph, the JSON form): `VisitFields(record, visit)` calls
/// `visit(name, member)` once per member; `record` may be const. StoredClass names each record and
/// enumeration as the save file does.

#include "data/records/Enums.h"
#include "data/records/ModelSave.h"
#include "data/records/PlayerModel.h"
#include "data/records/RemoteConfig.h"

#include <concepts>
#include <string_view>
#include <type_traits>

namespace Pellam {

/// The code library every stored class belongs to.
inline constexpr std::string_view kSaveLibrary =
    "Assembly-CSharp, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null";

// Left undefined, so asking for the stored name of a type without a specialization below fails to
// compile. The graph writer also builds list and array class names from these strings, so changing
// one affects the lists of that record as well.
template <class T> struct StoredClass;
// clang-format off
template <> struct StoredClass<PlayerModel> { static constexpr std::string_view name = "Pellam.PlayerModel"; };
template <> struct StoredClass<RemoteConfig> { static constexpr std::string_view name = "Pellam.RemoteConfig"; };
template <> struct StoredClass<LevelModelSave> { static constexpr std::string_view name = "Pellam.LevelModelSave"; };
template <> struct StoredClass<CarModelSave> { static constexpr std::string_view name = "Pellam.CarModelSave"; };
template <> struct StoredClass<CustomModelSave> { static constexpr std::string_view name = "Pellam.CustomModelSave"; };
template <> struct StoredClass<DriveDirect> { static constexpr std::string_view name = "Pellam.DriveDirect"; };
template <> struct StoredClass<DriveMobile> { static constexpr std::string_view name = "Pellam.DriveMobile"; };
template <> struct StoredClass<LEVEL_MODE> { static constexpr std::string_view name = "Pellam.LEVEL_MODE"; };
// This name has no namespace prefix, unlike the others. The graph reader compares the whole
// string, so a prefix added here would make it refuse saves holding the present name.
template <> struct StoredClass<CUSTOMIZE_SELECT> { static constexpr std::string_view name = "CUSTOMIZE_SELECT"; };
// clang-format on

template <class Self, class Record>
concept RecordOf = std::same_as<std::remove_const_t<Self>, Record>;

// Self is deduced as the record or its const form, so one body serves readers that assign and
// writers that only look; RecordOf picks the overload by record type. The graph writer collects
// the names and the values in separate walks and pairs them by position, so the calls must not
// depend on the record's contents: "sound" is the third name and must be the third value. The
// visitor is called as one object throughout, so state it gathers lasts across members.
template <RecordOf<PlayerModel> Self, class Visit> void VisitFields(Self& r, Visit&& visit) {
    visit("name", r.name);
    visit("age", r.age);
    visit("sound", r.sound);
    visit("music", r.music);
    visit("quality", r.quality);
    visit("vibrate", r.vibrate);
    visit("driveDirect", r.driveDirect);
    visit("driveType", r.driveType);
    visit("currentGold", r.currentGold);
    visit("currentGem", r.currentGem);
    visit("currentCar", r.currentCar);
    visit("currentChar", r.currentChar);
    visit("currentHelmet", r.currentHelmet);
    visit("currentLevel", r.currentLevel);
    visit("currentMode", r.currentMode);
    visit("currentWheel", r.currentWheel);
    visit("currentDecal", r.currentDecal);
    visit("currentColor", r.currentColor);
    visit("currentVolant", r.currentVolant);
    visit("magnet", r.magnet);
    visit("nitro", r.nitro);
    visit("multiCoin", r.multiCoin);
    visit("trialCar", r.trialCar);
    visit("version", r.version);
    visit("isLuckySpinCustom", r.isLuckySpinCustom);
    // JSON keys are matched by exact spelling, capitals included, so the names must keep their
    // mixed style. They must also outlive the visit, as string literals do, because the JSON
    // reader stores views of them.
    visit("CoinFlip", r.CoinFlip);
    visit("isFreeSpinCustomCar", r.isFreeSpinCustomCar);
    visit("isFreeSpinCustomChar", r.isFreeSpinCustomChar);
    visit("isFreeSpinCustomHelmet", r.isFreeSpinCustomHelmet);
    visit("isHelmetState", r.isHelmetState);
    visit("isCharState", r.isCharState);
    visit("isCarState", r.isCarState);
    visit("chooseAge", r.chooseAge);
    visit("chooseLang", r.chooseLang);
    visit("firstStart", r.firstStart);
    visit("guideStep", r.guideStep);
    visit("showRate", r.showRate);
    visit("removeAds", r.removeAds);
    visit("completeCount", r.completeCount);
    visit("spinCount", r.spinCount);
    visit("gachaCount", r.gachaCount);
    visit("failCount", r.failCount);
    visit("dayLogin", r.dayLogin);
    visit("dailyReward", r.dailyReward);
    visit("dailyRewardShow", r.dailyRewardShow);
    visit("dailyGacha", r.dailyGacha);
    visit("lastLogin", r.lastLogin);
    visit("lastClaim", r.lastClaim);
    visit("freeCoin", r.freeCoin);
    // A nested record: visitors walk its own members before going on to the next line, so a fault
    // inside it hides faults in the lists below.
    visit("remoteConfig", r.remoteConfig);
    // PlayerToGraph adds up the sizes of this list and the seven after it to reserve room for
    // objects. A new list needs a line here to be stored, and a term there to be counted in that
    // estimate.
    visit("levelData", r.levelData);
    visit("listCar", r.listCar);
    visit("listChar", r.listChar);
    visit("listColor", r.listColor);
    visit("listVolant", r.listVolant);
    visit("listDecal", r.listDecal);
    visit("listWheel", r.listWheel);
    visit("listHelmet", r.listHelmet);
}

// In JSON these members form an object of their own, and a fault in one is reported with its
// parent's name in front, as in "remoteConfig.Version".
template <RecordOf<RemoteConfig> Self, class Visit> void VisitFields(Self& r, Visit&& visit) {
    visit("Version", r.Version);
    visit("ShowUMP", r.ShowUMP);
    visit("UseAdmobInter", r.UseAdmobInter);
    visit("UseAdmobReward", r.UseAdmobReward);
    visit("UseAdmobBanner", r.UseAdmobBanner);
    visit("UseAdmobMrec", r.UseAdmobMrec);
    visit("UseAdverty", r.UseAdverty);
    visit("TimeLoadNative", r.TimeLoadNative);
    visit("BannerSizeScale", r.BannerSizeScale);
    visit("ShowInter", r.ShowInter);
    visit("InterStartLevel", r.InterStartLevel);
    visit("InterStartFromLevel", r.InterStartFromLevel);
    visit("DurationBetweenAds", r.DurationBetweenAds);
    visit("TimeFirstInter", r.TimeFirstInter);
    visit("TimeLoadOpenAds", r.TimeLoadOpenAds);
    visit("TimeAutoCloseAge", r.TimeAutoCloseAge);
    visit("TimeShowCloseAge", r.TimeShowCloseAge);
    visit("TimeLoadInter", r.TimeLoadInter);
    visit("ShowLevel", r.ShowLevel);
    visit("UseTutorial", r.UseTutorial);
    visit("LevelRate", r.LevelRate);
    visit("BonusRate", r.BonusRate);
    visit("LevelAdsBonus", r.LevelAdsBonus);
    visit("LogLevelDetail", r.LogLevelDetail);
    visit("UseTimeUp", r.UseTimeUp);
    visit("TimeUpValue", r.TimeUpValue);
    visit("TimeUpExtra", r.TimeUpExtra);
    visit("MaxRevive", r.MaxRevive);
}

template <RecordOf<LevelModelSave> Self, class Visit> void VisitFields(Self& r, Visit&& visit) {
    visit("ID", r.ID);
    visit("Time", r.Time);
    visit("Coin", r.Coin);
    visit("BestTime", r.BestTime);
    visit("Star", r.Star);
    visit("FirstTime", r.FirstTime);
    visit("Unlock", r.Unlock);
    visit("Mode", r.Mode);
}

// The order differs from CustomModelSave, where Unlock comes before Ads and Card and there is no
// Color. Keep the two lists separate, since each sets the stored order of its own class.
template <RecordOf<CarModelSave> Self, class Visit> void VisitFields(Self& r, Visit&& visit) {
    visit("ID", r.ID);
    visit("Ads", r.Ads);
    visit("Card", r.Card);
    visit("Unlock", r.Unlock);
    visit("Color", r.Color);
    visit("FreeLuckySpinCustom", r.FreeLuckySpinCustom);
}

template <RecordOf<CustomModelSave> Self, class Visit> void VisitFields(Self& r, Visit&& visit) {
    visit("ID", r.ID);
    visit("Unlock", r.Unlock);
    visit("Ads", r.Ads);
    visit("Card", r.Card);
    visit("FreeLuckySpinCustom", r.FreeLuckySpinCustom);
}

} // namespace Pellam
