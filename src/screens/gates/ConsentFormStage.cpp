/*
 * Builds a two-page consent overlay once and shows it on request, answering the caller through a
 * one-shot callback. Awake creates the pages hidden; Present loads the switches from the current
 * choices, keeps the callback and opens the page that suits the form kind. The answer buttons end
 * in Finish with all, none or the switches' choices. A stored callback marks a request in
 * progress, and Finish empties it before calling, so one request gets one answer.
 */
#include "screens/gates/ConsentFormStage.h"

#include "engine/Engine.h"
#include "l10n/Localization.h"
#include "screens/gates/GateKit.h"
#include "screens/gates/KeyFocus.h"
#include "screens/result/ScreenKit.h"
#include "ui/Button.h"
#include "ui/Image.h"
#include "ui/RectTransform.h"
#include "ui/Text.h"

#include <array>

namespace Pellam {

namespace {

constexpr int kSortingOrder = 900; // over the game's canvas, under the adverts'
constexpr glm::vec2 kCard{1320, 1040};

struct PurposeText {
    tf::ConsentPurpose purpose;
    const char* name;
    const char* english;
};
// Row i labels switch i, and the same i indexes the allowed choices, while Toggle goes by the
// enum's value. The rows must therefore stay in enum order, or a label would stand beside another
// purpose's switch.
constexpr std::array<PurposeText, tf::kConsentPurposeCount> kPurposes = {{
    {tf::ConsentPurpose::StoreAccess, "StoreAccess",
     tf::TrNoop("Store and/or access information on a device")},
    {tf::ConsentPurpose::BasicAds, "BasicAds", tf::TrNoop("Use limited data to select advertising")},
    {tf::ConsentPurpose::PersonalisedAds, "PersonalisedAds",
     tf::TrNoop("Create profiles and show personalised advertising")},
    {tf::ConsentPurpose::Measurement, "Measurement", tf::TrNoop("Measure advertising performance")},
    {tf::ConsentPurpose::Improvement, "Improvement", tf::TrNoop("Understand audiences and improve services")},
}};

// y is measured from the parent's top edge, so positions down the page are negative; x shifts from
// the centre line.
tf::RectTransform& Top(tf::SceneObject& parent, const char* name, float y, glm::vec2 size, float x = 0) {
    return UiBuild::Place(parent, name, {0.5f, 1}, {x, y}, size, {0.5f, 1});
}

} // namespace

// Holds pointers into the scene objects that Awake creates. Until then the view itself is null,
// which is how Present knows there is no form yet.
struct ConsentFormStage::View {
    tf::SceneObject* screen = nullptr;
    tf::SceneObject* firstPage = nullptr;
    tf::SceneObject* optionsPage = nullptr;
    tf::Text* optionsTitle = nullptr;
    tf::Button* consent = nullptr;
    tf::Button* doNotConsent = nullptr;
    tf::Button* manage = nullptr;
    tf::Button* back = nullptr;
    tf::Button* reject = nullptr;
    tf::Button* acceptAll = nullptr;
    tf::Button* confirm = nullptr;
    std::array<GateKit::Switch, tf::kConsentPurposeCount> switches;
    KeyFocus* keys = nullptr;
};

// Constructor and destructor are defined here, below View, because a unique_ptr needs the complete
// type to destroy it.
ConsentFormStage::ConsentFormStage() = default;

ConsentFormStage::~ConsentFormStage() {
    // Withdraws the pointer handed out by SetAttach, which would otherwise outlast this object.
    if (attach) attach(nullptr);
}

void ConsentFormStage::SetAttach(Attach attachTo) {
    // The old receiver is told to let go before it is replaced, so it is not left holding this
    // stage. An empty attachTo just detaches.
    if (attach) attach(nullptr);
    attach = std::move(attachTo);
    if (attach) attach(this);
}

void ConsentFormStage::Awake() {
    tf::SceneObject& root = gameObject();
    GateKit::OverlayCanvas(root, kSortingOrder);
    view = std::make_unique<View>();
    tf::SceneObject& screen = engine().CreateObject("ConsentForm", &root);
    screen.AddComponent<tf::RectTransform>().Stretch();
    UiBuild::Panel(UiBuild::Stretch(screen, "Dim"), {0.02f, 0.03f, 0.06f, 0.78f}, 0); // takes every touch
    view->screen = &screen;
    tf::RectTransform& card = UiBuild::Place(screen, "Card", {0.5f, 0.5f}, {0, 0}, kCard);
    UiBuild::Skinned(card, UiSprite::Panel);

    // The first page: what is asked, and the three answers.
    tf::SceneObject& first = UiBuild::Stretch(card.gameObject(), "ConsentPage").gameObject();
    view->firstPage = &first;
    ScreenKit::Icon(first, "Shield", UiSprite::Lock, {0.5f, 1}, {0, -80}, 90);
    GateKit::Words(Top(first, "Title", -135, {1180, 130}),
                   "Trail Flip asks for your consent to use your personal data to:",
                   {48, ScreenKit::kGold, tf::TextAnchor::MiddleCenter, true});
    const UiBuild::LabelStyle bullet{36, glm::vec4(1), tf::TextAnchor::MiddleLeft, true};
    ScreenKit::Icon(first, "IconAds", UiSprite::Card, {0.5f, 1}, {-540, -330}, 70);
    GateKit::Words(Top(first, "Purposes", -285, {1020, 110}, 40),
                   "Personalised advertising and content, advertising and content measurement, audience "
                   "research and services development",
                   bullet);
    ScreenKit::Icon(first, "IconDevice", UiSprite::Lock, {0.5f, 1}, {-540, -445}, 70);
    GateKit::Words(Top(first, "Device", -410, {1020, 70}, 40), "Store and/or access information on a device",
                   bullet);
    GateKit::Words(Top(first, "Details", -530, {1180, 150}),
                   "Your personal data will be processed and information from your device (cookies, unique "
                   "identifiers and other device data) may be stored by, accessed by and shared with our "
                   "advertising partners, or used specifically by this app.",
                   {30, GateKit::kSoft, tf::TextAnchor::UpperLeft, false});
    GateKit::Words(Top(first, "Later", -700, {1180, 60}),
                   "You can change your choices at any time in Settings, Privacy options.",
                   {30, GateKit::kSoft, tf::TextAnchor::UpperLeft, false});
    view->manage = &GateKit::SecondButton(first, "BtnManageOptions", {0.5f, 0}, {-430, 100}, {400, 136},
                                          "Manage options", 40);
    view->doNotConsent = &GateKit::SecondButton(first, "BtnDoNotConsent", {0.5f, 0}, {0, 100}, {400, 136},
                                                "Do not consent", 40);
    view->consent =
        &GateKit::Button(first, "BtnConsent", {0.5f, 0}, {430, 100}, {400, 136}, "Consent", glm::vec4(1), 52);
    view->manage->onClick.Add([this] { OnManageOptions(); });
    view->doNotConsent->onClick.Add([this] { OnDoNotConsent(); });
    view->consent->onClick.Add([this] { OnConsent(); });

    // The options page: one switch per purpose.
    tf::SceneObject& options = UiBuild::Stretch(card.gameObject(), "OptionsPage").gameObject();
    view->optionsPage = &options;
    // Kept in the view because Present changes its wording to suit the form kind.
    view->optionsTitle = &GateKit::Words(Top(options, "Title", -30, {1000, 100}), "Manage your data",
                                         {64, ScreenKit::kGold, tf::TextAnchor::MiddleCenter, true});
    GateKit::Words(Top(options, "Intro", -125, {1000, 60}),
                   "Choose what Trail Flip and its advertising partners may do with your data.",
                   {32, GateKit::kSoft, tf::TextAnchor::MiddleCenter, false});
    tf::RectTransform& backRect = UiBuild::Place(options, "BtnBack", {0, 1}, {30, -30}, {136, 136}, {0, 1});
    tf::Image& backArrow = UiBuild::Skinned(backRect, UiSprite::ArrowLeft);
    view->back = &backRect.gameObject().AddComponent<tf::Button>();
    view->back->targetGraphic = &backArrow;
    view->back->onClick.Add([this] { OnBack(); });
    for (std::size_t i = 0; i < kPurposes.size(); ++i) {
        // Rows are 130 high and placed every 136, which leaves a gap of 6: the first starts at
        // -195, the second at -331 and the fifth at -739.
        const float y = -195 - 136 * static_cast<float>(i);
        tf::RectTransform& row = Top(options, kPurposes[i].name, y, {1180, 130});
        // Rows 0, 2 and 4 get a faint tint, the others none; the strip is there to be seen and
        // takes no touches.
        UiBuild::Panel(row, {1, 1, 1, i % 2 ? 0.0f : 0.05f}, 18).raycastTarget = false;
        GateKit::Words(UiBuild::Place(row.gameObject(), "Name", {0, 0.5f}, {30, 0}, {900, 90}),
                       kPurposes[i].english, {36, glm::vec4(1), tf::TextAnchor::MiddleLeft, false});
        GateKit::MakeSwitch(row.gameObject(), "Switch", {-120, 0}, view->switches[i]);
    }
    view->reject =
        &GateKit::SecondButton(options, "BtnRejectAll", {0.5f, 0}, {-420, 90}, {380, 136}, "Reject all", 44);
    view->acceptAll =
        &GateKit::SecondButton(options, "BtnAcceptAll", {0.5f, 0}, {0, 90}, {380, 136}, "Accept all", 44);
    view->confirm = &GateKit::Button(options, "BtnConfirmChoices", {0.5f, 0}, {420, 90}, {380, 136},
                                     "Confirm choices", glm::vec4(1), 40);
    view->reject->onClick.Add([this] { OnRejectAll(); });
    view->acceptAll->onClick.Add([this] { OnAcceptAll(); });
    view->confirm->onClick.Add([this] { OnConfirmChoices(); });

    view->keys = &screen.AddComponent<KeyFocus>();
    view->keys->priority = kSortingOrder;
    // The back key and the arrow on the options page share OnBack, so both follow the same rule
    // for leaving.
    view->keys->back = [this] { OnBack(); };
    screen.SetActive(false);
}

void ConsentFormStage::Present(tf::ConsentFormKind formKind, const tf::ConsentChoices& current, Answer done) {
    // Without a view there is nothing to show, so the caller gets an empty answer at once and is
    // not left waiting.
    if (!view) return done(std::nullopt);
    if (answer) Finish(std::nullopt); // one form at a time: the older one counts as left
    // Stored only after the older request is finished; the other order would send the older one's
    // empty answer to the new caller.
    answer = std::move(done);
    kind = formKind;
    // Each presentation reloads the switches, so positions left from an earlier form do not carry
    // over.
    for (std::size_t i = 0; i < view->switches.size(); ++i)
        view->switches[i].Set(current.allowed[i]);
    view->optionsTitle->SetLocalized(kind == tf::ConsentFormKind::PrivacyOptions
                                         ? tf::TrNoop("Privacy options")
                                         : tf::TrNoop("Manage your data"));
    view->screen->SetActive(true);
    // Privacy options open straight on the switches; otherwise the page with the three answers
    // comes first.
    ShowPage(kind == tf::ConsentFormKind::PrivacyOptions);
}

// Swaps the pages and gives KeyFocus the buttons of the visible one: on the options page the
// switches, then confirm, accept, reject and back. Reset has to come after the list is replaced,
// since the old list names buttons of the page now hidden.
void ConsentFormStage::ShowPage(bool options) {
    view->firstPage->SetActive(!options);
    view->optionsPage->SetActive(options);
    std::vector<tf::Button*> order;
    if (options) {
        for (GateKit::Switch& entry : view->switches)
            order.push_back(entry.button);
        order.insert(order.end(), {view->confirm, view->acceptAll, view->reject, view->back});
    } else {
        order = {view->consent, view->doNotConsent, view->manage};
    }
    view->keys->buttons = std::move(order);
    view->keys->Reset();
}

bool ConsentFormStage::OnOptionsPage() const {
    return Showing() && view->optionsPage->activeSelf();
}

tf::ConsentChoices ConsentFormStage::ShownChoices() const {
    tf::ConsentChoices choices;
    for (std::size_t i = 0; i < view->switches.size(); ++i)
        choices.allowed[i] = view->switches[i].on;
    return choices;
}

// Flips one switch on the form and reports nothing; the change counts only once OnConfirmChoices
// reads the switches.
void ConsentFormStage::Toggle(tf::ConsentPurpose purpose) {
    GateKit::Switch& entry = view->switches[static_cast<std::size_t>(purpose)];
    entry.Set(!entry.on);
}

// Does nothing without a pending request, so a second press cannot answer twice.
void ConsentFormStage::Finish(std::optional<tf::ConsentChoices> choices) {
    if (!answer) return;
    // Emptied before the call, because done may call Present again; clearing it afterwards would
    // wipe the new request.
    Answer done = std::exchange(answer, {});
    // Hidden before done runs, or a form that done presents would be switched off again.
    view->screen->SetActive(false);
    done(choices);
}

void ConsentFormStage::OnConsent() {
    Finish(tf::ConsentChoices::All());
}

void ConsentFormStage::OnDoNotConsent() {
    Finish(tf::ConsentChoices::None());
}

void ConsentFormStage::OnManageOptions() {
    // ShowPage leaves the switches alone, so going back to the first page and returning here keeps
    // the player's edits.
    if (Showing()) ShowPage(true);
}

void ConsentFormStage::OnConfirmChoices() {
    Finish(ShownChoices());
}

void ConsentFormStage::OnAcceptAll() {
    // The same answer as OnConsent: the positions of the switches are not read.
    Finish(tf::ConsentChoices::All());
}

void ConsentFormStage::OnRejectAll() {
    Finish(tf::ConsentChoices::None());
}

// Three outcomes while a form is showing: privacy options close with an empty answer, the options
// page of the first-time form returns to its first page, and that first page stays put.
void ConsentFormStage::OnBack() {
    if (!Showing()) return;
    if (kind == tf::ConsentFormKind::PrivacyOptions) return Finish(std::nullopt);
    // The first-time form has no way out without an answer.
    if (OnOptionsPage()) ShowPage(false);
}

} // namespace Pellam
