// The shared screen widgets: number format, the currency counter, flying coins, the toast, the
// notice and the turning object.
#include "../ui_kit/ShellFixture.h"
#include "audio/AudioSource.h"
#include "audio/AudioSystem.h"
#include "data/DataManager.h"
#include "screens/widgets/NumberFormat.h"
#include "screens/widgets/ParticleLockAt.h"
#include "screens/widgets/Rotate.h"
#include "screens/widgets/ScoreText.h"
#include "screens/widgets/UINotify.h"
#include "screens/widgets/UIToast.h"
#include "ui_kit/audio/AudioController.h"
#include "ui_kit/audio/SoundFx.h"
#include "tween/TweenManager.h"
#include "ui/Image.h"
#include "ui/Sprite.h"
#include "ui/Text.h"

#include <limits>

namespace Pellam::test {
namespace {

// A constant level is enough here, because the tests only compare the clip's pointer or ask
// whether its source is playing.
std::shared_ptr<const tf::AudioClip> Tone(const char* name) {
    return tf::AudioClip::FromPcm(name, tf::PcmData{1, 22050, std::vector<std::int16_t>(22050, 1000)});
}

// The cases sit on the edges of grouping: 999 has no comma and 1000 is the first value with one.
// In -1234 the sign is not counted as a digit. The smallest 64-bit value has no positive
// counterpart, so a formatter that simply negated its input would overflow on it.
TEST(NumberFormatTest, GroupsThousandsWithCommas) {
    const struct {
        std::int64_t value;
        const char* text;
    } cases[] = {{0, "0"},          {7, "7"},
                 {999, "999"},      {1000, "1,000"},
                 {12345, "12,345"}, {1234567, "1,234,567"},
                 {-1234, "-1,234"}, {std::numeric_limits<std::int64_t>::min(), "-9,223,372,036,854,775,808"}};
    for (const auto& c : cases)
        EXPECT_EQ(FormatN0(c.value), c.text);
}

/// Runs a routine on a helper component and tells when it ended.
class Runner : public tf::Component {
public:
    // Run does not clear this flag, so a test that runs a second routine has to reset it first.
    bool done = false;
    void Run(tf::Routine routine) { StartRoutine(Wrap(std::move(routine))); }

private:
    // The routine is taken by value so that this coroutine's frame owns it for as long as it is
    // suspended. The flag is set only after the inner routine has run to its end.
    tf::Routine Wrap(tf::Routine routine) {
        co_await std::move(routine);
        done = true;
    }
};

class ScoreTextTest : public ShellFixture {
protected:
    tf::AudioSystem audio{engine, tf::MakeNullAudioDevice()};
    DataManager& data = engine.CreateObject("Data").AddComponent<DataManager>();
    AudioController& sound = engine.CreateObject("Audio").AddComponent<AudioController>();
    // Members are initialised in the order they are declared, so the counter's object has to come
    // before the component, label and icon that are built on it.
    tf::SceneObject& counterObject = engine.CreateObject("Gold", canvasObject);
    ScoreText& counter = counterObject.AddComponent<ScoreText>();
    tf::Text& label = engine.CreateObject("Value", &counterObject).AddComponent<tf::Text>();
    tf::Transform& icon = engine.CreateObject("Icon", &counterObject).transform();
    SoundFx& tick = engine.CreateObject("Tick").AddComponent<SoundFx>();
    Runner& runner = engine.CreateObject("Runner").AddComponent<Runner>();
    int emitted = 0;

    void SetUp() override {
        counter.txtValue = &label;
        counter.Icon = &icon;
        tick.soundClip = Tone("coin");
        // The event is static and outlives the fixture. Passing `this` as the owner lets TearDown
        // remove the handler; left in place, it would write to a destroyed fixture when a later
        // test's counter finishes.
        ScoreText::OnEmitComplete.Add([this] { ++emitted; }, this);
        Frame();
    }
    void TearDown() override { ScoreText::OnEmitComplete.RemoveAll(this); }
};

TEST_F(ScoreTextTest, ValueShowsTheAmountInGroups) {
    counter.SetValue(1234567);
    EXPECT_EQ(label.text, "1,234,567");
    counter.SetValue(0);
    EXPECT_EQ(label.text, "0");
}

// The steps follow a timeline of 0.15 s growing the icon to 1.5, 0.5 s counting and 0.15 s
// shrinking back, 0.8 s in all. The checks fall at 0.15, 0.40, 0.65 and 0.80 s.
TEST_F(ScoreTextTest, ACountWithAnIconPulsesCountsWithSoundAndEndsAfterBothHalves) {
    counter.soundFx = &tick;
    // A start value other than zero makes the next check meaningful: the 40 has to be dropped as
    // soon as the count is started.
    counter.SetValue(40);
    runner.Run(counter.StartAnim(500, true));
    EXPECT_EQ(counter.Value(), 0) << "counts start from 0";
    Seconds(0.15f);
    EXPECT_NEAR(icon.localScale.x, 1.5f, 1e-4f);
    EXPECT_EQ(sound.EffectsSource->clip(), nullptr) << "no sound before the count";
    Seconds(0.25f);
    EXPECT_GT(counter.Value(), 0);
    EXPECT_LT(counter.Value(), 500);
    EXPECT_EQ(sound.EffectsSource->clip(), tick.soundClip);
    Seconds(0.25f);
    EXPECT_EQ(counter.Value(), 500);
    EXPECT_EQ(label.text, "500");
    EXPECT_EQ(emitted, 1);
    // At 0.65 s the value is final and the event has fired, but the routine still waits for the
    // icon to shrink. Code that awaits it therefore resumes later than code that listens to the
    // event.
    EXPECT_FALSE(runner.done);
    Seconds(0.15f);
    EXPECT_NEAR(icon.localScale.x, 1.0f, 1e-4f);
    // The extra frame gives the routine a chance to resume after its last wait.
    Frame();
    EXPECT_TRUE(runner.done) << "0.8 s with the default durations";
}

// Two separate reasons to skip the pulse are covered: the first pass counts 20 down to 0 with an
// icon, the second counts 0 up to 300 without one. In both the routine ends within a frame while
// the count goes on by itself.
TEST_F(ScoreTextTest, ACountToZeroOrWithoutIconIsSilentAndDoesNotWait) {
    counter.soundFx = &tick;
    for (bool withIcon : {true, false}) {
        SCOPED_TRACE(withIcon);
        counter.Icon = withIcon ? &icon : nullptr;
        // With the reset off, the count runs from the present value and not from 0, so the first
        // pass really has 20 to count down.
        counter.ResetValue = false;
        counter.SetValue(withIcon ? 20 : 0);
        emitted = 0;
        runner.done = false;
        runner.Run(counter.StartAnim(withIcon ? 0 : 300, true));
        Frame();
        EXPECT_TRUE(runner.done);
        EXPECT_EQ(icon.localScale.x, 1.0f);
        Seconds(0.5f);
        EXPECT_EQ(counter.Value(), withIcon ? 0 : 300);
        // The completion event still fires once per count, although the routine ended long before
        // it.
        EXPECT_EQ(emitted, 1);
        EXPECT_EQ(sound.EffectsSource->clip(), nullptr);
    }
}

// The coins leave between 0.15 and 0.25 s. At 1.75 s the label is still below the total, and by
// 2.55 s it has reached 50 + 100 = 150 and the routine has ended.
TEST_F(ScoreTextTest, AddingSendsCoinsThenCountsToTheNewTotal) {
    tf::SceneObject& fxObject = engine.CreateObject("Coins", canvasObject);
    Stretched(fxObject);
    auto& coins = fxObject.AddComponent<ParticleLockAt>();
    counter.currencyParticle = &coins;
    counter.startDefault = &engine.CreateObject("Start", canvasObject).transform();
    counter.hardFXPos = &icon.gameObject();
    counter.SetValue(50);

    runner.Run(counter.AddCurrency(100));
    Seconds(0.15f);
    EXPECT_TRUE(coins.coins().empty());
    Seconds(0.1f);
    // The whole batch appears together, not coin by coin, so the count is already full at 0.25 s.
    EXPECT_EQ(coins.coins().size(), static_cast<std::size_t>(coins.coinsPerEmit));
    Seconds(1.5f);
    EXPECT_LT(counter.Value(), 150) << "counting from 0 up to the new total";
    Seconds(0.8f);
    Frame();
    EXPECT_TRUE(runner.done);
    EXPECT_EQ(counter.Value(), 150);

    counter.Emit(nullptr, nullptr, true, 0); // no amount, no coins
    counter.currencyParticle = nullptr;
    counter.Emit(nullptr, nullptr, true, 10); // no effect: skipped
    // Emission is delayed in the normal case, so an immediate check would prove nothing. Two
    // seconds is well past the moment when coins would have appeared.
    Seconds(2.0f);
    EXPECT_TRUE(coins.coins().empty());
}

TEST_F(ScoreTextTest, DisablingACounterCompletesEveryRunningTween) {
    float elsewhere = 0;
    // This tween has nothing to do with the counter and needs 5 s to reach 10. Finding it at 10
    // after three frames shows that disabling a counter completes tweens across the engine, not
    // just its own.
    engine.tweens().To(&elsewhere, 10.0f, 5.0f);
    runner.Run(counter.StartAnim(200, false));
    // Three frames leave the pulse part way, so the disable below has a running tween to finish.
    Frame(3);
    counterObject.SetActive(false);
    EXPECT_EQ(elsewhere, 10.0f);
    EXPECT_EQ(icon.localScale.x, 1.5f) << "the pulse jumped to its end";
    Seconds(0.5f);
    // The count is created while the others are being completed, so it is not completed with them
    // and needs its normal half second to reach 200.
    EXPECT_EQ(counter.Value(), 200) << "the count the pulse's completion started runs on";
}

TEST_F(ShellFixture, CoinsFlyFromStartToEndOnUnscaledTime) {
    tf::SceneObject& fxObject = engine.CreateObject("Coins", canvasObject);
    Stretched(fxObject);
    auto& coins = fxObject.AddComponent<ParticleLockAt>();
    tf::SceneObject& from = engine.CreateObject("From", canvasObject);
    tf::SceneObject& to = engine.CreateObject("To", canvasObject);
    from.AddComponent<tf::RectTransform>().SetAnchoredPosition({-600, -300});
    to.AddComponent<tf::RectTransform>().SetAnchoredPosition({700, 450});
    // With the time scale at zero anything driven by scaled time stands still, so all movement
    // seen below comes from unscaled time.
    engine.SetTimeScale(0);
    coins.Emit(from.transform(), to.transform(), true);
    ASSERT_EQ(coins.coins().size(), 10u);
    const glm::vec2 start(from.transform().position()), end(to.transform().position());
    for (const auto& coin : coins.coins())
        EXPECT_EQ(coins.ScreenPosition(coin), start);
    Seconds(0.7f);
    // Without this check the loop below would pass on an empty list and say nothing about the
    // flight.
    ASSERT_FALSE(coins.coins().empty());
    // Coins need not follow a straight line or move together, so each one is only required to be
    // nearer the target than the start was.
    for (const auto& coin : coins.coins())
        EXPECT_LT(glm::distance(coins.ScreenPosition(coin), end), glm::distance(start, end));
    Seconds(0.7f);
    EXPECT_TRUE(coins.coins().empty()) << "every coin landed";
}

class ToastTest : public ShellFixture {
protected:
    tf::AudioSystem audio{engine, tf::MakeNullAudioDevice()};
    tf::Text* message = nullptr;
    tf::Image* icon = nullptr;
    tf::AudioSource* chime = nullptr;

    void SetUp() override {
        AddPopup<UIToast>("Toast", {900, 120}, [this](UIToast& toast) {
            message = &engine.CreateObject("Message", &toast.gameObject()).AddComponent<tf::Text>();
            icon = &engine.CreateObject("Icon", &toast.gameObject()).AddComponent<tf::Image>();
            chime = &toast.gameObject().AddComponent<tf::AudioSource>();
            // The source must not start by itself, or the test could not tell that the toast plays
            // the chime after sliding in.
            chime->playOnAwake = false;
            chime->SetClip(Tone("chime"));
            toast.message = message;
            toast.icon = icon;
            toast.audioSource = chime;
        });
        MakeManager();
    }
    bool Up() { return UIToast::Instance->gameObject().activeSelf(); }
};

// For a toast of 3 s the checks fall at 0.3 s, when the chime is playing, at 3.1 s, when the toast
// is still up, and at 3.3 s, when it has gone. The slide out thus ends a little after the given
// time.
TEST_F(ToastTest, AToastSlidesInChimesAndLeavesAfterItsTime) {
    ASSERT_NE(UIToast::Instance, nullptr);
    UIToast::Instance->Toast("Unlock all game asset", 3, nullptr);
    EXPECT_TRUE(Up());
    EXPECT_EQ(message->text, "Unlock all game asset");
    EXPECT_EQ(icon->sprite, nullptr);
    EXPECT_FALSE(chime->isPlaying());
    Seconds(0.3f);
    EXPECT_TRUE(chime->isPlaying()) << "once it has slid in";
    Seconds(2.8f);
    EXPECT_TRUE(Up());
    Seconds(0.2f);
    EXPECT_FALSE(Up());

    auto sprite = tf::MakeWhiteSprite();
    UIToast::Instance->Toast("You got 100 golds", 3, sprite);
    EXPECT_EQ(icon->sprite, sprite);
}

TEST_F(ToastTest, ASecondToastReplacesTheTextAndRestartsTheTimer) {
    // Through the interface the sprite argument can be left out.
    IToast& toast = *UIToast::Instance;
    toast.Toast("first", 3);
    Seconds(1.0f);
    toast.Toast("second", 3);
    EXPECT_EQ(message->text, "second");
    Seconds(2.5f); // 3.5 s after the first
    EXPECT_TRUE(Up());
    Seconds(0.7f); // 3.2 s after the second: slid out
    EXPECT_FALSE(Up());

    // A toast while the last one is sliding out comes back up for its full time.
    toast.Toast("third", 3);
    // At 3.05 s the time of the third toast is over but its object is still active, so the next
    // call lands during the slide out.
    Seconds(3.05f);
    toast.Toast("fourth", 1);
    Frame(3);
    // The fourth toast is itself replaced after three frames. The fifth must be up at 0.9 s and
    // gone at 1.2 s, which fails if a timer or slide left from an earlier toast still acts on the
    // object.
    toast.Toast("fifth", 1);
    EXPECT_TRUE(Up());
    Seconds(0.9f);
    EXPECT_TRUE(Up());
    Seconds(0.3f);
    EXPECT_FALSE(Up());
}

TEST_F(ShellFixture, TheNoticeResetsToLevelOneAndGoesBackToTheGarage) {
    auto& data = engine.CreateObject("Data").AddComponent<DataManager>();
    data._player.currentLevel = 7;
    int mrecShown = 0, mrecHidden = 0, garage = 0;
    AddPopup<UINotify>("Notify", {800, 600}, [&](UINotify& notify) {
        notify.showMrecDefault = [&] { ++mrecShown; };
        notify.hideMrec = [&] { ++mrecHidden; };
        notify.prepareGarage = [&] { ++garage; };
    });
    MakeManager();
    manager->ShowPopup<UINotify>();
    EXPECT_EQ(mrecShown, 1);
    Seconds(0.3f);
    Popup<UINotify>().OnDone();
    EXPECT_EQ(data._player.currentLevel, 1);
    // The level is reset at once, but the garage is asked for only when the popup has finished
    // closing.
    EXPECT_EQ(garage, 0);
    Seconds(0.2f);
    EXPECT_EQ(garage, 1) << "after it slid out";
    EXPECT_EQ(mrecHidden, 1);
}

TEST(RotateTest, TurnsAHundredDegreesPerSecondAboutTheVertical) {
    tf::Engine engine;
    tf::SceneObject& wheel = engine.CreateObject("Wheel");
    wheel.transform().SetEulerAngles({10, 0, 0});
    wheel.AddComponent<Rotate>();
    // 45 frames of 1/60 s are 0.75 s, which at 100 degrees per second gives 75 degrees. The tilt
    // of 10 about x has to survive, so the component must begin from the object's own angles.
    for (int i = 0; i < 45; ++i)
        engine.Frame(1.0f / 60);
    const glm::vec3 angles = wheel.GetComponent<Rotate>()->angle;
    EXPECT_NEAR(angles.y, 75.0f, 1e-3f);
    EXPECT_NEAR(angles.x, 10.0f, 1e-3f);
}

} // namespace
} // namespace Pellam::test
