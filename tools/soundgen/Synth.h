#pragma once
/// Building blocks for synthesised sounds: mono float signals at one rate, oscillators,
/// envelopes, seeded noise, filters and mixing. Everything is deterministic.

#include "audio/PcmData.h"

#include <cstdint>
#include <vector>

namespace tf::soundgen {

constexpr int kRate = 22050;
using Signal = std::vector<float>;

std::size_t Frames(double seconds);
double MidiToHz(double note);

/// splitmix64: the same seed gives the same sounds on every machine.
class Rng {
public:
    explicit Rng(std::uint64_t seed) : state(seed) {}
    std::uint64_t Next();
    float Uniform(); ///< -1..1
private:
    std::uint64_t state;
};

struct Partial {
    double ratio = 1; ///< of the base frequency
    float gain = 1;
    double decay = 0; ///< seconds to fall by 1/e; 0 holds
};

/// Sum of sine partials over `seconds`; partials at or above Nyquist are left out.
Signal Tone(double hz, double seconds, const std::vector<Partial>& partials, double phase = 0);
/// Band-limited sawtooth-like tone: `harmonics` partials at 1/k.
Signal Saw(double hz, double seconds, int harmonics);
/// Sine whose frequency glides exponentially from `fromHz` to `toHz`.
Signal Sweep(double fromHz, double toHz, double seconds);
Signal Noise(double seconds, Rng& rng);

/// Linear attack, then hold, then exponential release to silence at the end.
void Envelope(Signal& s, double attack, double release);
/// Multiplies by exp(-t / decay).
void Decay(Signal& s, double decay);

/// RBJ biquad filters, run in place. With `circular`, the signal is treated as a loop: the
/// filter runs once to settle and again to write, so the end flows into the start.
enum class FilterType { LowPass, HighPass, BandPass };
void Filter(Signal& s, FilterType type, double hz, double q, bool circular = false);

/// Adds `src` x gain into `dst` from `at`; with `wrap` what passes the end continues at the start.
void Mix(Signal& dst, const Signal& src, std::size_t at, float gain, bool wrap = false);
void Normalize(Signal& s, float peak);
/// Smooth limiting toward +-1 (tanh) after a gain.
void SoftClip(Signal& s, float drive);

PcmData ToPcm(const Signal& s);

} // namespace tf::soundgen
