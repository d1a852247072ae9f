#pragma once
/// AdNativeViews: the views of one native advert as the advert controller fills them (the panel
/// that owns them lays them out). Every view may be missing. The controller holds panels weakly:
/// a panel that goes away while its advert loads is skipped. Main thread only.

#include "engine/Event.h"
#include "services/AdService.h"

#include <memory>
#include <string>

namespace tf {
class Button;
class Image;
class RectTransform;
class SceneObject;
class Text;
} // namespace tf

namespace Pellam {

class AdNativeViews {
public:
    tf::Image* adIcon = nullptr;
    tf::Image* adImage = nullptr; ///< keeps the picture's aspect
    tf::Image* adChoices = nullptr;
    tf::SceneObject* adLabel = nullptr; ///< the "Ad" label
    tf::Text* adHeadline = nullptr;
    tf::RectTransform* headlineTouch = nullptr; ///< the native banner's touch area
    tf::SceneObject* adCTA = nullptr;           ///< the call-to-action button
    tf::Text* adCallToAction = nullptr;
    tf::Text* adAdvertiser = nullptr;
    tf::Text* adBody = nullptr;
    tf::Image* adRating = nullptr; ///< filled by the star rating
    tf::Text* adPrice = nullptr;
    tf::Text* adStore = nullptr;
    tf::Text* adMessage = nullptr;        ///< status line for testing
    tf::SceneObject* adLoading = nullptr; ///< spinner of the full-screen panel
    tf::Button* btnClose = nullptr;
    tf::Text* txtClose = nullptr;
    bool NativeInter = false;               ///< the native full-screen panel
    bool NativeBanner = false;              ///< the native banner at the screen's bottom
    tf::SceneObject* ButtonClick = nullptr; ///< overlay taken away after the first tap on the banner
    tf::RectTransform* footprint = nullptr; ///< what the panel covers of the screen (the banner's strip)
    /// Run when the full-screen panel closes.
    std::function<void()> OnInterSuccess;

    /// The advert now bound (0: none) and the service it came from.
    tf::AdHandle boundAd = 0;
    tf::IAdService* boundService = nullptr;

    virtual ~AdNativeViews();
    /// The panel's own object (activated once an advert is bound, deactivated by switches off).
    virtual tf::SceneObject& ViewObject() = 0;
    /// Called once the views hold a new advert: the panel arranges them around what is missing.
    virtual void AssetsBound() {}
    /// A registered view was tapped: the advert's click.
    void ClickAdvert() const;
    /// Sets the status line, if there is one.
    void Message(const std::string& text) const;

    std::weak_ptr<AdNativeViews*> Token() const { return self; }

private:
    std::shared_ptr<AdNativeViews*> self = std::make_shared<AdNativeViews*>(this);
};

} // namespace Pellam
