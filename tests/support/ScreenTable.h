#pragma once
// The game's screens as the layout tests show them, one table for all of them: each case names the
// popup's root object and how to bring it up in a given state (a time-up fail, a bike offer short of
// gold, the first race's controls hint...). A test picks the cases it checks by label, in its order,
// and ShowEach shows them one after the other, letting each settle before the check.

#include "boot/UILanguage.h"
#include "data/DataManager.h"
#include "engine/Engine.h"
#include "engine/Prefs.h"
#include "garage/GarageController.h"
#include "race/LevelController.h"
#include "race/screen/ControlsHint.h"
#include "race/screen/UIIngame.h"
#include "screens/garage/UIClaimCar.h"
#include "screens/garage/UIGarage.h"
#include "screens/gates/ConsentFormStage.h"
#include "screens/gates/UIRate.h"
#include "screens/gates/UISelectAge.h"
#include "screens/gates/UIUpdate.h"
#include "screens/menu/UILevel.h"
#include "screens/menu/UISetting.h"
#include "screens/result/ScreenKit.h"
#include "screens/result/UIComplete.h"
#include "screens/result/UIFail.h"
#include "screens/result/UIPause.h"
#include "screens/result/UITimeUp.h"
#include "screens/rewards/RewardLayouts.h"
#include "screens/rewards/UIDaily.h"
#include "screens/rewards/UIGacha.h"
#include "screens/rewards/UILuckyBoard.h"
#include "screens/rewards/UILuckyBox.h"
#include "screens/rewards/UILuckyCard.h"
#include "screens/widgets/UINotify.h"
#include "ui_kit/UIManager.h"

#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <string_view>
#include <vector>

namespace Pellam::test {

/// What the cases reach into.
struct ScreenStage {
    tf::Engine& engine;
    DataManager& data;
    LevelController& race;
    tf::SceneObject& popups;              ///< the canvas's popup container
    GarageController* garage = nullptr;   ///< the showroom's, for the bike offer
    tf::SceneObject* boardHost = nullptr; ///< the lucky board, made on its first showing
    ConsentFormStage* consent = nullptr;  ///< the consent form, made on its first showing
};

struct ScreenCase {
    std::string label; ///< unique: the screen and its state
    std::string root;  ///< the object to check under
    std::function<void(ScreenStage&)> show;
    std::function<void(ScreenStage&)> settled = {}; ///< after the entry animations
    std::function<void(ScreenStage&)> leave = {};   ///< undoes what the case changed
};

inline UIIngame& Ingame() {
    return *UIManager::Instance->GetUI<UIIngame>();
}

/// The first race (the controls hint is due) with the hint of a desktop or of a touch screen.
inline void ShowFirstRace(ScreenStage& stage, bool touch) {
    stage.engine.prefs().SetInt(ControlsHint::kShownKey, 0);
    UIIngame* ingame = &Ingame();
    ingame->hint->touchScreen = touch;
    UIManager::Instance->ShowPopup<UIIngame>([ingame] { ingame->ResetUI(); });
}

inline void LeaveFirstRace(ScreenStage&) {
    Ingame().hint->Hide();
    Ingame().hint->touchScreen = false;
}

/// The consent form over the game, on the page of `kind`.
inline void ShowConsentForm(ScreenStage& stage, tf::ConsentFormKind kind) {
    if (!stage.consent)
        stage.consent =
            &stage.engine.CreateObject("ConsentHost", &stage.popups).AddComponent<ConsentFormStage>();
    stage.consent->gameObject().SetActive(true);
    stage.consent->Present(kind, {}, [](std::optional<tf::ConsentChoices>) {});
}

inline void LeaveConsentForm(ScreenStage& stage) {
    stage.consent->gameObject().SetActive(false);
}

inline const std::vector<ScreenCase>& AllScreenCases() {
    static const std::vector<ScreenCase> cases = {
        {"UIGarage", "UIGarage", [](ScreenStage&) { UIManager::Instance->ShowPopup<UIGarage>(); }},
        {"UIClaimCar", "UIClaimCar",
         [](ScreenStage& stage) {
             stage.garage->LoadCar(*stage.data.GetCar(2, 0));
             UIManager::Instance->ShowPopup<UIClaimCar>();
         }},
        {"UIClaimCar short of gold", "UIClaimCar",
         [](ScreenStage& stage) {
             stage.data._player.currentGold = 0; // the blueprint and advert ways show
             stage.garage->LoadCar(*stage.data.GetCar(2, 0));
             UIManager::Instance->ShowPopup<UIClaimCar>();
         }},
        {"UILevel", "UILevel", [](ScreenStage&) { UIManager::Instance->ShowPopup<UILevel>(); }},
        {"UISetting", "UISetting", [](ScreenStage&) { UIManager::Instance->ShowPopup<UISetting>(); }},
        {"UIIngame", "UIIngame", [](ScreenStage&) { UIManager::Instance->ShowPopup<UIIngame>(); }},
        {"UIIngame first race keys",
         "UIIngame",
         [](ScreenStage& stage) { ShowFirstRace(stage, false); },
         {},
         LeaveFirstRace},
        {"UIIngame first race touch",
         "UIIngame",
         [](ScreenStage& stage) { ShowFirstRace(stage, true); },
         {},
         LeaveFirstRace},
        {"UIPause", "UIPause", [](ScreenStage&) { UIManager::Instance->ShowPopup<UIPause>(); }},
        {"UIFail", "UIFail",
         [](ScreenStage& stage) {
             stage.race.failType = FAIL_TYPE::CRASH;
             UIManager::Instance->ShowPopup<UIFail>();
         }},
        {"UIFail time up",
         "UIFail",
         [](ScreenStage& stage) {
             stage.race.failType = FAIL_TYPE::TIME_UP;
             UIManager::Instance->ShowPopup<UIFail>();
         },
         {},
         [](ScreenStage& stage) { stage.race.failType = FAIL_TYPE::CRASH; }},
        {"UITimeUp", "UITimeUp", [](ScreenStage&) { UIManager::Instance->ShowPopup<UITimeUp>(); }},
        {"UIComplete", "UIComplete", [](ScreenStage&) { UIManager::Instance->ShowPopup<UIComplete>(); }},
        {"UIDaily", "UIDaily", [](ScreenStage&) { UIManager::Instance->ShowPopup<UIDaily>(); }},
        {"UIGacha", "UIGacha", [](ScreenStage&) { UIManager::Instance->ShowPopup<UIGacha>(); }},
        {"UINotify", "UINotify", [](ScreenStage&) { UIManager::Instance->ShowPopup<UINotify>(); }},
        {"UILanguage", "UILanguage", [](ScreenStage&) { UIManager::Instance->ShowPopup<UILanguage>(); }},
        {"UILuckyBox turned", "UILuckyBox",
         [](ScreenStage&) { UIManager::Instance->ShowPopup<UILuckyBox>(); },
         [](ScreenStage&) {
             // The free card turned: the claim, close and advert buttons show.
             auto* draw = static_cast<UILuckyCard*>(UIManager::Instance->GetUI<UILuckyBox>()->luckyGacha);
             ASSERT_FALSE(draw->cards().empty());
             draw->OnClickCard(*draw->cards().front());
         }},
        {"UILuckyBoard",
         "LuckyBoard",
         [](ScreenStage& stage) {
             // Not one of the canvas's popups: a screen of its own over them, as a luck game hosts it.
             if (!stage.boardHost) {
                 stage.boardHost = &ScreenKit::PopupRoot(stage.popups, "LuckyBoardHost");
                 ScreenKit::Dim(*stage.boardHost);
                 BuildLuckyBoard(*stage.boardHost);
             }
             stage.boardHost->SetActive(true);
             stage.boardHost->transform()
                 .Find("LuckyBoard")
                 ->gameObject()
                 .GetComponent<UILuckyBoard>()
                 ->InitGacha();
         },
         {},
         [](ScreenStage& stage) { stage.boardHost->SetActive(false); }},
        {"UISelectAge", "UISelectAge",
         [](ScreenStage&) {
             UIManager::Instance->ShowPopup<UISelectAge>();
             UIManager::Instance->GetUI<UISelectAge>()->SetAge(1); // the confirm button shows too
         }},
        {"UIRate", "UIRate", [](ScreenStage&) { UIManager::Instance->ShowPopup<UIRate>(); }},
        {"UIUpdate", "UIUpdate", [](ScreenStage&) { UIManager::Instance->ShowPopup<UIUpdate>(); }},
        {"Consent form",
         "ConsentForm",
         [](ScreenStage& stage) { ShowConsentForm(stage, tf::ConsentFormKind::Consent); },
         {},
         LeaveConsentForm},
        {"Privacy options form",
         "ConsentForm",
         [](ScreenStage& stage) { ShowConsentForm(stage, tf::ConsentFormKind::PrivacyOptions); },
         {},
         LeaveConsentForm},
    };
    return cases;
}

/// The cases with these labels, in this order.
inline std::vector<ScreenCase> ScreenCases(std::initializer_list<std::string_view> labels) {
    std::vector<ScreenCase> picked;
    for (std::string_view label : labels) {
        bool found = false;
        for (const ScreenCase& c : AllScreenCases())
            if (c.label == label) {
                picked.push_back(c);
                found = true;
            }
        if (!found) ADD_FAILURE() << "no screen case \"" << label << "\"";
    }
    return picked;
}

/// Shows each case, waits `settleSeconds` through `wait`, then runs `check` on it.
inline void ShowEach(const std::vector<ScreenCase>& cases, ScreenStage& stage, float settleSeconds,
                     const std::function<void(float)>& wait,
                     const std::function<void(const ScreenCase&)>& check) {
    for (const ScreenCase& c : cases) {
        SCOPED_TRACE(c.label);
        c.show(stage);
        wait(settleSeconds);
        if (c.settled) {
            c.settled(stage);
            wait(2);
        }
        check(c);
        if (c.leave) c.leave(stage);
    }
}

} // namespace Pellam::test
