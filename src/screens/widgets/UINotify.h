#pragma once
/// UINotify: a notice. While it is up the default medium-rectangle advert shows. Its done control
/// (OnDone) puts the player back to level 1, saves, hides the notice and, once it has slid out,
/// returns to the garage. The advert and the route back are reached through the three hooks,
/// which the composition connects; an empty hook is skipped.

#include "ui_kit/PopupBase.h"

#include <functional>

namespace Pellam {

class UINotify : public PopupBase {
public:
    std::function<void()> showMrecDefault; ///< the default medium rectangle, no position override
    std::function<void()> hideMrec;
    std::function<void()> prepareGarage; ///< the router's way back to the garage

    UINotify() { Answers<UINotify>(); }

    void OnDone();

protected:
    void OnEnable() override;
    void OnDisable() override;
};

} // namespace Pellam
