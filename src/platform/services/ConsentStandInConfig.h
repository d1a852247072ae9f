#pragma once
/// ConsentStandInConfig: how the local consent platform behaves, the "consent" key of the
/// `--services` file: {"required": true, "error": "network", "formError": "internal",
/// "formSeconds": 2, "updateSeconds": 0.3}. "required": the player is in a region that asks for
/// consent (false: no form); "error": every consent update fails with that code; "formError": the
/// form fails to load; the seconds are unscaled frame time.

#include <optional>
#include <string>
#include <string_view>

namespace tf {

struct ConsentStandInConfig {
    bool required = false;
    std::optional<std::string> error;     ///< error code of every update
    std::optional<std::string> formError; ///< error code of every form load
    float updateSeconds = 0.3f;           ///< from the update call to its answer
    float formSeconds = 0.5f;             ///< from the form call to the form on screen
};

/// The error codes a services file may name: network, internal, misconfiguration.
bool IsConsentErrorCode(std::string_view code);

} // namespace tf
