/*
 * Sends the player to the store page of the identifier that StorePage::Bundle settles on; OnUpdate
 * neither hides the prompt nor remembers an answer, so it can be called again.
 */
#include "screens/gates/UIUpdate.h"

#include "data/DataManager.h"
#include "engine/Engine.h"
#include "screens/gates/StorePage.h"

namespace Pellam {

UIUpdate::UIUpdate() {
    Answers<UIUpdate>();
}

std::string UIUpdate::AppID_iOS() const {
    const DataManager* data = DataManager::Instance;
    return data && !data->appID_ios.empty() ? data->appID_ios : appID_ios;
}

std::string UIUpdate::Bundle_Android() const {
    return StorePage::Bundle(bundle_android);
}

void UIUpdate::OnUpdate() {
    ++pagesOpened;
    engine().app().OpenURL(StorePage::Url(Bundle_Android()));
}

} // namespace Pellam
