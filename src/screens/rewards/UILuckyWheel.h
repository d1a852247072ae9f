#pragma once
/// UILuckyWheel: the prize wheel. InitGacha fills `fullCircles` sectors: in daily mode the open
/// blueprint cards of the table (targets locked, unlockable by cards, still short of their price)
/// first, then the head of the table shuffled; in custom mode six cards of the one target bike,
/// rider or helmet interleaved with gold from the custom table, starting with a card. A spin turns
/// the wheel clockwise for `maxLerpRotationTime` seconds on a smootherstep ease through
/// `fullCircles` full turns and lands exactly with the winning sector under the pointer (angle 0);
/// the pointer kicks (and clicks) once per sector boundary passed. Daily mode wins only gold
/// unless RandomReward; custom mode wins its target's card on the target's first spin.

#include "data/records/Enums.h"
#include "engine/Resources.h"
#include "screens/rewards/IGacha.h"

#include <glm/vec4.hpp>
#include <memory>
#include <vector>

namespace tf {
class Transform;
struct Sprite;
} // namespace tf

namespace Pellam {

class SoundFx;
struct CarModel;
struct CustomModel;

class UILuckyWheel : public IGacha {
public:
    static constexpr float kArrowKick = 30;         ///< degrees
    static constexpr float kArrowOut = 0.25f;       ///< seconds to the kick
    static constexpr float kArrowBack = 0.05f;      ///< seconds back to rest
    static constexpr float kSpinSoundDelay = 0.25f; ///< seconds
    static constexpr int kCustomCards = 6;

    tf::Transform* Circle = nullptr;
    tf::Transform* Arrow = nullptr; ///< may be empty
    /// Child 0 an icon image (its own child 0, if any, takes the picture), child 1 a text.
    tf::Template GachaItem;
    tf::Transform* GachaContent = nullptr;
    /// The coloured wedge behind each sector (an image filled radially from the top, clockwise),
    /// made under SectorBacks so every wedge draws below every sector's icon and text. May be empty.
    tf::Template SectorBack;
    tf::Transform* SectorBacks = nullptr;
    std::vector<glm::vec4> sectorColours{
        {0.93f, 0.33f, 0.27f, 1}, {0.20f, 0.45f, 0.88f, 1}, {0.98f, 0.68f, 0.16f, 1}};
    SoundFx* tickSound = nullptr; ///< may be empty
    /// Custom-mode card pictures by target kind; empty: the target's own thumbnail.
    std::shared_ptr<const tf::Sprite> iconHelmet, iconChar, iconBike;
    float angleOffset = 0;
    int fullCircles = 11;
    float maxLerpRotationTime = 4;
    CustomModel* customModel = nullptr; ///< custom target rider or helmet (catalogue entry)
    CarModel* carModel = nullptr;       ///< custom target bike (catalogue entry)

    void InitGacha() override;
    void StartSpin() override;
    int FixedReward() override;

    bool spinning() const { return _isStarted; }
    float angle() const { return currentAngle; }
    int ticks() const { return tickCount; } ///< pointer ticks since the wheel woke
    int award() const { return gachaAward; }
    const std::vector<float>& sectorAngles() const { return _sectorsAngles; }

protected:
    void Update() override;

private:
    void InitCustom();
    void InitDaily();
    void BuildSectors();
    void SetAngle(float degrees);
    void Tick();
    tf::Routine SpinSoundAfter(float seconds);

    bool _isStarted = false;
    std::vector<float> _sectorsAngles;
    float _currentLerpRotationTime = 0;
    float _finalAngle = 0;
    float _startAngle = 0;
    float currentAngle = 0;
    int gachaAward = 0;
    int currentSector = 0;
    std::vector<RewardModel> shuffledList;
    float arrowTime = -1; ///< seconds since the last tick; negative at rest
    int tickCount = 0;
};

} // namespace Pellam
