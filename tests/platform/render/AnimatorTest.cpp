/*
 * Checks animation at two levels: a track evaluated by itself, and a PropertyAnimator on an object
 * in a live Engine. Add gives the object a pose that is not the default, so a test can tell a
 * change laid over that pose from one that replaces it. Run moves the engine on in fixed frames,
 * and the transform or sprite colour is then read back.
 */
#include "engine/Engine.h"
#include "render/PropertyAnimator.h"
#include "render/SpriteRenderer.h"

#include <glm/gtc/epsilon.hpp>
#include <gtest/gtest.h>

namespace tf::test {
namespace {

TEST(AnimationTrackTest, EvaluatesBetweenAndBeyondKeys) {
    // Outside the keys the end values hold: 1 before time 0, 2 after time 2. The smooth track
    // eases between keys; at 0.25 the weight is 3 * 0.25^2 - 2 * 0.25^3 = 0.15625, giving 1 + 2 *
    // 0.15625 = 1.3125.
    AnimationTrack linear{AnimatedProperty::Scale, {{0, 1}, {1, 3}, {2, 2}}, false};
    AnimationTrack smooth = linear;
    smooth.smooth = true;
    struct Case {
        float time, linear, smooth;
    } cases[] = {{-1, 1, 1},         {0, 1, 1}, {0.25f, 1.5f, 1.3125f}, {0.5f, 2, 2}, {1, 3, 3},
                 {1.5f, 2.5f, 2.5f}, {9, 2, 2}};
    for (const Case& c : cases) {
        EXPECT_FLOAT_EQ(linear.Evaluate(c.time), c.linear) << c.time;
        EXPECT_FLOAT_EQ(smooth.Evaluate(c.time), c.smooth) << c.time;
    }
    EXPECT_FLOAT_EQ(AnimationTrack{}.Evaluate(1), 0) << "no keys";
}

class AnimatorTest : public ::testing::Test {
protected:
    PropertyAnimator& Add(AnimationClip clip) {
        SceneObject& o = engine.CreateObject("Animated");
        o.transform().localPosition = {1, 2, 3};
        o.transform().localScale = {2, 2, 2};
        return o.AddComponent<PropertyAnimator>(std::move(clip));
    }
    void Run(float seconds) {
        // The slack of 1e-4 keeps rounding in the summed steps from adding a frame: 0.5 s is ten
        // frames.
        for (float t = 0; t < seconds - 1e-4f; t += 0.05f)
            engine.Frame(0.05f);
    }
    Engine engine;
};

TEST_F(AnimatorTest, WrapModesMapTimeIntoTheClip) {
    AnimationClip clip{"Rise", {{AnimatedProperty::PositionY, {{0, 0}, {1, 10}}, false}}, WrapMode::Once};
    PropertyAnimator& a = Add(clip);
    a.playOnStart = false;
    a.Play();
    // The clip rises by 10 per second, so each offset shows the wrapped time: Loop takes 1.25 to
    // 0.25 and gives 2.5, PingPong takes it to 0.75 and gives 7.5.
    struct Case {
        WrapMode wrap;
        float at, offset;
    } cases[] = {{WrapMode::Once, 1.5f, 10},    {WrapMode::Loop, 1.25f, 2.5f},
                 {WrapMode::Loop, 3.0f, 0},     {WrapMode::PingPong, 1.25f, 7.5f},
                 {WrapMode::PingPong, 2.5f, 5}, {WrapMode::PingPong, -0.5f, 5}};
    for (const Case& c : cases) {
        a.clip.wrap = c.wrap;
        a.Sample(c.at);
        EXPECT_NEAR(a.transform().localPosition.y, 2 + c.offset, 1e-4) << int(c.wrap) << " at " << c.at;
    }
}

TEST_F(AnimatorTest, PulseScalesOnTopOfTheObjectsOwnScale) {
    // The peak comes halfway through the 1 s pulse and multiplies the object's scale: 2 * 1.5 = 3.
    PropertyAnimator& a = Add(AnimationClip::Pulse(1.5f, 1.0f));
    Run(0.5f); // starts and advances in the first frame
    EXPECT_NEAR(a.transform().localScale.x, 3.0f, 1e-3);
    Run(0.5f);
    EXPECT_NEAR(a.transform().localScale.x, 2.0f, 1e-3);
    a.Stop();
    EXPECT_EQ(a.transform().localScale, glm::vec3(2, 2, 2));
    EXPECT_EQ(a.transform().localPosition, glm::vec3(1, 2, 3));
}

TEST_F(AnimatorTest, TurnRotatesSteadilyAndFollowsScaledTime) {
    // A quarter turn per second takes the x axis to +y; the paused second adds nothing, and the
    // unscaled one takes it on to -x.
    PropertyAnimator& a = Add(AnimationClip::Turn(AnimatedProperty::RotationZ, 90));
    Run(1.0f);
    glm::vec3 right = a.transform().localRotation * glm::vec3(1, 0, 0);
    EXPECT_TRUE(glm::all(glm::epsilonEqual(right, glm::vec3(0, 1, 0), 1e-3f))) << right.x << "," << right.y;
    engine.SetTimeScale(0);
    Run(1.0f);
    right = a.transform().localRotation * glm::vec3(1, 0, 0);
    EXPECT_TRUE(glm::all(glm::epsilonEqual(right, glm::vec3(0, 1, 0), 1e-3f))) << "paused with the game";
    a.unscaledTime = true;
    Run(1.0f);
    right = a.transform().localRotation * glm::vec3(1, 0, 0);
    EXPECT_TRUE(glm::all(glm::epsilonEqual(right, glm::vec3(-1, 0, 0), 1e-3f))) << "goes on in real time";
}

TEST_F(AnimatorTest, AlphaDrivesTheSpriteColourAndOnceEnds) {
    PropertyAnimator& a =
        Add({"Fade", {{AnimatedProperty::Alpha, {{0, 1}, {0.5f, 0}}, false}}, WrapMode::Once});
    auto& sprite = a.gameObject().AddComponent<SpriteRenderer>();
    Run(0.25f);
    EXPECT_NEAR(sprite.color.a, 0.5f, 1e-3);
    Run(0.5f);
    EXPECT_FLOAT_EQ(sprite.color.a, 0);
    EXPECT_FALSE(a.isPlaying());
}

TEST_F(AnimatorTest, DisablingPutsThePoseBack) {
    PropertyAnimator& a = Add(AnimationClip::Pulse(2.0f, 1.0f));
    Run(0.3f);
    // If the scale had not changed by now, the check after disabling would prove nothing.
    ASSERT_NE(a.transform().localScale.x, 2.0f);
    a.gameObject().SetActive(false);
    EXPECT_EQ(a.transform().localScale, glm::vec3(2, 2, 2));
}

} // namespace
} // namespace tf::test
