#pragma once
/// HouseBannerStage: draws the local network's banner views on a canvas of its own, in screen
/// pixels over the game's screens and under the full-screen adverts: the banner strip (an icon of
/// one of our bikes, its name and a PLAY button) and the 300 x 250 rectangle card (the bike on its
/// hill, a headline and a call to action). A tap or click anywhere on a view is its click. It also
/// makes up the native adverts' assets from the catalogue (headline, body, icon, picture, call to
/// action, rating). Main thread only.

#include "engine/Component.h"
#include "services/HouseAdPresenter.h"

#include <functional>
#include <map>

namespace tf {
class SceneObject;
}

namespace Pellam {

class HouseBannerStage : public tf::Component, public tf::IHouseAdViews {
public:
    /// Where the stage hands itself to the advert network (and nullptr when it goes).
    using Attach = std::function<void(tf::IHouseAdViews*)>;
    void SetAttach(Attach attachTo);

    void PlaceBanner(tf::AdHandle ad, const tf::HouseBannerView& view, Click clicked) override;
    void RemoveBanner(tf::AdHandle ad) override;
    tf::NativeAdAssets NativeCreative(std::string_view unitId, int serial) override;

    /// The view drawn for `ad`, or nullptr.
    tf::SceneObject* ViewOf(tf::AdHandle ad) const;

    ~HouseBannerStage() override;

protected:
    void Awake() override;

private:
    struct View {
        tf::SceneObject* object = nullptr;
        Click clicked;
    };
    tf::SceneObject& Build(tf::AdHandle ad, const tf::HouseBannerView& view);
    void BuildStrip(tf::SceneObject& root, glm::vec2 size, int serial);
    void BuildCard(tf::SceneObject& root, glm::vec2 size, int serial);

    Attach attach;
    std::map<tf::AdHandle, View> views;
    int built = 0;
};

} // namespace Pellam
