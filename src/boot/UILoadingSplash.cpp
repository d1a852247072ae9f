/*
 * Runs the bar and the scene load side by side from Start, with neither driving the other. A tween
 * fills the bar while a routine loads the start scene, holds back its activation, then releases it
 * and makes it the active scene. A second routine switches the title on one frame later.
 */
#include "boot/UILoadingSplash.h"

#include "engine/Engine.h"
#include "engine/Log.h"
#include "tween/TweenManager.h"
#include "ui/Image.h"

namespace Pellam {

namespace {
constexpr float kPoll = 0.25f; // seconds between looks at the load
}

UILoadingSplash::~UILoadingSplash() {
    // The tween's lambdas hold the raw image pointer, so the tween has to end with this object.
    if (imgFill) engine().tweens().KillTarget(imgFill, false);
}

void UILoadingSplash::Start() {
    if (tf::Image* fill = imgFill) {
        fill->fillAmount = 0;
        engine()
            .tweens()
            .To<float>([fill] { return fill->fillAmount; }, [fill](float value) { fill->fillAmount = value; },
                       0.9f, timeWait)
            .SetTarget(fill);
    }
    StartRoutine(LoadStartScene());
    if (title) StartRoutine(ShowTitle());
}

tf::Routine UILoadingSplash::ShowTitle() {
    co_await tf::NextFrame{};
    title->SetActive(true);
}

tf::Routine UILoadingSplash::LoadStartScene() {
    co_await tf::WaitSeconds{0.1f};
    tf::SceneManager& scenes = engine().scenes();
    auto load = scenes.LoadSceneAsync(startScene, tf::LoadSceneMode::Single);
    if (!load) {
        tf::Log::Error("[Splash] cannot load " + startScene);
        co_return;
    }
    // Activation is held back until progress reaches 0.9; the second loop then waits for the load
    // to finish completely.
    load->allowSceneActivation = false;
    while (load->progress() < 0.9f)
        co_await tf::WaitSeconds{kPoll};
    load->allowSceneActivation = true;
    while (!load->isDone())
        co_await tf::WaitSeconds{kPoll};
    if (tf::Scene* scene = scenes.GetSceneByName(startScene)) scenes.SetActiveScene(*scene);
}

} // namespace Pellam
