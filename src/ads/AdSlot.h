#pragma once
/// AdSlot: one advert of one format and its ordered unit ids. A load with reset starts again at
/// the first id; each failure moves to the next id until the last has failed, then the slot gives
/// up until the next load with reset. Only the newest request counts: a load started while another
/// is on its way replaces it. Main thread only; the service must outlive the slot's loads (results
/// arriving after the slot is gone are dropped).

#include "services/AdService.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Pellam {

/// A unit id without the spaces around it.
std::string TrimmedId(const std::string& id);

class AdSlot {
public:
    struct Events {
        std::function<void()> call;                     ///< a request goes out
        std::function<void()> loaded;                   ///< `ad` is set
        std::function<void(const tf::AdError&)> failed; ///< one id failed
        std::function<void()> gaveUp;                   ///< the last id failed
    };

    AdSlot(tf::AdFormat format, std::vector<std::string> ids) : format(format), ids(std::move(ids)) {}
    ~AdSlot();
    AdSlot(const AdSlot&) = delete;
    AdSlot& operator=(const AdSlot&) = delete;

    /// Destroys the previous advert and requests the id at the retry index (nothing when the list
    /// is used up or there is no service).
    void Load(tf::IAdService* service, bool reset, Events events);
    /// The loaded advert, if the service can show it.
    bool Ready() const { return service && ad && service->CanShow(ad); }
    /// Forgets the advert (the service destroys it).
    void Clear();
    /// Stops waiting for the request on its way (its result is dropped).
    void Forget() { ++requests; }

    tf::AdFormat format;
    std::vector<std::string> ids;
    std::size_t retry = 0;
    tf::AdHandle ad = 0;
    std::string network = "admob";
    tf::AdSize size{};                                        ///< banner views
    tf::BannerPosition position = tf::BannerPosition::Bottom; ///< banner views: where it first sits

private:
    tf::IAdService* service = nullptr;
    std::uint64_t requests = 0;
    std::shared_ptr<AdSlot*> self = std::make_shared<AdSlot*>(this);
};

} // namespace Pellam
