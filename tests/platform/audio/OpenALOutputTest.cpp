// What OpenAL actually renders, through its loopback device (no sound card needed): samples,
// pitch, volumes, distance, and a streamed loop running on without a seam.
#include "AudioTestRig.h"
#include "audio/AudioListener.h"
#include "audio/OggVorbis.h"

#include <gtest/gtest.h>

namespace tf::test {
namespace {

class OpenALOutputTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Skipping in SetUp also keeps the test body from running, so the bodies can count on an
        // open rig.
        if (!rig.Open(Backend::OpenAL)) GTEST_SKIP() << "no OpenAL loopback device here";
    }
    AudioSource& source() { return *rig.source; }

    /// Zero crossings per second over the rendered samples.
    double Frequency() const {
        int crossings = 0;
        for (std::size_t i = 1; i < rig.rendered.size(); ++i)
            crossings += (rig.rendered[i - 1] < 0) != (rig.rendered[i] < 0);
        // A sine crosses zero twice in each cycle, hence the halving. One second at 441 Hz has
        // about 882 crossings, and 882 / 2 / 1 gives 441. The output rate is 22050 samples a
        // second, and a sample of exactly 0 counts as positive.
        return crossings / 2.0 / (double(rig.rendered.size()) / 22050);
    }

    AudioRig rig;
};

TEST_F(OpenALOutputTest, RendersTheClipsSamplesAndPitchRaisesTheFrequency) {
    auto clip = SineClip(1.0, 441, 0.5f);
    source().SetClip(clip);
    source().Play();
    rig.Step(30);
    // 30 steps of 1/60 s make half a second, 11025 samples. The check also guards the loop below,
    // which indexes the first 11000.
    ASSERT_GE(rig.rendered.size(), 11000u);
    double worst = 0;
    for (std::size_t i = 0; i < 11000; ++i)
        worst = std::max(worst, std::abs(rig.rendered[i] - clip->samples()[i] / 32768.0));
    EXPECT_LT(worst, 1e-4);
    EXPECT_NEAR(Frequency(), 441, 5);

    source().SetPitch(2);
    source().Play();
    // Drops the audio at normal pitch, which would otherwise pull the measured frequency down.
    rig.rendered.clear();
    rig.Step(15);
    EXPECT_NEAR(Frequency(), 882, 10);
}

TEST_F(OpenALOutputTest, MasterVolumeSourceVolumeMuteAndOneShotScaleSetTheLevel) {
    const struct {
        const char* name;
        float master, volume;
        bool mute, oneShot;
        double level; ///< of the clip at full volume
    } cases[] = {
        {"full", 1, 1, false, false, 1},
        {"master half", 0.5f, 1, false, false, 0.5},
        {"master 0", 0, 1, false, false, 0},
        {"volume quarter", 1, 0.25f, false, false, 0.25},
        {"both", 0.5f, 0.5f, false, false, 0.25},
        {"muted", 1, 1, true, false, 0},
        {"one-shot at half", 1, 1, false, true, 0.5},
    };
    auto clip = SineClip(1.0, 441, 0.5f);
    // The RMS of a sine is its amplitude over the square root of two, so 0.5 gives about 0.354. A
    // case at level 0.25 should then measure about 0.088.
    const double full = 0.5 / std::sqrt(2.0);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        rig.audio->SetMasterVolume(c.master);
        source().SetVolume(c.volume);
        source().SetMute(c.mute);
        if (c.oneShot) {
            // The clip started by the case before is still running, as it lasts 1 s and a case
            // takes 0.2 s. Unmuted and not stopped, it would add to the one-shot.
            source().Stop();
            source().PlayOneShot(clip, 0.5f);
        } else {
            source().SetClip(clip);
            source().Play();
        }
        rig.Step(12); // past OpenAL's short fade to a new gain
        EXPECT_NEAR(TailRms(rig.rendered, 2000), full * c.level, 0.01);
    }
}

TEST_F(OpenALOutputTest, SpatialSourcesFadeWithDistanceFromTheListener) {
    SceneObject& ears = rig.engine.CreateObject("Ears");
    ears.AddComponent<AudioListener>();
    // The listener stands away from the origin, so distances measured from the origin would give
    // other levels.
    ears.transform().localPosition = {2, 0, 0};
    source().SetClip(SineClip(1.0, 441, 0.5f));
    const double full = 0.5 / std::sqrt(2.0);
    // The expected level is 1 over the distance to the listener. From {2, 0, 0} the points lie 1,
    // 8 and 4 away. The last case repeats the distance of 8 without spatial sound and must stay at
    // full level.
    const struct {
        bool spatial;
        glm::vec3 at;
        double level;
    } cases[] = {{true, {2, 0, 1}, 1},
                 {true, {2, 0, -8}, 1.0 / 8},
                 {true, {-2, 0, 0}, 1.0 / 4},
                 {false, {2, 0, -8}, 1}};
    for (const auto& c : cases) {
        source().SetSpatial(c.spatial);
        rig.object.transform().localPosition = c.at;
        source().Play();
        rig.Step(12);
        EXPECT_NEAR(TailRms(rig.rendered, 2000), full * c.level, 0.01);
    }
}

TEST_F(OpenALOutputTest, StreamedMusicLoopsWithoutASeamAndEndsWithoutLoop) {
    auto music = rig.audio->LoadClip("audio/music_loop", AudioClipLoadType::Streaming);
    // The same music fully decoded serves as reference for the streamed output.
    auto decoded = rig.audio->LoadClip("audio/music_loop");
    ASSERT_NE(music, nullptr);
    ASSERT_TRUE(music->streaming());
    const auto reference = decoded->samples();
    const std::size_t n = reference.size();

    source().SetClip(music);
    source().SetLoop(true);
    source().Play();
    // Runs until 2 seconds past the first join, so the comparison covers the end, the wrap and the
    // start of the second round.
    while (rig.rendered.size() < n + 2 * 22050)
        rig.Step(1);
    // Keeping the position of the worst sample tells a seam, which would show near n, from a fault
    // elsewhere.
    std::size_t worstAt = 0;
    double worst = 0;
    for (std::size_t i = 0; i < rig.rendered.size(); ++i)
        if (double e = std::abs(rig.rendered[i] - reference[i % n] / 32768.0); e > worst)
            worst = e, worstAt = i;
    EXPECT_LT(worst, 1e-4) << "at sample " << worstAt;
    EXPECT_TRUE(source().isPlaying());
    // One whole round has been played, so the position is what was rendered beyond n samples, a
    // little over 2 seconds.
    EXPECT_NEAR(source().time(), double(rig.rendered.size() - n) / 22050, 0.003);

    source().SetLoop(false); // what is queued still plays; then the stream ends
    // 1920 steps give 32 seconds of output, in which the rest of the round has to run out and
    // leave exact silence at the tail.
    rig.Step(60 * 32);
    EXPECT_FALSE(source().isPlaying());
    EXPECT_EQ(TailRms(rig.rendered, 2000), 0.0);
}

} // namespace
} // namespace tf::test
