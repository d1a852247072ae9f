#pragma once
/// ReviewCardStage: the card of the local in-app review flow, on a canvas of its own over the game:
/// five stars to tap, "Submit" (once a star is chosen) and "Not now" (also the back key). Keyboard:
/// left and right choose the stars. Main thread only.

#include "engine/Component.h"
#include "services/ReviewService.h"

#include <array>
#include <functional>

namespace tf {
class Button;
class Image;
class SceneObject;
} // namespace tf

namespace Pellam {

class KeyFocus;

class ReviewCardStage : public tf::Component, public tf::IReviewPresenter {
public:
    using Attach = std::function<void(tf::IReviewPresenter*)>;

    ~ReviewCardStage() override;
    void SetAttach(Attach attachTo);

    void Present(Done onDone) override;
    bool Showing() const { return static_cast<bool>(done); }
    int stars() const { return chosen; }
    void Choose(int starCount);
    void OnSubmit();
    void OnNotNow();

protected:
    void Awake() override;

private:
    void Finish(int given);

    Attach attach;
    Done done;
    int chosen = 0;
    tf::SceneObject* screen = nullptr;
    std::array<tf::Image*, 5> starImages{};
    tf::Button* submit = nullptr;
    KeyFocus* keys = nullptr;
};

} // namespace Pellam
