#include "boot/BootStandIns.h"

namespace Pellam::BootStandIns {

void SkipAdvert(std::string_view call) {
    tf::Log::Info("[Route] no banner or native adverts yet: skipping " + std::string(call));
}

tf::Routine GatherConsent(tf::Routine followUp) {
    tf::Log::Info("[Route] no consent gate yet: adverts may be requested");
    co_await std::move(followUp);
}

} // namespace Pellam::BootStandIns
