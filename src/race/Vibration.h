#pragma once
/// Vibration: asks the device to vibrate. Desktop builds have no vibrator, so a request goes to the
/// backend a platform port installs, and is dropped without one.

#include <functional>

namespace Pellam::Vibration {

using Backend = std::function<void(int milliseconds)>;

/// Installs (or, with an empty function, removes) the device's vibrator.
void SetBackend(Backend backend);
void Vibrate(int milliseconds);

} // namespace Pellam::Vibration
