#pragma once
// The game UI world (headless engine, Input and UiSystem) with a 1920 x 1080 canvas at scale 1, and the popup
// manager on a full-screen child of the canvas with its popup container. Frames of 1/60 s.

#include "engine/Engine.h"
#include "support/GameUiWorld.h"
#include "input/Input.h"
#include "ui_kit/PopupBase.h"
#include "ui_kit/UIManager.h"
#include "ui/Canvas.h"
#include "ui/RectTransform.h"
#include "ui/UiSystem.h"

#include <gtest/gtest.h>
#include <string>

namespace Pellam::test {

class ShellFixture : public ::testing::Test, protected GameUiWorld {
protected:
    tf::SceneObject* canvasObject = nullptr;
    tf::SceneObject* managerObject = nullptr;
    tf::SceneObject* container = nullptr;
    UIManager* manager = nullptr;

    explicit ShellFixture(int width = 1920, int height = 1080) : GameUiWorld(width, height) {
        canvasObject = &engine.CreateObject("Canvas");
        canvasObject->AddComponent<tf::Canvas>();
    }

    static tf::RectTransform& Stretched(tf::SceneObject& object) {
        auto& rect = object.AddComponent<tf::RectTransform>();
        rect.Stretch();
        return rect;
    }

    /// The manager and its container; popups added to the container before this call are listed.
    UIManager& MakeManager() {
        tf::Template layout{"UIManager", [this](tf::SceneObject& root) {
                                Stretched(root);
                                container = &engine.CreateObject("Popups", &root);
                                Stretched(*container);
                                for (auto& add : pending)
                                    add(*container);
                                root.AddComponent<UIManager>();
                            }};
        managerObject = &engine.Instantiate(layout, canvasObject);
        manager = managerObject->GetComponent<UIManager>();
        return *manager;
    }

    /// Queues a popup of class T for the container MakeManager builds (inactive, like every popup
    /// at start); `setup` configures it before it wakes.
    template <typename T, typename Setup> void AddPopup(std::string name, glm::vec2 size, Setup setup) {
        pending.push_back([this, name, size, setup](tf::SceneObject& parent) {
            tf::SceneObject& object = engine.CreateObject(name, &parent);
            auto& rect = object.AddComponent<tf::RectTransform>();
            rect.SetSizeDelta(size);
            setup(object.AddComponent<T>());
            object.SetActive(false);
        });
    }

    template <typename T> T& Popup() {
        T* popup = manager->GetUI<T>();
        EXPECT_NE(popup, nullptr);
        return *popup;
    }


private:
    std::vector<std::function<void(tf::SceneObject&)>> pending;
};

} // namespace Pellam::test
