/*
 * Keeps an object's place in the hierarchy and its effective active state, and tells the engine
 * when components must wake, go live or stop. SetActive and SetParent change the tree or a flag
 * and then call RefreshActiveInTree, which carries the result down through the children. Until an
 * object is constructed, its components can be attached and its parent changed without any hook
 * running from here.
 */
#include "engine/SceneObject.h"

#include "engine/Assert.h"
#include "engine/Engine.h"

#include <algorithm>

namespace tf {

SceneObject::SceneObject(Engine& engine, Scene& scene, std::string name)
    : ownerEngine(&engine), ownerScene(&scene), objectName(std::move(name)) {}

SceneObject::~SceneObject() = default;

SceneObject* SceneObject::parent() const {
    return ownTransform.parentTransform ? &ownTransform.parentTransform->gameObject() : nullptr;
}

void SceneObject::SetActive(bool active) {
    if (activeFlag == active) return;
    activeFlag = active;
    RefreshActiveInTree();
}

void SceneObject::RefreshActiveInTree() {
    const bool parentActive = !parent() || parent()->activeInTree;
    // An object whose own flag is on stays inactive under an inactive parent. The parent's value
    // must already be current, which is why the walk goes from the top down.
    const bool nowActive = activeFlag && parentActive && !destroyQueued;
    if (nowActive != activeInTree) {
        activeInTree = nowActive;
        if (constructed) {
            // Indexed rather than iterated, because a hook may add components and make the vector
            // reallocate.
            for (std::size_t i = 0; i < components.size(); ++i) {
                Component& c = *components[i];
                if (c.destroyed) continue;
                if (nowActive) {
                    if (!c.awoken) ownerEngine->Awaken(c);
                    // Checked afresh, because Awake may have disabled the component or deactivated
                    // this object.
                    if (c.enabledSelf && !c.live && activeInTree) ownerEngine->SetLive(c, true);
                } else {
                    // Routines stop even for a component that is not live, such as a disabled one.
                    ownerEngine->routines().StopAll(&c);
                    if (c.live) ownerEngine->SetLive(c, false);
                }
            }
        }
    }
    // A hook above may have changed the tree; walk what is there now.
    for (std::size_t i = 0; i < ownTransform.children.size(); ++i)
        ownTransform.children[i]->gameObject().RefreshActiveInTree();
}

void SceneObject::Attach(std::unique_ptr<Component> component) {
    TF_ASSERT(!destroyQueued, "AddComponent on an object that is being destroyed");
    Component& c = *component;
    c.owner = this;
    components.push_back(std::move(component));
    if (!constructed || !activeInTree) return;
    ownerEngine->Awaken(c);
    if (c.enabledSelf && !c.destroyed && activeInTree && !c.live) ownerEngine->SetLive(c, true);
}

void SceneObject::SetParent(SceneObject* newParent, bool worldPositionStays) {
    if (newParent == parent()) return;
    TF_ASSERT(!newParent || !newParent->ownTransform.IsChildOf(ownTransform),
              "SetParent: the new parent is this object or one of its children");
    // World values must be read while the old parent is still linked.
    const glm::vec3 worldPosition = ownTransform.position();
    const glm::quat worldRotation = ownTransform.rotation();
    const glm::vec3 worldScale = ownTransform.lossyScale();

    if (Transform* old = ownTransform.parentTransform)
        std::erase(old->children, &ownTransform);
    else
        std::erase(ownerScene->roots, this);

    Scene& destination = newParent ? newParent->scene() : *ownerScene;
    // Runs only when the new parent lives in another scene; detaching to a root keeps the current
    // scene.
    if (&destination != ownerScene) ownerEngine->sceneManager.MoveTree(*this, destination);

    ownTransform.parentTransform = newParent ? &newParent->ownTransform : nullptr;
    if (newParent)
        newParent->ownTransform.children.push_back(&ownTransform);
    else
        ownerScene->roots.push_back(this);

    if (worldPositionStays) {
        // These setters convert through the parent, so the new link must already be in place. For
        // scale, a world value of 2 under a parent of scale 4 becomes a local 0.5.
        ownTransform.SetPosition(worldPosition);
        ownTransform.SetRotation(worldRotation);
        const glm::vec3 parentScale = newParent ? newParent->ownTransform.lossyScale() : glm::vec3(1.0f);
        ownTransform.localScale = worldScale / parentScale;
    }
    if (constructed) RefreshActiveInTree();
}

std::size_t SceneObject::RootIndex() const {
    const auto& roots = ownerScene->roots;
    return static_cast<std::size_t>(std::find(roots.begin(), roots.end(), this) - roots.begin());
}

void SceneObject::SetRootIndex(std::size_t index) {
    auto& roots = ownerScene->roots;
    // The index counts positions after removal: moving A to 1 in A, B, C gives B, A, C. An index
    // past the end puts the object last.
    std::erase(roots, this);
    roots.insert(roots.begin() + static_cast<std::ptrdiff_t>(std::min(index, roots.size())), this);
}

} // namespace tf
