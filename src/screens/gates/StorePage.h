#pragma once
/// The store's details page of the game: "https://play.google.com/store/apps/details?id=<bundle>".
/// The bundle is the data service's `bundle_android` when it has one, else the screen's own; an id
/// that is not a plain application identifier (letters, digits, '.', '_') is refused with a log line
/// and the installed application's identifier is used instead.

#include <string>
#include <string_view>

namespace Pellam::StorePage {

/// The application identifier to send the player to.
std::string Bundle(std::string_view own);
/// The page's address for `bundle`.
std::string Url(std::string_view bundle);

} // namespace Pellam::StorePage
