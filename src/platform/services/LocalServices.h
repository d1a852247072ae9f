#pragma once
/// LocalServices: the stand-ins of the mobile services for one engine, built from a ServicesConfig.
/// Sets the engine's network reachability, and drives the stand-ins from its frame loop while
/// alive. Create it after the engine and destroy it before (it stops the services' workers).
/// Analytics goes to DATA_DIR/analytics.jsonl (nowhere when the engine has no data directory) and,
/// with a collector url configured, through the queue in DATA_DIR/analytics-queue to the collector.

#include "engine/Engine.h"
#include "services/AnalyticsTee.h"
#include "services/CollectorAnalytics.h"
#include "services/FirebaseServices.h"
#include "services/LocalAdService.h"
#include "services/LocalAnalytics.h"
#include "services/LocalAttribution.h"
#include "services/LocalFirebaseApp.h"
#include "services/LocalRemoteConfig.h"
#include "services/LocalSocial.h"
#include "services/ServicesConfig.h"
#include "services/LocalConsent.h"
#include "services/LocalReview.h"

#include <memory>

namespace tf {

class LocalServices {
public:
    LocalServices(Engine& engine, const ServicesConfig& config);
    ~LocalServices();
    LocalServices(const LocalServices&) = delete;
    LocalServices& operator=(const LocalServices&) = delete;

    LocalFirebaseApp& firebaseApp() { return app; }
    LocalRemoteConfig& remoteConfig() { return remote; }
    LocalAnalytics& analytics() { return events; }
    /// The collector client, or nullptr when no collector is configured.
    CollectorAnalytics* collector() { return upload.get(); }
    FirebaseServices firebase() { return {&app, &remote, &allAnalytics}; }
    LocalSocial& social() { return socialSdk; }
    LocalAdService& ads() { return adverts; }
    LocalAttribution& attribution() { return revenue; }
    LocalConsent& consent() { return consentPlatform; }
    LocalReview& review() { return storeReview; }

    static constexpr std::string_view AnalyticsFileName = "analytics.jsonl";
    static constexpr std::string_view AnalyticsQueueFolder = "analytics-queue";
    static constexpr std::string_view AttributionFileName = "attribution.jsonl";

private:
    Engine& engine;
    LocalFirebaseApp app;
    LocalAnalytics events;
    std::unique_ptr<CollectorAnalytics> upload;
    AnalyticsTee allAnalytics;
    LocalRemoteConfig remote;
    LocalSocial socialSdk;
    LocalAdService adverts;
    LocalAttribution revenue;
    LocalConsent consentPlatform;
    LocalReview storeReview;
};

} // namespace tf
