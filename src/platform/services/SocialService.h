#pragma once
/// ISocial: the social SDK the boot starts: an initialised test, initialisation with a completion
/// callback and a visibility callback, and the app-activation report. Callbacks run on the main thread.

#include <functional>

namespace tf {

class ISocial {
public:
    virtual ~ISocial() = default;
    virtual bool IsInitialized() const = 0;
    virtual void Init(std::function<void()> onInitComplete, std::function<void(bool shown)> onHideUnity) = 0;
    virtual void ActivateApp() = 0;
};

} // namespace tf
