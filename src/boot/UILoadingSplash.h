#pragma once
/// UILoadingSplash: the splash scene. Fills its bar toward 0.9 over `timeWait` seconds (a visual only)
/// while it loads `startScene` as the only scene, activating it once the load reaches 0.9. Its
/// first frame is the backdrop and the bar alone, so it shows before any font is read.

#include "engine/Component.h"
#include "engine/Routine.h"

#include <string>

namespace tf {
class Image;
class SceneObject;
}

namespace Pellam {

class UILoadingSplash : public tf::Component {
public:
    tf::Image* imgFill = nullptr;
    /// Shown from the second frame on: the first frame does not wait for the font to load.
    tf::SceneObject* title = nullptr;
    float timeWait = 4.5f;
    std::string startScene = "0_MainScene";

    ~UILoadingSplash() override;

protected:
    void Start() override;

private:
    tf::Routine LoadStartScene();
    tf::Routine ShowTitle();
};

} // namespace Pellam
