#pragma once
/// RewardedAdverts: what the reward buttons need of the advert service: whether a video is ready,
/// a load, a rewarded video for a reason, and the events (a video loaded, every unit id failed, a
/// video watched to its reward, with its reason). The advert service registers itself in
/// `Instance`; while nobody has, the reward buttons act as their screens decide.

#include "engine/Event.h"

#include <cstdint>

namespace Pellam {

/// The reason for a rewarded video; its name is also the placement reported for it.
enum class ADTYPE : std::int32_t {
    NONE = 0,
    SPIN = 1,
    FREE_COIN = 2,
    SKIP_LEVEL = 3,
    REVIVE = 4,
    CLAIM_X3 = 5,
    UNLOCK_MODE = 6,
    CLAIM_CAR = 7,
    COMPLETE_X3 = 8,
    TIME_UP = 9,
    BUY_CAR = 10,
    BUY_CHAR = 11,
    BUY_HELMET = 12,
    BUY_WHEEL = 13,
    LUCKY_BOX = 14,
    CLAIM_CHAR = 15,
    CLAIM_HELMET = 16,
    CLAIM_WHEEL = 17,
};

class RewardedAdverts {
public:
    /// The registered advert service, or nullptr while there is none.
    static inline RewardedAdverts* Instance = nullptr;

    /// (isDone, reason): raised when a rewarded video ends.
    tf::Event<bool, ADTYPE> OnRewardComplete;
    tf::Event<> OnRewardLoaded;
    /// Every rewarded unit id failed to load.
    tf::Event<> OnRewardFailed;

    virtual ~RewardedAdverts() {
        if (Instance == this) Instance = nullptr;
    }
    virtual void ShowReward(ADTYPE adType) = 0;
    virtual bool IsRewardReady() const { return true; }
    virtual void LoadAdmobReward(bool /*reset*/ = true) {}
};

} // namespace Pellam
