#pragma once
/// AutopilotSeat: the built-in rider of an in-race screen. It follows the race controller's bike
/// and makes a driver for each new one (none without a factory or a bike), so a driver never
/// outlives the bike it steers. Main thread, from the screen's hooks.

#include "kits/bike/BikeInput.h"
#include "kits/bike/BikeRig.h"
#include "engine/SceneRef.h"

#include <functional>
#include <memory>

namespace Pellam {

class AutopilotSeat {
public:
    using DriverFactory = std::function<std::unique_ptr<tf::IBikeInput>(tf::BikeRig&)>;

    explicit AutopilotSeat(DriverFactory makeDriver = {}) : makeDriver(std::move(makeDriver)) {}

    bool seated() const { return static_cast<bool>(makeDriver); }
    /// The driver of the race controller's current bike, or nullptr.
    tf::IBikeInput* Driver();
    /// The bike the last driver was made for (may be gone).
    const tf::BikeRig* bike() const { return driven.get(); }

private:
    DriverFactory makeDriver;
    std::unique_ptr<tf::IBikeInput> driver;
    tf::SceneRef<tf::BikeRig> driven;
};

} // namespace Pellam
