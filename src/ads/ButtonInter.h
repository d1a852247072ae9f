#pragma once
/// ButtonInter: puts an interstitial before a button's action. A click asks the loader for an
/// interstitial named after the button's object, then raises `OnInterSuccess` (the real action),
/// at once when there is no loader. With `startLevel` the remote level-start rule decides whether
/// an advert may come first.

#include "engine/Component.h"
#include "engine/Event.h"

namespace tf {
class Button;
}

namespace Pellam {

class ButtonInter : public tf::Component {
public:
    tf::Button* _button = nullptr; ///< taken from the same object when not set
    bool startLevel = false;
    tf::Event<> OnInterSuccess;

    void ShowInter();

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
};

} // namespace Pellam
