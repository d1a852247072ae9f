/*
 * Builds the unlock offer as a hidden popup and hands its parts to UIClaimCar, which the button
 * handlers call back into. The claim buttons differ only in the advert reason they pass to
 * OnClaimAds, and the drive button goes through ButtonInter before it reaches OnDrive. The last
 * step looks up the garage screen under the same container and stores its purchase panel and
 * lists, so the garage has to be built before this.
 */
#include "ads/ButtonInter.h"
#include "ads/MrecOnScreen.h"
#include "engine/Engine.h"
#include "l10n/Localization.h"
#include "screens/garage/GarageLayouts.h"
#include "screens/garage/LayoutParts.h"
#include "screens/garage/UIClaimCar.h"
#include "screens/garage/UIGarage.h"
#include "screens/garage/UIGarageButton.h"
#include "screens/garage/UIGarageCustomize.h"
#include "ui/Image.h"
#include "ui/RectTransform.h"
#include "ui/Text.h"

namespace Pellam {

namespace {

// Starts empty and returns the object rather than the label, because the offer's fields hold
// objects that can be shown or hidden whole.
tf::SceneObject& Message(tf::SceneObject& panel, const char* name, glm::vec2 position, glm::vec4 colour) {
    tf::RectTransform& rect = UiBuild::Place(panel, name, {0.5f, 0.5f}, position, {560, 150});
    tf::Text& text = UiBuild::Label(rect, "", {44, colour, tf::TextAnchor::MiddleCenter, true});
    text.resizeTextForBestFit = true; // longer languages shrink a little rather than lose a line
    text.resizeTextMinSize = 34;
    text.resizeTextMaxSize = 44;
    return rect.gameObject();
}

// The four claim buttons, the lucky spin button and the drive button all take the same place and
// size, and none is hidden here. Whoever shows one has to hide the other five, or they cover each
// other.
void BuildOfferButtons(UIClaimCar& offer, tf::SceneObject& panel) {
    const glm::vec2 at{270, 60}, size{480, 140};
    const auto ads = [&](const char* name, ADTYPE type) {
        // The type is captured by value because the handler outlives this call; the offer is
        // captured by reference and lives on the popup's root, above the button.
        return &GarageLayout::Button(panel, name, {0.5f, 0}, at, size, {tf::Tr("FREE"), 60, UiSprite::Video},
                                     [&offer, type] { offer.OnClaimAds(type); })
                    .rect.gameObject();
    };
    offer.btnAdsClaimBike = ads("BtnAdsClaimBike", ADTYPE::CLAIM_CAR);
    offer.btnAdsClaimChar = ads("BtnAdsClaimChar", ADTYPE::CLAIM_CHAR);
    offer.btnAdsClaimHelmet = ads("BtnAdsClaimHelmet", ADTYPE::CLAIM_HELMET);
    offer.btnAdsClaimWheel = ads("BtnAdsClaimWheel", ADTYPE::CLAIM_WHEEL);
    offer.btnGetBluePrint = &GarageLayout::Button(panel, "BtnGetBluePrint", {0.5f, 0}, at, size,
                                                  {tf::Tr("LUCKY SPIN"), 52, UiSprite::Card},
                                                  [&offer] { offer.OpenLuckySpinCustom(); })
                                 .rect.gameObject();
    // The click handler is left empty on purpose: OnDrive hangs on the success event of
    // ButtonInter below, and a handler here would start the drive without waiting for it.
    offer.btnDrive =
        &GarageLayout::Button(panel, "BtnOfferDrive", {0.5f, 0}, {270, 60}, size, {tf::Tr("DRIVE"), 64}, {})
             .rect.gameObject();
    // Driving starts the level: the remote level-start rule may put an interstitial first.
    auto& inter = offer.btnDrive->AddComponent<ButtonInter>();
    inter.startLevel = true;
    inter.OnInterSuccess.Add([&offer] { offer.OnDrive(); });
    // Positive offsets from the top right anchor push the button out over the panel's corner.
    GarageLayout::Button(panel, "BtnClose", {1, 1}, {40, 40}, {132, 132}, {"X", 60},
                         [&offer] { offer.OnClose(); });
}

} // namespace

UIClaimCar& BuildClaimCar(tf::SceneObject& popups) {
    tf::SceneObject& root = popups.engine().CreateObject("UIClaimCar", &popups);
    root.SetActive(false);
    root.AddComponent<tf::RectTransform>().Stretch();
    auto& offer = root.AddComponent<UIClaimCar>();
    root.AddComponent<MrecOnScreen>().slot = MrecOnScreen::Slot::Menu;
    GarageLayout::Dim(root);

    tf::RectTransform& panelRect = UiBuild::Place(root, "Panel", {0.5f, 0.5f}, {0, 0}, {1240, 760});
    UiBuild::Skinned(panelRect, UiSprite::Panel);
    tf::SceneObject& panel = panelRect.gameObject();
    tf::RectTransform& title = UiBuild::Place(panel, "Title", {0.5f, 1}, {0, -40}, {1100, 110});
    offer.titlePopup = &UiBuild::Label(title, tf::Tr("GET BIKE"),
                                       {80, GarageLayout::kGold, tf::TextAnchor::MiddleCenter, true});

    tf::RectTransform& picture =
        UiBuild::Place(panel, "ImgCar", {0.5f, 0.5f}, {-300, 0}, {500, 340}, {0.5f, 0.5f});
    offer.imgCar = &picture.gameObject().AddComponent<tf::Image>();
    // Pictures of other proportions are fitted inside the 500 by 340 area without stretching.
    offer.imgCar->preserveAspect = true;
    offer.imgCar->raycastTarget = false;

    // Both messages share one position, so only one of them can be read at a time.
    offer.txtNotEnough = &Message(panel, "TxtNotEnough", {270, 130}, glm::vec4(1));
    offer.txtClaim = &Message(panel, "TxtClaim", {270, 130}, GarageLayout::kGold);
    tf::RectTransform& count = UiBuild::Place(panel, "TxtAdsCount", {0.5f, 0.5f}, {270, -30}, {400, 90});
    offer.txtAdsCount = &UiBuild::Label(count, "0/0", {64, glm::vec4(1), tf::TextAnchor::MiddleCenter, true});
    // A child of the count: it shows and hides with it.
    tf::RectTransform& caption =
        UiBuild::Place(count.gameObject(), "TxtAdsCaption", {0.5f, 1}, {0, 40}, {400, 48});
    UiBuild::Label(caption, tf::Tr("VIDEOS WATCHED"),
                   {32, GarageLayout::kGold, tf::TextAnchor::MiddleCenter, true});
    BuildOfferButtons(offer, panel);
    offer.claimSound = &GarageLayout::Sound(root, "audio/claim");
    offer.claimAdsSound = &GarageLayout::Sound(root, "audio/coin");

    // Bound to the garage screen's panel and lists when that screen is already built.
    if (tf::Transform* garage = popups.transform().Find("UIGarage")) {
        // The lookup goes by the object name that BuildGarage gives, so renaming it there leaves
        // these pointers unset without an error. Passing true includes inactive objects, which is
        // needed because the garage screen is built switched off.
        offer.garageButton = garage->gameObject().GetComponentInChildren<UIGarageButton>(true);
        // Two fields hold the same panel; keep them equal if the binding changes.
        offer._uiGarageButton = offer.garageButton;
        offer.garageCustomize = garage->gameObject().GetComponentInChildren<UIGarageCustomize>(true);
    }
    return offer;
}

} // namespace Pellam
