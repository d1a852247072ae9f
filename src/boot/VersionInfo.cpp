/*
 * Builds the version label from the app version and the bundle number, which comes from the data
 * service when there is one and otherwise keeps the field's value.
 */
#include "boot/VersionInfo.h"

#include "data/DataManager.h"
#include "engine/AppInfo.h"
#include "engine/SceneObject.h"
#include "l10n/Localization.h"
#include "ui/Text.h"

#include <fmt/format.h>

namespace Pellam {

void VersionInfo::Start() {
    if (!txtVersion) txtVersion = gameObject().GetComponent<tf::Text>();
    UpdateVersionInfo();
}

std::string VersionInfo::Label(std::string_view version, std::int32_t bundle) {
    return fmt::format(fmt::runtime(tf::Tr("VERSION {0} [{1}]")), version, bundle);
}

void VersionInfo::UpdateVersionInfo() {
    if (DataManager::Instance) bundleVersion = DataManager::Instance->version;
    // The lambda captures this and reads bundleVersion when it runs, so the number is set first.
    if (txtVersion) txtVersion->Localize([this] { return Label(tf::AppInfo::version(), bundleVersion); });
}

} // namespace Pellam
