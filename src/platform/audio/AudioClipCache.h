#pragma once
/// AudioClipCache: clips by resource path under the content directory ("audio/click" finds
/// audio/click.ogg, else audio/click.wav), each read once and kept while the cache lives.
/// A missing or damaged file gives nullptr and one log line naming the path and the reason.

#include "audio/AudioClip.h"

#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace tf {

class Resources;

class AudioClipCache {
public:
    explicit AudioClipCache(const Resources& resources) : resources(resources) {}

    std::shared_ptr<const AudioClip> Load(std::string_view path,
                                          AudioClipLoadType loadType = AudioClipLoadType::DecompressOnLoad);
    void Clear() { clips.clear(); }
    /// Memory of the clips held: decoded samples, or the encoded file of a streaming clip.
    std::size_t Bytes() const;

private:
    const Resources& resources;
    std::map<std::pair<std::string, AudioClipLoadType>, std::shared_ptr<const AudioClip>> clips;
};

} // namespace tf
