// Decoding the committed sounds and damaged files, WAV sample formats, the Ogg stream's loop
// and loading clips by resource path.
#include "AudioTestRig.h"
#include "audio/AudioClipCache.h"
#include "audio/OggVorbis.h"
#include "audio/WavFile.h"
#include "engine/Log.h"
#include "engine/Resources.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>

namespace tf::test {
namespace {

// A path that cannot be opened gives an empty vector, because the iterator of a failed stream
// equals the end iterator at once. No error is raised here.
std::vector<std::uint8_t> ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Loudest sample as a fraction of full scale, 0 for an empty span. Samples are widened to int
// first, so -32768 counts as 32768 and gives exactly 1.0, while 32767 gives about 0.99997. Both
// lie above the 0.999 limit that the sound test sets.
float Peak(std::span<const std::int16_t> samples) {
    int peak = 0;
    for (std::int16_t s : samples)
        peak = std::max(peak, std::abs(int(s)));
    return float(peak) / 32768;
}

struct CommittedSound {
    const char* path;
    // Both bounds are inclusive. They are loose on purpose of the check: a wrong or badly cut file
    // falls outside, a slightly longer take does not.
    double minSeconds, maxSeconds;
};

TEST(ClipTest, EveryCommittedSoundDecodesAsAudibleMono22kHzWithinTheBudget) {
    const CommittedSound sounds[] = {
        {"audio/engine_loop", 0.9, 1.1}, {"audio/click", 0.02, 0.1},  {"audio/coin", 0.1, 0.5},
        {"audio/spin", 3.0, 4.0},        {"audio/claim", 0.5, 2.0},   {"audio/crash", 0.5, 2.0},
        {"audio/win", 1.0, 3.0},         {"audio/time_up", 0.5, 2.0}, {"audio/music_loop", 16, 60},
    };
    Resources resources(ContentDir());
    AudioClipCache cache(resources);
    for (const CommittedSound& s : sounds) {
        SCOPED_TRACE(s.path);
        auto clip = cache.Load(s.path);
        ASSERT_NE(clip, nullptr);
        EXPECT_EQ(clip->channels(), 1);
        EXPECT_EQ(clip->frequency(), 22050);
        EXPECT_GE(clip->length(), s.minSeconds);
        EXPECT_LE(clip->length(), s.maxSeconds);
        EXPECT_GT(Peak(clip->samples()), 0.25f);  // audible
        EXPECT_LT(Peak(clip->samples()), 0.999f); // not clipped
    }
    // Sums the files as stored on disk, whatever lies directly in the folder, so a sound missing
    // from the table above still counts against the 1.5 million bytes.
    std::uintmax_t total = 0;
    for (const auto& file : std::filesystem::directory_iterator(ContentDir() + "/audio"))
        total += file.file_size();
    EXPECT_LT(total, 1'500'000u);
}

// How far sample i strays from the straight line through the two before it.
double PredictionError(std::span<const std::int16_t> s, std::size_t i) {
    // Adding n before subtracting keeps the unsigned index from going below zero. For i = 0 the
    // two earlier samples are n - 1 and n - 2, the end of the clip, so the error there measures
    // the join of the loop. Samples 10, 20, 30 give 2 * 20 - 10 - 30 = 0, while a jump to 100 in
    // place of 30 gives 70. The span must not be empty.
    const std::size_t n = s.size();
    return std::abs(2.0 * s[(i + n - 1) % n] - s[(i + n - 2) % n] - s[i]);
}

// A click is a sample that breaks with the run of the wave before it. The clip supplies its own
// yardstick: the two samples whose prediction reaches back across the join may stray no further
// than the 99th percentile of those inside.
TEST(ClipTest, LoopsJoinWithoutAClick) {
    Resources resources(ContentDir());
    AudioClipCache cache(resources);
    for (const char* path : {"audio/engine_loop", "audio/music_loop"}) {
        SCOPED_TRACE(path);
        auto clip = cache.Load(path);
        ASSERT_NE(clip, nullptr);
        const auto s = clip->samples();
        std::vector<double> errors;
        // Starts at 2, the first sample with both predecessors inside the clip, so the join itself
        // does not enter the yardstick.
        for (std::size_t i = 2; i < s.size(); ++i)
            errors.push_back(PredictionError(s, i));
        std::sort(errors.begin(), errors.end());
        // Multiplying before dividing keeps the integer index exact. A clip of 22050 samples has
        // 22048 errors, and 22048 * 99 / 100 picks entry 21827 of the sorted list. The clip needs
        // more than two samples, or there is no entry to pick.
        const double typical = errors[errors.size() * 99 / 100];
        EXPECT_LE(PredictionError(s, 0), typical);
        EXPECT_LE(PredictionError(s, 1), typical);
    }
}

TEST(ClipTest, StreamingClipWrapsSampleExactlyAndStopsAtTheEndWithoutLoop) {
    const auto bytes = ReadBytes(ContentDir() + "/audio/music_loop.ogg");
    std::string error;
    // The same bytes decoded in one go are the reference for what the stream has to deliver.
    const auto whole = DecodeOgg(bytes, error);
    ASSERT_TRUE(whole) << error;
    auto clip = AudioClip::FromFile("music", bytes, AudioClipLoadType::Streaming, error);
    ASSERT_NE(clip, nullptr) << error;
    EXPECT_TRUE(clip->streaming());
    // A streaming clip exposes no decoded samples, yet it must know its frame count before
    // anything is read.
    EXPECT_TRUE(clip->samples().empty());
    EXPECT_EQ(clip->frames(), whole->frames());

    // Each pass opens its own stream, so the second one starts at the first sample again.
    for (bool loop : {true, false}) {
        SCOPED_TRACE(loop ? "loop" : "once");
        auto stream = clip->OpenStream();
        ASSERT_TRUE(stream);
        std::vector<std::int16_t> chunk(999), out; // an odd size, so the wrap falls inside a chunk
        // One and a half lengths take the looping pass over the join and well into the second
        // round.
        while (out.size() < whole->samples.size() * 3 / 2) {
            const std::size_t got = stream->Read(chunk, loop);
            out.insert(out.end(), chunk.begin(), chunk.begin() + std::ptrdiff_t(got));
            // A short read marks the end of the stream. Without this break the pass without loop
            // would never reach one and a half lengths and would go on forever.
            if (got < chunk.size()) break;
        }
        const std::size_t n = whole->samples.size();
        // The looping pass adds whole chunks until it has enough, so its total is n * 3 / 2
        // rounded up to a multiple of 999. With n = 2000 the goal is 3000, and (3000 + 998) / 999
        // * 999 makes 3996. The other pass stops at exactly n.
        ASSERT_EQ(out.size(), loop ? (n * 3 / 2 + 998) / 999 * 999 : n);
        // Counting first gives one failure line for a broken stream instead of one for each wrong
        // sample.
        std::size_t mismatches = 0;
        for (std::size_t i = 0; i < out.size(); ++i)
            mismatches += out[i] != whole->samples[i % n];
        EXPECT_EQ(mismatches, 0u);
    }
}

// Builds a WAV file with chosen header fields, valid or not, by patching the header that EncodeWav
// writes for an empty clip. The offsets rely on the plain 44-byte layout: format fields from byte
// 20, data chunk from byte 36, samples from byte 44. Byte rate and block align are not patched and
// keep what the encoder wrote for the mono clip.
std::vector<std::uint8_t> Wav(std::uint16_t format, std::uint16_t channels, std::uint16_t bits,
                              std::vector<std::uint8_t> data, std::uint32_t rate = 22050) {
    PcmData silence{1, 22050, {}};
    std::vector<std::uint8_t> file = EncodeWav(silence); // header only
    // WAV fields are little-endian and memcpy writes the order of the host, so these helpers need
    // a little-endian machine. They overwrite bytes in place and never grow the file.
    auto put16 = [&](std::size_t at, std::uint16_t v) { std::memcpy(&file[at], &v, 2); };
    auto put32 = [&](std::size_t at, std::uint32_t v) { std::memcpy(&file[at], &v, 4); };
    put16(20, format);
    put16(22, channels);
    put32(24, rate);
    put16(34, bits);
    put32(40, std::uint32_t(data.size()));
    // The RIFF size leaves out the first 8 bytes of the file. With 4 bytes of samples the file has
    // 48 bytes and the field holds 36 + 4 = 40.
    put32(4, std::uint32_t(36 + data.size()));
    file.insert(file.end(), data.begin(), data.end());
    return file;
}

TEST(ClipTest, WavSampleFormatsBecomeSixteenBit) {
    const float half = 0.5f;
    // Two 32-bit floats as raw bytes, the way a file of format 3 stores them. The second lies
    // outside -1 to 1, to reach the clamp.
    std::vector<std::uint8_t> floats(8);
    std::memcpy(&floats[0], &half, 4);
    const float tooLoud = 3.0f;
    std::memcpy(&floats[4], &tooLoud, 4);
    // 8-bit samples are unsigned with silence at 0x80, so 0xFF becomes (255 - 128) * 256 = 32512
    // and 0x00 becomes -32768. The 24-bit bytes 12 34 56 are the little-endian number 0x563412, of
    // which the upper 16 bits stay. A float is scaled by 32768, so 0.5 gives 16384, and 3.0 stops
    // at 32767. In the last case 6 bytes hold one stereo frame of 4 bytes, and the half frame with
    // the value 3 is left out.
    struct Case {
        const char* name;
        std::vector<std::uint8_t> file;
        std::vector<std::int16_t> expected;
    } cases[] = {
        {"8-bit", Wav(1, 1, 8, {0x80, 0xFF, 0x00}), {0, 127 * 256, -32768}},
        {"16-bit stereo",
         Wav(1, 2, 16, {0x01, 0x00, 0xFF, 0xFF, 0x00, 0x80, 0xFF, 0x7F}),
         {1, -1, -32768, 32767}},
        {"24-bit", Wav(1, 1, 24, {0x12, 0x34, 0x56}), {0x5634}},
        {"float, clamped", Wav(3, 1, 32, floats), {16384, 32767}},
        {"partial frame dropped", Wav(1, 2, 16, {0x01, 0x00, 0x02, 0x00, 0x03, 0x00}), {1, 2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string error;
        auto pcm = DecodeWav(c.file, error);
        ASSERT_TRUE(pcm) << error;
        EXPECT_EQ(pcm->samples, c.expected);
    }
}

TEST(ClipTest, WavSkipsOddSizedChunksAndRoundTrips) {
    PcmData stereo{2, 44100, {1, -2, 300, -400, 32767, -32768}};
    std::vector<std::uint8_t> file = EncodeWav(stereo);
    const std::uint8_t list[] = {'L', 'I', 'S', 'T', 3, 0, 0, 0, 'a', 'b', 'c', 0}; // padded to even
    // Byte 36 is where the data chunk begins, so the new chunk sits between format and data. A
    // reader that moved on by the stated 3 bytes without the padding would land one byte early and
    // not find the data chunk.
    file.insert(file.begin() + 36, std::begin(list), std::end(list));
    std::string error;
    auto pcm = DecodeWav(file, error);
    ASSERT_TRUE(pcm) << error;
    EXPECT_EQ(pcm->channels, 2);
    EXPECT_EQ(pcm->frequency, 44100);
    EXPECT_EQ(pcm->samples, stereo.samples);
}

TEST(ClipTest, DamagedFilesGiveNoClipAndAReason) {
    const auto ogg = ReadBytes(ContentDir() + "/audio/claim.ogg");
    std::vector<std::uint8_t> badOgg = ogg;
    std::fill(badOgg.begin() + 28, badOgg.begin() + 60, 0xAB); // inside the identification header
    std::vector<std::uint8_t> longData = Wav(1, 1, 16, {1, 0, 2, 0});
    // Changes the low byte of the data size from 4 to 0x40, so the header announces 64 bytes where
    // 4 follow.
    longData[40] = 0x40; // data claims more bytes than the file has
    // The cases built with Wav carry one unsupported field each in an otherwise ordinary header,
    // so a refusal points at that field. Cutting at 36 bytes ends the file just before its data
    // chunk.
    struct Case {
        const char* name;
        std::vector<std::uint8_t> bytes;
    } cases[] = {
        {"empty", {}},
        {"text", {'h', 'e', 'l', 'l', 'o'}},
        {"RIFF header only", {'R', 'I', 'F', 'F', 0, 0, 0, 0}},
        {"12-bit PCM", Wav(1, 1, 12, {0, 0})},
        {"three channels", Wav(1, 3, 16, {0, 0, 0, 0, 0, 0})},
        {"sample rate 0", Wav(1, 1, 16, {0, 0}, 0)},
        {"chunk past the end", longData},
        {"no data chunk", std::vector<std::uint8_t>(longData.begin(), longData.begin() + 36)},
        {"Ogg header damaged", badOgg},
        {"Ogg capture pattern only", {'O', 'g', 'g', 'S'}},
    };
    for (const Case& c : cases)
        for (AudioClipLoadType type : {AudioClipLoadType::DecompressOnLoad, AudioClipLoadType::Streaming}) {
            SCOPED_TRACE(c.name);
            // A fresh string for each attempt, so a reason left by an earlier case cannot satisfy
            // the check below.
            std::string error;
            EXPECT_EQ(AudioClip::FromFile("bad", c.bytes, type, error), nullptr);
            EXPECT_FALSE(error.empty());
        }
}

TEST(ClipTest, TruncatedOggDecodesWhatIsThereOrNothing) {
    const auto ogg = ReadBytes(ContentDir() + "/audio/win.ogg");
    // The cuts range from a file that has lost most of its audio to one that lacks a single byte.
    // Either outcome is accepted, but no clip must come with a reason, and a clip may not run past
    // 2 seconds.
    for (std::size_t keep : {ogg.size() / 8, ogg.size() / 2, ogg.size() - 1}) {
        std::string error;
        auto clip = AudioClip::FromFile("cut", {ogg.begin(), ogg.begin() + std::ptrdiff_t(keep)},
                                        AudioClipLoadType::DecompressOnLoad, error);
        if (clip)
            EXPECT_LT(clip->length(), 2.0 + 1e-9);
        else
            EXPECT_FALSE(error.empty());
    }
}

TEST(ClipTest, CacheLoadsByPathOnceAndRefusesMissingOrEscapingPaths) {
    Resources resources(ContentDir());
    AudioClipCache cache(resources);
    auto click = cache.Load("audio/click");
    ASSERT_NE(click, nullptr);
    EXPECT_EQ(click->name(), "click");
    // Comparing pointers shows that the second load returns the clip already held instead of
    // decoding again.
    EXPECT_EQ(cache.Load("audio/click"), click);
    EXPECT_NE(cache.Load("audio/click.wav"), nullptr);
    // The load type matters to the cache as well as the path: the default load of the same path
    // further down must not hand back this streaming clip.
    auto streamed = cache.Load("audio/music_loop", AudioClipLoadType::Streaming);
    ASSERT_NE(streamed, nullptr);
    EXPECT_TRUE(streamed->streaming());
    EXPECT_FALSE(cache.Load("audio/music_loop")->streaming());

    LogCapture log;
    EXPECT_EQ(cache.Load("audio/no_such_sound"), nullptr);
    EXPECT_TRUE(log.Contains("[Audio] no clip at \"audio/no_such_sound\""));
    // A path that climbs above the content root is refused even if the rest of it leads back in,
    // and so is the absolute path after it.
    EXPECT_EQ(cache.Load("../content/audio/click"), nullptr);
    EXPECT_EQ(cache.Load("/etc/passwd.wav"), nullptr);
}

} // namespace
} // namespace tf::test
