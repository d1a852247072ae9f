/*
 * Turns interleaved 16-bit samples into a complete Ogg Vorbis file in memory. Samples pass through
 * libvorbis as blocks, come out as packets, and libogg gathers these into pages that are appended
 * to the output. The order is fixed: set up the encoder, write the headers, feed and drain the
 * audio chunk by chunk, signal the end, then flush the last page.
 */
#include "OggEncoder.h"

#include <algorithm>
#include <vorbis/vorbisenc.h>

namespace tf::soundgen {
namespace {

constexpr int kSerial = 0x54466C70; // any fixed value; Ogg only asks that it be unique per file
constexpr std::size_t kChunk = 1024;

/// The libvorbis and libogg state of one encode, released in reverse order.
struct Encoder {
    vorbis_info info{};
    vorbis_comment comment{};
    vorbis_dsp_state dsp{};
    vorbis_block block{};
    ogg_stream_state stream{};
    // Set once the stream, block and dsp states are initialised. When the format is refused they
    // never are, and the destructor then clears only `info` and `comment`.
    bool analysing = false;

    Encoder() {
        vorbis_info_init(&info);
        vorbis_comment_init(&comment);
    }
    ~Encoder() {
        if (analysing) {
            ogg_stream_clear(&stream);
            vorbis_block_clear(&block);
            vorbis_dsp_clear(&dsp);
        }
        vorbis_comment_clear(&comment);
        vorbis_info_clear(&info);
    }
    // The dsp state keeps a pointer to `info` and the block one to `dsp`, so a copy would point
    // into the original.
    Encoder(const Encoder&) = delete;
    Encoder& operator=(const Encoder&) = delete;
};

void Append(std::vector<std::uint8_t>& out, const ogg_page& page) {
    out.insert(out.end(), page.header, page.header + page.header_len);
    out.insert(out.end(), page.body, page.body + page.body_len);
}

void WriteHeaders(Encoder& e, std::vector<std::uint8_t>& out) {
    ogg_packet id, comments, codebooks;
    vorbis_analysis_headerout(&e.dsp, &e.comment, &id, &comments, &codebooks);
    ogg_stream_packetin(&e.stream, &id);
    ogg_stream_packetin(&e.stream, &comments);
    ogg_stream_packetin(&e.stream, &codebooks);
    ogg_page page;
    while (ogg_stream_flush(&e.stream, &page))
        Append(out, page); // audio starts on a fresh page
}

// Has to run after each write, including the final empty one, to collect the blocks that are
// ready. Pages are taken only once libogg considers them full enough; the remainder waits in the
// stream for later packets or the closing flush.
void Drain(Encoder& e, std::vector<std::uint8_t>& out) {
    ogg_packet packet;
    ogg_page page;
    while (vorbis_analysis_blockout(&e.dsp, &e.block) == 1) {
        vorbis_analysis(&e.block, nullptr);
        vorbis_bitrate_addblock(&e.block);
        while (vorbis_bitrate_flushpacket(&e.dsp, &packet)) {
            ogg_stream_packetin(&e.stream, &packet);
            while (ogg_stream_pageout(&e.stream, &page))
                Append(out, page);
        }
    }
}

} // namespace

std::optional<std::vector<std::uint8_t>> EncodeOgg(const PcmData& pcm, float quality, std::string& error) {
    Encoder e;
    if (vorbis_encode_init_vbr(&e.info, pcm.channels, pcm.frequency, quality) != 0) {
        error = "libvorbisenc refused the format or quality";
        return std::nullopt;
    }
    vorbis_comment_add_tag(&e.comment, "ENCODER", "Trail Flip soundgen");
    vorbis_analysis_init(&e.dsp, &e.info);
    vorbis_block_init(&e.dsp, &e.block);
    ogg_stream_init(&e.stream, kSerial);
    e.analysing = true;

    std::vector<std::uint8_t> out;
    WriteHeaders(e, out);
    const auto channels = static_cast<std::size_t>(pcm.channels);
    const auto frames = static_cast<std::size_t>(pcm.frames());
    for (std::size_t at = 0; at < frames; at += kChunk) {
        // The last chunk may be short: 2,500 frames go in as 1024, 1024 and 452.
        const std::size_t n = std::min(kChunk, frames - at);
        float** buffer = vorbis_analysis_buffer(&e.dsp, static_cast<int>(n));
        for (std::size_t i = 0; i < n; ++i)
            for (std::size_t c = 0; c < channels; ++c)
                buffer[c][i] = pcm.samples[(at + i) * channels + c] / 32768.0f;
        vorbis_analysis_wrote(&e.dsp, static_cast<int>(n));
        Drain(e, out);
    }
    vorbis_analysis_wrote(&e.dsp, 0); // end of stream
    Drain(e, out);
    ogg_page page;
    while (ogg_stream_flush(&e.stream, &page))
        Append(out, page);
    return out;
}

} // namespace tf::soundgen
