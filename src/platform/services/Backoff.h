#pragma once
/// Backoff: how long to wait before the next try after failures in a row. The wait doubles with
/// every failure from `initialSeconds` up to `maxSeconds`, and a random part of it (`jitter`, 0..1)
/// is taken off, so many clients that failed together do not all come back at the same moment.

#include <cstdint>
#include <random>

namespace tf {

struct BackoffOptions {
    double initialSeconds = 1;
    double maxSeconds = 300;
    double jitter = 0.5; ///< the wait lies in [(1 - jitter) * w, w] for the doubled wait w
};

class Backoff {
public:
    explicit Backoff(BackoffOptions options = {}, std::uint64_t seed = std::random_device{}())
        : options(options), random(seed) {}

    /// Counts one more failure and returns the seconds to wait before the next try.
    double Next();
    /// After a success: the next failure waits `initialSeconds` again.
    void Reset() { failures = 0; }
    int Failures() const { return failures; }

private:
    BackoffOptions options;
    std::mt19937_64 random;
    int failures = 0;
};

} // namespace tf
