#pragma once
// A headless engine with Input and UiSystem on a 1280 x 720 screen and one canvas at scale 1.

#include "engine/Engine.h"
#include "input/Input.h"
#include "ui/Canvas.h"
#include "ui/Image.h"
#include "ui/RectTransform.h"
#include "ui/UiSystem.h"

#include <gtest/gtest.h>

namespace tf::test {

class UiFixture : public ::testing::Test {
protected:
    static constexpr float kFrame = 1.0f / 60.0f;

    Engine engine;
    Input input{engine.app()};
    UiSystem ui{engine, input};
    SceneObject& canvasObject = engine.CreateObject("Canvas");
    Canvas& canvas = canvasObject.AddComponent<Canvas>();

    UiFixture() {
        engine.AddSystem(input);
        engine.AddSystem(ui);
    }
    ~UiFixture() override {
        engine.RemoveSystem(ui);
        engine.RemoveSystem(input);
    }

    /// A child with a rectangle of `size` centred at `centre` (canvas units from the canvas centre).
    RectTransform& Box(const std::string& name, glm::vec2 centre, glm::vec2 size,
                       SceneObject* parent = nullptr) {
        SceneObject& object = engine.CreateObject(name, parent ? parent : &canvasObject);
        auto& rect = object.AddComponent<RectTransform>();
        rect.SetSizeDelta(size);
        rect.SetAnchoredPosition(centre);
        return rect;
    }
    /// The same with a raycast-target image.
    Image& ImageBox(const std::string& name, glm::vec2 centre, glm::vec2 size,
                    SceneObject* parent = nullptr) {
        return Box(name, centre, size, parent).gameObject().AddComponent<Image>();
    }

    /// Screen pixel of a canvas point (the canvas centre is (640, 360)).
    static glm::vec2 Screen(glm::vec2 canvasPoint) { return canvasPoint + glm::vec2(640.0f, 360.0f); }

    void Frame(int count = 1) {
        for (int i = 0; i < count; ++i)
            engine.Frame(kFrame);
    }
    void Touch(int finger, TouchPhase phase, glm::vec2 canvasPoint) {
        input.InjectTouch(finger, phase, Screen(canvasPoint));
        Frame();
    }
};

} // namespace tf::test
