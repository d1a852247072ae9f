#include "services/Backoff.h"

#include <algorithm>
#include <cmath>

namespace tf {

double Backoff::Next() {
    const int doublings = std::min(failures, 62); // beyond this the cap has long been reached
    ++failures;
    const double wait = std::min(options.maxSeconds, options.initialSeconds * std::ldexp(1.0, doublings));
    std::uniform_real_distribution<double> share(0.0, options.jitter);
    return wait * (1.0 - share(random));
}

} // namespace tf
