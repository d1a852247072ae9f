/*
 * Runs loading as a chain: Load sends one request, and its callback either stores the handle or
 * calls Load again for the next id with the same events. The weak self pointer and the request
 * number decide whether a late result still counts.
 */
#include "ads/AdSlot.h"

namespace Pellam {
std::string TrimmedId(const std::string& text) {
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string::npos) return {};
    return text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
}

AdSlot::~AdSlot() {
    *self = nullptr;
    Clear();
}

void AdSlot::Clear() {
    if (service && ad) service->Destroy(ad);
    ad = 0;
}

void AdSlot::Load(tf::IAdService* adService, bool reset, Events events) {
    if (reset) retry = 0;
    if (!adService || retry >= ids.size()) return;
    service = adService;
    Clear();
    if (events.call) events.call();
    const tf::AdLoadRequest request{format, network, TrimmedId(ids[retry]), size, position};
    // Captured by value: if this is 4 and a newer Load or Forget raises requests to 5, the result
    // of 4 is dropped.
    const std::uint64_t mine = ++requests;
    service->Load(request, [weak = std::weak_ptr<AdSlot*>(self), events,
                            mine](tf::AdHandle loaded, const std::optional<tf::AdError>& error) {
        auto alive = weak.lock();
        AdSlot* slot = alive ? *alive : nullptr;
        if (!slot) return;
        if (mine != slot->requests) {
            // A newer request replaced this one: its result neither fills the slot nor moves on.
            if (loaded) slot->service->Destroy(loaded);
            return;
        }
        if (!error) {
            slot->ad = loaded;
            if (events.loaded) events.loaded();
            return;
        }
        if (events.failed) events.failed(*error);
        // With three ids, a failure at index 1 moves on to 2; at index 2 the test is 3 < 3, so
        // gaveUp runs.
        if (slot->retry + 1 < slot->ids.size()) {
            ++slot->retry;
            slot->Load(slot->service, false, events);
        } else if (events.gaveUp) {
            events.gaveUp();
        }
    });
}

} // namespace Pellam
