/*
 * Finds a sound file by path, has AudioClip read it and keeps the clip for later calls. The key is
 * the path as given plus the load type, so one file requested both decoded and streaming takes two
 * entries. Failures are not kept: the next call reads and logs again.
 */
#include "audio/AudioClipCache.h"

#include "engine/Log.h"
#include "engine/Resources.h"

#include <fmt/format.h>
#include <vector>

namespace tf {
namespace {

bool HasAudioExtension(std::string_view path) {
    return path.ends_with(".ogg") || path.ends_with(".wav");
}

/// "audio/click.wav" -> "click", as clips are named after their files.
std::string ClipName(std::string_view path) {
    if (const auto slash = path.rfind('/'); slash != std::string_view::npos) path.remove_prefix(slash + 1);
    // Both extensions are four characters long, dot included.
    if (HasAudioExtension(path)) path.remove_suffix(4);
    return std::string(path);
}

} // namespace

std::shared_ptr<const AudioClip> AudioClipCache::Load(std::string_view path, AudioClipLoadType loadType) {
    auto key = std::make_pair(std::string(path), loadType);
    if (auto it = clips.find(key); it != clips.end()) return it->second;

    std::vector<std::string> candidates{std::string(path)};
    if (!HasAudioExtension(path)) candidates = {std::string(path) + ".ogg", std::string(path) + ".wav"};
    for (const std::string& file : candidates) {
        const std::optional<std::string> bytes = resources.LoadText(file);
        if (!bytes) continue;
        std::string error;
        auto clip = AudioClip::FromFile(ClipName(path), {bytes->begin(), bytes->end()}, loadType, error);
        if (!clip) {
            Log::Warning(fmt::format("[Audio] cannot read clip \"{}\": {}", file, error));
            // A damaged file ends the search, so an unreadable .ogg does not fall back to the .wav
            // beside it.
            return nullptr;
        }
        clips.emplace(std::move(key), clip);
        return clip;
    }
    Log::Warning(fmt::format("[Audio] no clip at \"{}\"", path));
    return nullptr;
}

std::size_t AudioClipCache::Bytes() const {
    std::size_t total = 0;
    for (const auto& [key, clip] : clips)
        if (clip) total += clip->samples().size() * sizeof(std::int16_t) + clip->encodedBytes();
    return total;
}

} // namespace tf
