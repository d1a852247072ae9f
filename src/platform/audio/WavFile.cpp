/*
 * Reads RIFF WAVE bytes into 16-bit PCM and writes such PCM back as a plain 16-bit WAVE file.
 * Decoding walks the chunks in file order: the fmt chunk is checked and remembered, and the first
 * data chunk is converted with it and ends the walk. Bytes are put together and taken apart in
 * little-endian order by hand, so the result does not depend on the host. The small readers do no
 * bounds checks; their callers make sure that enough bytes are there.
 */
#include "audio/WavFile.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace tf {
namespace {

constexpr std::uint16_t kFormatPcm = 1;
constexpr std::uint16_t kFormatFloat = 3;
constexpr std::uint16_t kFormatExtensible = 0xFFFE;

std::uint32_t ReadU32(std::span<const std::uint8_t> b, std::size_t at) {
    return std::uint32_t(b[at]) | std::uint32_t(b[at + 1]) << 8 | std::uint32_t(b[at + 2]) << 16 |
           std::uint32_t(b[at + 3]) << 24;
}

std::uint16_t ReadU16(std::span<const std::uint8_t> b, std::size_t at) {
    return static_cast<std::uint16_t>(b[at] | b[at + 1] << 8);
}

bool IsTag(std::span<const std::uint8_t> b, std::size_t at, const char* tag) {
    return std::memcmp(b.data() + at, tag, 4) == 0;
}

struct Format {
    std::uint16_t tag = 0;
    int channels = 0;
    int frequency = 0;
    int bits = 0;
};

// Reads the tag at 0, channels at 2, sample rate at 4 and bits at 14. The checks protect the later
// conversion: they leave only sample widths of one to four whole bytes and one or two channels, so
// its frame size is not zero.
std::optional<Format> ParseFormat(std::span<const std::uint8_t> chunk, std::string& error) {
    if (chunk.size() < 16) {
        error = "fmt chunk is too short";
        return std::nullopt;
    }
    // A rate too large for int turns negative here and fails the range check below.
    Format f{ReadU16(chunk, 0), ReadU16(chunk, 2), static_cast<int>(ReadU32(chunk, 4)), ReadU16(chunk, 14)};
    // The extensible tag only says that the real one is stored in the first two bytes of the GUID
    // at offset 24.
    if (f.tag == kFormatExtensible && chunk.size() >= 26) f.tag = ReadU16(chunk, 24); // sub-format GUID
    const bool pcm = f.tag == kFormatPcm && (f.bits == 8 || f.bits == 16 || f.bits == 24 || f.bits == 32);
    const bool floats = f.tag == kFormatFloat && f.bits == 32;
    if (!pcm && !floats) {
        error = "unsupported sample format " + std::to_string(f.tag) + " with " + std::to_string(f.bits) +
                " bits";
        return std::nullopt;
    }
    if (f.channels < 1 || f.channels > 2) {
        error = "unsupported channel count " + std::to_string(f.channels);
        return std::nullopt;
    }
    if (f.frequency < 1000 || f.frequency > 192000) {
        error = "unsupported sample rate " + std::to_string(f.frequency);
        return std::nullopt;
    }
    return f;
}

// Wider integer samples keep their top two bytes. Widths below 32 need no tag check, because
// ParseFormat accepts float only with 32 bits.
std::int16_t ToInt16(const Format& f, const std::uint8_t* s) {
    switch (f.bits) {
    case 8:
        // 8-bit WAVE samples are unsigned around 128: 0 becomes -32768, 128 becomes 0 and 255
        // becomes 32512.
        return static_cast<std::int16_t>((s[0] - 128) * 256);
    case 16:
        return static_cast<std::int16_t>(s[0] | s[1] << 8);
    case 24:
        return static_cast<std::int16_t>(s[1] | s[2] << 8);
    default:
        break;
    }
    if (f.tag == kFormatPcm) return static_cast<std::int16_t>(s[2] | s[3] << 8);
    float value;
    std::memcpy(&value, s, sizeof value);
    // Clamping would let NaN through, and it has no integer value to round to, so it becomes
    // silence, as infinities do.
    if (!std::isfinite(value)) return 0;
    // 0.5 becomes 16384; anything beyond full scale stops at 32767 or -32767.
    return static_cast<std::int16_t>(std::lround(std::clamp(value, -1.0f, 1.0f) * 32767.0f));
}

PcmData Convert(const Format& f, std::span<const std::uint8_t> data) {
    const std::size_t width = static_cast<std::size_t>(f.bits / 8);
    const std::size_t frameBytes = width * static_cast<std::size_t>(f.channels);
    // Ten bytes of 16-bit stereo hold two frames of four bytes, so four samples are converted and
    // the last two bytes are dropped.
    const std::size_t count = data.size() / frameBytes * static_cast<std::size_t>(f.channels); // whole frames
    PcmData pcm{f.channels, f.frequency, {}};
    pcm.samples.reserve(count);
    for (std::size_t i = 0; i < count; ++i)
        pcm.samples.push_back(ToInt16(f, &data[i * width]));
    return pcm;
}

void PutU32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    for (int i = 0; i < 4; ++i)
        out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}

void PutU16(std::vector<std::uint8_t>& out, std::uint16_t v) {
    out.push_back(static_cast<std::uint8_t>(v));
    out.push_back(static_cast<std::uint8_t>(v >> 8));
}

void PutTag(std::vector<std::uint8_t>& out, const char* tag) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(tag[i])); // insert() trips gcc's overflow check
}

} // namespace

std::optional<PcmData> DecodeWav(std::span<const std::uint8_t> bytes, std::string& error) {
    if (bytes.size() < 12 || !IsTag(bytes, 0, "RIFF") || !IsTag(bytes, 8, "WAVE")) {
        error = "not a RIFF WAVE file";
        return std::nullopt;
    }
    std::optional<Format> format;
    for (std::size_t at = 12; at + 8 <= bytes.size();) {
        const std::size_t size = ReadU32(bytes, at + 4);
        const std::size_t body = at + 8;
        // Compared by subtraction, which cannot wrap: the loop condition guarantees that `body` is
        // within the file.
        if (size > bytes.size() - body) {
            error = "chunk runs past the end of the file";
            return std::nullopt;
        }
        const auto chunk = bytes.subspan(body, size);
        if (IsTag(bytes, at, "fmt ") && !(format = ParseFormat(chunk, error))) return std::nullopt;
        if (IsTag(bytes, at, "data")) {
            if (!format) {
                error = "data chunk before the fmt chunk";
                return std::nullopt;
            }
            return Convert(*format, chunk);
        }
        // A chunk at 12 with 5 bytes has its body at 20 and ends at 25; the padding byte puts the
        // next one at 26.
        at = body + size + (size & 1); // chunks are padded to even sizes
    }
    error = format ? "no data chunk" : "no fmt chunk";
    return std::nullopt;
}

std::vector<std::uint8_t> EncodeWav(const PcmData& pcm) {
    const auto dataBytes = static_cast<std::uint32_t>(pcm.samples.size() * 2);
    const auto channels = static_cast<std::uint16_t>(pcm.channels);
    const auto rate = static_cast<std::uint32_t>(pcm.frequency);
    std::vector<std::uint8_t> out;
    out.reserve(44 + dataBytes);
    PutTag(out, "RIFF");
    // The RIFF size leaves out its own 8-byte header: 4 for the WAVE tag, 24 for the fmt chunk and
    // 8 for the data header make 36. With 100 stereo frames the data takes 400 bytes, this field
    // holds 436 and the file has 444.
    PutU32(out, 36 + dataBytes);
    PutTag(out, "WAVE");
    PutTag(out, "fmt ");
    PutU32(out, 16);
    PutU16(out, kFormatPcm);
    PutU16(out, channels);
    PutU32(out, rate);
    // Bytes per second, then bytes per frame: 176400 and 4 for stereo at 44100 Hz.
    PutU32(out, rate * channels * 2);
    PutU16(out, static_cast<std::uint16_t>(channels * 2));
    PutU16(out, 16);
    PutTag(out, "data");
    // Two bytes per sample make the size even, so no padding byte follows the data.
    PutU32(out, dataBytes);
    for (std::int16_t s : pcm.samples)
        PutU16(out, static_cast<std::uint16_t>(s));
    return out;
}

} // namespace tf
