/*
 * Runs the life cycle of scene objects and the frame loop. Objects are built, then awakened and
 * enabled; SetLive enters enabled components in a live registry and in per-hook lists, which the
 * loop walks by index. During a frame, leaving components only null their slots and Destroy only
 * marks and queues, so hooks may create, disable or destroy things while a walk is running.
 * CommitDestroyed then frees what was queued and closes the gaps at the end of the frame.
 */
#include "engine/Engine.h"

#include "engine/Assert.h"
#include "engine/EngineSystem.h"
#include "engine/Log.h"
#include "tween/TweenManager.h"

#include <algorithm>
#include <chrono>
#include <fmt/format.h>
#include <thread>

namespace tf {

// The parameter shadows the member and is moved from by the first initializer, so everything after
// it reads this->config.
Engine::Engine(EngineConfig config)
    : config(std::move(config)), resourceStore(this->config.contentDir),
      settings(
          std::make_unique<Prefs>(this->config.dataDir.empty() ? "" : this->config.dataDir + "/prefs.json")),
      tweenManager(std::make_unique<TweenManager>()) {
    appInfo.persistentDataPath = this->config.dataDir;
    appInfo.headless = this->config.headless;
    mainQueue.startRoutine = [this](Routine routine) { scheduler.Start(std::move(routine), nullptr); };
}

Engine::~Engine() {
    // Scenes go first, while the engine's services still exist; saving afterwards also keeps prefs
    // changed during the unload.
    sceneManager.UnloadAll();
    settings->Save();
}

// --- objects -------------------------------------------------------------------------------------

Scene& Engine::TargetScene(SceneObject* parent) {
    // A parent decides the scene. Without one, the scene being built wins over the active scene,
    // so new roots land where the builder is working.
    if (parent) return parent->scene();
    return buildTarget ? *buildTarget : sceneManager.GetActiveScene();
}

SceneObject& Engine::NewObject(std::string name, SceneObject* parent) {
    TF_ASSERT(!parent || !parent->IsDestroyed(), "CreateObject: the parent is being destroyed");
    Scene& scene = TargetScene(parent);
    scene.objects.push_back(std::make_unique<SceneObject>(*this, scene, std::move(name)));
    SceneObject& object = *scene.objects.back();
    if (parent) {
        object.ownTransform.parentTransform = &parent->ownTransform;
        parent->ownTransform.children.push_back(&object.ownTransform);
    } else {
        scene.roots.push_back(&object);
    }
    return object;
}

SceneObject& Engine::CreateObject(std::string name, SceneObject* parent) {
    SceneObject& object = NewObject(std::move(name), parent);
    // During a build, an object under an unconstructed parent waits, and Construct reaches it
    // later through that parent. Under a constructed parent nothing would come back for it, so it
    // is awakened now.
    if (!buildTarget || (parent && parent->constructed)) Construct(object);
    return object;
}

SceneObject* Engine::Instantiate(std::string_view path, SceneObject* parent) {
    const Template* source = resourceStore.LoadTemplate(path);
    if (!source) {
        Log::Error(fmt::format("[Resources] no template at \"{}\"", path));
        return nullptr;
    }
    return &Instantiate(*source, parent);
}

SceneObject& Engine::Instantiate(const Template& source, SceneObject* parent) {
    const std::size_t slash = source.path.rfind('/');
    // Only the last path part names the copy: "props/Coin" and "Coin" both give "Coin(Clone)".
    const std::string base = slash == std::string::npos ? source.path : source.path.substr(slash + 1);
    SceneObject& object = NewObject(base + "(Clone)", parent);
    Scene* previousTarget = std::exchange(buildTarget, &object.scene()); // children wait for the whole copy
    source.build(object);
    // Restoring the earlier target, not clearing it, lets a template instantiate others while it
    // builds: the outer build goes on waiting for its whole tree.
    buildTarget = previousTarget;
    if (!buildTarget || (parent && parent->constructed)) Construct(object);
    return object;
}

void Engine::Construct(SceneObject& root) {
    if (root.constructed) return;
    // Set before any hook runs, so an object that a hook creates under this one is constructed at
    // once.
    root.constructed = true;
    root.activeInTree = false;
    // RefreshActiveInTree awakens and enables what becomes active, parent first.
    root.RefreshActiveInTree();
    // The size is read again on each pass because hooks may add children; those already
    // constructed return immediately.
    for (std::size_t i = 0; i < root.ownTransform.children.size(); ++i)
        Construct(root.ownTransform.children[i]->gameObject());
}

void Engine::Awaken(Component& component) {
    if (component.awoken) return;
    component.awoken = true;
    component.Awake();
}

void Engine::SetLive(Component& component, bool liveNow) {
    if (component.live == liveNow) return;
    component.live = liveNow;
    if (liveNow) {
        component.slot = live.size();
        live.push_back(&component);
        for (std::size_t h = 0; h < kFrameHookCount; ++h)
            if (component.usesHook[h]) {
                component.hookSlots[h] = hooked[h].members.size();
                hooked[h].members.push_back(&component);
            }
        // A component switched on, off and on again before its Start is queued twice; StartPending
        // skips the second entry because `started` is set by then.
        if (!component.started) pendingStart.push_back(&component);
        component.OnEnable();
    } else {
        // Nulling keeps the other components' slots and the indexes of running walks valid;
        // erasing here would shift them.
        live[component.slot] = nullptr;
        ++freeSlots;
        component.slot = static_cast<std::size_t>(-1);
        for (std::size_t h = 0; h < kFrameHookCount; ++h)
            if (component.usesHook[h]) {
                hooked[h].members[component.hookSlots[h]] = nullptr;
                ++hooked[h].freeSlots;
            }
        component.OnDisable();
    }
}

void Engine::Destroy(SceneObject& object) {
    if (object.destroyQueued) return;
    // Marking the whole tree makes a later Destroy of a child return early, so the queue never
    // gains a pointer that destroying the parent would leave dangling.
    auto mark = [](const SceneObject& o) {
        const_cast<SceneObject&>(o).destroyQueued = true;
        return true;
    };
    object.VisitTree(true, mark);
    destroyQueue.push_back(&object);
}

void Engine::Destroy(Component& component) {
    if (component.destroyed) return;
    component.destroyed = true;
    componentDestroyQueue.push_back(&component);
}

void Engine::DontDestroyOnLoad(SceneObject& object) {
    TF_ASSERT(object.parent() == nullptr, "DontDestroyOnLoad: only root objects can survive scene changes");
    Scene& survivors = sceneManager.SurvivorScene();
    if (&object.scene() == &survivors) return;
    // The old list of roots is edited before MoveTree, while the object still names its old scene.
    std::erase(object.scene().roots, &object);
    sceneManager.MoveTree(object, survivors);
    survivors.roots.push_back(&object);
}

void Engine::DestroyNow(SceneObject& object) {
    // Disable the whole tree first, then run OnDestroy, so no hook sees a half-destroyed child.
    auto disable = [this](const SceneObject& constObject) {
        auto& o = const_cast<SceneObject&>(constObject);
        o.destroyQueued = true;
        for (auto& c : o.components) {
            scheduler.StopAll(c.get());
            if (c->live) SetLive(*c, false);
        }
        o.activeInTree = false;
        return true;
    };
    object.VisitTree(true, disable);
    // Collected after the OnDisable hooks, so the list reflects the tree as they left it.
    std::vector<SceneObject*> doomed;
    auto collect = [&](const SceneObject& o) {
        doomed.push_back(const_cast<SceneObject*>(&o));
        return true;
    };
    object.VisitTree(true, collect);
    for (SceneObject* o : doomed)
        for (auto& c : o->components) {
            c->destroyed = true;
            if (c->awoken) c->OnDestroy();
        }
    // This follows the OnDestroy hooks and precedes the freeing below, so pendingStart keeps no
    // pointer to a freed component.
    for (SceneObject* o : doomed)
        for (auto& c : o->components)
            std::erase(pendingStart, c.get());

    Scene& scene = object.scene();
    if (Transform* parent = object.ownTransform.parentTransform)
        std::erase(parent->children, &object.ownTransform);
    else
        std::erase(scene.roots, &object);
    // This frees the objects: the scene owns children and root alike, while the links removed
    // above are plain pointers.
    std::erase_if(scene.objects, [&](const std::unique_ptr<SceneObject>& owned) {
        return std::find(doomed.begin(), doomed.end(), owned.get()) != doomed.end();
    });
}

void Engine::DestroyComponentNow(Component& component) {
    scheduler.StopAll(&component);
    if (component.live) SetLive(component, false);
    if (component.awoken) component.OnDestroy();
    std::erase(pendingStart, &component);
    // Erasing frees the component, so `component` must not be used after this.
    std::erase_if(component.owner->components, [&](const auto& owned) { return owned.get() == &component; });
}

void Engine::CommitDestroyed() {
    // Hooks run here may queue more destruction, so the loop repeats until both queues are empty.
    // Each queue is swapped out first, which keeps such additions from disturbing the walk.
    // Components of a queued object are left to DestroyNow.
    while (!componentDestroyQueue.empty() || !destroyQueue.empty()) {
        for (Component* c : std::exchange(componentDestroyQueue, {}))
            if (!c->owner->destroyQueued) DestroyComponentNow(*c);
        for (SceneObject* o : std::exchange(destroyQueue, {}))
            DestroyNow(*o);
    }
    for (std::size_t h = 0; h < kFrameHookCount; ++h) {
        HookList& list = hooked[h];
        if (list.freeSlots == 0) continue;
        // Closing gaps moves members, so their stored indexes are rewritten: [A, null, C] becomes
        // [A, C] and C's index drops from 2 to 1.
        std::erase(list.members, nullptr);
        for (std::size_t i = 0; i < list.members.size(); ++i)
            list.members[i]->hookSlots[h] = i;
        list.freeSlots = 0;
    }
    if (freeSlots == 0) return;
    std::erase(live, nullptr);
    for (std::size_t i = 0; i < live.size(); ++i)
        live[i]->slot = i;
    freeSlots = 0;
}

// --- frame loop ----------------------------------------------------------------------------------

template <typename Hook> void Engine::ForEachLive(Hook hook) {
    const std::size_t count = live.size(); // components enabled meanwhile wait for the next frame
    for (std::size_t i = 0; i < count; ++i)
        if (Component* c = live[i]; c && c->started) hook(*c);
}

template <typename Hook> void Engine::ForEachHooked(FrameHook which, Hook hook) {
    std::vector<Component*>& members = hooked[static_cast<std::size_t>(which)].members;
    const std::size_t count = members.size(); // as in ForEachLive
    // Members are reached by index because a hook may enable components and reallocate the vector.
    // Slots nulled earlier in the walk are skipped.
    for (std::size_t i = 0; i < count; ++i)
        if (Component* c = members[i]; c && c->started) hook(*c);
}

void Engine::StartPending() {
    // A Start may enable further components, which are started in the next round. One disabled
    // before its turn is dropped, and SetLive queues it again when it is enabled.
    while (!pendingStart.empty()) {
        for (Component* c : std::exchange(pendingStart, {})) {
            if (!c->live || c->started) continue;
            c->started = true;
            c->Start();
        }
    }
}

void Engine::FixedStep() {
    clock.BeginFixedStep();
    StartPending();
    ForEachHooked(FrameHook::FixedUpdate, [](Component& c) { c.FixedUpdate(); });
    for (EngineSystem* system : systems)
        system->FixedStep(clock.time());
    clock.EndFixedStep();
}

void Engine::Frame(float realSeconds) {
    const int fixedSteps = clock.BeginFrame(realSeconds);
    for (EngineSystem* system : systems)
        system->BeginFrame(clock.time());
    sceneManager.Advance();
    for (auto& action : mainQueue.Take())
        action();
    StartPending();
    for (int i = 0; i < fixedSteps; ++i)
        FixedStep();
    // Components enabled in the fixed steps get Start before Update. Those enabled during Update
    // are not started yet, so LateUpdate skips them and they begin next frame.
    StartPending();
    ForEachHooked(FrameHook::Update, [](Component& c) { c.Update(); });
    // Routines and tweens run between the two hooks, so LateUpdate sees the positions they set
    // this frame.
    scheduler.ResumeUpdateWaits();
    tweenManager->Update(clock.time().deltaTime, clock.time().unscaledDeltaTime);
    ForEachHooked(FrameHook::LateUpdate, [](Component& c) { c.LateUpdate(); });
    for (EngineSystem* system : systems)
        system->Render(clock.time());
    scheduler.ResumeEndOfFrameWaits();
    // No walk over the component lists is running at this point, so they can be compacted.
    CommitDestroyed();
    if (settings->IsDirty()) settings->Save();
}

void Engine::RunHeadless(long long maxFrames) {
    constexpr float kVirtualFrame = 1.0f / 60.0f;
    for (long long frame = 0; (maxFrames < 0 || frame < maxFrames) && !quitRequested; ++frame)
        Frame(kVirtualFrame);
}

void Engine::RunRealTime(long long maxFrames) {
    using Clock = std::chrono::steady_clock;
    Clock::time_point last = Clock::now();
    for (long long frame = 0; (maxFrames < 0 || frame < maxFrames) && !quitRequested; ++frame) {
        const Clock::time_point now = Clock::now();
        Frame(std::chrono::duration<float>(now - last).count());
        // Keeping the frame's start, not its end, counts the sleep below in the next frame's
        // length. At 60 frames per second, a frame that worked 5 ms sleeps about 11.7 ms, and the
        // next one is told roughly 16.7 ms.
        last = now;
        if (appInfo.targetFrameRate <= 0 || appInfo.uncapped) continue;
        // Without vsync (or with a slower display) this keeps the loop from burning a whole core.
        const auto budget = std::chrono::duration<double>(1.0 / appInfo.targetFrameRate);
        std::this_thread::sleep_until(now + std::chrono::duration_cast<Clock::duration>(budget));
    }
}

void Engine::SetApplicationPaused(bool paused) {
    // Components whose Start has not run yet are not told.
    ForEachLive([paused](Component& c) { c.OnApplicationPause(paused); });
}

void Engine::AddSystem(EngineSystem& system) {
    // Only the pointer is kept: the system must outlive its registration, so remove it before
    // destroying it.
    systems.push_back(&system);
}

void Engine::RemoveSystem(EngineSystem& system) {
    std::erase(systems, &system);
}

SceneObject* Engine::Find(std::string_view name) const {
    for (Scene* scene : sceneManager.AllScenes())
        for (const auto& object : scene->objects)
            if (object->activeInHierarchy() && object->name() == name) return object.get();
    return nullptr;
}

} // namespace tf
