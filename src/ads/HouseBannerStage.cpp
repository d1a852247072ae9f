/*
 * Keeps one UI object per advert handle, in a map that PlaceBanner fills and RemoveBanner empties.
 * PlaceBanner builds a view the first time it meets a handle; afterwards it only moves it, shows
 * or hides it and swaps its click, unless the size changed, which rebuilds it. Build makes the
 * clickable panel and hands it to the strip or card layout, whose measures are fractions of the
 * view's size. NativeCreative stands apart: it fills in assets and creates no objects.
 */
#include "ads/HouseBannerStage.h"

#include "ads/HouseAdArt.h"
#include "ads/HouseAdWidgets.h"
#include "data/DataManager.h"
#include "engine/Engine.h"
#include "l10n/Localization.h"
#include "ui/Button.h"
#include "ui/Canvas.h"
#include "ui/Image.h"
#include "ui/RectTransform.h"
#include "ui/Text.h"

#include <fmt/format.h>

namespace Pellam {
namespace {

using namespace HouseAdWidgets;

constexpr int kSortingOrder = 900; // over the game's canvases, under the full-screen adverts
constexpr glm::vec4 kInk{0.10f, 0.11f, 0.16f, 1};

struct Bike {
    std::string name;
    std::string description;
    Rgba colour;
};

// Wraps the serial round the catalogue: with 3 bikes, serial 7 gives index 1. A missing data
// service, an empty list or an entry without a name falls through to the built-in bike, so the
// name is never empty.
Bike BikeFor(int serial) {
    const DataManager* data = DataManager::Instance;
    if (data && data->cars && !data->cars->listCars.empty()) {
        const CarModel& car =
            data->cars->listCars[static_cast<std::size_t>(serial) % data->cars->listCars.size()];
        // The catalogue's descriptions are in the template too.
        if (!car.Name.empty())
            return {car.Name, car.Description.empty() ? std::string() : tf::Tr(car.Description),
                    HouseAdArt::BikeColour(car.BaseColor)};
    }
    return {"Trail Flip", "", HouseAdArt::BikeColour(serial)};
}

/// The "Ad" tag every advert carries in a corner.
void Tag(tf::SceneObject& parent, float height) {
    // Everything scales from `height`: at 50 the box is 45 x 25 and sits 6 in from the parent's
    // left and top edges. The y offset is negative because it counts upwards from the top anchor.
    tf::RectTransform& box =
        Place(parent, "AdTag", {0, 1}, {height * 0.12f, -height * 0.12f}, {height * 0.9f, height * 0.5f});
    Picture(box, Skin().Sprite(UiSprite::ButtonUp), true).color = {1, 0.9f, 0.5f, 1};
    Words(Place(box.gameObject(), "Text", {0.5f, 0.5f}, {0, 0}, {height * 0.9f, height * 0.5f}),
          static_cast<int>(height * 0.32f), kInk, true, tf::TextAnchor::MiddleCenter)
        .text = tf::Tr("Ad");
}

} // namespace

void HouseBannerStage::Awake() {
    auto& canvas = gameObject().AddComponent<tf::Canvas>();
    canvas.sortingOrder = kSortingOrder;
    canvas.scaleFactor = 1; // views are placed in screen pixels
}

void HouseBannerStage::SetAttach(Attach attachTo) {
    // The old receiver is told nullptr before it is replaced, so it lets go before the new one is
    // handed the stage; an empty `attachTo` just detaches.
    if (attach) attach(nullptr);
    attach = std::move(attachTo);
    if (attach) attach(this);
}

HouseBannerStage::~HouseBannerStage() {
    if (attach) attach(nullptr);
}

tf::SceneObject* HouseBannerStage::ViewOf(tf::AdHandle ad) const {
    auto found = views.find(ad);
    return found == views.end() ? nullptr : found->second.object;
}

void HouseBannerStage::PlaceBanner(tf::AdHandle ad, const tf::HouseBannerView& view, Click clicked) {
    auto found = views.find(ad);
    if (found == views.end()) found = views.emplace(ad, View{&Build(ad, view), {}}).first;
    found->second.clicked = std::move(clicked);
    tf::SceneObject& object = *found->second.object;
    auto* rect = object.GetComponent<tf::RectTransform>();
    const glm::vec2 size(static_cast<float>(view.width), static_cast<float>(view.height));
    if (rect->sizeDelta() != size) {
        // A new size (the window changed): build the contents again at it.
        Click keep = std::move(found->second.clicked);
        // The click was moved out first because removing the view erases the entry that holds it.
        // The second call builds the root at exactly this size, so the comparison above then
        // matches and the recursion ends.
        RemoveBanner(ad);
        PlaceBanner(ad, view, std::move(keep));
        return;
    }
    // The view's y runs down from the top of the screen and the canvas's runs up, so y = 620
    // becomes -620 under the top-left anchor.
    rect->SetAnchoredPosition({static_cast<float>(view.x), -static_cast<float>(view.y)});
    object.SetActive(view.visible);
}

void HouseBannerStage::RemoveBanner(tf::AdHandle ad) {
    auto found = views.find(ad);
    if (found == views.end()) return;
    engine().Destroy(*found->second.object);
    views.erase(found);
}

tf::SceneObject& HouseBannerStage::Build(tf::AdHandle ad, const tf::HouseBannerView& view) {
    const glm::vec2 size(static_cast<float>(view.width), static_cast<float>(view.height));
    tf::RectTransform& root = Place(gameObject(), fmt::format("HouseBanner_{}", ad), {0, 1}, {0, 0}, size);
    Picture(root, Skin().Sprite(UiSprite::Panel), true);
    // Looks the view up by handle at click time, so it runs the newest click PlaceBanner stored
    // and does nothing once the view is removed.
    root.gameObject().AddComponent<tf::Button>().onClick.Add([this, ad] {
        auto found = views.find(ad);
        if (found != views.end() && found->second.clicked) found->second.clicked();
    });
    if (view.format == tf::AdFormat::MediumRectangle)
        BuildCard(root.gameObject(), size, built);
    else
        BuildStrip(root.gameObject(), size, built);
    // Counts builds, not adverts on screen: a new view moves on to the next bike, and so does a
    // view rebuilt for a new size.
    ++built;
    return root.gameObject();
}

void HouseBannerStage::BuildStrip(tf::SceneObject& root, glm::vec2 size, int serial) {
    const Bike bike = BikeFor(serial);
    // A 640 x 100 strip gives pad 10, an 80-pixel icon, a button min(166.4, 240) = 166.4 wide,
    // text from x = 105 and 640 - 105 - 166.4 - 20 = 348.6 left for its width.
    const float h = size.y, pad = h * 0.1f;
    tf::RectTransform& icon = Place(root, "Icon", {0, 0.5f}, {pad, 0}, glm::vec2(h - 2 * pad));
    // Neither this picture nor the action's takes clicks, which leaves them to the root's button.
    Picture(icon, SpriteOf(HouseAdArt::AppIcon(bike.colour, 128))).raycastTarget = false;
    const float ctaWidth = std::min(size.x * 0.26f, h * 2.4f);
    const float textLeft = h + pad * 0.5f, textWidth = size.x - textLeft - ctaWidth - 2 * pad;
    tf::Text& title = Words(Place(root, "Headline", {0, 1}, {textLeft, -pad * 0.6f}, {textWidth, h * 0.5f}),
                            static_cast<int>(h * 0.34f), glm::vec4(1), true);
    title.text = fmt::format(fmt::runtime(tf::Tr("Ride the {0}")), bike.name);
    title.horizontalOverflow = tf::HorizontalWrapMode::Overflow;
    tf::Text& line = Words(Place(root, "Body", {0, 0}, {textLeft, pad * 0.6f}, {textWidth, h * 0.4f}),
                           static_cast<int>(h * 0.24f), {0.82f, 0.85f, 0.92f, 1}, false);
    line.text = tf::Tr("Trail Flip - free on Google Play");
    tf::RectTransform& cta = Place(root, "Action", {1, 0.5f}, {-pad, 0}, {ctaWidth, h - 2.4f * pad});
    Picture(cta, Skin().Sprite(UiSprite::ButtonUp), true).raycastTarget = false;
    Words(Place(cta.gameObject(), "Text", {0.5f, 0.5f}, {0, h * 0.02f}, {ctaWidth, h * 0.6f}),
          static_cast<int>(h * 0.3f), kInk, true, tf::TextAnchor::MiddleCenter)
        .text = tf::Tr("PLAY");
    Tag(root, h * 0.5f);
}

void HouseBannerStage::BuildCard(tf::SceneObject& root, glm::vec2 size, int serial) {
    const Bike bike = BikeFor(serial);
    const float w = size.x, h = size.y, pad = w * 0.035f;
    // The picture fills the width inside the padding and its height follows the painted card's
    // proportions; `below` is what remains under it, and the texts and button take their heights
    // from that.
    const float artHeight = (w - 2 * pad) * HouseAdArt::kCardHeight / HouseAdArt::kCardWidth;
    tf::RectTransform& art = Place(root, "Art", {0.5f, 1}, {0, -pad}, {w - 2 * pad, artHeight});
    // Odd serials advertise levels and even ones a bike; the headline tests the same parity so
    // that picture and words agree.
    Picture(art, SpriteOf(serial % 2 ? HouseAdArt::LevelCard() : HouseAdArt::BikeCard(bike.colour)))
        .raycastTarget = false;
    const float below = h - artHeight - pad;
    tf::Text& title =
        Words(Place(root, "Headline", {0, 0}, {pad * 1.5f, below * 0.42f}, {w * 0.6f, below * 0.5f}),
              static_cast<int>(below * 0.3f), glm::vec4(1), true);
    title.text = serial % 2 ? tf::Tr("New levels every week")
                            : fmt::format(fmt::runtime(tf::Tr("Ride the {0}")), bike.name);
    title.resizeTextForBestFit = true;
    title.resizeTextMinSize = static_cast<int>(below * 0.18f);
    title.resizeTextMaxSize = static_cast<int>(below * 0.3f);
    tf::Text& body =
        Words(Place(root, "Body", {0, 0}, {pad * 1.5f, below * 0.08f}, {w * 0.6f, below * 0.38f}),
              static_cast<int>(below * 0.2f), {0.82f, 0.85f, 0.92f, 1}, false);
    body.text = tf::Tr("Flip it, land it, take the gold.");
    body.resizeTextForBestFit = true;
    body.resizeTextMinSize = static_cast<int>(below * 0.1f);
    body.resizeTextMaxSize = static_cast<int>(below * 0.2f);
    const glm::vec2 ctaSize(w * 0.3f, below * 0.56f);
    tf::RectTransform& cta = Place(root, "Action", {1, 0}, {-pad * 1.2f, below * 0.2f}, ctaSize);
    Picture(cta, Skin().Sprite(UiSprite::ButtonUp), true).raycastTarget = false;
    tf::Text& action =
        Words(Place(cta.gameObject(), "Text", {0.5f, 0.5f}, {0, ctaSize.y * 0.04f}, ctaSize * 0.9f),
              static_cast<int>(ctaSize.y * 0.42f), kInk, true, tf::TextAnchor::MiddleCenter);
    action.text = tf::Tr("INSTALL");
    action.resizeTextForBestFit = true; // the word may be longer in another language
    action.resizeTextMinSize = static_cast<int>(ctaSize.y * 0.2f);
    action.resizeTextMaxSize = static_cast<int>(ctaSize.y * 0.42f);
    // Hung on the picture, not the root, so the tag lands in the art's corner.
    Tag(art.gameObject(), below * 0.45f);
}

// The unit id is ignored: the caller's serial picks the bike and, by parity, the picture,
// independently of `built`.
tf::NativeAdAssets HouseBannerStage::NativeCreative(std::string_view, int serial) {
    const Bike bike = BikeFor(serial);
    tf::NativeAdAssets assets;
    assets.headline = fmt::format(fmt::runtime(tf::Tr("Ride the {0}")), bike.name);
    assets.body = bike.description.empty() ? tf::Tr("Flip it, land it, take the gold.") : bike.description;
    assets.callToAction = tf::Tr("PLAY");
    assets.advertiser = "Pellam";
    assets.store = "Google Play";
    assets.price = tf::Tr("Free");
    assets.starRating = 4.6;
    assets.icon = std::make_shared<const tf::ImageData>(HouseAdArt::AppIcon(bike.colour, 256));
    assets.images.push_back(std::make_shared<const tf::ImageData>(
        serial % 2 ? HouseAdArt::LevelCard() : HouseAdArt::BikeCard(bike.colour)));
    assets.adChoices = std::make_shared<const tf::ImageData>(HouseAdArt::AdChoicesBadge(40));
    return assets;
}

} // namespace Pellam
