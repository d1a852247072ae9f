#pragma once
// The main canvas over a loaded data service on a headless engine (1920 x 1080, canvas scale 1),
// with taps through the event system, an analytics recorder, stand-in popups for the screens that
// come later, and frame stepping of 1/60 s.
#include "../../data/DataTestSupport.h"
#include "support/GameUiWorld.h"
#include "audio/AudioSystem.h"
#include "engine/Engine.h"
#include "input/Input.h"
#include "ads/RewardedAdverts.h"
#include "analytics/FirebaseManager.h"
#include "boot/MainCanvas.h"
#include "ui_kit/PopupBase.h"
#include "ui_kit/UIManager.h"
#include "ui/RectTransform.h"
#include "ui/UiSystem.h"

#include <cmath>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace Pellam::test {

/// The event names sent to analytics, in order.
struct AnalyticsRecorder final : tf::IAnalytics {
    std::vector<std::string> names;
    void LogEvent(std::string_view name, std::span<const tf::AnalyticsParameter>) override {
        names.emplace_back(name);
    }
    bool Sent(std::string_view name) const {
        return std::find(names.begin(), names.end(), name) != names.end();
    }
};

/// An advert service that records the videos asked for; the test says when one was watched.
struct FakeAdverts final : RewardedAdverts {
    std::vector<ADTYPE> asked;
    FakeAdverts() { Instance = this; }
    void ShowReward(ADTYPE adType) override { asked.push_back(adType); }
    void Watched(ADTYPE adType) { OnRewardComplete.Raise(true, adType); }
    void ClosedEarly(ADTYPE adType) { OnRewardComplete.Raise(false, adType); }
};

/// A popup that answers to a screen class the game does not have yet.
template <typename T> class StandIn : public PopupBase {
public:
    StandIn() { Answers<T>(); }
};

/// Mode 1 with `levels` levels (base gold 400), levels 1 ... `unlocked` open.
inline Catalogue ScreensCatalogue(int levels = 20, int unlocked = 1) {
    Catalogue catalogue = TestCatalogue();
    catalogue.levelData = LevelData{{Mode(1, levels)}};
    for (int i = 0; i < levels; ++i) {
        catalogue.levelData->Modes[0].levels[static_cast<std::size_t>(i)].Unlock = i < unlocked;
        catalogue.levelData->Modes[0].levels[static_cast<std::size_t>(i)].BaseGold = 400;
    }
    return catalogue;
}

class ScreenHarness : public ::testing::Test, protected GameUiWorld {
protected:
    tf::AudioSystem audio{engine, tf::MakeNullAudioDevice()};
    FixedClock clock;
    DataManager* data = nullptr;
    MemorySaveStore* store = nullptr;
    MainCanvas canvas;
    AnalyticsRecorder analytics;

    explicit ScreenHarness(const Catalogue& catalogue = ScreensCatalogue()) {
        tf::Log::SetEcho(false);
        data = &engine.CreateObject("DataManager").AddComponent<DataManager>();
        auto memory = std::make_unique<MemorySaveStore>();
        store = memory.get();
        data->SetSaveStore(std::move(memory));
        data->SetClock(clock);
        data->SetCatalogue(catalogue);
        data->SeedNames(7);
        data->StartRoutine(data->DoLoadData());
        Frame();
        auto& firebase = engine.CreateObject("Firebase").AddComponent<FirebaseManager>();
        firebase.SetServices({nullptr, nullptr, &analytics});
        FirebaseManager::AnalyticStatus = FirebaseStatus::Initialized;
        canvas = BuildMainCanvas(engine);
    }
    ~ScreenHarness() override {
        FirebaseManager::AnalyticStatus = FirebaseStatus::Initialing;
    }

    PlayerModel& player() { return data->_player; }


    /// A stand-in popup for screen class T in the canvas's container.
    template <typename T> StandIn<T>& AddStandIn(const char* name) {
        tf::SceneObject& object = engine.CreateObject(name, canvas.popups);
        object.AddComponent<tf::RectTransform>().Stretch();
        auto& popup = object.AddComponent<StandIn<T>>();
        object.SetActive(false);
        UIManager::Register(popup);
        return popup;
    }

    /// The active object called `name` under `root` (the whole canvas by default), or nullptr.
    tf::SceneObject* Find(const std::string& name, tf::Transform* root = nullptr) {
        tf::Transform& from = root ? *root : canvas.canvas->transform();
        for (std::size_t i = 0; i < from.childCount(); ++i) {
            tf::Transform& child = from.GetChild(i);
            if (!child.gameObject().activeInHierarchy()) continue;
            if (child.gameObject().name() == name) return &child.gameObject();
            if (tf::SceneObject* found = Find(name, &child)) return found;
        }
        return nullptr;
    }
    static glm::vec2 Centre(const tf::SceneObject& object) {
        return object.GetComponent<tf::RectTransform>()->WorldRect().center();
    }
    /// A finger down and up on the active object `name` (under `root`); fails when it is not shown.
    void Tap(const std::string& name, tf::Transform* root = nullptr) {
        tf::SceneObject* object = Find(name, root);
        ASSERT_NE(object, nullptr) << name << " is not shown";
        const glm::vec2 at = Centre(*object);
        input.InjectTouch(0, tf::TouchPhase::Began, at);
        Frame();
        input.InjectTouch(0, tf::TouchPhase::Ended, at);
        Frame();
    }
    /// A drag of `dx` canvas units in `steps` moves, starting at `from`.
    void Swipe(glm::vec2 from, float dx, int steps = 6) {
        input.InjectTouch(0, tf::TouchPhase::Began, from);
        Frame();
        for (int i = 1; i <= steps; ++i) {
            input.InjectTouch(0, tf::TouchPhase::Moved,
                              from + glm::vec2(dx * static_cast<float>(i) / steps, 0));
            Frame();
        }
        input.InjectTouch(0, tf::TouchPhase::Ended, from + glm::vec2(dx, 0));
        Frame();
    }
};

} // namespace Pellam::test
