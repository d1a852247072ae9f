/*
 * Builds the lucky box popup: a window with a row for the cards and the claim and close buttons
 * below. The draw component, UILuckyCard, gets the prize table, the blueprint cards, the number of
 * cards and a card recipe, while the box and the draw hold pointers to each other. BuildCard
 * stacks three sides in one card, blank, back and face, and only the blank one starts visible.
 * Turning a card is then a matter of switching these objects.
 */
#include "data/catalogue/CatalogueLoader.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/SceneObject.h"
#include "l10n/Localization.h"
#include "render/PropertyAnimator.h"
#include "screens/result/ScreenKit.h"
#include "screens/rewards/RewardLayouts.h"
#include "screens/rewards/RewardTables.h"
#include "screens/rewards/UICardItem.h"
#include "screens/rewards/UILuckyBox.h"
#include "screens/rewards/UILuckyCard.h"
#include "ui/Button.h"
#include "ui/Image.h"
#include "ui/LayoutGroup.h"
#include "ui/RectTransform.h"
#include "ui/Text.h"
#include "ui_kit/UiBuild.h"

namespace Pellam {

namespace {

constexpr glm::vec2 kCard{300, 360};
constexpr float kCardGap = 70;
constexpr int kCardsDealt = 3; // one per prize: every dealt card can be turned
constexpr glm::vec4 kBackTop{1.0f, 0.62f, 0.16f, 1};
constexpr glm::vec4 kBackEdge{0.62f, 0.30f, 0.04f, 1};
constexpr glm::vec4 kBlank{0.30f, 0.32f, 0.38f, 0.7f};

/// A wiggle every two seconds: a card that waits to be turned.
tf::AnimationClip Wobble() {
    // The angle swings to -6, 6 and -4 degrees and is back at 0 after 0.55 s. The last key, at 2.0
    // s, holds it still for the remaining 1.45 s before the loop restarts.
    tf::AnimationClip clip;
    clip.name = "Wobble";
    clip.wrap = tf::WrapMode::Loop;
    clip.tracks.push_back({tf::AnimatedProperty::RotationZ,
                           {{0, 0}, {0.1f, -6}, {0.25f, 6}, {0.4f, -4}, {0.55f, 0}, {2.0f, 0}},
                           true});
    return clip;
}

void BuildBack(UICardItem& card, tf::SceneObject& root) {
    tf::RectTransform& back = UiBuild::Stretch(root, "Back");
    UiBuild::Panel(back, kBackEdge, 28).raycastTarget = false;
    // 28 less than the card both ways, 272 by 332, which leaves a 14 wide edge in the darker
    // colour.
    tf::RectTransform& inner =
        UiBuild::Place(back.gameObject(), "Inner", {0.5f, 0.5f}, {0, 0}, kCard - glm::vec2(28), {0.5f, 0.5f});
    UiBuild::Panel(inner, kBackTop, 22).raycastTarget = false;
    ScreenKit::Icon(inner.gameObject(), "Star", UiSprite::StarFilled, {0.5f, 0.5f}, {0, 35}, 160);
    tf::RectTransform& mark = UiBuild::Place(inner.gameObject(), "Mark", {0.5f, 0.5f}, {0, -100}, {240, 130});
    UiBuild::Label(mark, "?", {90, glm::vec4(1), tf::TextAnchor::MiddleCenter, true}).raycastTarget = false;
    back.gameObject().SetActive(false);
    // CardShow is the patterned back, not the prize; the prize side is Face.
    card.CardShow = &back.gameObject();
    // The animator sits on the back, so the wiggle turns the back with its star and question mark
    // while the card's tap area stays still.
    card.wobble = &back.gameObject().AddComponent<tf::PropertyAnimator>(Wobble(), false);
}

void BuildFace(UICardItem& card, tf::SceneObject& root) {
    tf::RectTransform& face = UiBuild::Stretch(root, "Face");
    UiBuild::Skinned(face, UiSprite::Panel).raycastTarget = false;
    tf::RectTransform& thumb =
        UiBuild::Place(face.gameObject(), "Thumb", {0.5f, 0.5f}, {0, 45}, {200, 200}, {0.5f, 0.5f});
    card.Thumb = &UiBuild::Skinned(thumb, UiSprite::Coin);
    card.Thumb->preserveAspect = true;
    card.Thumb->raycastTarget = false;
    tf::RectTransform& amount =
        UiBuild::Place(face.gameObject(), "Amount", {0.5f, 0}, {0, 70}, {260, 100}, {0.5f, 0.5f});
    card.txtNumber = &UiBuild::Label(amount, "0", {72, ScreenKit::kGold, tf::TextAnchor::MiddleCenter, true});
    card.txtNumber->raycastTarget = false;
    // Hidden until the card is turned; otherwise the face, created last of the three sides, would
    // cover the others.
    face.gameObject().SetActive(false);
    card.Face = &face.gameObject();
}

void BuildCard(tf::SceneObject& root) {
    auto& rect = root.AddComponent<tf::RectTransform>();
    rect.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    rect.SetSizeDelta(kCard);
    rect.SetPivot({0.5f, 0.5f});
    // An invisible image over the full card gives the button a surface to be hit on, because the
    // panels of the three sides have their raycast targets switched off.
    auto& hit = root.AddComponent<tf::Image>();
    hit.color = glm::vec4(0);
    root.AddComponent<tf::Button>();
    auto& card = root.AddComponent<UICardItem>();
    // The side a card starts with, so unlike the back and the face it is left active.
    tf::RectTransform& blank = UiBuild::Stretch(root, "Blank");
    UiBuild::Panel(blank, kBlank, 28).raycastTarget = false;
    card.CardHide = &blank.gameObject();
    BuildBack(card, root);
    BuildFace(card, root);
    // Under the card, so the two taps never share a spot.
    tf::Button& advert = ScreenKit::BigButton(
        root, {"AdsButton2", {0.5f, 0}, {0, -90}, {260, 150}, tf::Tr("OPEN"), ScreenKit::kGreen, 44});
    // Moves the caption to the right to make room for the video icon at the button's left end.
    ScreenKit::LabelOf(advert).transform().localPosition.x += 40;
    ScreenKit::Icon(advert.gameObject(), "Video", UiSprite::Video, {0, 0.5f}, {60, 0}, 80);
    advert.gameObject().SetActive(false);
    card.AdsButton = &advert.gameObject();
}

// Neither a missing file nor unreadable content stops the popup from being built: each logs a
// warning and yields empty data, which the draw has to cope with.
CustomData BlueprintCards(tf::Engine& engine) {
    const std::optional<std::string> text = engine.resources().LoadText(CatalogueFiles::Cards);
    if (!text) {
        tf::Log::Warning("[LuckyCard] no blueprint cards in the content: the draw pays gold");
        return {};
    }
    CatalogueResult<CustomData> cards = ParseCustomData(CatalogueFiles::Cards, *text, CUSTOM_TYPE::CARD);
    if (!cards.value) {
        tf::Log::Warning("[LuckyCard] the blueprint cards cannot be read: the draw pays gold");
        return {};
    }
    // The result is local and not used again, so its cards are moved out instead of copied.
    return std::move(*cards.value);
}

} // namespace

UILuckyBox& BuildLuckyBox(tf::SceneObject& container) {
    tf::SceneObject& root = ScreenKit::PopupRoot(container, "UILuckyBox");
    auto& box = root.AddComponent<UILuckyBox>();
    ScreenKit::Dim(root);
    tf::SceneObject& window = ScreenKit::Window(root, {0, 0}, {1400, 1000}, tf::Tr("LUCKY BOX")).gameObject();
    tf::RectTransform& note = UiBuild::Place(window, "Note", {0.5f, 1}, {0, -175}, {1300, 70});
    UiBuild::Label(note, tf::Tr("Turn one card for free. Watch a video to turn another."),
                   {40, glm::vec4(0.92f), tf::TextAnchor::MiddleCenter, false});

    auto& draw = window.AddComponent<UILuckyCard>();
    // Set before the component wakes, because IGacha::Awake copies the table and later changes
    // would not reach the copy.
    draw.gachaData = RewardTables::LuckyCard();
    draw.cardData = BlueprintCards(root.engine());
    draw.numCard = kCardsDealt;
    draw.luckyBox = &box;
    // 3 * 300 + 2 * 70 = 1040, which fits the 1400 wide window. A fourth card would need 1410 and
    // no longer fit.
    const float rowWidth = kCardsDealt * kCard.x + (kCardsDealt - 1) * kCardGap;
    tf::RectTransform& row =
        UiBuild::Place(window, "Cards", {0.5f, 0.5f}, {0, 60}, {rowWidth, kCard.y}, {0.5f, 0.5f});
    auto& layout = row.gameObject().AddComponent<tf::LayoutGroup>();
    layout.spacing = kCardGap;
    layout.childAlignment = tf::TextAnchor::MiddleCenter;
    draw.content = &row.transform();
    draw.CardPrefab = {"UI/LuckyCard", BuildCard};

    tf::Button& claim = ScreenKit::BigButton(
        window, {"BtnCollect", {0.5f, 0}, {250, 100}, {420, 144}, tf::Tr("CLAIM"), ScreenKit::kGreen, 60});
    // Claim and close run the same method; they differ in caption and look, and the draw holds a
    // pointer to each so that it can show them separately.
    claim.onClick.Add([&draw] { draw.OnClose(); });
    tf::Button& close = ScreenKit::BigButton(
        window, {"BtnClose", {0.5f, 0}, {-250, 100}, {340, 144}, tf::Tr("CLOSE"), glm::vec4(1), 52});
    close.onClick.Add([&draw] { draw.OnClose(); });
    draw.btnClaim = &claim.gameObject();
    draw.btnClose = &close.gameObject();
    // Both start hidden, so neither can be tapped until it is switched on.
    claim.gameObject().SetActive(false);
    close.gameObject().SetActive(false);
    box.luckyGacha = &draw;
    return box;
}

} // namespace Pellam
