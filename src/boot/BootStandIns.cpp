#include "boot/BootStandIns.h"

namespace Pellam::BootStandIns {

tf::Routine GatherConsent(tf::Routine followUp) {
    tf::Log::Info("[Route] no consent gate yet: adverts may be requested");
    co_await std::move(followUp);
}

} // namespace Pellam::BootStandIns
