/*
 * Holds one backend for the whole process in a function-local static, empty until a port sets it.
 */
#include "race/Vibration.h"

namespace Pellam::Vibration {
namespace {

Backend& Installed() {
    static Backend backend;
    return backend;
}

} // namespace

void SetBackend(Backend backend) {
    Installed() = std::move(backend);
}

void Vibrate(int milliseconds) {
    if (const Backend& backend = Installed()) backend(milliseconds);
}

} // namespace Pellam::Vibration
