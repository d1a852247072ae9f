// AudioSource semantics, the same on the null backend and on OpenAL (loopback): play, loop, stop,
// pause, pitch, one-shots, clip changes, enabling, and what happens without an AudioSystem.
#include "AudioTestRig.h"
#include "audio/AudioListener.h"
#include "engine/Log.h"

#include <gtest/gtest.h>

namespace tf::test {
namespace {

// At 22050 samples a second this is about 66 samples, less than a fifth of a 1/60 s step, so a
// result that is one step off still fails.
constexpr double kTolerance = 0.003; // seconds; OpenAL reports whole output samples

// Runs each test body once for each backend, so an expectation written here has to hold for both.
class SourceTest : public ::testing::TestWithParam<Backend> {
protected:
    void SetUp() override {
        if (!rig.Open(GetParam())) GTEST_SKIP() << "no OpenAL loopback device here";
        // Each test starts with a clip of half a second, or 30 steps, at normal pitch. Tests that
        // need more room set their own.
        source().SetClip(SineClip(0.5));
    }
    AudioSource& source() { return *rig.source; }

    AudioRig rig;
};

TEST_P(SourceTest, PlaysOnceToTheEndOrWrapsWhenLooping) {
    source().Play();
    rig.Step(15);
    EXPECT_TRUE(source().isPlaying());
    EXPECT_NEAR(source().time(), 0.25, kTolerance);
    // 35 steps in all are 0.583 s, past the end. A source that has run out reports time 0, not the
    // length of its clip.
    rig.Step(20); // past 0.5 s
    EXPECT_FALSE(source().isPlaying());
    EXPECT_EQ(source().time(), 0.0);

    source().SetLoop(true);
    source().Play();
    rig.Step(40); // 0.667 s into a 0.5 s loop
    EXPECT_TRUE(source().isPlaying());
    EXPECT_NEAR(source().time(), 1.0 / 6, kTolerance);
}

TEST_P(SourceTest, PauseHoldsTheTimeAndPlayStartsOver) {
    source().SetLoop(true);
    source().Play();
    rig.Step(6);
    source().Pause();
    EXPECT_FALSE(source().isPlaying());
    rig.Step(30);
    EXPECT_NEAR(source().time(), 0.1, kTolerance);
    // Resumes where the pause began: 0.1 s before it and 6 more steps after it make 0.2 s.
    source().UnPause();
    rig.Step(6);
    EXPECT_TRUE(source().isPlaying());
    EXPECT_NEAR(source().time(), 0.2, kTolerance);

    source().Pause();
    source().Play(); // from the start, not from the pause
    rig.Step(3);
    EXPECT_NEAR(source().time(), 0.05, kTolerance);

    source().Stop();
    EXPECT_FALSE(source().isPlaying());
    EXPECT_EQ(source().time(), 0.0);
    source().UnPause(); // nothing to resume after a stop
    rig.Step(3);
    EXPECT_FALSE(source().isPlaying());
}

TEST_P(SourceTest, PitchScalesThePlaybackRateAndAudioIgnoresTheTimeScale) {
    // The last two cases ask for values outside the range and must come back as its limits.
    const struct {
        float asked, applied;
    } cases[] = {{0.5f, 0.5f}, {1, 1}, {2, 2}, {10, AudioSource::kMaxPitch}, {-1, AudioSource::kMinPitch}};
    // Longer than the clip from SetUp, so that 0.2 s at the highest pitch stays short of the end,
    // where the time would fall back to 0.
    source().SetClip(SineClip(2.0));
    rig.engine.SetTimeScale(0); // a paused game keeps its sound going
    for (const auto& c : cases) {
        SCOPED_TRACE(c.asked);
        source().SetPitch(c.asked);
        EXPECT_EQ(source().pitch(), c.applied);
        // Play starts from 0 again, so each case measures its own pitch alone. At pitch 2, 12
        // steps move the clip by 0.4 s.
        source().Play();
        rig.Step(12); // 0.2 s
        EXPECT_NEAR(source().time(), 0.2 * c.applied, kTolerance);
    }
}

TEST_P(SourceTest, OneShotsLayerOverTheClipAndStopEndsThem) {
    auto blip = SineClip(0.1, 880);
    source().PlayOneShot(blip);
    EXPECT_TRUE(source().isPlaying()); // a one-shot alone counts as playing
    EXPECT_EQ(source().time(), 0.0);   // and leaves the clip alone
    // 0.15 s outlasts the blip of 0.1 s, and with no clip playing the source falls silent.
    rig.Step(9);
    EXPECT_FALSE(source().isPlaying());

    source().SetLoop(true);
    source().Play();
    rig.Step(3);
    source().PlayOneShot(blip, 0.5f);
    source().PlayOneShot(blip);
    // Half of each blip is now played, which leaves 0.05 s for the pause below to hold.
    rig.Step(3);
    EXPECT_NEAR(source().time(), 0.1, kTolerance); // the clip went on underneath
    source().SetClip(SineClip(1.0));               // stops the clip, not the one-shots
    EXPECT_TRUE(source().isPlaying());
    source().Pause();
    rig.Step(12); // longer than the one-shots have left
    source().UnPause();
    EXPECT_TRUE(source().isPlaying()); // they were held
    // 0.1 s is more than the blips have left, and the new clip was never started, so nothing
    // remains.
    rig.Step(6);
    EXPECT_FALSE(source().isPlaying());

    source().PlayOneShot(blip);
    // Stop discards one-shots where Pause holds them, so UnPause finds nothing to bring back.
    source().Stop();
    source().UnPause();
    EXPECT_FALSE(source().isPlaying());
}

TEST_P(SourceTest, NewClipStopsTheOldOneAndDisablingStops) {
    source().SetLoop(true);
    source().Play();
    rig.Step(3);
    source().SetClip(SineClip(1.0));
    EXPECT_FALSE(source().isPlaying());

    source().Play();
    source().SetEnabled(false);
    EXPECT_FALSE(source().isPlaying());
    LogCapture log;
    source().Play();
    EXPECT_FALSE(source().isPlaying());
    EXPECT_TRUE(log.Contains("Play on the disabled AudioSource of \"Speaker\" is ignored"));

    // The clip survives being disabled, so enabling can start it without another SetClip.
    source().SetEnabled(true); // playOnAwake
    EXPECT_TRUE(source().isPlaying());
    source().playOnAwake = false;
    // Deactivating the object and activating it again goes through the same enabling step, which
    // now starts nothing because the flag is off.
    rig.object.SetActive(false);
    rig.object.SetActive(true);
    EXPECT_FALSE(source().isPlaying());
}

TEST_P(SourceTest, SettingsAreClampedAndKeptAcrossClips) {
    source().SetVolume(1.7f);
    EXPECT_EQ(source().volume(), 1.0f);
    source().SetVolume(-0.2f);
    EXPECT_EQ(source().volume(), 0.0f);
    // Set before the clip changes. The time of 0.2 * 1.5 = 0.3 s further down shows that the new
    // clip plays at this pitch.
    source().SetPitch(1.5f);
    source().SetClip(SineClip(2.0));
    source().Play();
    rig.Step(12);
    EXPECT_NEAR(source().time(), 0.3, kTolerance);
}

TEST_P(SourceTest, SourcesOutliveTheirAudioSystemAndReattach) {
    source().SetLoop(true);
    source().Play();
    rig.Step(2);
    // Destroys the system while the source is playing and the engine lives on. The source must
    // notice and report that it has stopped.
    rig.audio.reset();
    EXPECT_FALSE(source().isPlaying());
    LogCapture log;
    source().Play();
    source().Play();
    EXPECT_EQ(log.Lines().size(), 1u); // one line per source
    EXPECT_TRUE(log.Contains("has an AudioSource but the engine has no AudioSystem"));

    // The new system uses the null device in both runs of the test. Nothing registers the source
    // with it by hand: the next Play has to find it.
    rig.audio = std::make_unique<AudioSystem>(rig.engine, MakeNullAudioDevice());
    source().Play();
    rig.Step(6);
    EXPECT_TRUE(source().isPlaying());
    EXPECT_NEAR(source().time(), 0.1, kTolerance);
}

TEST_P(SourceTest, DestroyingPlayingSourcesAndListenersMidFrameIsSafe) {
    SceneObject& ears = rig.engine.CreateObject("Ears");
    ears.AddComponent<AudioListener>();
    source().SetSpatial(true); // spatial sources and listeners are visited every frame
    source().SetLoop(true);
    source().Play();
    source().PlayOneShot(SineClip(0.2));
    rig.Step(2);
    // Destruction waits for the end of a frame, so both objects are torn down while the loop and
    // the one-shot are still sounding. The rig's object and source must not be used after that,
    // which is why the test goes on with a new source.
    rig.engine.Destroy(rig.object);
    rig.engine.Destroy(ears);
    rig.Step(3);

    AudioSource& next = rig.engine.CreateObject("Next").AddComponent<AudioSource>();
    next.SetClip(SineClip(0.5));
    next.Play();
    rig.Step(6);
    EXPECT_NEAR(next.time(), 0.1, kTolerance);
}

// The generator puts the backend's name into the test name, where the default would be a bare
// index.
INSTANTIATE_TEST_SUITE_P(Backends, SourceTest, ::testing::Values(Backend::Null, Backend::OpenAL),
                         [](const auto& info) { return info.param == Backend::Null ? "Null" : "OpenAL"; });

TEST(AudioSystemTest, HeadlessEnginesGetTheNullBackendAndAFailedDeviceFallsBackWithOneLine) {
    Engine engine;
    // No device is passed, and the system then chooses the null one.
    AudioSystem headless(engine);
    EXPECT_EQ(headless.device().Name(), "null");
    EXPECT_EQ(AudioSystem::Of(engine), &headless);

    LogCapture log;
    OpenALOptions options;
    // A name that no output has makes opening fail on machines with and without sound hardware.
    options.deviceName = "Trail Flip test: no such output";
    // The failure must still yield a usable device, so the caller gets the null one and a single
    // line in the log.
    auto device = AudioSystem::OpenDevice(false, options);
    EXPECT_EQ(device->Name(), "null");
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_TRUE(log.Contains("[Audio] no audio device"));
}

TEST(AudioSystemTest, MasterVolumeIsClamped) {
    Engine engine;
    AudioSystem audio(engine);
    // The range is 0 to 1, and values inside it are kept as they are.
    const struct { float asked, kept; } cases[] = {{0.25f, 0.25f}, {0, 0}, {1.5f, 1}, {-1, 0}};
    for (const auto& c : cases) {
        audio.SetMasterVolume(c.asked);
        EXPECT_EQ(audio.masterVolume(), c.kept);
    }
}

} // namespace
} // namespace tf::test
