/*
 * Switches the graphics below this object off and on with a key. HideAll fills the list of hidden
 * objects, ShowAgain walks and empties it, and currentState decides which of the two the next
 * press runs.
 */
#include "ui_kit/HideUI.h"

#include "data/DebugManager.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "input/Input.h"
#include "ui/Image.h"
#include "ui/Text.h"

namespace Pellam {

void HideUI::OnEnable() {
    sceneLoadHandle =
        engine().scenes().sceneLoaded.Add([this](tf::Scene&, tf::LoadSceneMode) { objs.clear(); });
}

void HideUI::OnDisable() {
    // The handler captures this component, so it must not stay registered while the component is
    // disabled or gone.
    engine().scenes().sceneLoaded.Remove(sceneLoadHandle);
    sceneLoadHandle = 0;
}

void HideUI::Start() {
    debugManager = engine().FindObjectOfType<DebugManager>();
    input = engine().FindSystem<tf::Input>();
}

void HideUI::Update() {
    if (!input || !input->GetKeyDown(SDL_SCANCODE_P)) return;
    tf::Log::Info("Calling Hide UI");
    if (currentState)
        HideAll();
    else
        ShowAgain();
}

void HideUI::HideAll() {
    // Generic because the image and text lists have different element types. An object carrying
    // both is listed twice, which only enables its graphics twice later.
    auto hide = [this](auto components) {
        for (tf::Component* c : components) {
            objs.emplace_back(&c->transform());
            c->SetEnabled(false);
        }
    };
    hide(gameObject().GetComponentsInChildren<tf::Image>());
    hide(gameObject().GetComponentsInChildren<tf::Text>());
    currentState = false;
}

void HideUI::ShowAgain() {
    for (const tf::SceneRef<tf::Transform>& ref : objs) {
        tf::Transform* hidden = ref.get();
        // The reference is weak and yields null once its object is destroyed.
        if (!hidden) continue;
        tf::SceneObject* object = &hidden->gameObject();
        for (tf::Text* text : object->GetComponentsInChildren<tf::Text>())
            text->SetEnabled(true);
        for (tf::Image* image : object->GetComponentsInChildren<tf::Image>())
            image->SetEnabled(true);
    }
    currentState = true;
    objs.clear();
}

} // namespace Pellam
