#pragma once
/// AdNativePanel: a popup that shows one native advert in views it lays out itself. The advert
/// controller fills the views (AdNativeViews); the panel then arranges them around what the advert
/// lacks: no picture, no body, no rating or store leave no empty boxes, a missing icon shows the
/// game's own, a long headline shrinks to fit and is cut at its box. A tap on the headline or the
/// call to action is the advert's click.
/// As the native banner (`NativeBanner`) it listens to the controller's native clicks while active:
/// a tap asks for a fresh advert, and the first tap of the run takes away the `ButtonClick`
/// overlay. As the native full-screen panel (`NativeInter`) it turns its spinner until the advert
/// is in and counts 5 (for 2 s), 4, 3, 2, 1 before its close button shows "X" and works; closing
/// plays the exit, runs `OnInterSuccess` and destroys the panel.

#include "ads/AdNativeViews.h"
#include "engine/Routine.h"
#include "ui_kit/PopupBase.h"

#include <glm/vec2.hpp>

namespace Pellam {

class AdNativePanel : public PopupBase, public AdNativeViews {
public:
    AdNativePanel() { Answers<AdNativePanel>(); }

    bool loadingNativeInter = false;
    float rotateSpeed = 100; ///< degrees per second
    int totalCountDown = 5;  ///< seconds

    tf::SceneObject& ViewObject() override { return gameObject(); }
    void AssetsBound() override;

    /// The close button of the full-screen panel.
    void OnNativeClose();
    /// A tap on the native banner.
    void OnClickBanner();

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    tf::Routine CountDown();
    void Listen(bool on);

    glm::vec2 headlineHome{0, 0}; ///< the headline's size with a body under it
    bool listening = false;
    bool closing = false;
};

} // namespace Pellam
