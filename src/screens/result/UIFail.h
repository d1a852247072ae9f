#pragma once
/// UIFail: the screen after a failed run. On its show-start it logs the fail and shows the choices
/// of the fail reason: after a crash, continue (revive at the last save point) with the replay
/// choice revealed 3.5 s later; after a time-up with no revive left, only the time-up group. Every
/// reward text reads 0. Replay returns to the garage. The continue button asks for a rewarded
/// advert (REVIVE) and revives once it was watched; without an advert service it revives at once.

#include "ads/ButtonReward.h"
#include "ui_kit/PopupBase.h"

namespace tf {
class Button;
class Text;
} // namespace tf

namespace Pellam {

class SoundFx;

class UIFail : public PopupBase {
public:
    static constexpr float levelReward = 0;
    static constexpr float timeReward = 0;
    float totalReward = 0;
    tf::Text* txtLevel = nullptr;
    tf::Text* txtTime = nullptr;
    tf::Text* txtTotal = nullptr;
    tf::Text* txtFlip = nullptr;
    tf::SceneObject* TimeUpButton = nullptr; ///< the choices after a time-up
    tf::SceneObject* CrashButton = nullptr;  ///< the choices after a crash
    tf::Button* btnContinue = nullptr;       ///< pulses once revealed (an animator on its object)
    tf::Button* btnReplay = nullptr;
    SoundFx* failSound = nullptr; ///< may be empty

    UIFail();

    void SetLevelData();
    void FailSound();
    /// The continue button: the REVIVE advert, then OnContinue.
    void OnContinueAds();
    /// Revives at the last save point.
    void OnContinue();
    void OnReplay();
    /// Starts the level again straight away (logged as a restart), without the garage between.
    void OnRetry();

protected:
    void OnEnable() override;
    void OnDisable() override;

public:
    ButtonReward* continueReward = nullptr; ///< the REVIVE video behind the continue button
};

} // namespace Pellam
