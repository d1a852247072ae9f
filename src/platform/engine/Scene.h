#pragma once
// Scene: a named set of scene objects that is loaded and unloaded as a whole.
// The Scene owns every object in it; roots keep their order (the order of creation or as set).

#include <memory>
#include <string>
#include <vector>

namespace tf {

class SceneObject;

class Scene {
public:
    explicit Scene(std::string name) : sceneName(std::move(name)) {}
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& name() const { return sceneName; }
    bool isLoaded() const { return loaded; }
    const std::vector<SceneObject*>& GetRootGameObjects() const { return roots; }
    std::size_t ObjectCount() const { return objects.size(); }

private:
    friend class Engine;
    friend class SceneManager;
    friend class SceneObject;
    friend class Transform;

    std::string sceneName;
    bool loaded = false;
    std::vector<std::unique_ptr<SceneObject>> objects; ///< every object, roots and children
    std::vector<SceneObject*> roots;
};

} // namespace tf
