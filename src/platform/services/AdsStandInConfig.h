#pragma once
/// AdsStandInConfig: how the local advert network behaves, the "ads" key of the `--services` file:
///   {"seed": 7, "fill": 0.8, "loadSeconds": {"default": 1.5, "rewarded": 3},
///    "fail": {"inter_start": "no-fill"}, "showFail": ["rewarded"], "countdownSeconds": 5}
/// A number applies to every advert; an object gives a "default" and values by unit id or format
/// name (a unit id wins over its format). Offline (network false) no advert loads.

#include "services/AdService.h"

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tf {

/// A number with values by unit id or format name.
struct AdKnob {
    float fallback = 0;
    std::map<std::string, float, std::less<>> by;

    float For(AdFormat format, std::string_view unitId) const;
};

struct AdsStandInConfig {
    std::uint32_t seed = 1;       ///< the same seed and calls give the same fills
    AdKnob fill{1.0f, {}};        ///< chance 0..1 that a load fills
    AdKnob loadSeconds{1.0f, {}}; ///< from the load call to its result, unscaled frame time
    AdKnob countdownSeconds{5.0f, {{"rewarded", 10.0f}}}; ///< house adverts: before the close button
    std::map<std::string, std::string, std::less<>> fail; ///< unit id or format -> error code of every load
    std::vector<std::string> showFail;                    ///< unit ids or formats whose shows fail

    /// The error code a load of this advert always fails with, if any.
    std::optional<std::string> FailureFor(AdFormat format, std::string_view unitId) const;
    bool ShowFails(AdFormat format, std::string_view unitId) const;
};

/// The load error codes a services file may name.
bool IsAdErrorCode(std::string_view code);

} // namespace tf
