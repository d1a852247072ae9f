/*
 * Converts the system clock's reading into the game's UTC ticks.
 */
#include "data/Clock.h"

#include <chrono>

namespace Pellam {

DateTime SystemClock::UtcNow() const {
    using namespace std::chrono;
    const auto sinceEpoch = duration_cast<nanoseconds>(system_clock::now().time_since_epoch()).count();
    // A tick is 100 ns, so 1,500 ns become 15 ticks.
    return DateTime::Utc(DateTime::UnixEpochTicks + sinceEpoch / 100);
}

const SystemClock& SystemClock::Shared() {
    static const SystemClock clock;
    return clock;
}

} // namespace Pellam
