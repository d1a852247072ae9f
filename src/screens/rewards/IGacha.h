#pragma once
/// IGacha: the base of the luck games (the wheel, the card draw, the lucky board). It keeps private
/// copies of its reward tables (made when it wakes), the slots of the current game in `lstReward`,
/// and the one random generator every draw of the game takes from, so a seeded game replays the
/// same draws. A game raises OnSpinStart when a spin or draw starts and OnSpinComplete with the
/// won slot when it ends.

#include "data/catalogue/RewardModel.h"
#include "engine/Component.h"
#include "engine/Event.h"

#include <cstdint>
#include <optional>
#include <random>
#include <vector>

namespace Pellam {

class IGacha : public tf::Component {
public:
    tf::Event<> OnSpinStart;
    tf::Event<const RewardModel&> OnSpinComplete;
    RewardData gachaData;
    RewardData gachaCustomData;
    bool InitAtStart = false;  ///< build the game when it starts, not when its screen shows
    bool RandomReward = false; ///< any slot may win, not only by the game's rule

    /// Builds the slots of a new game.
    virtual void InitGacha() = 0;
    /// Plays one spin or draw.
    virtual void StartSpin() = 0;
    /// The index of the winning slot of the next spin.
    virtual int FixedReward() = 0;

    /// Restarts the generator at `seed` (tests, reproducible runs).
    void Seed(std::uint32_t seed) { random.seed(seed); }
    /// While set, every game that wakes starts its generator at this seed (a reproducible session).
    static inline std::optional<std::uint32_t> sessionSeed;
    const std::vector<RewardModel>& slots() const { return lstReward; }

protected:
    void Awake() override;
    void Start() override;
    /// A uniform index in 0 ... count - 1 (count > 0).
    int RandomIndex(std::size_t count);

    RewardData rewards;
    RewardData rewardsGachaCustom;
    std::vector<RewardModel> lstReward;
    std::mt19937 random{std::random_device{}()};
};

} // namespace Pellam
