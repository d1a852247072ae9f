/*
 * Replaces the content scene at index 1 while the main scene stays at index 0. DOLoadScene does
 * the work as a routine: it unloads the old scene, loads the new one beside the main scene, waits
 * for it to report itself loaded and makes it active. LoadScene and Unload are fire-and-forget
 * wrappers that run the routines on the instance. Separately, the engine's scene events drive the
 * shared flag behind isLoaded.
 */
#include "boot/SceneHelper.h"

#include "engine/Engine.h"
#include "engine/Log.h"

#include <fmt/format.h>

namespace Pellam {

namespace {

constexpr float kSettle = 0.25f;      // seconds between the steps of a swap
constexpr float kActivateWait = 3.0f; // seconds a loaded scene may take to report itself loaded

void Report(const SceneHelper::Callback& callback, bool succeeded) {
    if (callback) callback(succeeded);
}

// Yields a frame per check, so the game keeps running. The caller must keep the operation alive
// until this ends, as it is held by reference.
tf::Routine WaitFor(tf::AsyncOperation& operation) {
    while (operation.progress() < 0.9f)
        co_await tf::NextFrame{};
    while (!operation.isDone())
        co_await tf::NextFrame{};
}

} // namespace

void SceneHelper::Awake() {
    if (instance && instance != this) {
        engine().Destroy(gameObject());
        return;
    }
    instance = this;
    // Marks that the handlers below were added, so a duplicate that returned early has nothing to
    // remove in OnDestroy.
    registered = true;
    engine().DontDestroyOnLoad(gameObject());
    tf::SceneManager& scenes = engine().scenes();
    scenes.sceneLoaded.Add([this](tf::Scene& scene, tf::LoadSceneMode mode) { OnSceneLoaded(scene, mode); },
                           this);
    scenes.sceneUnloaded.Add([this](tf::Scene& scene) { OnSceneUnloaded(scene); }, this);
}

void SceneHelper::OnDestroy() {
    if (!registered) return;
    // The handlers capture `this`; left in place, the next scene event would call into a destroyed
    // object.
    engine().scenes().sceneLoaded.RemoveAll(this);
    engine().scenes().sceneUnloaded.RemoveAll(this);
}

SceneHelper::~SceneHelper() {
    if (instance == this) instance = nullptr;
}

void SceneHelper::OnSceneLoaded(tf::Scene& scene, tf::LoadSceneMode) {
    tf::Log::Info("OnSceneLoaded: " + scene.name());
    loadedFlag = false;
    StartRoutine(SetLoadedNextFrame());
}

void SceneHelper::OnSceneUnloaded(tf::Scene& scene) {
    tf::Log::Info("OnSceneUnloaded: " + scene.name());
    loadedFlag = false;
}

tf::Routine SceneHelper::SetLoadedNextFrame() {
    co_await tf::NextFrame{};
    loadedFlag = true;
}

// Without an instance the callback is not called, whereas DOLoadScene reports false in that case.
void SceneHelper::LoadScene(std::string sceneName, Callback callback) {
    if (!instance) return;
    instance->StartRoutine(DOLoadScene(std::move(sceneName), std::move(callback)));
}

// The name and callback are taken by value because the routine outlives the call. Success or
// failure goes to the callback alone; an awaiting routine simply resumes. The fixed pauses come to
// 0.75 seconds for a first load (before, after loading, after activation) and 1 second when an old
// scene is unloaded too, on top of the loading itself.
tf::Routine SceneHelper::DOLoadScene(std::string sceneName, Callback callback) {
    if (!instance) {
        tf::Log::Error("[SceneHelper] no scene loader to load " + sceneName);
        Report(callback, false);
        co_return;
    }
    tf::SceneManager& scenes = instance->engine().scenes();
    co_await tf::WaitSeconds{kSettle};
    // At boot the main scene stands alone, so the count is 1 and there is nothing to unload.
    // Otherwise the old content goes first, which keeps two content scenes from being in memory
    // together.
    if (scenes.sceneCount() >= 2) {
        auto unload = scenes.UnloadSceneAsync(scenes.GetSceneAt(1).name());
        if (!unload) {
            Report(callback, false);
            co_return;
        }
        co_await WaitFor(*unload);
        co_await tf::WaitSeconds{kSettle};
    }
    auto load = scenes.LoadSceneAsync(sceneName, tf::LoadSceneMode::Additive);
    if (!load) {
        Report(callback, false);
        co_return;
    }
    load->allowSceneActivation = true;
    co_await WaitFor(*load);
    co_await tf::WaitSeconds{kSettle};
    if (scenes.sceneCount() < 2) {
        co_await tf::WaitSeconds{kSettle};
        Report(callback, true);
        co_return;
    }
    // The old scene is gone by now, so index 1 is the one just loaded.
    tf::Scene& scene = scenes.GetSceneAt(1);
    co_await tf::EndOfFrame{};
    // Adds up frame times until 3 seconds have passed, about 180 frames at 60 a second, then gives
    // up and reports failure.
    for (float waited = 0; waited < kActivateWait; waited += instance->time().deltaTime) {
        if (scene.isLoaded()) {
            if (!scenes.SetActiveScene(scene)) {
                tf::Log::Error("[SceneHelper] cannot make " + scene.name() + " the active scene");
                Report(callback, false);
                co_return;
            }
            co_await tf::WaitSeconds{kSettle};
            Report(callback, true);
            co_return;
        }
        co_await tf::NextFrame{};
    }
    Report(callback, false);
}

void SceneHelper::Unload(int index) {
    if (instance) instance->StartRoutine(DOUnload(index));
}

tf::Routine SceneHelper::DOUnload(int index) {
    if (!instance) co_return;
    tf::SceneManager& scenes = instance->engine().scenes();
    // An index out of range skips the unload, but the scene at index 0 is still made active below.
    if (index >= 0 && index < scenes.sceneCount()) {
        auto unload = scenes.UnloadSceneAsync(scenes.GetSceneAt(index).name());
        if (unload) {
            co_await WaitFor(*unload);
            co_await tf::WaitSeconds{kSettle};
        }
    }
    if (scenes.sceneCount() > 0) scenes.SetActiveScene(scenes.GetSceneAt(0));
    co_await tf::WaitSeconds{kSettle};
}

} // namespace Pellam
