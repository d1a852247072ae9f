/*
 * Checks the arithmetic behind the engine sound with plain numbers, without building an engine or
 * a scene.
 */
#include "race/sound/EngineSound.h"

#include <gtest/gtest.h>

namespace Pellam {
namespace {

TEST(EngineSound, VolumeFollowsSpeedUpToTheSoundSetting) {
    // The volume is the speed itself held between 0 and maxSpeed: 25 gives 20, -3 gives 0. A sound
    // of 0 mutes it.
    struct Case {
        float speed, maxSpeed, sound, volume;
    } cases[] = {
        {0, 20, 1, 0}, {0.5f, 20, 1, 0.5f}, {12, 20, 1, 12}, {25, 20, 1, 20}, {-3, 20, 1, 0}, {12, 20, 0, 0},
    };
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(EngineSound::Volume(c.speed, c.maxSpeed, c.sound), c.volume)
            << c.speed << " " << c.sound;
}

TEST(EngineSound, PitchRunsFromIdleToFullSpeed) {
    EXPECT_FLOAT_EQ(EngineSound::TargetPitch(0, 20, 0.75f, 2), 0.75f);
    // Halfway: 0.75 + (2 - 0.75) * 0.5 = 1.375.
    EXPECT_FLOAT_EQ(EngineSound::TargetPitch(10, 20, 0.75f, 2), 1.375f);
    EXPECT_FLOAT_EQ(EngineSound::TargetPitch(20, 20, 0.75f, 2), 2.0f);
    EXPECT_FLOAT_EQ(EngineSound::TargetPitch(40, 20, 0.75f, 2), 2.0f);
    EXPECT_FLOAT_EQ(EngineSound::TargetPitch(5, 0, 0.75f, 2), 0.75f) << "a bike without top speed idles";
}

TEST(EngineSound, PitchJumpsAtTheGameStepAndEasesWithSmallerSteps) {
    EXPECT_FLOAT_EQ(EngineSound::EasePitch(1.0f, 0.75f, 0.02f), 0.75f);
    EXPECT_FLOAT_EQ(EngineSound::EasePitch(1.0f, 2.0f, 0.05f), 2.0f);
    // A step of 0.01 covers half the gap, while 0.02 and 0.05 land on the target without
    // overshooting.
    EXPECT_FLOAT_EQ(EngineSound::EasePitch(1.0f, 2.0f, 0.01f), 1.5f);
}

} // namespace
} // namespace Pellam
