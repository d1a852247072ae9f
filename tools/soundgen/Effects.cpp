#include "Effects.h"

#include <cmath>
#include <numbers>

namespace tf::soundgen {
namespace {

constexpr double kTau = 2 * std::numbers::pi;

/// A short bright tick: a decaying tone with a burst of band-passed noise.
Signal Tick(double hz, double seconds, Rng& rng) {
    Signal s = Tone(hz, seconds, {{1, 0.6f, 0.004}, {2.76, 0.3f, 0.002}});
    Signal noise = Noise(seconds, rng);
    Filter(noise, FilterType::BandPass, hz * 1.5, 1.2);
    Decay(noise, 0.0015);
    Mix(s, noise, 0, 0.8f);
    return s;
}

/// A bell-like note: inharmonic partials that die away at different speeds.
Signal Bell(double hz, double seconds) {
    return Tone(hz, seconds, {{1, 0.7f, 0.35}, {2.0, 0.25f, 0.2}, {3.01, 0.12f, 0.1}, {4.2, 0.08f, 0.05}});
}

/// A brassy note: a band-limited saw opening and closing through a low-pass.
Signal Brass(double hz, double seconds) {
    Signal s = Saw(hz, seconds, 14);
    Filter(s, FilterType::LowPass, hz * 5, 0.8);
    Envelope(s, 0.02, seconds * 0.5);
    return s;
}

} // namespace

Signal EngineLoop() {
    constexpr std::size_t kPeriod = 400; // 55.1 Hz firing at 22,050 Hz
    constexpr std::size_t kCycles = 55;  // about one second
    Rng rng(11);
    Signal s(kPeriod * kCycles, 0.0f);
    for (std::size_t c = 0; c < kCycles; ++c) {
        // Each firing: a thump of a few low harmonics plus a noisy bark; uneven like a real one.
        const float strength = (c % 2 ? 0.8f : 1.0f) * (1.0f + 0.12f * rng.Uniform());
        Signal pulse =
            Tone(55.125, kPeriod * 1.6 / kRate, {{1, 0.5f, 0.012}, {2, 0.7f, 0.008}, {3, 0.4f, 0.006}});
        Signal bark = Noise(kPeriod * 1.2 / kRate, rng);
        Decay(bark, 0.004);
        Mix(pulse, bark, 0, 0.5f);
        Mix(s, pulse, c * kPeriod, strength, true);
    }
    Signal hum =
        Tone(55.125, static_cast<double>(s.size()) / kRate, {{1, 0.25f, 0}, {2, 0.15f, 0}, {4, 0.05f, 0}});
    Mix(s, hum, 0, 1.0f);
    // The exhaust's resonance and a low-pass that keeps pitched-up playback smooth.
    Filter(s, FilterType::BandPass, 420, 1.5, true);
    Signal body = s;
    Filter(body, FilterType::LowPass, 1800, 0.7, true);
    Mix(s, body, 0, 2.0f);
    Filter(s, FilterType::LowPass, 2600, 0.7, true);
    Normalize(s, 0.8f);
    return s;
}

Signal Click() {
    Rng rng(21);
    Signal s = Tick(1900, 0.04, rng);
    Normalize(s, 0.7f);
    return s;
}

Signal Coin() {
    Signal s(Frames(0.3), 0.0f);
    const std::vector<Partial> square{{1, 0.6f, 0}, {3, 0.2f, 0}, {5, 0.08f, 0}};
    Signal first = Tone(MidiToHz(95), 0.07, square); // B6
    Envelope(first, 0.002, 0.01);
    Signal second = Tone(MidiToHz(100), 0.23, square); // E7
    Decay(second, 0.07);
    Envelope(second, 0.002, 0.03);
    Mix(s, first, 0, 1.0f);
    Mix(s, second, Frames(0.07), 1.0f);
    Normalize(s, 0.6f);
    return s;
}

Signal Spin() {
    constexpr double kLength = 3.7; // the wheel turns 4 s and the sound starts 0.25 s in
    Rng rng(31);
    Signal s(Frames(kLength), 0.0f);
    // The wheel decelerates smoothly: ticks come at a rate that falls from 22/s toward 3/s.
    double t = 0;
    while (t < kLength - 0.06) {
        const double progress = t / kLength;
        const double rate = 3 + 19 * (1 - progress) * (1 - progress);
        Mix(s, Tick(1250 + 150 * rng.Uniform(), 0.05, rng), Frames(t), 0.6f + 0.4f * float(1 - progress));
        t += 1 / rate;
    }
    Signal whoosh = Noise(kLength, rng);
    Filter(whoosh, FilterType::LowPass, 900, 0.7);
    for (std::size_t i = 0; i < whoosh.size(); ++i)
        whoosh[i] *= float(0.15 * std::pow(1.0 - double(i) / whoosh.size(), 2));
    Mix(s, whoosh, 0, 1.0f);
    Envelope(s, 0.01, 0.2);
    Normalize(s, 0.7f);
    return s;
}

Signal Claim() {
    Rng rng(41);
    Signal s(Frames(1.2), 0.0f);
    const int notes[] = {84, 88, 91, 96}; // C6 E6 G6 C7
    for (int i = 0; i < 4; ++i)
        Mix(s, Bell(MidiToHz(notes[i]), 1.2 - 0.07 * i), Frames(0.07 * i), 0.5f);
    Signal sparkle = Noise(0.9, rng);
    Filter(sparkle, FilterType::HighPass, 6000, 0.7);
    for (std::size_t i = 0; i < sparkle.size(); ++i)
        sparkle[i] *= float(0.5 + 0.5 * std::sin(kTau * 18 * double(i) / kRate)); // shimmering
    Decay(sparkle, 0.25);
    Mix(s, sparkle, Frames(0.2), 0.12f);
    Envelope(s, 0.002, 0.3);
    Normalize(s, 0.7f);
    return s;
}

Signal Crash() {
    Rng rng(51);
    Signal s(Frames(1.3), 0.0f);
    Signal thump = Sweep(130, 38, 0.45);
    Decay(thump, 0.12);
    Mix(s, thump, 0, 1.0f);
    Signal debris = Noise(1.3, rng);
    Filter(debris, FilterType::LowPass, 1600, 0.7);
    Decay(debris, 0.28);
    Mix(s, debris, 0, 0.9f);
    for (double at : {0.0, 0.09, 0.26, 0.5}) { // metal parts hitting the ground
        Signal clank =
            Tone(480 + 300 * rng.Uniform(), 0.4, {{1, 0.4f, 0.08}, {2.32, 0.3f, 0.05}, {3.71, 0.2f, 0.03}});
        Mix(s, clank, Frames(at), float(0.5 - 0.6 * at));
    }
    Envelope(s, 0.001, 0.4);
    SoftClip(s, 1.4f);
    Normalize(s, 0.85f);
    return s;
}

Signal Win() {
    Signal s(Frames(2.0), 0.0f);
    const int run[] = {67, 72, 76}; // G5 C6 E6, then the chord
    for (int i = 0; i < 3; ++i)
        Mix(s, Brass(MidiToHz(run[i]), 0.16), Frames(0.13 * i), 0.5f);
    for (int note : {72, 76, 79, 84}) {
        Signal held = Brass(MidiToHz(note), 1.6);
        Mix(s, held, Frames(0.39), 0.35f);
    }
    Envelope(s, 0.005, 0.6);
    Normalize(s, 0.75f);
    return s;
}

Signal TimeUp() {
    Signal s(Frames(1.1), 0.0f);
    const std::vector<Partial> square{{1, 0.6f, 0}, {3, 0.2f, 0}, {5, 0.12f, 0}, {7, 0.08f, 0}};
    for (int i = 0; i < 3; ++i) {
        Signal beep = Tone(988, 0.12, square); // B5
        Envelope(beep, 0.004, 0.02);
        Mix(s, beep, Frames(0.25 * i), 1.0f);
    }
    Signal last = Tone(740, 0.35, square); // F#5, longer: time is up
    Envelope(last, 0.004, 0.15);
    Mix(s, last, Frames(0.75), 1.0f);
    Normalize(s, 0.65f);
    return s;
}

} // namespace tf::soundgen
