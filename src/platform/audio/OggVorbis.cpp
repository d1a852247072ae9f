/*
 * Turns Ogg Vorbis bytes into 16-bit PCM through stb_vorbis, either in one go or piece by piece.
 * Both ways first check that the size fits the decoder's int length, and both accept only one or
 * two channels. An open stream keeps the file bytes beside the decoder that reads them, and its
 * reads and rewinds move the decoder and the cursor together.
 */
#include "audio/OggVorbis.h"

#include <climits>
#include <cstdlib>

#define STB_VORBIS_HEADER_ONLY
#include <stb_vorbis.h>

namespace tf {
namespace {

bool FitsDecoder(std::span<const std::uint8_t> bytes, std::string& error) {
    if (bytes.size() > INT_MAX) {
        error = "file is too large";
        return false;
    }
    return true;
}

std::string Reason(int code) {
    return "not a readable Ogg Vorbis file (decoder error " + std::to_string(code) + ")";
}

bool SupportedChannels(int channels, std::string& error) {
    if (channels == 1 || channels == 2) return true;
    error = "unsupported channel count " + std::to_string(channels);
    return false;
}

} // namespace

std::optional<PcmData> DecodeOgg(std::span<const std::uint8_t> bytes, std::string& error) {
    if (!FitsDecoder(bytes, error)) return std::nullopt;
    int channels = 0, rate = 0;
    short* decoded = nullptr;
    const int frames =
        stb_vorbis_decode_memory(bytes.data(), static_cast<int>(bytes.size()), &channels, &rate, &decoded);
    // stb_vorbis allocates the samples with malloc; owning them here frees them on every return
    // below.
    std::unique_ptr<short, decltype(&std::free)> owned(decoded, &std::free);
    if (frames < 0 || !decoded) {
        error = Reason(frames);
        return std::nullopt;
    }
    if (!SupportedChannels(channels, error)) return std::nullopt;
    PcmData pcm{channels, rate, {}};
    // The decoder counts frames, not single samples, so 1000 stereo frames copy 2000 values.
    pcm.samples.assign(decoded,
                       decoded + static_cast<std::size_t>(frames) * static_cast<std::size_t>(channels));
    return pcm;
}

void OggStream::Closer::operator()(stb_vorbis* handle) const {
    stb_vorbis_close(handle);
}

std::optional<OggStream> OggStream::Open(std::shared_ptr<const std::vector<std::uint8_t>> bytes,
                                         std::string& error) {
    if (!bytes || !FitsDecoder(*bytes, error)) return std::nullopt;
    int code = 0;
    stb_vorbis* opened =
        stb_vorbis_open_memory(bytes->data(), static_cast<int>(bytes->size()), &code, nullptr);
    if (!opened) {
        error = Reason(code);
        return std::nullopt;
    }
    OggStream stream;
    // The stream takes the decoder before the remaining checks, so a return on failure closes it.
    stream.handle.reset(opened);
    // stb_vorbis reads from this memory without copying it, so the bytes must live as long as the
    // handle.
    stream.bytes = std::move(bytes);
    const stb_vorbis_info info = stb_vorbis_get_info(opened);
    if (!SupportedChannels(info.channels, error)) return std::nullopt;
    stream.channelCount = info.channels;
    stream.sampleRate = static_cast<int>(info.sample_rate);
    stream.length = stb_vorbis_stream_length_in_samples(opened);
    if (stream.length <= 0) {
        error = "stream has no samples";
        return std::nullopt;
    }
    return stream;
}

// Loops until `out` is full, since one call stops at the end of the clip. Looping a 100-frame clip
// into room for 250 frames reads 100, rewinds, reads 100, rewinds and reads 50, which leaves the
// cursor at 50.
std::size_t OggStream::Read(std::span<std::int16_t> out, bool loop) {
    const auto channels = static_cast<std::size_t>(channelCount);
    std::size_t written = 0;
    bool rewound = false; // a second empty read after a rewind means the data is damaged
    while (written < out.size() / channels) {
        const auto free = out.subspan(written * channels);
        // Takes the room left in single samples but returns frames per channel.
        const int got = stb_vorbis_get_samples_short_interleaved(handle.get(), channelCount, free.data(),
                                                                 static_cast<int>(free.size()));
        if (got > 0) {
            written += static_cast<std::size_t>(got);
            cursor += got;
            rewound = false;
            continue;
        }
        if (!loop || rewound) break;
        Rewind();
        rewound = true;
    }
    return written;
}

void OggStream::Rewind() {
    stb_vorbis_seek_start(handle.get());
    cursor = 0;
}

} // namespace tf
