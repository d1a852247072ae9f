#pragma once
/// Navigator: how a screen moves the game between the garage and a race, without knowing who does
/// the switching (the boot's router). The main scene hands it to the popup manager; screens reach it
/// through `UIManager::Navigation()`. Calls while a switch runs are ignored by the implementation.

#include "data/RaceRequest.h"

namespace Pellam {

class Navigator {
public:
    virtual ~Navigator() = default;
    /// Switches to the race scene and starts the requested race.
    virtual void StartLevel(const RaceRequest& request) = 0;
    /// Switches to the garage scene.
    virtual void PrepareGarage() = 0;
};

} // namespace Pellam
