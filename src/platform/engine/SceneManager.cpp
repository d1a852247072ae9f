/*
 * Keeps the loaded scenes and turns scene names into live objects through registered builders.
 * Asynchronous loads and unloads wait in one queue that Advance works through from the front,
 * while LoadScene bypasses the queue and finishes inside the call. Both kinds of load end in
 * Activate, which builds the scene, constructs its roots and then raises the events. The survivors
 * scene is held apart from the loaded list, so scene changes leave its objects alone until
 * UnloadAll.
 */
#include "engine/SceneManager.h"

#include "engine/Assert.h"
#include "engine/Engine.h"
#include "engine/Log.h"

#include <algorithm>
#include <fmt/format.h>

namespace tf {

SceneManager::SceneManager(Engine& engine)
    : engine(engine), survivors(std::make_unique<Scene>("DontDestroyOnLoad")) {
    // Marked loaded but never added to `loaded`, so counts, lookups by name and Single loads pass
    // over it.
    survivors->loaded = true;
    // The engine starts in an empty scene, as a player starts before the first load.
    loaded.push_back(std::make_unique<Scene>("Untitled"));
    loaded.back()->loaded = true;
    active = loaded.back().get();
}

SceneManager::~SceneManager() = default;

void SceneManager::Register(std::string name, SceneBuilder builder) {
    builders[std::move(name)] = std::move(builder);
}

bool SceneManager::IsRegistered(std::string_view name) const {
    return builders.find(name) != builders.end();
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(std::string_view name, LoadSceneMode mode) {
    if (!IsRegistered(name)) {
        Log::Error(fmt::format("[SceneManager] scene \"{}\" cannot be loaded: it is not registered", name));
        return nullptr;
    }
    auto op = std::make_shared<AsyncOperation>();
    // At least one frame, because Step divides by this total.
    const int frames = std::max(loadFrames, 1);
    pending.push_back({std::string(name), mode, false, frames, frames, op});
    return op;
}

Scene* SceneManager::LoadScene(std::string_view name, LoadSceneMode mode) {
    if (!IsRegistered(name)) {
        Log::Error(fmt::format("[SceneManager] scene \"{}\" cannot be loaded: it is not registered", name));
        return nullptr;
    }
    return &Activate(std::string(name), mode);
}

std::shared_ptr<AsyncOperation> SceneManager::UnloadSceneAsync(std::string_view name) {
    if (!GetSceneByName(name)) {
        Log::Warning(fmt::format("[SceneManager] scene \"{}\" cannot be unloaded: it is not loaded", name));
        return nullptr;
    }
    auto op = std::make_shared<AsyncOperation>();
    // The mode is only a filler here, since Step reads it for loads alone. With one frame to wait,
    // the unload runs the first time Step reaches it.
    pending.push_back({std::string(name), LoadSceneMode::Additive, true, 1, 1, op});
    return op;
}

Scene& SceneManager::GetSceneAt(int index) const {
    TF_ASSERT(index >= 0 && index < sceneCount(), "GetSceneAt: index outside the loaded scenes");
    return *loaded[static_cast<std::size_t>(index)];
}

Scene* SceneManager::GetSceneByName(std::string_view name) const {
    for (const auto& scene : loaded)
        if (scene->name() == name) return scene.get();
    return nullptr;
}

Scene& SceneManager::GetActiveScene() const {
    TF_ASSERT(active != nullptr, "GetActiveScene: no scene is loaded");
    return *active;
}

bool SceneManager::SetActiveScene(Scene& scene) {
    // A scene still being built is refused too, as Activate sets its loaded flag only after its
    // roots are constructed.
    if (!scene.loaded || &scene == survivors.get()) return false;
    if (active == &scene) return true;
    Scene& previous = *active;
    active = &scene;
    activeSceneChanged.Raise(previous, scene);
    return true;
}

void SceneManager::Advance() {
    // Operations run one after another; a load held before activation holds the ones behind it.
    while (!pending.empty() && Step(pending.front()))
        pending.pop_front();
}

// Returns true once the operation is finished and may leave the queue. With 3 frames, progress
// reads 0.3, 0.6 and 0.9 on successive calls, and the third call goes straight on to activation. A
// load held by allowSceneActivation stays at 0.9 with no frames left and is asked again on each
// Advance.
bool SceneManager::Step(Pending& op) {
    if (op.framesLeft > 0) {
        --op.framesLeft;
        const float loadedShare =
            static_cast<float>(op.totalFrames - op.framesLeft) / static_cast<float>(op.totalFrames);
        op.op->progressValue = 0.9f * loadedShare;
        if (op.framesLeft > 0) return false;
    }
    // Hooks run below may queue more operations; the deque keeps `op` valid meanwhile.
    if (op.unload) {
        // Looked up again by name, because the scene may have gone since the request was queued;
        // the operation then still completes.
        if (Scene* scene = GetSceneByName(op.name)) Unload(*scene);
    } else {
        if (!op.op->allowSceneActivation) return false;
        Activate(op.name, op.mode);
    }
    op.op->progressValue = 1.0f;
    op.op->done = true;
    std::shared_ptr<AsyncOperation> finished = op.op;
    finished->completed.Raise(*finished);
    return true;
}

Scene& SceneManager::Activate(const std::string& name, LoadSceneMode mode) {
    // Unload removes the front scene from the list, which is what ends this loop.
    if (mode == LoadSceneMode::Single)
        while (!loaded.empty())
            Unload(*loaded.front());
    loaded.push_back(std::make_unique<Scene>(name));
    Scene& scene = *loaded.back();
    // The former target is put back afterwards, so a builder that loads another scene carries on
    // with its own.
    Scene* previousTarget = std::exchange(engine.buildTarget, &scene);
    builders.at(name)(engine, scene);
    engine.buildTarget = previousTarget;
    // A copy: an object that wakes may move to the survivors (DontDestroyOnLoad) or add roots.
    const std::vector<SceneObject*> roots = scene.roots;
    for (SceneObject* root : roots)
        engine.Construct(*root);
    scene.loaded = true;
    // An additive load leaves the active scene as it is, unless there is none.
    if (mode == LoadSceneMode::Single || active == nullptr) {
        Scene* previous = active;
        active = &scene;
        if (previous) activeSceneChanged.Raise(*previous, scene);
    }
    sceneLoaded.Raise(scene, mode);
    return scene;
}

void SceneManager::Unload(Scene& scene) {
    while (!scene.roots.empty())
        engine.DestroyNow(*scene.roots.back());
    scene.loaded = false;
    auto it = std::find_if(loaded.begin(), loaded.end(), [&](const auto& s) { return s.get() == &scene; });
    // Ownership leaves the list before the event, so handlers see a list without this scene while
    // the reference they receive stays valid. The scene is freed on return, so they must not keep
    // it.
    std::unique_ptr<Scene> owned = std::move(*it);
    loaded.erase(it);
    // The oldest remaining scene takes over, without an activeSceneChanged event.
    if (active == &scene) active = loaded.empty() ? nullptr : loaded.front().get();
    sceneUnloaded.Raise(*owned);
}

void SceneManager::MoveTree(SceneObject& root, Scene& destination) {
    // Taken before the walk, since the first visit already changes the root's own scene. Only
    // ownership moves, so object addresses stay the same; the root lists are left to the caller.
    Scene& source = root.scene();
    auto visit = [&](const SceneObject& constObject) {
        auto& object = const_cast<SceneObject&>(constObject);
        auto it = std::find_if(source.objects.begin(), source.objects.end(),
                               [&](const auto& owned) { return owned.get() == &object; });
        destination.objects.push_back(std::move(*it));
        source.objects.erase(it);
        object.ownerScene = &destination;
        return true;
    };
    root.VisitTree(true, visit);
}

std::vector<Scene*> SceneManager::AllScenes() const {
    std::vector<Scene*> all;
    for (const auto& scene : loaded)
        all.push_back(scene.get());
    all.push_back(survivors.get());
    return all;
}

void SceneManager::UnloadAll() {
    // Dropped operations never become done and never raise completed. Survivors go last, so they
    // still exist while the objects of other scenes are destroyed.
    pending.clear();
    while (!loaded.empty())
        Unload(*loaded.front());
    while (!survivors->roots.empty())
        engine.DestroyNow(*survivors->roots.back());
}

} // namespace tf
