#pragma once
// A headless engine on the game's content with the input and UI systems on a 1920 x 1080 screen,
// stepped by frames of 1/60 s: what every test of the game's screens starts from. The game's
// catalogues are attached (English to begin with, prefs in memory), so screens can switch language.

#include "engine/Engine.h"
#include "input/Input.h"
#include "l10n/Localization.h"
#include "ui/UiSystem.h"

#include <cmath>

namespace Pellam::test {

struct GameUiWorld {
    static constexpr float kFrame = 1.0f / 60.0f;

    tf::Engine engine{tf::EngineConfig{"", TRAILFLIP_SOURCE_DIR "/content", true}};
    tf::Input input{engine.app()};
    tf::UiSystem ui{engine, input};

    explicit GameUiWorld(int width = 1920, int height = 1080) {
        engine.app().screenWidth = width;
        engine.app().screenHeight = height;
        engine.AddSystem(input);
        engine.AddSystem(ui);
        tf::Localization::Get().Attach(tf::Localization::FromContent(engine.resources()), &engine.prefs());
    }
    ~GameUiWorld() {
        tf::Localization::Get().Detach();
        engine.RemoveSystem(ui);
        engine.RemoveSystem(input);
    }
    GameUiWorld(const GameUiWorld&) = delete;
    GameUiWorld& operator=(const GameUiWorld&) = delete;

    void Frame(int count = 1) {
        for (int i = 0; i < count; ++i)
            engine.Frame(kFrame);
    }
    /// Whole frames covering `seconds` of game time.
    void Seconds(float seconds) { Frame(static_cast<int>(std::ceil(seconds / kFrame - 1e-3f))); }
};

} // namespace Pellam::test
