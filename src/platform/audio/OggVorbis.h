#pragma once
/// Ogg Vorbis decoding (mono or stereo) into 16-bit PCM, whole or as a stream that can loop.
/// Damaged or unsupported files give nullopt and a reason.

#include "audio/PcmData.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

struct stb_vorbis;

namespace tf {

std::optional<PcmData> DecodeOgg(std::span<const std::uint8_t> bytes, std::string& error);

/// Decodes an Ogg Vorbis file held in memory piece by piece. Shares ownership of the bytes.
class OggStream {
public:
    static std::optional<OggStream> Open(std::shared_ptr<const std::vector<std::uint8_t>> bytes,
                                         std::string& error);

    int channels() const { return channelCount; }
    int frequency() const { return sampleRate; }
    std::int64_t frames() const { return length; }
    /// Frame index of the next frame Read returns.
    std::int64_t position() const { return cursor; }

    /// Fills `out` (interleaved; its size a multiple of channels()) with whole frames. With `loop`
    /// the end wraps to the start without a gap. Returns the frames written: fewer than asked
    /// only at the end without `loop`, or when the data is damaged.
    std::size_t Read(std::span<std::int16_t> out, bool loop);
    void Rewind();

private:
    struct Closer {
        void operator()(stb_vorbis* handle) const;
    };
    OggStream() = default;

    std::shared_ptr<const std::vector<std::uint8_t>> bytes;
    std::unique_ptr<stb_vorbis, Closer> handle;
    int channelCount = 0;
    int sampleRate = 0;
    std::int64_t length = 0;
    std::int64_t cursor = 0;
};

} // namespace tf
