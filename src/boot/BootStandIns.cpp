/*
 * Writes one log line naming the advert call being skipped.
 */
#include "boot/BootStandIns.h"

namespace Pellam::BootStandIns {

void SkipAdvert(std::string_view call) {
    tf::Log::Info("[Route] no banner or native adverts yet: skipping " + std::string(call));
}

} // namespace Pellam::BootStandIns
