#pragma once
/// LocalSocial: the social SDK stand-in. Initialisation completes at once; activations are counted
/// and logged.

#include "services/SocialService.h"

namespace tf {

class LocalSocial : public ISocial {
public:
    bool IsInitialized() const override { return initialized; }
    void Init(std::function<void()> onInitComplete, std::function<void(bool shown)> onHideUnity) override;
    void ActivateApp() override;
    int activations() const { return activationCount; }

private:
    bool initialized = false;
    int activationCount = 0;
};

} // namespace tf
