/*
 * Picks the application identifier for a store link and builds that link. Url puts its argument
 * into the address unescaped, so callers pass it what Bundle returned.
 */
#include "screens/gates/StorePage.h"

#include "data/DataManager.h"
#include "engine/AppInfo.h"
#include "engine/Log.h"

#include <algorithm>
#include <cctype>

namespace Pellam::StorePage {

namespace {
// The unsigned char parameter keeps std::isalnum defined for bytes above 127. An empty id fails
// too, so "" ends in the fallback.
bool PlainIdentifier(std::string_view id) {
    return !id.empty() && std::all_of(id.begin(), id.end(), [](unsigned char c) {
        return std::isalnum(c) || c == '.' || c == '_';
    });
}
} // namespace

std::string Bundle(std::string_view own) {
    std::string_view chosen = own;
    if (DataManager::Instance && !DataManager::Instance->bundle_android.empty())
        chosen = DataManager::Instance->bundle_android;
    if (PlainIdentifier(chosen)) return std::string(chosen);
    tf::Log::Warning("[Store] '" + std::string(chosen) +
                     "' is not an application identifier: using the game's own");
    return std::string(tf::AppInfo::identifier());
}

std::string Url(std::string_view bundle) {
    return "https://play.google.com/store/apps/details?id=" + std::string(bundle);
}

} // namespace Pellam::StorePage
