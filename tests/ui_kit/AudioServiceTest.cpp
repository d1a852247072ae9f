// The audio service on the null audio device: the player's two settings, background music that
// never restarts, music scaling, pausing and resuming, one-shots on shared and own sources, the
// single controller, and the listener anchor.
#include "audio/AudioSource.h"
#include "audio/AudioSystem.h"
#include "data/DataManager.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "ui_kit/audio/AudioController.h"
#include "ui_kit/audio/AudioListenerTarget.h"
#include "ui_kit/audio/SoundFx.h"

#include <gtest/gtest.h>

namespace Pellam::test {
namespace {

// Drives an AudioController and the components around it through a whole engine and reads the
// results back from the two sources the controller exposes. The fixture builds the engine, the
// audio system, the settings object and then the controller, and steps one frame before a test
// body starts. Tests write volumes straight into `_player` of the DataManager, call the
// controller, and step frames of 1/60 s when playback time or a destroy has to move on. Clips are
// constant tones made in memory, longer than the time a test steps. The listener test at the end
// uses an engine of its own without an audio system.
std::shared_ptr<const tf::AudioClip> Tone(const char* name, double seconds = 2) {
    // One channel, so a frame is one sample: the default 2 s at 22050 Hz gives 44100 values.
    const auto frames = static_cast<std::size_t>(seconds * 22050);
    return tf::AudioClip::FromPcm(name, tf::PcmData{1, 22050, std::vector<std::int16_t>(frames, 1000)});
}

class AudioServiceTest : public ::testing::Test {
protected:
    // Has to stay the first member: `audio` and `data` are initialised from it, and members are
    // destroyed in reverse order, so the engine goes last.
    tf::Engine engine;
    tf::AudioSystem audio{engine, tf::MakeNullAudioDevice()};
    // Member initialisers run before SetUp, so the settings exist by the time the controller is
    // added.
    DataManager* data = &engine.CreateObject("Data").AddComponent<DataManager>();
    AudioController* controller = nullptr;

    void SetUp() override {
        controller = &engine.CreateObject("AudioController").AddComponent<AudioController>();
        controller->background = Tone("music", 5);
        controller->click = Tone("click");
        controller->spin = Tone("spin");
        Frame();
    }
    void Frame(int count = 1) {
        for (int i = 0; i < count; ++i)
            engine.Frame(1.0f / 60);
    }
    // Neither accessor checks for null; the first test asserts that the controller has both
    // sources.
    tf::AudioSource& Music() { return *controller->MusicSource; }
    tf::AudioSource& Effects() { return *controller->EffectsSource; }
};

TEST_F(AudioServiceTest, SourcesStartAtTheSettingVolumesAndSilentWithoutAPlayer) {
    ASSERT_NE(controller->MusicSource, nullptr);
    ASSERT_NE(controller->EffectsSource, nullptr);
    EXPECT_NE(controller->MusicSource, controller->EffectsSource);
    EXPECT_EQ(Music().volume(), 1.0f);
    EXPECT_FALSE(Music().isPlaying()) << "nothing plays before a call";

    // Instance is expected to be null only after the frame that follows the destroy. From here on
    // there is no player to read a setting from.
    engine.Destroy(data->gameObject());
    Frame();
    ASSERT_EQ(DataManager::Instance, nullptr);
    EXPECT_EQ(AudioController::PlayerMusic(), 0.0f);
    AudioController::SetPlayerSound(1); // ignored
    EXPECT_EQ(AudioController::PlayerSound(), 0.0f);
    controller->Click();
    // Without a player the volume falls back to 0, so a click is silent but still a valid call.
    EXPECT_EQ(Effects().volume(), 0.0f);
}

TEST_F(AudioServiceTest, BackgroundMusicLoopsAndIsNeverRestarted) {
    controller->BackGround();
    EXPECT_TRUE(Music().isPlaying());
    EXPECT_TRUE(Music().loop());
    EXPECT_EQ(Music().clip(), controller->background);
    Frame(30);
    // 30 frames are 0.5 s, so the bound of 0.4 leaves a margin. No frame runs between the second
    // BackGround and the last check, so a restart would show as a time near 0.
    const double playedFor = Music().time();
    EXPECT_GT(playedFor, 0.4);
    controller->BackGround();
    EXPECT_GE(Music().time(), playedFor) << "a second call keeps the music going";
}

TEST_F(AudioServiceTest, ScalingAppliesToTheSettingNotToTheCurrentVolume) {
    // The scales of a row are applied in turn and `volume` is expected after the last. With
    // setting 1 and scales 0.5, 0.5 the result is 1 x 0.5 = 0.5; scaling the current volume would
    // give 0.25.
    const struct {
        float setting;
        std::vector<float> scales;
        float volume;
    } cases[] = {
        {1, {0.5f}, 0.5f},       // race scene loading and the race
        {1, {0.5f, 1}, 1},       // back in the garage
        {1, {0.5f, 0.5f}, 0.5f}, // not cumulative
        {0, {1}, 0},             // music switched off stays silent
    };
    controller->BackGround();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.setting);
        // Written without telling the controller, so ScaleMusic has to read the setting afresh on
        // each call. The rows share one controller, and each starts from the volume the last one
        // left.
        data->_player.music = c.setting;
        for (float scale : c.scales)
            controller->ScaleMusic(scale);
        EXPECT_EQ(Music().volume(), c.volume);
    }
}

TEST_F(AudioServiceTest, PauseTakesTheEffectsAndOptionallyTheMusicResumeBringsBothBack) {
    // Two different values, so a mix-up of the music and sound settings would show in the volumes
    // after the resume.
    data->_player.music = 0.8f;
    data->_player.sound = 0.6f;
    controller->BackGround();
    controller->Spin();
    controller->PauseAllSound();
    EXPECT_FALSE(Effects().isPlaying());
    EXPECT_EQ(Effects().volume(), 0.0f);
    EXPECT_TRUE(Music().isPlaying()) << "the music goes on";

    // The effects are already paused at this point; one ResumeSound must still bring back both
    // sources.
    controller->PauseAllSound(true);
    EXPECT_FALSE(Music().isPlaying());
    controller->ResumeSound();
    EXPECT_TRUE(Music().isPlaying());
    EXPECT_TRUE(Effects().isPlaying());
    EXPECT_FLOAT_EQ(Music().volume(), 0.8f);
    EXPECT_FLOAT_EQ(Effects().volume(), 0.6f);
}

TEST_F(AudioServiceTest, OneShotsReplaceEachOtherOnTheSharedSourceButNotOnTheirOwn) {
    controller->Spin();
    // Ten frames put the spin 0.167 s in, so a time below 0.01 after the click can only come from
    // a fresh start.
    Frame(10);
    controller->Click();
    EXPECT_EQ(Effects().clip(), controller->click);
    EXPECT_LT(Effects().time(), 0.01) << "the new sound starts from its beginning";

    tf::SceneObject& speaker = engine.CreateObject("Speaker");
    // Added ahead of SoundFx, whose m_AudioSource is compared with it right after that component
    // is added, with no frame between.
    auto& own = speaker.AddComponent<tf::AudioSource>();
    auto& fx = speaker.AddComponent<SoundFx>();
    fx.soundClip = Tone("coin");
    EXPECT_EQ(fx.m_AudioSource, &own);
    Frame(10);
    fx.PlaySound();
    EXPECT_TRUE(own.isPlaying());
    EXPECT_EQ(own.clip(), fx.soundClip);
    EXPECT_EQ(Effects().clip(), controller->click);
    EXPECT_TRUE(Effects().isPlaying()) << "the shared source was not interrupted";

    // This object has no AudioSource, so its clip goes to the controller's effects source and
    // replaces the click there.
    auto& shared = engine.CreateObject("Plain").AddComponent<SoundFx>();
    shared.soundClip = Tone("star");
    shared.PlaySound();
    EXPECT_EQ(Effects().clip(), shared.soundClip);
    SoundFx& empty = engine.CreateObject("Empty").AddComponent<SoundFx>();
    empty.PlaySound(); // no clip: nothing
    EXPECT_EQ(Effects().clip(), shared.soundClip);
}

TEST_F(AudioServiceTest, TheFirstControllerStaysAndLaterOnesRemoveThemselves) {
    tf::SceneObject& second = engine.CreateObject("Second");
    second.AddComponent<AudioController>();
    // The mark is set as soon as the component is added. Instance is checked again after the
    // frame, because the removal of the second controller must not clear the registration of the
    // first.
    EXPECT_TRUE(second.IsDestroyed());
    EXPECT_EQ(AudioController::Instance, controller);
    EXPECT_EQ(&controller->gameObject().scene(), &engine.scenes().SurvivorScene());
    Frame();
    EXPECT_EQ(AudioController::Instance, controller);
}

TEST(AudioListenerTargetTest, TheFirstAnchorRegistersAndFollowsItsTarget) {
    tf::Engine engine;
    {
        // The block limits the capture to the one call made while no anchor exists, which returns
        // false and logs.
        tf::LogCapture capture;
        tf::SceneObject& bike = engine.CreateObject("Bike");
        EXPECT_FALSE(AudioListenerTarget::LookTarget(bike));
        EXPECT_TRUE(capture.Contains("Could not find the AudioListenerTarget prefab"));
    }
    tf::SceneObject& anchor = engine.CreateObject("Anchor");
    auto& first = anchor.AddComponent<AudioListenerTarget>();
    EXPECT_TRUE(AudioListenerTarget::IsExist());
    tf::SceneObject& later = engine.CreateObject("Later");
    later.AddComponent<AudioListenerTarget>();
    EXPECT_EQ(AudioListenerTarget::Instance, &first);
    engine.Destroy(later);
    engine.Frame(1.0f / 60);
    EXPECT_EQ(AudioListenerTarget::Instance, &first) << "only the registered anchor clears it";

    tf::SceneObject& rider = engine.CreateObject("Rider");
    rider.transform().localPosition = {5, 2, 0};
    anchor.transform().localPosition = {1, 1, 1};
    EXPECT_TRUE(AudioListenerTarget::LookTarget(rider));
    EXPECT_EQ(anchor.parent(), &rider);
    // The anchor takes exactly the rider's position, so its own local offset of (1, 1, 1) is
    // dropped when it is attached; keeping it would give (6, 3, 1).
    EXPECT_EQ(anchor.transform().position(), glm::vec3(5, 2, 0));
    engine.Destroy(anchor);
    engine.Frame(1.0f / 60);
    EXPECT_FALSE(AudioListenerTarget::IsExist());
}

} // namespace
} // namespace Pellam::test
