/*
 * Init sets its flag before calling back, so the completion callback already sees IsInitialized
 * return true; the second callback is ignored.
 */
#include "services/LocalSocial.h"

#include "engine/Log.h"

namespace tf {

void LocalSocial::Init(std::function<void()> onInitComplete, std::function<void(bool)>) {
    initialized = true;
    Log::Info("[Social] local stand-in initialised");
    if (onInitComplete) onInitComplete();
}

void LocalSocial::ActivateApp() {
    ++activationCount;
    Log::Info("[Social] app activation reported");
}

} // namespace tf
