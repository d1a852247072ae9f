/*
 * Builds the advert popups in code: a banner strip, a side card, a full-screen panel and a loading
 * notice. The three native panels share the helpers for views, tag and call to action, which
 * create the objects and store their pointers in the AdNativePanel; the controller and AssetsBound
 * later fill and arrange them. Three of the popups are returned inactive, to be shown by the
 * caller, while the full-screen one is instantiated from a template. Star and ring pictures are
 * painted here too, so they need no image files.
 */
#include "screens/adverts/AdvertLayouts.h"

#include "art/SdfCanvas.h"
#include "engine/Engine.h"
#include "l10n/Localization.h"
#include "screens/adverts/AdNativePanel.h"
#include "screens/adverts/UILoadingAds.h"
#include "ui/Button.h"
#include "ui/Image.h"
#include "ui/RectTransform.h"
#include "ui/Sprite.h"
#include "ui/Text.h"
#include "ui_kit/ButtonClick.h"
#include "ui_kit/UiBuild.h"

namespace Pellam {
namespace {

constexpr glm::vec4 kInk{0.10f, 0.11f, 0.16f, 1};
constexpr glm::vec4 kSoft{0.82f, 0.85f, 0.92f, 1};

// Takes the image by value and moves it into shared ownership, so the pixels are not copied on the
// way into the sprite.
std::shared_ptr<const tf::Sprite> Painted(tf::ImageData image) {
    return tf::Sprite::FromImage(std::make_shared<const tf::ImageData>(std::move(image)));
}

// The centres lie at x 30, 90, 150, 210 and 270, so a star takes exactly a fifth of the width.
// That keeps a fill fraction in step with the rating: 0.7 of the width is x 210, the middle of the
// fourth star.
tf::ImageData Stars(Rgba colour) {
    SdfCanvas canvas(300, 60);
    for (int i = 0; i < 5; ++i)
        canvas.Fill(sdf::Star({30.0f + 60.0f * static_cast<float>(i), 30}, 27, 12, 5), colour);
    return canvas.ToImage();
}

// Radius and line width follow the size, so the ring has the same proportions at any resolution:
// 128 gives a radius of 51.2 and a line of about 7.7. It is painted white so that the image colour
// can tint it; `from` is its opacity.
tf::ImageData Ring(int size, float from) {
    SdfCanvas canvas(size, size);
    const float s = static_cast<float>(size);
    canvas.Fill(sdf::Outline(sdf::Circle(glm::vec2(s / 2), s * 0.4f), s * 0.06f), {1, 1, 1, from});
    return canvas.ToImage();
}

tf::SceneObject& PopupRoot(tf::SceneObject& parent, const char* name) {
    tf::SceneObject& root = parent.engine().CreateObject(name, &parent);
    // Switched off before any component is added. The panel reads NativeBanner and NativeInter
    // when it is enabled, so the builder has to set them and wire the views first; an active root
    // could subscribe with the flags still false.
    root.SetActive(false);
    root.AddComponent<tf::RectTransform>().Stretch();
    return root;
}

tf::Text& Text(tf::SceneObject& parent, const char* name, glm::vec2 anchor, glm::vec2 at, glm::vec2 size,
               const UiBuild::LabelStyle& style, glm::vec2 pivot) {
    tf::Text& text = UiBuild::Label(UiBuild::Place(parent, name, anchor, at, size, pivot), "", style);
    // Advert texts come in unknown lengths, so what does not fit is cut at the box instead of
    // running over the views below.
    text.verticalOverflow = tf::VerticalWrapMode::Truncate;
    return text;
}

/// The views every native panel has; sizes in canvas units. `scale` sizes the whole set.
void Views(AdNativePanel& panel, tf::SceneObject& card, glm::vec2 iconAt, float icon, glm::vec2 wordsAt,
           float wordsWidth, float scale) {
    // The words hang from `wordsAt` by their top left corner, so offsets downwards are negative.
    // At scale 1 the headline takes 0 to 70, the body 74 to 136 and the row of rating, store and
    // price 138 to 178; changing one height means moving the rows beneath it.
    tf::RectTransform& iconRect = UiBuild::Place(card, "AdIcon", {0, 1}, iconAt, glm::vec2(icon));
    panel.adIcon = &UiBuild::Skinned(iconRect, UiSprite::Card);
    panel.adIcon->raycastTarget = false;
    panel.adHeadline =
        &Text(card, "AdHeadline", {0, 1}, wordsAt, {wordsWidth, 70 * scale},
              {static_cast<int>(50 * scale), glm::vec4(1), tf::TextAnchor::UpperLeft, true}, {0, 1});
    panel.adBody =
        &Text(card, "AdBody", {0, 1}, wordsAt + glm::vec2(0, -74 * scale), {wordsWidth, 62 * scale},
              {static_cast<int>(32 * scale), kSoft, tf::TextAnchor::UpperLeft, false}, {0, 1});
    tf::RectTransform& stars =
        UiBuild::Place(card, "AdRatingBack", {0, 1}, wordsAt + glm::vec2(0, -138 * scale),
                       {200 * scale, 40 * scale}, {0, 1});
    UiBuild::Skinned(stars, UiSprite::Panel).color = glm::vec4(0);
    // The rating is two pictures of the same stars: these faint ones show the full five, and the
    // bright ones stretched over them are cut by the fill amount. Both must keep the same box, or
    // the stars would not line up.
    tf::Image& dim = stars.gameObject().AddComponent<tf::Image>();
    dim.sprite = Painted(Stars({1, 1, 1, 0.25f}));
    dim.raycastTarget = false;
    tf::RectTransform& filled = UiBuild::Stretch(stars.gameObject(), "AdRating");
    panel.adRating = &filled.gameObject().AddComponent<tf::Image>();
    panel.adRating->sprite = Painted(Stars({1.0f, 0.84f, 0.18f, 1}));
    panel.adRating->type = tf::ImageType::Filled;
    panel.adRating->raycastTarget = false;
    // The row is laid out in columns: at scale 1 the stars end at 200, the store runs from 214 to
    // 474 and the price from 480 to 640.
    panel.adStore = &Text(card, "AdStore", {0, 1}, wordsAt + glm::vec2(214 * scale, -138 * scale),
                          {260 * scale, 40 * scale},
                          {static_cast<int>(28 * scale), kSoft, tf::TextAnchor::MiddleLeft, false}, {0, 1});
    panel.adPrice = &Text(card, "AdPrice", {0, 1}, wordsAt + glm::vec2(480 * scale, -138 * scale),
                          {160 * scale, 40 * scale},
                          {static_cast<int>(28 * scale), kSoft, tf::TextAnchor::MiddleLeft, false}, {0, 1});
    // These layouts have no place for the advertiser; AssetsBound skips a null view.
    panel.adAdvertiser = nullptr;
}

// Returns the box so that the caller can store it as `adLabel`, which AssetsBound switches on for
// a bound advert. At scale 0.8 it measures 60.8 by 35.2, with a font size of 22.
tf::RectTransform& Tag(tf::SceneObject& parent, glm::vec2 anchor, glm::vec2 at, float scale) {
    tf::RectTransform& box = UiBuild::Place(parent, "AdLabel", anchor, at, glm::vec2(76, 44) * scale);
    UiBuild::Skinned(box, UiSprite::ButtonUp, {1, 0.9f, 0.5f, 1}).raycastTarget = false;
    UiBuild::Label(UiBuild::Stretch(box.gameObject(), "Text"), tf::Tr("Ad"),
                   {static_cast<int>(28 * scale), kInk, tf::TextAnchor::MiddleCenter, true});
    return box;
}

/// The call to action: a button whose tap is the advert's click.
void CallToAction(AdNativePanel& panel, tf::SceneObject& parent, glm::vec2 anchor, glm::vec2 at,
                  glm::vec2 size, int fontSize) {
    tf::RectTransform& rect = UiBuild::Place(parent, "AdCTA", anchor, at, size);
    tf::Image& face = UiBuild::Skinned(rect, UiSprite::ButtonUp);
    // Starts empty; AssetsBound puts in the translated "OPEN" if the advert supplies no text.
    panel.adCallToAction = &UiBuild::Label(UiBuild::Stretch(rect.gameObject(), "Text"), "",
                                           {fontSize, kInk, tf::TextAnchor::MiddleCenter, true});
    auto& button = rect.gameObject().AddComponent<tf::Button>();
    button.targetGraphic = &face;
    // Holds the panel by reference. That works because the button sits below the panel's own
    // object and is destroyed with it.
    button.onClick.Add([&panel] { panel.ClickAdvert(); });
    rect.gameObject().AddComponent<ButtonClick>();
    panel.adCTA = &rect.gameObject();
}

} // namespace

AdNativePanel& BuildNativeBanner(tf::SceneObject& parent) {
    tf::SceneObject& root = PopupRoot(parent, "NativeBanner");
    auto& panel = root.AddComponent<AdNativePanel>();
    // This flag makes the panel listen for native clicks once enabled, and so ask for a fresh
    // advert after a tap.
    panel.NativeBanner = true;
    panel.animationIn = PopupAnim::None;
    panel.animationOut = PopupAnim::None;
    constexpr float kHeight = 180;
    tf::RectTransform& strip = UiBuild::Place(root, "Strip", {0.5f, 0}, {0, 0}, {1500, kHeight});
    UiBuild::Skinned(strip, UiSprite::Panel);
    // The root stretches over its whole parent, so the strip is handed over as the footprint
    // instead.
    panel.footprint = &strip;
    tf::SceneObject& card = strip.gameObject();
    // With a height of 180 the icon is 140 square and the words start at x 190. At scale 0.8 they
    // end about 164 below the top edge, inside the strip.
    Views(panel, card, {20, -20}, kHeight - 40, {kHeight + 10, -22}, 880, 0.8f);
    CallToAction(panel, card, {1, 0.5f}, {-30, 0}, {300, 110}, 44);
    panel.adLabel = &Tag(card, {0, 1}, {8, -8}, 0.8f).gameObject();
    // The touch area over the headline: far larger than the strip until the first tap.
    tf::RectTransform& touch = UiBuild::Place(*panel.adHeadline->gameObject().parent(), "HeadlineTouch",
                                              {0.5f, 0.5f}, {0, 0}, {2500, 240});
    // Fully transparent: nothing is drawn, yet a tap in this area counts as a click on the advert.
    // It starts inactive, and OnClickBanner switches it off again.
    UiBuild::Panel(touch, glm::vec4(0), 0);
    touch.gameObject().AddComponent<tf::Button>().onClick.Add([&panel] { panel.ClickAdvert(); });
    touch.gameObject().SetActive(false);
    panel.headlineTouch = &touch;
    tf::RectTransform& overlay = UiBuild::Stretch(card, "ButtonClick");
    // A faint veil that takes no taps itself, so the buttons under it still work; the first click
    // of the run hides it.
    UiBuild::Panel(overlay, glm::vec4(1, 1, 1, 0.04f), 24).raycastTarget = false;
    panel.ButtonClick = &overlay.gameObject();
    return panel;
}

// Sets neither NativeBanner nor NativeInter, so the panel adds no controller handlers and runs no
// countdown. Here the root is itself the card, without a strip or backdrop around it.
AdNativePanel& BuildNativeOpen(tf::SceneObject& parent) {
    tf::SceneObject& root = PopupRoot(parent, "NativeOpen");
    auto& panel = root.AddComponent<AdNativePanel>();
    panel.animationIn = PopupAnim::None;
    panel.animationOut = PopupAnim::None;
    // PopupRoot has already added the rect, so the pointer can be dereferenced unchecked.
    auto& rect = *root.GetComponent<tf::RectTransform>();
    // Replaces the stretch from PopupRoot. With both anchors at one point the size delta is the
    // plain size, 520 by 620; with stretched anchors it would be added to the parent's size.
    rect.SetAnchors({1, 0.5f}, {1, 0.5f});
    rect.SetPivot({1, 0.5f});
    rect.SetSizeDelta({520, 620});
    rect.SetAnchoredPosition({-40, 0});
    UiBuild::Skinned(rect, UiSprite::Panel);
    // The words go under the icon, not beside it, as the card is narrow: at scale 0.75 they run
    // from 220 to about 354 below the top.
    Views(panel, root, {30, -70}, 130, {30, -220}, 460, 0.75f);
    CallToAction(panel, root, {0.5f, 0}, {0, 90}, {400, 120}, 46);
    panel.adLabel = &Tag(root, {0, 1}, {50, -30}, 0.8f).gameObject();
    return panel;
}

AdNativePanel& BuildNativeInter(tf::SceneObject& parent) {
    // Filled in by the template's callback, which captures it by reference. Instantiate therefore
    // has to run the callback before it returns, or the final dereference would meet a null
    // pointer.
    AdNativePanel* made = nullptr;
    const tf::Template layout{
        "NativeInter", [&made](tf::SceneObject& root) {
            root.AddComponent<tf::RectTransform>().Stretch();
            auto& panel = root.AddComponent<AdNativePanel>();
            made = &panel;
            panel.NativeInter = true;
            // Only the entrance is switched off; `animationOut` keeps its default, since
            // OnNativeClose waits for the exit before it goes on.
            panel.animationIn = PopupAnim::None;
            UiBuild::Panel(UiBuild::Stretch(root, "Backdrop"), {0.04f, 0.04f, 0.09f, 0.96f}, 0);
            tf::RectTransform& cardRect = UiBuild::Place(root, "Card", {0.5f, 0.5f}, {0, -20}, {1240, 900});
            UiBuild::Skinned(cardRect, UiSprite::Panel);
            tf::SceneObject& card = cardRect.gameObject();
            tf::RectTransform& image = UiBuild::Place(card, "AdImage", {0.5f, 1}, {0, -30}, {1180, 520});
            panel.adImage = &image.gameObject().AddComponent<tf::Image>();
            panel.adImage->raycastTarget = false;
            Views(panel, card, {40, -580}, 170, {240, -580}, 620, 1.0f);
            CallToAction(panel, card, {1, 0}, {-40, 60}, {330, 130}, 50);
            panel.adLabel = &Tag(image.gameObject(), {0, 1}, {16, -16}, 1).gameObject();
            tf::RectTransform& choices =
                UiBuild::Place(image.gameObject(), "AdChoices", {1, 1}, {-12, -12}, {44, 44});
            panel.adChoices = &choices.gameObject().AddComponent<tf::Image>();
            panel.adChoices->raycastTarget = false;
            tf::RectTransform& spinner = UiBuild::Place(card, "AdLoading", {0.5f, 1}, {0, -200}, {180, 180});
            tf::Image& ring = spinner.gameObject().AddComponent<tf::Image>();
            ring.sprite = Painted(Ring(128, 0.9f));
            ring.type = tf::ImageType::Filled;
            ring.fillMethod = tf::FillMethod::Radial360;
            // The gap of a quarter makes the turning visible; a closed ring would look still while
            // Update rotates it.
            ring.fillAmount = 0.75f;
            ring.raycastTarget = false;
            // Hidden by the panel's OnNativeLoaded handler once an advert is bound to it.
            panel.adLoading = &spinner.gameObject();
            panel.adMessage = nullptr;
            tf::RectTransform& close = UiBuild::Place(root, "BtnClose", {1, 1}, {-40, -36}, {110, 110});
            tf::Image& face = UiBuild::Skinned(close, UiSprite::Card, {0.2f, 0.2f, 0.26f, 1});
            // The "5" is a placeholder: the countdown writes `totalCountDown` over it as soon as
            // it starts.
            panel.txtClose = &UiBuild::Label(UiBuild::Stretch(close.gameObject(), "Text"), "5",
                                             {52, glm::vec4(1), tf::TextAnchor::MiddleCenter, true});
            panel.btnClose = &close.gameObject().AddComponent<tf::Button>();
            panel.btnClose->targetGraphic = &face;
            // The click goes through OnNativeClose, which refuses it until the countdown is over,
            // so the button needs no check here.
            panel.btnClose->onClick.Add([&panel] { panel.OnNativeClose(); });
        }};
    parent.engine().Instantiate(layout, &parent);
    return *made;
}

// The popup receives only the two views that change, the ring's fill and the seconds; the rest
// stays as built. The seconds start empty and are not set here.
UILoadingAds& BuildLoadingAds(tf::SceneObject& container) {
    tf::SceneObject& root = PopupRoot(container, "UILoadingAds");
    auto& popup = root.AddComponent<UILoadingAds>();
    UiBuild::Panel(UiBuild::Stretch(root, "Dim"), {0, 0, 0, 0.55f}, 0);
    tf::RectTransform& panel = UiBuild::Place(root, "Panel", {0.5f, 0.5f}, {0, 0}, {760, 460});
    UiBuild::Skinned(panel, UiSprite::Panel);
    UiBuild::Label(UiBuild::Place(panel.gameObject(), "Title", {0.5f, 1}, {0, -34}, {700, 80}),
                   tf::Tr("Advertisement coming up"), {48, glm::vec4(1), tf::TextAnchor::MiddleCenter, true});
    tf::RectTransform& ring = UiBuild::Place(panel.gameObject(), "Ring", {0.5f, 0}, {0, 50}, {240, 240});
    tf::Image& back = ring.gameObject().AddComponent<tf::Image>();
    // The faint ring is the track for the bright one, which is stretched over the same box and
    // painted at the same size of 160, so the fill covers it exactly.
    back.sprite = Painted(Ring(160, 0.2f));
    back.raycastTarget = false;
    tf::Image& fill = UiBuild::Stretch(ring.gameObject(), "Fill").gameObject().AddComponent<tf::Image>();
    fill.sprite = Painted(Ring(160, 1.0f));
    fill.color = {1.0f, 0.74f, 0.22f, 1};
    fill.type = tf::ImageType::Filled;
    // Fills around the circle, so a fill amount of 0.25 shows a quarter of the ring.
    fill.fillMethod = tf::FillMethod::Radial360;
    fill.raycastTarget = false;
    popup.imgFill = &fill;
    popup.txtTime = &UiBuild::Label(UiBuild::Stretch(ring.gameObject(), "Seconds"), "",
                                    {80, glm::vec4(1), tf::TextAnchor::MiddleCenter, true});
    return popup;
}

} // namespace Pellam
