#pragma once
/// Clock: where game logic takes "now" from, so tests can set the date. Pass one in; the game's
/// default is SystemClock, the only place in the data layer that reads the system clock.

#include "data/records/DateTime.h"

namespace Pellam {

class Clock {
public:
    virtual ~Clock() = default;
    /// The current instant, kind UTC.
    virtual DateTime UtcNow() const = 0;
};

class SystemClock final : public Clock {
public:
    DateTime UtcNow() const override;
    /// A process-wide instance for services that were given no clock.
    static const SystemClock& Shared();
};

} // namespace Pellam
