#pragma once
// SceneManager: scenes by name, built from registered builders (scenes are composed in code).
// Loads and unloads finish over later frames; Engine::Frame advances them at the start of a frame.

#include "engine/AsyncOperation.h"
#include "engine/Event.h"
#include "engine/Scene.h"

#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace tf {

class Engine;

enum class LoadSceneMode { Single, Additive };

/// Fills a freshly created scene with its objects.
using SceneBuilder = std::function<void(Engine&, Scene&)>;

class SceneManager {
public:
    explicit SceneManager(Engine& engine);
    ~SceneManager();

    void Register(std::string name, SceneBuilder builder);
    bool IsRegistered(std::string_view name) const;

    /// Starts loading `name`. Returns nullptr (and logs) when no such scene is registered.
    std::shared_ptr<AsyncOperation> LoadSceneAsync(std::string_view name,
                                                   LoadSceneMode mode = LoadSceneMode::Single);
    /// Loads and activates at once, inside this call.
    Scene* LoadScene(std::string_view name, LoadSceneMode mode = LoadSceneMode::Single);
    /// Starts unloading a loaded scene; nullptr when it is not loaded.
    std::shared_ptr<AsyncOperation> UnloadSceneAsync(std::string_view name);

    /// Loaded scenes in load order (the scene of surviving objects is not among them).
    int sceneCount() const { return static_cast<int>(loaded.size()); }
    Scene& GetSceneAt(int index) const;
    Scene* GetSceneByName(std::string_view name) const;
    Scene& GetActiveScene() const;
    bool SetActiveScene(Scene& scene);
    /// Holds objects that survive scene changes.
    Scene& SurvivorScene() const { return *survivors; }

    /// Frames a load takes before it can activate (progress climbs evenly to 0.9). At least 1.
    int loadFrames = 3;

    Event<Scene&, LoadSceneMode> sceneLoaded;
    Event<Scene&> sceneUnloaded;
    Event<Scene&, Scene&> activeSceneChanged;

    /// Advances pending loads and unloads; called by the engine once per frame.
    void Advance();
    /// Every scene that holds objects, surviving objects last.
    std::vector<Scene*> AllScenes() const;
    /// Destroys everything at shutdown (OnDisable/OnDestroy run).
    void UnloadAll();

private:
    friend class SceneObject;
    friend class Engine;
    /// Moves `root` and its children (ownership included) into `destination`.
    void MoveTree(SceneObject& root, Scene& destination);

    struct Pending {
        std::string name;
        LoadSceneMode mode;
        bool unload;
        int framesLeft;
        int totalFrames;
        std::shared_ptr<AsyncOperation> op;
    };

    bool Step(Pending& pending);
    Scene& Activate(const std::string& name, LoadSceneMode mode);
    void Unload(Scene& scene);

    Engine& engine;
    std::map<std::string, SceneBuilder, std::less<>> builders;
    std::vector<std::unique_ptr<Scene>> loaded;
    std::unique_ptr<Scene> survivors;
    Scene* active = nullptr;
    std::deque<Pending> pending;
};

} // namespace tf
