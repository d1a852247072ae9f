#pragma once
/// SceneHelper: swaps the one content scene loaded beside the main scene. One per run: the first
/// created is `instance` and survives scene changes; a later one destroys its own object. It logs
/// every scene load and unload. Callbacks are optional and get whether the swap succeeded.

#include "engine/Component.h"
#include "engine/Routine.h"

#include <functional>
#include <string>

namespace tf {
class Scene;
enum class LoadSceneMode;
} // namespace tf

namespace Pellam {

class SceneHelper : public tf::Component {
public:
    using Callback = std::function<void(bool)>;

    static inline SceneHelper* instance = nullptr;
    /// False from any scene load or unload until one frame after a load.
    static bool isLoaded() { return loadedFlag; }

    /// Starts DOLoadScene on the instance; does nothing without one.
    static void LoadScene(std::string sceneName, Callback callback = {});
    /// Unloads the content scene at `index` (if any), loads `sceneName` additively and makes it the
    /// active scene. Run it to its end from another routine, or through LoadScene.
    static tf::Routine DOLoadScene(std::string sceneName, Callback callback = {});
    static void Unload(int index = 1);
    static tf::Routine DOUnload(int index = 1);

    ~SceneHelper() override;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void OnSceneLoaded(tf::Scene& scene, tf::LoadSceneMode mode);
    void OnSceneUnloaded(tf::Scene& scene);
    tf::Routine SetLoadedNextFrame();

    static inline bool loadedFlag = false;
    bool registered = false;
};

} // namespace Pellam
