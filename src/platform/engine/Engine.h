#pragma once
// Engine: owns the scenes and their objects, the frame clock, routines, the main-thread queue,
// resources, prefs and app queries, and runs one frame at a time (order in SceneObject.h).
// Main thread only, except MainThreadQueue. Several engines may live side by side (tests).

#include "engine/AppInfo.h"
#include "engine/EngineSystem.h"
#include "engine/FrameClock.h"
#include "engine/MainThreadQueue.h"
#include "engine/Prefs.h"
#include "engine/Resources.h"
#include "engine/RoutineScheduler.h"
#include "engine/SceneManager.h"
#include "engine/SceneObject.h"

#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace tf {

class TweenManager;

struct EngineConfig {
    std::string dataDir;    ///< prefs and files; empty: nothing is written (tests)
    std::string contentDir; ///< built-in content read through Resources
    bool headless = true;
};

class Engine {
public:
    explicit Engine(EngineConfig config = {});
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // --- objects -------------------------------------------------------------------------------
    /// A new active object in the active scene (or under `parent`). Awake/OnEnable of components
    /// added later run as they are added.
    SceneObject& CreateObject(std::string name, SceneObject* parent = nullptr);
    /// Copies a template: a new object named "<last path part>(Clone)" built by the template,
    /// then awakened as a whole. nullptr (and a log line) when `path` names no template.
    SceneObject* Instantiate(std::string_view path, SceneObject* parent = nullptr);
    SceneObject& Instantiate(const Template& source, SceneObject* parent = nullptr);
    /// Queues destruction at the end of the frame (children go with it).
    void Destroy(SceneObject& object);
    void Destroy(Component& component);
    /// Moves a root object (and its children) to the scene that survives scene changes.
    void DontDestroyOnLoad(SceneObject& object);

    /// The first active object with this name in any loaded scene, or nullptr.
    SceneObject* Find(std::string_view name) const;
    template <typename T> T* FindObjectOfType() const {
        for (Component* c : live)
            if (auto* typed = dynamic_cast<T*>(c)) return typed;
        return nullptr;
    }
    template <typename T> std::vector<T*> FindObjectsOfType() const {
        std::vector<T*> found;
        for (Component* c : live)
            if (auto* typed = dynamic_cast<T*>(c)) found.push_back(typed);
        return found;
    }

    // --- frame loop ----------------------------------------------------------------------------
    /// Runs one frame that lasted `realSeconds` (clamped by the clock).
    void Frame(float realSeconds);
    /// Virtual clock: frames of 1/60 s until `maxFrames` ran (negative: until Quit()).
    void RunHeadless(long long maxFrames);
    /// Real clock: frames as long as they really take, capped at app().targetFrameRate (sleeping
    /// out the rest of a short frame) unless app().uncapped, until `maxFrames` ran (negative: until Quit()).
    void RunRealTime(long long maxFrames);
    void Quit() { quitRequested = true; }
    bool QuitRequested() const { return quitRequested; }
    /// Forwards an application pause or resume to every live component.
    void SetApplicationPaused(bool paused);
    void AddSystem(EngineSystem& system);
    void RemoveSystem(EngineSystem& system);
    /// The first added system of type T (the audio system, the physics world...), or nullptr.
    template <typename T> T* FindSystem() const {
        for (EngineSystem* system : systems)
            if (auto* typed = dynamic_cast<T*>(system)) return typed;
        return nullptr;
    }

    // --- services ------------------------------------------------------------------------------
    const Time& time() const { return clock.time(); }
    void SetTimeScale(float scale) { clock.time().timeScale = scale; }
    /// The next fixed step comes a whole step from now (what ran before leaves no part step).
    void RestartFixedSteps() { clock.RestartSteps(); }
    SceneManager& scenes() { return sceneManager; }
    RoutineScheduler& routines() { return scheduler; }
    MainThreadQueue& mainThread() { return mainQueue; }
    Resources& resources() { return resourceStore; }
    Prefs& prefs() { return *settings; }
    AppInfo& app() { return appInfo; }
    TweenManager& tweens() { return *tweenManager; }
    std::size_t LiveComponentCount() const { return live.size() - freeSlots; }

private:
    friend class SceneObject;
    friend class Component;
    friend class SceneManager;

    // Lifecycle plumbing used by SceneObject and SceneManager.
    Scene& TargetScene(SceneObject* parent);
    SceneObject& NewObject(std::string name, SceneObject* parent);
    void Construct(SceneObject& root);
    void Awaken(Component& component);
    void SetLive(Component& component, bool liveNow);
    void DestroyNow(SceneObject& object);
    void DestroyComponentNow(Component& component);
    void CommitDestroyed();
    void StartPending();
    void FixedStep();

    template <typename Hook> void ForEachLive(Hook hook);
    template <typename Hook> void ForEachHooked(FrameHook which, Hook hook);

    EngineConfig config;
    FrameClock clock;
    RoutineScheduler scheduler{clock.time()};
    MainThreadQueue mainQueue;
    Resources resourceStore;
    std::unique_ptr<Prefs> settings;
    AppInfo appInfo;
    std::unique_ptr<TweenManager> tweenManager;
    SceneManager sceneManager{*this};
    std::vector<EngineSystem*> systems;

    std::vector<Component*> live; ///< enabled components of active objects; nullptr = free slot
    std::size_t freeSlots = 0;
    /// The live components that override one frame hook, in the order of `live`.
    struct HookList {
        std::vector<Component*> members; ///< nullptr = free slot
        std::size_t freeSlots = 0;
    };
    std::array<HookList, kFrameHookCount> hooked;
    std::vector<Component*> pendingStart;
    std::vector<SceneObject*> destroyQueue;
    std::vector<Component*> componentDestroyQueue;
    Scene* buildTarget = nullptr; ///< scene being built by a loader, gets new root objects
    bool quitRequested = false;
};

} // namespace tf
