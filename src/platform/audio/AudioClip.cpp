/*
 * Makes clips in two forms: PCM decoded up front, or Ogg bytes kept encoded for streaming.
 * FromFile chooses by the leading bytes of the data, not by the name, and finishes in FromPcm or
 * FromOgg, which both give the clip a fresh ID. OpenStream then makes a separate decoder over the
 * shared bytes on each call.
 */
#include "audio/AudioClip.h"

#include "audio/WavFile.h"

#include <atomic>
#include <cstring>

namespace tf {
namespace {

// The counter is atomic, so clips made on different threads still get different IDs. It starts at
// 1, which keeps 0 as the value of a clip not yet numbered.
std::uint64_t NextClipId() {
    static std::atomic<std::uint64_t> next{1};
    return next++;
}

bool StartsWith(std::span<const std::uint8_t> bytes, const char* magic) {
    const std::size_t n = std::strlen(magic);
    return bytes.size() >= n && std::memcmp(bytes.data(), magic, n) == 0;
}

} // namespace

std::shared_ptr<const AudioClip> AudioClip::FromPcm(std::string name, PcmData pcm) {
    // The frequency check also protects length(), which divides by the sample rate.
    if (pcm.channels < 1 || pcm.channels > 2 || pcm.frequency <= 0 || pcm.frames() == 0) return nullptr;
    auto clip = std::shared_ptr<AudioClip>(new AudioClip());
    clip->clipName = std::move(name);
    clip->channelCount = pcm.channels;
    clip->sampleRate = pcm.frequency;
    clip->frameCount = pcm.frames();
    clip->clipId = NextClipId();
    // With two channels, 7 samples hold 3 whole frames, so the list is cut to 6.
    pcm.samples.resize(static_cast<std::size_t>(clip->frameCount * pcm.channels)); // drop a partial frame
    clip->pcm = std::move(pcm);
    return clip;
}

std::shared_ptr<const AudioClip> AudioClip::FromFile(std::string name, std::vector<std::uint8_t> bytes,
                                                     AudioClipLoadType loadType, std::string& error) {
    std::optional<PcmData> pcm;
    if (StartsWith(bytes, "RIFF")) {
        pcm = DecodeWav(bytes, error);
    } else if (!StartsWith(bytes, "OggS")) {
        error = "neither a WAVE nor an Ogg file";
    } else if (loadType == AudioClipLoadType::Streaming) {
        return FromOgg(std::move(name), std::move(bytes), error);
    } else {
        pcm = DecodeOgg(bytes, error);
    }
    if (!pcm) return nullptr;
    auto clip = FromPcm(std::move(name), std::move(*pcm));
    // FromPcm reports failure only as nullptr, so the reason is filled in here.
    if (!clip) error = "no samples";
    return clip;
}

std::shared_ptr<const AudioClip> AudioClip::FromOgg(std::string name, std::vector<std::uint8_t> bytes,
                                                    std::string& error) {
    // Wrapped before opening so that this trial stream, the clip and later streams can share one
    // buffer.
    auto shared = std::make_shared<const std::vector<std::uint8_t>>(std::move(bytes));
    auto stream = OggStream::Open(shared, error); // checks the file once, so OpenStream cannot fail later
    if (!stream) return nullptr;
    auto clip = std::shared_ptr<AudioClip>(new AudioClip());
    clip->clipName = std::move(name);
    clip->channelCount = stream->channels();
    clip->sampleRate = stream->frequency();
    clip->frameCount = stream->frames();
    clip->clipId = NextClipId();
    clip->encoded = std::move(shared);
    return clip;
}

std::optional<OggStream> AudioClip::OpenStream() const {
    if (!encoded) return std::nullopt;
    std::string ignored; // the bytes were checked when the clip was made
    return OggStream::Open(encoded, ignored);
}

} // namespace tf
