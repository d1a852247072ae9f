#include "boot/VersionInfo.h"

#include "data/DataManager.h"
#include "engine/AppInfo.h"
#include "engine/SceneObject.h"
#include "ui/Text.h"

namespace Pellam {

void VersionInfo::Start() {
    if (!txtVersion) txtVersion = gameObject().GetComponent<tf::Text>();
    UpdateVersionInfo();
}

std::string VersionInfo::Label(std::string_view version, std::int32_t bundle) {
    return "VERSION " + std::string(version) + " [" + std::to_string(bundle) + "]";
}

void VersionInfo::UpdateVersionInfo() {
    if (DataManager::Instance) bundleVersion = DataManager::Instance->version;
    if (txtVersion) txtVersion->text = Label(tf::AppInfo::version(), bundleVersion);
}

} // namespace Pellam
