/*
 * Renders a looping tune into one mono signal by adding short synthesised notes at beat offsets.
 * Drums, bass and pads go straight into the mix; the lead is built in a buffer of its own so that
 * only it gets the echo, then joins them before the sum is limited and levelled. Notes wrap at the
 * end of the buffer they are mixed into, so both buffers must be exactly the loop's length. One
 * seeded generator feeds the noise drums, so changing the order of the hits changes their sound.
 */
#include "Music.h"

#include <array>
#include <cstddef>

namespace tf::soundgen {
namespace {

constexpr std::size_t kBeat = kRate / 2; // 120 bpm: 11,025 frames, exact
constexpr std::size_t kBar = 4 * kBeat;
constexpr int kBars = 16;

struct Note {
    double beat;   ///< from the start of the phrase
    double length; ///< beats
    int midi;
};

// Am F C G, once per bar: bass roots and the pad's triads.
constexpr std::array<int, 4> kRoots{45, 41, 48, 43};
constexpr std::array<std::array<int, 3>, 4> kChords{{{57, 60, 64}, {57, 60, 65}, {55, 60, 64}, {55, 59, 62}}};

// Eight bars of lead in A minor pentatonic, call then answer.
const std::vector<Note> kMelody{
    {0, 1, 76},      {1, 0.5, 79},    {1.5, 0.5, 76}, {2, 1, 74},  {3, 1, 72},   {4, 1.5, 72},
    {5.5, 0.5, 74},  {6, 1, 76},      {7, 1, 72},     {8, 1, 79},  {9, 0.5, 76}, {9.5, 0.5, 79},
    {10, 1, 81},     {11, 1, 79},     {12, 2, 74},    {14, 1, 76}, {15, 1, 74},  {16, 1, 76},
    {17, 0.5, 79},   {17.5, 0.5, 76}, {18, 1, 74},    {19, 1, 72}, {20, 1, 69},  {21, 1, 72},
    {22, 2, 77},     {24, 1, 76},     {25, 1, 79},    {26, 1, 84}, {27, 1, 79},  {28, 1.5, 79},
    {29.5, 0.5, 76}, {30, 2, 74},
};

// Drops the fraction of a frame: a sixteenth, 0.25 beats, is 2756.25 frames and lands on 2756.
// Callers add this to an exact bar start, so the loss does not build up.
std::size_t At(double beats) {
    return static_cast<std::size_t>(beats * kBeat);
}
double Seconds(double beats) {
    return beats * kBeat / kRate;
}

Signal Kick() {
    Signal s = Sweep(160, 45, 0.3);
    Decay(s, 0.09);
    return s;
}

Signal Snare(Rng& rng) {
    Signal s = Noise(0.2, rng);
    Filter(s, FilterType::BandPass, 1800, 0.8);
    Mix(s, Tone(190, 0.2, {{1, 0.5f, 0.05}}), 0, 1.0f);
    Decay(s, 0.06);
    return s;
}

Signal Hat(Rng& rng) {
    Signal s = Noise(0.05, rng);
    Filter(s, FilterType::HighPass, 7000, 0.7);
    Decay(s, 0.012);
    return s;
}

Signal Bass(int midi, double beats) {
    Signal s = Saw(MidiToHz(midi), Seconds(beats), 10);
    Filter(s, FilterType::LowPass, 650, 1.2);
    Envelope(s, 0.005, 0.06);
    return s;
}

Signal Pad(int midi, double beats) {
    Signal s = Saw(MidiToHz(midi), Seconds(beats), 6);
    Filter(s, FilterType::LowPass, 1100, 0.7);
    Envelope(s, 0.25, 0.4);
    return s;
}

Signal Pluck(int midi, double beats) {
    // The extra 0.3 s makes room for the 0.25 s release, so the fade starts 0.05 s after the
    // written length is over.
    Signal s = Tone(MidiToHz(midi), Seconds(beats) + 0.3,
                    {{1, 0.6f, 0.3}, {2, 0.15f, 0.15}, {3, 0.2f, 0.1}, {5, 0.06f, 0.05}});
    Envelope(s, 0.004, 0.25);
    return s;
}

/// Feedback echo around the loop: the repeats at the end continue at the start.
void Echo(Signal& s, std::size_t delay, float feedback) {
    // The first pass reads a still silent end of `wet` for its first `delay` frames, which the
    // second puts right. Adding the size before subtracting keeps the unsigned index from
    // underflowing, so `delay` must not exceed the signal's length.
    Signal wet(s.size(), 0.0f);
    for (int pass = 0; pass < 2; ++pass) // the second pass sees the echoes that wrapped around
        for (std::size_t i = 0; i < s.size(); ++i)
            wet[i] =
                feedback * (s[(i + s.size() - delay) % s.size()] + wet[(i + s.size() - delay) % s.size()]);
    Mix(s, wet, 0, 1.0f);
}

void Drums(Signal& mix, Rng& rng) {
    for (int bar = 0; bar < kBars; ++bar) {
        const std::size_t start = bar * kBar;
        const bool busy = bar >= 8;
        for (double beat : busy ? std::vector<double>{0, 1.5, 2, 3.5} : std::vector<double>{0, 2, 2.5})
            Mix(mix, Kick(), start + At(beat), 0.9f, true);
        for (double beat : {1.0, 3.0})
            Mix(mix, Snare(rng), start + At(beat), 0.45f, true);
        for (int eighth = 0; eighth < 8; ++eighth)
            Mix(mix, Hat(rng), start + At(eighth * 0.5), eighth % 2 ? 0.25f : 0.15f, true);
        if (busy)
            for (int sixteenth = 1; sixteenth < 16; sixteenth += 2)
                Mix(mix, Hat(rng), start + At(sixteenth * 0.25), 0.1f, true);
        if (bar == kBars - 1) // a fill that leads back to the top
            for (double beat : {3.0, 3.25, 3.5, 3.75})
                Mix(mix, Snare(rng), start + At(beat), 0.35f, true);
    }
}

void Harmony(Signal& mix) {
    // Semitones above the chord's root, one per eighth: on root 45 the bar plays 45 45 57 45 52 45
    // 57 52.
    static constexpr std::array<int, 8> kBassSteps{0, 0, 12, 0, 7, 0, 12, 7};
    for (int bar = 0; bar < kBars; ++bar) {
        const std::size_t start = bar * kBar;
        const auto chord = static_cast<std::size_t>(bar % 4);
        for (std::size_t i = 0; i < kBassSteps.size(); ++i)
            Mix(mix, Bass(kRoots[chord] + kBassSteps[i], 0.5), start + At(0.5 * double(i)), 0.35f, true);
        // 4.2 beats is 2.1 s against a 2 s bar, so each release overlaps the next chord's slow
        // attack.
        for (int note : kChords[chord])
            Mix(mix, Pad(note, 4.2), start, 0.06f, true);
    }
}

Signal Lead() {
    Signal lead(kBar * kBars, 0.0f);
    for (int half = 0; half < 2; ++half)
        for (const Note& n : kMelody)
            Mix(lead, Pluck(n.midi, n.length), half * 8 * kBar + At(n.beat), half ? 0.2f : 0.26f, true);
    // The second half adds an arpeggio an octave above the pad.
    for (int bar = 8; bar < kBars; ++bar)
        for (int eighth = 0; eighth < 8; ++eighth) {
            const auto& chord = kChords[static_cast<std::size_t>(bar % 4)];
            // Cycles through the triad and jumps another octave for the last two eighths: 57 60 64
            // gives 69 72 76 69 72 76 81 84.
            const int note = chord[static_cast<std::size_t>(eighth % 3)] + 12 * (1 + eighth / 6);
            Mix(lead, Pluck(note, 0.4), bar * kBar + At(eighth * 0.5), 0.1f, true);
        }
    Echo(lead, At(0.75), 0.3f);
    return lead;
}

} // namespace

Signal MusicLoop() {
    Rng rng(61);
    Signal mix(kBar * kBars, 0.0f);
    Drums(mix, rng);
    Harmony(mix);
    Mix(mix, Lead(), 0, 1.0f);
    // Limiting comes first because its effect depends on the level going in; normalizing then sets
    // the final peak to 0.8.
    SoftClip(mix, 1.0f);
    Normalize(mix, 0.8f);
    return mix;
}

} // namespace tf::soundgen
