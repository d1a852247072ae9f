#pragma once
/// HouseAdStage: puts the local network's full-screen adverts on screen, on a canvas of its own over
/// the game's: a card for one of our bikes or levels, a countdown, then a close button (rewarded
/// videos first show "Reward earned"; app-open adverts can be left at once). A touch or click on the
/// close button, Return or Space closes it once the button shows; Esc, the back key and the gamepad's
/// B act as the phone's back button, which does the same. The countdown runs on unscaled time (the
/// game is stopped meanwhile). Main thread only.

#include "engine/Component.h"
#include "services/HouseAdPresenter.h"

#include <functional>
#include <memory>

namespace Pellam {

class HouseAdStage : public tf::Component, public tf::IHouseAdPresenter {
public:
    /// Where the stage hands itself to the advert network (and nullptr when it goes, or when
    /// another attach replaces this one; an empty one detaches).
    using Attach = std::function<void(tf::IHouseAdPresenter*)>;

    void SetAttach(Attach attachTo);

    void Present(const tf::HouseAdRequest& request, Done onDone) override;
    void Dismiss() override;

    bool Showing() const { return done != nullptr; }
    bool CloseVisible() const;
    /// Closes the advert if its close button shows (what a tap on it does).
    void Close();

    HouseAdStage();
    ~HouseAdStage() override;

protected:
    void Awake() override;
    void Update() override;

private:
    struct View;
    void FillCard(const tf::HouseAdRequest& request);
    void CountDown(float seconds);
    void CountdownOver();
    bool BackOrConfirmPressed() const;

    Attach attach;
    std::unique_ptr<View> view;
    Done done;
    tf::AdFormat format = tf::AdFormat::Interstitial;
    float secondsLeft = 0;
    bool earned = false;
    int shows = 0;
};

} // namespace Pellam
