#pragma once
/// ServicesConfig: how the stand-ins of the mobile services behave, read from the `--services`
/// JSON file. Every key is optional; a missing one keeps the default below (a healthy phone
/// online). An unknown key, a wrong type or a bad value is an error naming the file and the key.

#include "services/AdsStandInConfig.h"
#include "services/FirebaseAppService.h"
#include "services/RemoteDocument.h"
#include "services/ConsentStandInConfig.h"
#include "services/LocalReview.h"

#include <optional>
#include <string>
#include <string_view>

namespace tf {

enum class RemoteOutcome { Success, FailureThrottled, FailureError, Pending };

struct RemoteStandInConfig {
    RemoteOutcome outcome = RemoteOutcome::Success;
    float delaySeconds = 0.5f;          ///< from the fetch call to its completion, unscaled frame time
    std::optional<RemoteValues> values; ///< the server's values; with neither these nor a url, the
                                        ///< data directory's remote_config.json (if any) is served
    std::string url;                    ///< http(s) address serving the same JSON object
    float timeoutSeconds = 10;          ///< for the url
};

struct AnalyticsStandInConfig {
    std::string url;           ///< the collector (http or https); empty: events stay in analytics.jsonl only
    float timeoutSeconds = 10; ///< one upload
    int batchEvents = 100;     ///< events in one upload
    int queueKilobytes = 1024; ///< the on-disk queue's cap; the oldest events go first
};

struct FirebaseStandInConfig {
    DependencyStatus dependencies = DependencyStatus::Available;
    RemoteStandInConfig remote;
    AnalyticsStandInConfig analytics;
};

/// The two web services that find the player's country; empty: the game's own defaults.
struct GeoServicesConfig {
    std::string ipEcho;      ///< http(s) address answering with the caller's address as plain text
    std::string geoLocation; ///< http(s) address with "{0}" where the address goes, answering JSON
};

struct ServicesConfig {
    bool network = true;
    FirebaseStandInConfig firebase;
    AdsStandInConfig ads;
    ConsentStandInConfig consent;
    ReviewStandInConfig review;
    GeoServicesConfig geo;
};

struct ServicesConfigResult {
    ServicesConfig config;
    std::string error; ///< empty when the file was good
    bool ok() const { return error.empty(); }
};

/// `source` names the text in error messages (the file name).
ServicesConfigResult ParseServicesConfig(std::string_view text, std::string_view source);
ServicesConfigResult LoadServicesConfig(const std::string& path);

std::string_view RemoteOutcomeName(RemoteOutcome outcome);

} // namespace tf
