#pragma once
/// HideUI: a development aid. Each press of P hides every image and text below this object that is
/// active (for clean screenshots), and the next press brings back exactly those. A scene load
/// forgets what was hidden. Needs the engine's Input system; does nothing without it.

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/SceneRef.h"

#include <vector>

namespace tf {
class Input;
class Transform;
} // namespace tf

namespace Pellam {

class DebugManager;

class HideUI : public tf::Component {
public:
    bool currentState = true; ///< the UI is visible; the next press hides it
    /// Objects whose graphics were hidden (held weakly: one may be destroyed while hidden).
    std::vector<tf::SceneRef<tf::Transform>> objs;
    DebugManager* debugManager = nullptr;

protected:
    void OnEnable() override;
    void Start() override;
    void Update() override;
    void OnDisable() override;

private:
    void HideAll();
    void ShowAgain();

    tf::Input* input = nullptr;
    tf::EventHandle sceneLoadHandle = 0;
};

} // namespace Pellam
