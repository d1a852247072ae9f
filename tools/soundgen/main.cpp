// soundgen: writes the game's synthesised sounds.
//   soundgen --out content/audio            every sound
//   soundgen --out /tmp/x --only click      one of them
#include "Effects.h"
#include "Music.h"
#include "OggEncoder.h"
#include "audio/WavFile.h"

#include <CLI/CLI.hpp>
#include <filesystem>
#include <fmt/format.h>
#include <fstream>
#include <functional>
#include <iostream>

namespace {

using namespace tf::soundgen;

enum class Container { Wav, Ogg };

struct Sound {
    const char* name;
    Container container; ///< WAV for loops that must be sample-exact and for tiny sounds
    float quality;       ///< Vorbis quality for Ogg
    // Called only when the sound is generated, so picking one sound does not synthesise the
    // others.
    std::function<Signal()> make;
};

// The names serve both as the values `--only` accepts and as file names without extension, so they
// must be unique. The quality is ignored for WAV entries.
const std::vector<Sound>& Sounds() {
    static const std::vector<Sound> sounds{
        {"engine_loop", Container::Wav, 0, EngineLoop},
        {"click", Container::Wav, 0, Click},
        {"coin", Container::Wav, 0, Coin},
        {"spin", Container::Ogg, 0.3f, Spin},
        {"claim", Container::Ogg, 0.4f, Claim},
        {"crash", Container::Ogg, 0.3f, Crash},
        {"win", Container::Ogg, 0.4f, Win},
        {"time_up", Container::Ogg, 0.3f, TimeUp},
        {"music_loop", Container::Ogg, 0.35f, MusicLoop},
    };
    return sounds;
}

// A failed open leaves the stream in an error state in which write does nothing, so the single
// check at the end covers opening as well.
bool Write(const std::filesystem::path& file, const std::vector<std::uint8_t>& bytes) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(out);
}

// Synthesises, encodes and writes one sound. It reports its own errors and returns false, so the
// caller only has to keep track of the result.
bool Generate(const Sound& sound, const std::filesystem::path& dir) {
    const tf::PcmData pcm = ToPcm(sound.make());
    std::vector<std::uint8_t> bytes;
    std::string ext = "wav";
    if (sound.container == Container::Ogg) {
        std::string error;
        auto encoded = EncodeOgg(pcm, sound.quality, error);
        if (!encoded) {
            std::cerr << fmt::format("soundgen: {}: {}\n", sound.name, error);
            return false;
        }
        bytes = std::move(*encoded);
        ext = "ogg";
    } else {
        bytes = tf::EncodeWav(pcm);
    }
    const auto file = dir / fmt::format("{}.{}", sound.name, ext);
    if (!Write(file, bytes)) {
        std::cerr << fmt::format("soundgen: cannot write {}\n", file.string());
        return false;
    }
    std::cout << fmt::format("{:<24} {:>7.3f} s {:>8} bytes\n", file.filename().string(),
                             double(pcm.frames()) / pcm.frequency, bytes.size());
    return true;
}

} // namespace

int main(int argc, char** argv) {
    CLI::App app{"Synthesises Trail Flip's sounds"};
    std::string out;
    std::string only;
    app.add_option("--out", out, "directory to write into")->required();
    app.add_option("--only", only, "name of a single sound");
    // Returns from main by itself on `--help` or bad arguments, so nothing is created on disk in
    // those cases.
    CLI11_PARSE(app, argc, argv);

    std::error_code error;
    // This overload reports through `error` instead of throwing. A directory that could not be
    // made shows up when Write fails to open a file in it.
    std::filesystem::create_directories(out, error);
    // Without a filter there is no name to miss, so `found` starts out true.
    bool ok = true, found = only.empty();
    for (const Sound& sound : Sounds()) {
        if (!only.empty() && only != sound.name) continue;
        found = true;
        // Generate stands on the left so that it runs even after an earlier failure; swapped, the
        // first failed sound would make && skip the rest.
        ok = Generate(sound, out) && ok;
    }
    if (!found) std::cerr << fmt::format("soundgen: no sound named \"{}\"\n", only);
    return ok && found ? 0 : 1;
}
