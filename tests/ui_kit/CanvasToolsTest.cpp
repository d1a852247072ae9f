// The canvas helpers: width matching on narrow screens, the click sound of buttons, and the key
// that hides and restores the UI graphics.
#include "ShellFixture.h"
#include "audio/AudioSource.h"
#include "audio/AudioSystem.h"
#include "engine/Log.h"
#include "ui_kit/ButtonClick.h"
#include "ui_kit/CanvasScale.h"
#include "ui_kit/HideUI.h"
#include "ui_kit/audio/AudioController.h"
#include "ui/Button.h"
#include "ui/Image.h"
#include "ui/Text.h"

namespace Pellam::test {
namespace {

// Checks three small canvas components. The CanvasScale tests build a bare engine and read
// matchWidthOrHeight back from the scaler on the same object: a narrow screen forces it to 0, a
// wide one keeps or restores the value the scaler was given. The other tests use the shell
// fixture, which supplies the canvas and the input. HideUI is driven by injected key presses, and
// its `objs` list and `currentState` flag are followed through hiding, restoring and a scene load.
std::shared_ptr<const tf::AudioClip> Tone(const char* name) {
    return tf::AudioClip::FromPcm(name, tf::PcmData{1, 22050, std::vector<std::int16_t>(22050, 1000)});
}

TEST(CanvasScaleTest, NarrowScreensMatchTheWidthAndWideOnesKeepTheirSetting) {
    // The width to height ratios are 1.33, 1, 1.78, 2 and 2.22; the first two give 0 and the rest
    // keep 0.7. That value is neither 0 nor 1, so an untouched setting can be told from one that
    // was overwritten.
    const struct {
        int width, height;
        float match;
    } cases[] = {
        {1024, 768, 0.0f}, {1080, 1080, 0.0f}, {1920, 1080, 0.7f}, {2160, 1080, 0.7f}, {2400, 1080, 0.7f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << "x" << c.height);
        tf::Engine engine;
        engine.app().screenWidth = c.width;
        engine.app().screenHeight = c.height;
        tf::SceneObject& canvas = engine.CreateObject("Canvas");
        auto& scaler = canvas.AddComponent<tf::CanvasScaler>();
        scaler.matchWidthOrHeight = 0.7f;
        // The result is read without stepping a frame, so the screen size, the scaler and its
        // value are all set before this component is added.
        canvas.AddComponent<CanvasScale>();
        EXPECT_EQ(scaler.matchWidthOrHeight, c.match);
    }
}

TEST(CanvasScaleTest, FollowsTheScreenWhenItChangesShape) {
    tf::Engine engine;
    engine.app().screenWidth = 1920;
    engine.app().screenHeight = 1080;
    tf::SceneObject& canvas = engine.CreateObject("Canvas");
    auto& scaler = canvas.AddComponent<tf::CanvasScaler>();
    // The value to come back to: each narrow shape below overwrites it with 0, so CanvasScale must
    // have kept the 1 from before.
    scaler.matchWidthOrHeight = 1;
    canvas.AddComponent<CanvasScale>();
    const struct {
        int width, height;
        float match;
    } shapes[] = {{1440, 1080, 0.0f}, {2340, 1080, 1.0f}, {1600, 1200, 0.0f}, {1280, 720, 1.0f}};
    for (const auto& shape : shapes) { // a window resized, fullscreen on a 4:3 monitor and back
        engine.app().screenWidth = shape.width;
        engine.app().screenHeight = shape.height;
        engine.Frame(1.0f / 60);
        EXPECT_EQ(scaler.matchWidthOrHeight, shape.match) << shape.width << "x" << shape.height;
    }
}

class CanvasToolsTest : public ShellFixture {
protected:
    tf::Image& AddImage(const std::string& name, tf::SceneObject& parent) {
        tf::SceneObject& object = engine.CreateObject(name, &parent);
        return object.AddComponent<tf::Image>();
    }
    // Press and release get a frame each, so a second call counts as a new press and not as a key
    // still held.
    void PressP() {
        input.InjectKey(SDL_SCANCODE_P, true);
        Frame();
        input.InjectKey(SDL_SCANCODE_P, false);
        Frame();
    }
};

TEST_F(CanvasToolsTest, ButtonsWithTheClickComponentPlayTheClickSound) {
    // A local that uses the fixture's engine; it is gone at the end of the test body, while the
    // engine still exists.
    tf::AudioSystem audio(engine, tf::MakeNullAudioDevice());
    tf::SceneObject& object = engine.CreateObject("Button", canvasObject);
    object.AddComponent<tf::Image>();
    auto& button = object.AddComponent<tf::Button>();
    auto& click = object.AddComponent<ButtonClick>();
    EXPECT_EQ(click.mButton, &button);
    button.Press(); // no audio service yet: nothing happens

    auto& controller = engine.CreateObject("Audio").AddComponent<AudioController>();
    controller.click = Tone("click");
    Frame();
    // The controller was created after ButtonClick, so this press works only if the service is
    // looked up at the time of the click.
    button.Press();
    EXPECT_EQ(controller.EffectsSource->clip(), controller.click);
    EXPECT_TRUE(controller.EffectsSource->isPlaying());

    auto& plain = engine.CreateObject("Plain", canvasObject).AddComponent<ButtonClick>();
    // An object without a Button leaves the reference null, and adding the component is still
    // allowed.
    EXPECT_EQ(plain.mButton, nullptr);
}

TEST_F(CanvasToolsTest, PHidesTheActiveGraphicsAndBringsBackTheSameOnes) {
    auto& hider = canvasObject->AddComponent<HideUI>();
    tf::Image& panel = AddImage("Panel", *canvasObject);
    auto& label = engine.CreateObject("Label", &panel.gameObject()).AddComponent<tf::Text>();
    // Destroyed while hidden, so the second press has to get past a graphic that is gone and still
    // restore the others.
    tf::Image& doomed = AddImage("Doomed", *canvasObject);
    tf::Image& closed = AddImage("Closed", *canvasObject);
    closed.gameObject().SetActive(false);
    Frame();

    tf::LogCapture capture;
    PressP();
    EXPECT_TRUE(capture.Contains("Calling Hide UI"));
    EXPECT_FALSE(hider.currentState);
    EXPECT_FALSE(panel.enabled());
    EXPECT_FALSE(label.enabled());
    // The flag is the graphic's own, separate from the active state of its object, so it shows
    // whether HideUI touched it.
    EXPECT_TRUE(closed.enabled()) << "inactive objects are left alone";

    engine.Destroy(doomed.gameObject());
    Frame();
    closed.gameObject().SetActive(true);
    PressP();
    EXPECT_TRUE(hider.currentState);
    EXPECT_TRUE(panel.enabled());
    EXPECT_TRUE(label.enabled());
    EXPECT_TRUE(hider.objs.empty());
}

TEST_F(CanvasToolsTest, ASceneLoadForgetsWhatWasHidden) {
    auto& hider = canvasObject->AddComponent<HideUI>();
    tf::Image& panel = AddImage("Panel", *canvasObject);
    Frame();
    PressP();
    EXPECT_FALSE(hider.objs.empty());
    engine.scenes().Register("Other", [](tf::Engine&, tf::Scene&) {});
    // Additive, so the canvas and HideUI survive the load. The list is expected to be empty at
    // once, without a frame.
    engine.scenes().LoadScene("Other", tf::LoadSceneMode::Additive);
    EXPECT_TRUE(hider.objs.empty());
    // The state still flips to true, but the panel stays disabled because the list that would have
    // enabled it was emptied.
    PressP();
    EXPECT_FALSE(panel.enabled()) << "nothing to bring back";
    EXPECT_TRUE(hider.currentState);
}

} // namespace
} // namespace Pellam::test
