#pragma once
/// UILoadingSplash: the splash scene. Fills its bar toward 0.9 over `timeWait` seconds (a visual only)
/// while it loads `startScene` as the only scene, activating it once the load reaches 0.9.

#include "engine/Component.h"
#include "engine/Routine.h"

#include <string>

namespace tf {
class Image;
}

namespace Pellam {

class UILoadingSplash : public tf::Component {
public:
    tf::Image* imgFill = nullptr;
    float timeWait = 4.5f;
    std::string startScene = "0_MainScene";

    ~UILoadingSplash() override;

protected:
    void Start() override;

private:
    tf::Routine LoadStartScene();
};

} // namespace Pellam
