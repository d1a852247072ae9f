/*
 * Generators return new signals, and the shaping functions then change them in place, so a sound
 * is a chain of calls ending in conversion to 16-bit samples. Lengths in seconds become frame
 * counts through one rounding function. Levels may exceed 1 while sounds are being mixed; only the
 * final conversion clamps them.
 */
#include "Synth.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace tf::soundgen {
namespace {

constexpr double kTau = 2 * std::numbers::pi;

struct Biquad {
    double b0, b1, b2, a1, a2;
    double x1 = 0, x2 = 0, y1 = 0, y2 = 0;

    float Run(float in) {
        const double out = b0 * in + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2;
        // The older values must move first; storing `in` before the shift would lose the previous
        // input.
        x2 = x1, x1 = in, y2 = y1, y1 = out;
        return static_cast<float>(out);
    }
};

// Dividing by a0 here spares Run that term. For a low-pass at 5512.5 Hz, a quarter of the rate,
// with q 0.5: cosw is 0, alpha 1 and a0 2, giving b = 0.25, 0.5, 0.25 and a1 = a2 = 0.
Biquad Design(FilterType type, double hz, double q) {
    const double w = kTau * hz / kRate, cosw = std::cos(w), alpha = std::sin(w) / (2 * q);
    double b0 = 0, b1 = 0, b2 = 0;
    switch (type) {
    case FilterType::LowPass:
        b0 = b2 = (1 - cosw) / 2, b1 = 1 - cosw;
        break;
    case FilterType::HighPass:
        b0 = b2 = (1 + cosw) / 2, b1 = -(1 + cosw);
        break;
    case FilterType::BandPass:
        b0 = alpha, b1 = 0, b2 = -alpha;
        break;
    }
    const double a0 = 1 + alpha;
    return {b0 / a0, b1 / a0, b2 / a0, -2 * cosw / a0, (1 - alpha) / a0};
}

} // namespace

std::size_t Frames(double seconds) {
    return static_cast<std::size_t>(std::lround(seconds * kRate));
}

double MidiToHz(double note) {
    return 440.0 * std::pow(2.0, (note - 69) / 12);
}

std::uint64_t Rng::Next() {
    std::uint64_t z = (state += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

float Rng::Uniform() {
    // The top 53 bits fit a double exactly; dividing by 2^52 gives 0 up to just under 2, and
    // subtracting 1 centres it on zero.
    return static_cast<float>(static_cast<double>(Next() >> 11) / 4503599627370496.0 - 1.0);
}

Signal Tone(double hz, double seconds, const std::vector<Partial>& partials, double phase) {
    Signal s(Frames(seconds), 0.0f);
    for (const Partial& p : partials) {
        const double f = hz * p.ratio;
        // A partial this high would fold back as a wrong, lower pitch. At 1046.5 Hz the 10th
        // harmonic, 10,465 Hz, stays and the 11th, 11,511 Hz, goes.
        if (f >= kRate / 2.0) continue;
        for (std::size_t i = 0; i < s.size(); ++i) {
            const double t = static_cast<double>(i) / kRate;
            const double level = p.decay > 0 ? std::exp(-t / p.decay) : 1.0;
            s[i] += static_cast<float>(p.gain * level * std::sin(kTau * f * t + phase * p.ratio));
        }
    }
    return s;
}

Signal Saw(double hz, double seconds, int harmonics) {
    std::vector<Partial> partials;
    for (int k = 1; k <= harmonics; ++k)
        partials.push_back({double(k), 1.0f / k, 0});
    return Tone(hz, seconds, partials);
}

Signal Sweep(double fromHz, double toHz, double seconds) {
    Signal s(Frames(seconds));
    double phase = 0;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const double t = static_cast<double>(i) / static_cast<double>(s.size());
        // Phase is summed step by step because the frequency keeps changing. The glide is even in
        // pitch: from 160 to 45 Hz the midpoint is about 85 Hz, not 102.5. Both ends must be above
        // zero.
        phase += kTau * fromHz * std::pow(toHz / fromHz, t) / kRate;
        s[i] = static_cast<float>(std::sin(phase));
    }
    return s;
}

Signal Noise(double seconds, Rng& rng) {
    Signal s(Frames(seconds));
    for (float& v : s)
        v = rng.Uniform();
    return s;
}

void Envelope(Signal& s, double attack, double release) {
    // At least one frame each, so a zero attack or release does not divide by zero.
    const double a = std::max(1.0, attack * kRate), r = std::max(1.0, release * kRate);
    const double n = static_cast<double>(s.size());
    for (std::size_t i = 0; i < s.size(); ++i) {
        const double t = static_cast<double>(i);
        double level = std::min(1.0, t / a);
        if (t > n - r) level *= std::exp(-5.0 * (t - (n - r)) / r) * (n - t) / r; // reaches 0 at the end
        s[i] *= static_cast<float>(level);
    }
}

void Decay(Signal& s, double decay) {
    for (std::size_t i = 0; i < s.size(); ++i)
        s[i] *= static_cast<float>(std::exp(-static_cast<double>(i) / kRate / decay));
}

void Filter(Signal& s, FilterType type, double hz, double q, bool circular) {
    // Staying below half the rate keeps alpha positive, which the filter needs to be stable.
    Biquad f = Design(type, std::min(hz, kRate * 0.45), q);
    if (circular)
        for (float v : s)
            f.Run(v);
    for (float& v : s)
        v = f.Run(v);
}

void Mix(Signal& dst, const Signal& src, std::size_t at, float gain, bool wrap) {
    for (std::size_t i = 0; i < src.size(); ++i) {
        std::size_t to = at + i;
        if (to >= dst.size()) {
            // Without wrapping, all later frames would miss too, so it stops here. With it, 4
            // frames added at 8 into a signal of 10 land on 8, 9, 0 and 1; the empty check avoids
            // a modulo by zero.
            if (!wrap || dst.empty()) return;
            to %= dst.size();
        }
        dst[to] += src[i] * gain;
    }
}

void Normalize(Signal& s, float peak) {
    float max = 0;
    for (float v : s)
        max = std::max(max, std::abs(v));
    // Silence is left as it is, since scaling it would divide by zero.
    if (max > 0)
        for (float& v : s)
            v *= peak / max;
}

void SoftClip(Signal& s, float drive) {
    for (float& v : s)
        v = std::tanh(v * drive);
}

PcmData ToPcm(const Signal& s) {
    PcmData pcm{1, kRate, {}};
    pcm.samples.reserve(s.size());
    for (float v : s)
        pcm.samples.push_back(static_cast<std::int16_t>(std::lround(std::clamp(v, -1.0f, 1.0f) * 32767.0f)));
    return pcm;
}

} // namespace tf::soundgen
