#pragma once
/// UIPause: the screen of the in-race pause button. Continue resumes the race under the in-race
/// screen; retry starts the level again straight away (logged as a restart); home abandons it for
/// the garage (nothing is logged).

#include "ui_kit/PopupBase.h"

namespace Pellam {

class UIPause : public PopupBase {
public:
    UIPause();

    void OnContinue();
    void OnRetry();
    void OnHome();
};

} // namespace Pellam
