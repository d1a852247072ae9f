#pragma once
/// AudioClip: a sound that sources play. Either decoded PCM held in memory, or (music) an encoded
/// Ogg Vorbis file that each playing source decodes as a stream. Immutable once made; shared.

#include "audio/OggVorbis.h"
#include "audio/PcmData.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace tf {

enum class AudioClipLoadType { DecompressOnLoad, Streaming };

class AudioClip {
public:
    /// A decoded clip; nullptr when `pcm` has no frames or an unsupported layout.
    static std::shared_ptr<const AudioClip> FromPcm(std::string name, PcmData pcm);
    /// Decodes a file (WAV or Ogg Vorbis, told apart by their headers). With Streaming, an Ogg file
    /// stays encoded and is decoded while playing; WAV files are always decoded. nullptr and a
    /// reason when the bytes cannot be read.
    static std::shared_ptr<const AudioClip> FromFile(std::string name, std::vector<std::uint8_t> bytes,
                                                     AudioClipLoadType loadType, std::string& error);

    const std::string& name() const { return clipName; }
    int channels() const { return channelCount; }
    int frequency() const { return sampleRate; }
    std::int64_t frames() const { return frameCount; }
    double length() const { return static_cast<double>(frameCount) / sampleRate; }
    bool streaming() const { return encoded != nullptr; }
    /// Size of the encoded file a streaming clip keeps; 0 for a decoded one.
    std::size_t encodedBytes() const { return encoded ? encoded->size() : 0; }
    /// Unique for the process; backends key their buffers by it.
    std::uint64_t id() const { return clipId; }

    /// Interleaved samples of a decoded clip; empty for a streaming one.
    std::span<const std::int16_t> samples() const { return pcm.samples; }
    /// A new decoder positioned at the start; nullopt for a decoded clip.
    std::optional<OggStream> OpenStream() const;

private:
    AudioClip() = default;
    static std::shared_ptr<const AudioClip> FromOgg(std::string name, std::vector<std::uint8_t> bytes,
                                                    std::string& error);

    std::string clipName;
    int channelCount = 0;
    int sampleRate = 0;
    std::int64_t frameCount = 0;
    std::uint64_t clipId = 0;
    PcmData pcm;
    std::shared_ptr<const std::vector<std::uint8_t>> encoded;
};

} // namespace tf
