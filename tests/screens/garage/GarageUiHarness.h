#pragma once
// The main canvas (every popup, the garage screens among them) over the garage scene, on a stepped
// engine with physics, input, the UI system, a null renderer and a data service on the built-in
// catalogue with a memory store. A fake advert service can be registered.

#include "support/GameUiWorld.h"
#include "data/DataManager.h"
#include "data/MemorySaveStore.h"
#include "data/catalogue/CatalogueLoader.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "garage/GarageController.h"
#include "garage/GarageScene.h"
#include "input/Input.h"
#include "physics/PhysicsWorld.h"
#include "race/templates/RaceTemplates.h"
#include "render/NullBackend.h"
#include "render/Renderer.h"
#include "ads/RewardedAdverts.h"
#include "screens/garage/UIClaimCar.h"
#include "screens/garage/UIGarage.h"
#include "screens/garage/UIGarageButton.h"
#include "screens/garage/UIGarageCustomize.h"
#include "boot/MainCanvas.h"
#include "ui_kit/UIManager.h"
#include "ui/Button.h"
#include "ui/Text.h"
#include "ui/UiSystem.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace Pellam::test {

/// Records the videos asked for; the test decides how each one ends.
struct FakeAdverts final : RewardedAdverts {
    std::vector<ADTYPE> requested;
    FakeAdverts() { Instance = this; }
    void ShowReward(ADTYPE adType) override { requested.push_back(adType); }
    void Finish(ADTYPE adType, bool isDone = true) { OnRewardComplete.Raise(isDone, adType); }
};

class GarageUi : public ::testing::Test, protected GameUiWorld {
protected:
    GarageUi() {
        tf::Log::SetEcho(false);
        RegisterRaceTemplates(engine.resources());
        data = &engine.CreateObject("DataManager").AddComponent<DataManager>();
        auto memory = std::make_unique<MemorySaveStore>();
        store = memory.get();
        data->SetSaveStore(std::move(memory));
        data->SetCatalogue(LoadCatalogue(engine.resources()));
        data->StartRoutine(data->DoLoadData());
        Step(1);
        canvas = BuildMainCanvas(engine);
    }
    ~GarageUi() override {
        engine.scenes().UnloadAll();
        tf::Log::SetEcho(true);
    }

    /// The showroom (it opens on the next frames).
    void BuildShowroom() {
        BuildGarageScene(engine, engine.scenes().GetActiveScene());
        garage = GarageController::Instance;
        Step(2);
    }
    /// The garage screen, shown and settled.
    UIGarage& ShowGarage() {
        UIManager::Instance->ShowPopup<UIGarage>();
        Step(30);
        return *UIManager::Instance->GetUI<UIGarage>();
    }

    void Step(int frames) { Frame(frames); }
    void Seconds(float seconds) { Step(static_cast<int>(seconds / kFrame + 0.5f)); }

    /// The object of this name under the popup container (depth first), or nullptr.
    tf::SceneObject* Find(const std::string& name, tf::Transform* from = nullptr) const {
        tf::Transform& root = from ? *from : canvas.popups->transform();
        for (std::size_t i = 0; i < root.childCount(); ++i) {
            tf::Transform& child = root.GetChild(i);
            if (child.gameObject().name() == name) return &child.gameObject();
            if (tf::SceneObject* found = Find(name, &child)) return found;
        }
        return nullptr;
    }
    /// Taps a control as a touch would (it must be shown).
    void Tap(const std::string& name) {
        tf::SceneObject* object = Find(name);
        ASSERT_NE(object, nullptr) << name;
        ASSERT_TRUE(object->activeInHierarchy()) << name << " is hidden";
        object->GetComponent<tf::Button>()->Press();
        Step(1);
    }
    bool Shown(const std::string& name) const {
        tf::SceneObject* object = Find(name);
        if (!object) ADD_FAILURE() << "no object " << name;
        return object && object->activeInHierarchy();
    }
    /// The label of a button (its "Text" child) or the text on the object itself.
    std::string TextOf(const std::string& name) const {
        tf::SceneObject* object = Find(name);
        if (!object) return "<missing " + name + ">";
        if (auto* text = object->GetComponent<tf::Text>()) return text->text;
        tf::Transform* label = object->transform().Find("Text");
        return label ? label->gameObject().GetComponent<tf::Text>()->text : "";
    }

    PlayerModel& player() { return data->_player; }
    UIGarageButton& Panel() { return *Find("Purchase")->GetComponent<UIGarageButton>(); }
    UIClaimCar* Offer() { return UIManager::Instance->GetUI<UIClaimCar>(); }
    bool OfferUp() { return Offer() && Offer()->gameObject().activeInHierarchy(); }

    tf::PhysicsWorld physics{engine};
    tf::Renderer renderer{engine, std::make_unique<tf::NullBackend>()};
    DataManager* data = nullptr;
    MemorySaveStore* store = nullptr;
    MainCanvas canvas;
    GarageController* garage = nullptr;
};

} // namespace Pellam::test
