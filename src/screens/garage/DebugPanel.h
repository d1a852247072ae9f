#pragma once
/// DebugPanel: the controls of the hidden debug panel around DebugManager: the level picker's
/// label follows the picked level, and in development builds F9 switches debug mode (the panel
/// shows while it is on). UnlockAll's message goes to the toast once there is one.

#include "engine/Component.h"

namespace tf {
class Input;
class Text;
} // namespace tf

namespace Pellam {

class DebugManager;

class DebugPanel : public tf::Component {
public:
    DebugManager* debug = nullptr;
    tf::Text* txtLevel = nullptr; ///< "Level N" of the drop-down's selection

    /// Moves the level drop-down by `step` positions, wrapping over the game's levels.
    void StepLevel(int step);

protected:
    void Start() override;
    void Update() override;

private:
    void ShowLevel();

    tf::Input* input = nullptr;
};

} // namespace Pellam
