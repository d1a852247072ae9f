#pragma once
/// ButtonClick: makes the button on the same object play the click sound of the audio service on
/// every click (nothing while there is no audio service). Without a button it does nothing.

#include "engine/Component.h"

namespace tf {
class Button;
}

namespace Pellam {

class ButtonClick : public tf::Component {
public:
    tf::Button* mButton = nullptr;

protected:
    void Awake() override;
};

} // namespace Pellam
