#pragma once
/// FirebaseServices: the three services the game's Firebase code talks to, not owned. Any of them
/// may be null (that service is missing).

#include "services/AnalyticsService.h"
#include "services/FirebaseAppService.h"
#include "services/RemoteConfigService.h"

namespace tf {

struct FirebaseServices {
    IFirebaseApp* app = nullptr;
    IRemoteConfig* remoteConfig = nullptr;
    IAnalytics* analytics = nullptr;
};

} // namespace tf
