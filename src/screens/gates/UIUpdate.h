#pragma once
/// UIUpdate: the forced update prompt. Its only button opens the game's store page; there is no way
/// past it (the boot does not go on behind it).

#include "ui_kit/PopupBase.h"

#include <string>

namespace Pellam {

class UIUpdate : public PopupBase {
public:
    std::string appID_ios;
    std::string bundle_android;

    UIUpdate();

    std::string AppID_iOS() const;
    std::string Bundle_Android() const;
    /// Opens the store page.
    void OnUpdate();
    /// Pages opened so far (tests).
    int opened() const { return pagesOpened; }

private:
    int pagesOpened = 0;
};

} // namespace Pellam
