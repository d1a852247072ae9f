#pragma once
/// BikePaintEvents: the race controller's bike and colour events (bike id, colour item id), kept
/// below the race so the painted body can listen without knowing the race. The race controller
/// names them as `LevelController::OnCarLoaded` and `OnColorSelect`; nothing raises them yet.

#include "engine/Event.h"

namespace Pellam {

struct BikePaintEvents {
    static inline tf::Event<int> OnCarLoaded;
    static inline tf::Event<int> OnColorSelect;
};

} // namespace Pellam
