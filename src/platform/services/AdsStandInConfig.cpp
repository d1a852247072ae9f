/*
 * Answers lookups on the advert settings and maps advert formats to their names and back. Settings
 * are keyed by text that may be a unit id or a format name, so the lookups go through
 * AdFormatName.
 */
#include "services/AdsStandInConfig.h"

#include <algorithm>
#include <array>

namespace tf {

// With the default countdownSeconds, a rewarded unit without its own entry gets 10 and a banner
// gets the fallback 5.
float AdKnob::For(AdFormat format, std::string_view unitId) const {
    if (auto found = by.find(unitId); found != by.end()) return found->second;
    if (auto found = by.find(AdFormatName(format)); found != by.end()) return found->second;
    return fallback;
}

// Having no entry means that no failure is forced, not that the load succeeds.
std::optional<std::string> AdsStandInConfig::FailureFor(AdFormat format, std::string_view unitId) const {
    if (auto found = fail.find(unitId); found != fail.end()) return found->second;
    if (auto found = fail.find(AdFormatName(format)); found != fail.end()) return found->second;
    return std::nullopt;
}

bool AdsStandInConfig::ShowFails(AdFormat format, std::string_view unitId) const {
    return std::any_of(showFail.begin(), showFail.end(),
                       [&](const std::string& key) { return key == unitId || key == AdFormatName(format); });
}

bool IsAdErrorCode(std::string_view code) {
    constexpr std::array<std::string_view, 5> codes = {"no-fill", "network-error", "internal-error",
                                                       "invalid-request", "timeout"};
    return std::find(codes.begin(), codes.end(), code) != codes.end();
}

namespace {
// Indexed by the enum's value, so the order must match AdFormat: "mrec" at index 4 is
// MediumRectangle.
constexpr std::array<std::string_view, kAdFormatCount> kFormatNames = {"interstitial", "rewarded", "appOpen",
                                                                       "banner",       "mrec",     "native"};
}

std::string_view AdFormatName(AdFormat format) {
    return kFormatNames[static_cast<std::size_t>(format)];
}

// The match is exact and case-sensitive; an unknown name gives nullopt.
std::optional<AdFormat> ParseAdFormat(std::string_view name) {
    for (std::size_t i = 0; i < kFormatNames.size(); ++i)
        if (kFormatNames[i] == name) return static_cast<AdFormat>(i);
    return std::nullopt;
}

} // namespace tf
