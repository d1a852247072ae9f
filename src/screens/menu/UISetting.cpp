#include "screens/menu/UISetting.h"

namespace Pellam {

UISetting::UISetting() {
    Answers<UISetting>();
}

// The default medium rectangle shows while the settings are up once the advert controller exists.

void UISetting::OnClose() {
    Hide();
}

} // namespace Pellam
