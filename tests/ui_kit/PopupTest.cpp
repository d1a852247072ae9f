// The popup protocol: registration, showing with and without hiding the others, delayed shows,
// slide and fade animations on unscaled time, the order of callbacks, and popups shown or hidden
// again while they animate.
#include "ShellFixture.h"
#include "data/DataManager.h"
#include "engine/Log.h"
#include "tween/TweenManager.h"
#include "ui/CanvasGroup.h"

#include <string>
#include <vector>

namespace Pellam::test {
namespace {

// Exercises UIManager and PopupBase together through empty panel classes that differ only in type,
// as the type is what the manager's calls select a popup by. SetUp queues one full-screen panel
// per class and builds the manager, so a test starts with A, B and C listed but inactive. Tests
// then show or hide popups, step frames, and compare active state, anchored position and a log of
// callbacks. Frame counts are picked to fall just before or after an animation ends: an entry
// lasts 0.25 s, and an exit ends between 0.15 s and 0.2 s.
class PanelA : public PopupBase {
public:
    PanelA() { Answers<PanelA>(); }
};
class PanelB : public PopupBase {
public:
    PanelB() { Answers<PanelB>(); }
};
class PanelC : public PopupBase {
public:
    PanelC() { Answers<PanelC>(); }
};
// Declared and never defined, so the manager's templates must accept an incomplete type when they
// are asked for a class that has no popup.
class Missing;

class PopupTest : public ShellFixture {
protected:
    // One list for events and callbacks alike, so the order between them can be compared, and
    // between popups as well.
    std::vector<std::string> log;

    void SetUp() override {
        AddPopup<PanelA>("A", {1920, 1080}, [](PanelA&) {});
        AddPopup<PanelB>("B", {1920, 1080}, [](PanelB&) {});
        AddPopup<PanelC>("C", {1920, 1080}, [](PanelC&) {});
        // Must come last: AddPopup only queues a builder, and MakeManager runs the queue while it
        // fills the container.
        MakeManager();
    }

    /// Records the popup's events into `log`, tagged with `name`.
    void Watch(PopupBase& popup, const std::string& name) {
        popup.onShowStart.Add([this, name] { log.push_back(name + " showStart"); });
        popup.onShowCompleted.Add([this, name] { log.push_back(name + " showCompleted"); });
        popup.onHideCompleted.Add([this, name] { log.push_back(name + " hideCompleted"); });
    }
    // The text is captured by value, because the callback runs frames after this call has
    // returned.
    PopupBase::Callback Note(std::string entry) {
        return [this, entry] { log.push_back(entry); };
    }
    static bool Active(PopupBase& popup) { return popup.gameObject().activeSelf(); }
    static glm::vec2 Position(PopupBase& popup) { return popup.rectTransform->anchoredPosition(); }
};

TEST_F(PopupTest, ContainerPopupsAreListedInChildOrderAndOthersJoinWhenShown) {
    ASSERT_EQ(UIManager::PopupList.size(), 3u);
    EXPECT_EQ(UIManager::PopupList[0]->gameObject().name(), "A");
    EXPECT_EQ(UIManager::PopupList[2]->gameObject().name(), "C");
    EXPECT_EQ(UIManager::Instance, manager);

    auto& data = engine.CreateObject("Data").AddComponent<DataManager>();
    // A child of the canvas and not of the container, so building the manager could not have
    // listed it; Show is what adds it, at the end.
    tf::SceneObject& loose = engine.CreateObject("Loose", canvasObject);
    loose.AddComponent<tf::RectTransform>().SetSizeDelta({400, 300});
    auto& extra = loose.AddComponent<PanelA>();
    EXPECT_EQ(UIManager::PopupList.size(), 3u);
    extra.Show();
    ASSERT_EQ(UIManager::PopupList.size(), 4u);
    EXPECT_EQ(UIManager::PopupList[3], &extra);
    EXPECT_EQ(extra._player, &data._player);
    // Two PanelA objects are now listed, and the lookup returns the earlier one.
    EXPECT_EQ(manager->GetUI<PanelA>()->gameObject().name(), "A") << "the first A in list order";

    engine.Destroy(loose);
    Frame();
    EXPECT_EQ(UIManager::PopupList.size(), 3u) << "a destroyed popup leaves the list";
}

TEST_F(PopupTest, HideAllShowsAtOnceAndStartsTheExitsOfVisiblePopupsOnly) {
    Popup<PanelB>().Show();
    // Longer than the 0.25 s entry, so B is at rest before it is watched and the log holds nothing
    // of its entry.
    Seconds(0.3f);
    Watch(Popup<PanelB>(), "B");
    Watch(Popup<PanelC>(), "C");

    manager->ShowPopup<PanelA>(true);
    EXPECT_TRUE(Active(Popup<PanelA>())) << "shown in the same frame";
    EXPECT_TRUE(engine.tweens().IsTweening(Popup<PanelB>().rectTransform)) << "B's exit started";
    EXPECT_FALSE(engine.tweens().IsTweening(Popup<PanelC>().rectTransform)) << "inactive C is left alone";
    Seconds(0.25f);
    EXPECT_FALSE(Active(Popup<PanelB>()));
    EXPECT_FALSE(Active(Popup<PanelC>()));
    // C was never visible, so being hidden along with the others fires no event for it. A is not
    // watched.
    EXPECT_EQ(log, std::vector<std::string>{"B hideCompleted"});
}

TEST_F(PopupTest, WithoutHideAllTheShowWaitsOneFrameAndLeavesTheOthersUp) {
    Popup<PanelB>().Show();
    Frame();
    // The type of the argument matters: a bool says whether to hide the others, while a float, as
    // in the next test, is a delay.
    manager->ShowPopup<PanelA>(false);
    EXPECT_FALSE(Active(Popup<PanelA>()));
    Frame();
    EXPECT_TRUE(Active(Popup<PanelA>()));
    Seconds(0.5f);
    EXPECT_TRUE(Active(Popup<PanelB>()));
    EXPECT_EQ(Position(Popup<PanelB>()), glm::vec2(0.0f));
}

TEST_F(PopupTest, MinusOneDelaysTheShowByTheStandardDelayOfGameTimeButHidesAtOnce) {
    Popup<PanelB>().Show();
    Seconds(0.3f);
    manager->ShowPopup<PanelA>(-1.0f);
    EXPECT_TRUE(engine.tweens().IsTweening(Popup<PanelB>().rectTransform));
    // The two checks bracket the standard delay between 10 and 11 frames, so a change of either
    // delay or frame length moves them.
    Frame(10); // 0.167 s
    EXPECT_FALSE(Active(Popup<PanelA>()));
    Frame(1); // 0.183 s
    EXPECT_TRUE(Active(Popup<PanelA>()));

    // The wait is game time: with the game paused the delayed show waits, while popups still move.
    Popup<PanelA>().Hide();
    // Lets A finish its exit before time is stopped.
    Seconds(0.2f);
    engine.SetTimeScale(0);
    manager->ShowPopup<PanelB>(0.5f);
    Popup<PanelC>().Show();
    // Twice the requested 0.5 s passes in frames, yet with a time scale of 0 none of it counts
    // towards B's wait.
    Seconds(1.0f);
    EXPECT_FALSE(Active(Popup<PanelB>()));
    EXPECT_EQ(Position(Popup<PanelC>()), glm::vec2(0.0f)) << "C slid in on unscaled time";
    engine.SetTimeScale(1);
    // The whole 0.5 s is still owed, as nothing of it ran while the game was paused.
    Seconds(0.5f);
    EXPECT_TRUE(Active(Popup<PanelB>()));
}

TEST_F(PopupTest, SlideEntryAndExitRunTheirCallbacksInOrder) {
    PanelA& a = Popup<PanelA>();
    a.timeDelayIn = 0.1f;
    Watch(a, "A");
    // The first two callbacks belong to the entry. The third is kept until the popup is hidden and
    // runs then, ahead of the hideCompleted event.
    a.Show(Note("start"), Note("completed"), Note("stored"));
    // The popup takes its start position at once, before the delay is over. Half the root height
    // plus half its own is 540 + 540 = 1080.
    EXPECT_EQ(Position(a), glm::vec2(0, -1080)) << "starts below the bottom edge";
    Frame(5);
    EXPECT_TRUE(log.empty()) << "still in its delay";
    // Seven frames are 0.117 s, just past the 0.1 s delay.
    Frame(2);
    EXPECT_EQ(log, (std::vector<std::string>{"start", "A showStart"}));
    // 14 frames in all are 0.233 s; less the delay that is 0.133 s, a little over half of the
    // entry. At most 0.5 cubed = 0.125 of the distance is left by then.
    Frame(7); // 0.125 s into the entry
    const glm::vec2 halfway = Position(a);
    EXPECT_LT(halfway.y, 0.0f);
    EXPECT_GE(halfway.y, -1080.0f * 0.125f) << "ease out-cubic is 7/8 of the way at half time";
    Seconds(0.15f);
    EXPECT_EQ(Position(a), glm::vec2(0.0f));
    EXPECT_EQ(log.back(), "A showCompleted");
    EXPECT_EQ(log[log.size() - 2], "completed");

    log.clear();
    // Logs the active state it finds, which shows that the popup is switched off only after its
    // completion callbacks have run.
    a.Hide([this, &a] { log.push_back(Active(a) ? "onCompleted while active" : "onCompleted inactive"); });
    Seconds(0.15f);
    EXPECT_TRUE(log.empty());
    Seconds(0.05f);
    EXPECT_EQ(log, (std::vector<std::string>{"stored", "A hideCompleted", "onCompleted while active"}));
    EXPECT_FALSE(Active(a));
    EXPECT_EQ(Position(a), glm::vec2(0, -1080));

    log.clear();
    a.Show();
    // Hidden in the frame it was shown, and with no callbacks given, so a second \"stored\" could
    // only be left over from the first show.
    a.Hide();
    Seconds(0.5f);
    EXPECT_EQ(std::count(log.begin(), log.end(), "stored"), 0) << "the stored callback runs once";
}

TEST_F(PopupTest, HidingAnExitingPopupCompletesTheExitThenRunsTheCompletionOnceMore) {
    PanelA& a = Popup<PanelA>();
    // Counted apart: `hides` is the event, fired by every completed exit, while `onCompleted` is
    // the callback handed to a single Hide.
    int hides = 0, onCompleted = 0;
    a.onHideCompleted.Add([&] { ++hides; });
    a.Show();
    Seconds(0.3f);
    a.Hide([&] { ++onCompleted; });
    Frame(3);
    manager->ShowPopup<PanelB>(true); // A is still active mid-exit, so it is hidden again
    // No frame has run since ShowPopup, so the first exit was finished inside that call, including
    // its callback and the move to the end position.
    EXPECT_EQ(hides, 1) << "the running exit completed at once";
    EXPECT_EQ(onCompleted, 1);
    EXPECT_FALSE(Active(a));
    EXPECT_EQ(Position(a), glm::vec2(0, -1080));
    Seconds(0.2f);
    EXPECT_EQ(hides, 2) << "the new exit, from the end to the end, completes once more";
    // The callback went with the first exit, and the second hide brought none of its own.
    EXPECT_EQ(onCompleted, 1);
    EXPECT_EQ(Position(a), glm::vec2(0, -1080));
}

TEST_F(PopupTest, ShowingMidEntryCompletesTheEntryAndStartsOver) {
    PanelA& a = Popup<PanelA>();
    Watch(a, "A");
    a.Show();
    Frame(5);
    a.Show();
    // Only two entries so far: the second Show finished the first entry on the spot, but its own
    // showStart waits for a later frame. The four entries below are the two complete pairs.
    EXPECT_EQ(log, (std::vector<std::string>{"A showStart", "A showCompleted"}));
    EXPECT_EQ(Position(a), glm::vec2(0, -1080));
    Seconds(0.3f);
    EXPECT_EQ(log.size(), 4u);
    EXPECT_EQ(Position(a), glm::vec2(0.0f));
}

TEST_F(PopupTest, ShowingMidExitEndsUpActive) {
    PanelA& a = Popup<PanelA>();
    int hides = 0;
    a.onHideCompleted.Add([&] { ++hides; });
    a.Show();
    Seconds(0.3f);
    a.Hide();
    Frame(2);
    a.Show();
    EXPECT_EQ(hides, 1);
    EXPECT_TRUE(Active(a));
    Seconds(0.3f);
    // Checked again once the exit's time is well past, because an exit still running in the
    // background would have switched the popup off by now.
    EXPECT_TRUE(Active(a));
    EXPECT_EQ(Position(a), glm::vec2(0.0f));
}

TEST_F(PopupTest, FadingPopupsFadeInPlaceOnUnscaledTime) {
    tf::SceneObject& object = engine.CreateObject("Fader", container);
    // Inactive while the component is added and its animation fields are set, so Show is what
    // first activates it, with those settings.
    object.SetActive(false);
    object.AddComponent<tf::RectTransform>().SetSizeDelta({600, 400});
    auto& fader = object.AddComponent<PanelC>();
    fader.animationIn = PopupAnim::FadeIn;
    // The start position equals the resting place, which leaves opacity as the only thing the
    // animation changes.
    fader.positionStart = MoveDirection::ParentPosition;
    engine.SetTimeScale(0);

    fader.Show();
    ASSERT_NE(fader.canvasGroup, nullptr) << "a fading popup gets its opacity group";
    EXPECT_EQ(fader.canvasGroup->alpha, 0.0f);
    // Half of the entry. The bounds are loose, so they hold for an eased fade as well as a linear
    // one.
    Seconds(0.125f);
    EXPECT_GT(fader.canvasGroup->alpha, 0.5f);
    EXPECT_LT(fader.canvasGroup->alpha, 1.0f);
    Seconds(0.15f);
    EXPECT_EQ(fader.canvasGroup->alpha, 1.0f);
    EXPECT_EQ(Position(fader), glm::vec2(0.0f));

    fader.Hide();
    Seconds(0.2f);
    EXPECT_EQ(fader.canvasGroup->alpha, 0.0f);
    EXPECT_EQ(Position(fader), glm::vec2(0.0f)) << "a fade does not move the popup";
    EXPECT_FALSE(Active(fader));
    EXPECT_EQ(Popup<PanelA>().canvasGroup, nullptr) << "sliding popups have none";
}

TEST_F(PopupTest, ClassesWithoutAPopupAreIgnoredSilently) {
    Popup<PanelB>().Show();
    Seconds(0.3f);
    tf::LogCapture capture;
    // Called without an argument it hides the others, even when there is nothing to show in their
    // place.
    manager->ShowPopup<Missing>();
    manager->HidePopup<Missing>();
    EXPECT_EQ(manager->GetPopup<Missing>(), nullptr);
    Seconds(0.2f);
    EXPECT_TRUE(capture.Lines().empty());
    EXPECT_FALSE(Active(Popup<PanelB>())) << "hide-all still hid the others";

    bool hidden = false;
    Popup<PanelA>().Show();
    // Hidden in the same frame as it was shown, before its entry has moved; the callback must
    // still run.
    manager->HidePopup<PanelA>([&] { hidden = true; });
    Seconds(0.2f);
    EXPECT_TRUE(hidden);
}

TEST_F(PopupTest, ASecondManagerRemovesItselfAndGivesUpItsRegistration) {
    tf::SceneObject& second = engine.CreateObject("Second", canvasObject);
    second.AddComponent<tf::RectTransform>();
    second.AddComponent<UIManager>();
    EXPECT_TRUE(second.IsDestroyed());
    EXPECT_EQ(UIManager::RootTransform, &managerObject->transform()) << "the first root stays";
    Frame();
    // The second manager's removal leaves Instance null, and the first is not put back.
    // RootTransform is separate and still points to the first.
    EXPECT_EQ(UIManager::Instance, nullptr);
    // Half the root width plus half the popup's is 960 + 960 = 1920.
    EXPECT_EQ(UIManager::GetPosBy(Popup<PanelA>().gameObject().GetComponent<tf::RectTransform>(),
                                  MoveDirection::RightScreenEdge),
              glm::vec2(1920, 0))
        << "the surviving root still places popups";
}

} // namespace
} // namespace Pellam::test
