/*
 * Builds the advert screen once in Awake, keeps it hidden, and refills it for each request.
 * Present stores the caller's callback, fills the card and starts the countdown; Update runs that
 * down to CountdownOver, which brings up the close button; Close hides the screen and reports
 * whether the reward was earned. The callback done doubles as the sign that an advert is showing,
 * so Update and Close do nothing while it is empty. The counter shows turns over the cards from
 * one advert to the next.
 */
#include "ads/HouseAdStage.h"

#include "ads/HouseAdArt.h"
#include "ads/HouseAdWidgets.h"
#include "art/UiSkin.h"
#include "data/DataManager.h"
#include "engine/Engine.h"
#include "input/Input.h"
#include "l10n/Localization.h"
#include "tween/TweenManager.h"
#include "ui/Button.h"
#include "ui/Canvas.h"
#include "ui/Image.h"
#include "ui/RectTransform.h"
#include "ui/Sprite.h"
#include "ui/Text.h"

#include <cmath>
#include <fmt/format.h>

namespace Pellam {
namespace {

using namespace HouseAdWidgets;

constexpr int kSortingOrder = 1000; // over every canvas of the game
constexpr glm::vec4 kInk{0.10f, 0.11f, 0.16f, 1};

} // namespace

// Pointers to the parts of the screen that change after building. It stays null until Awake has
// run, and Present, Dismiss and CloseVisible check for that.
struct HouseAdStage::View {
    tf::SceneObject* screen = nullptr;
    tf::Image* art = nullptr;
    tf::Text* tag = nullptr;
    tf::Text* headline = nullptr;
    tf::Text* body = nullptr;
    tf::Text* action = nullptr;
    tf::SceneObject* countdown = nullptr;
    tf::Text* countdownText = nullptr;
    tf::Text* status = nullptr;
    tf::SceneObject* close = nullptr;
    tf::SceneObject* rewardBanner = nullptr;
    // The level card looks the same each time, so it is painted once and kept, unlike the bike
    // card, which depends on the paint colour.
    std::shared_ptr<const tf::Sprite> levelArt;
};

// --- building ------------------------------------------------------------------------------------

HouseAdStage::HouseAdStage() = default;

void HouseAdStage::Awake() {
    tf::SceneObject& root = gameObject();
    root.AddComponent<tf::Canvas>().sortingOrder = kSortingOrder;
    auto& scaler = root.AddComponent<tf::CanvasScaler>();
    scaler.referenceResolution = {1920, 1080};
    scaler.matchWidthOrHeight = 1;

    view = std::make_unique<View>();
    auto& screen = engine().CreateObject("HouseAd", &root);
    screen.AddComponent<tf::RectTransform>().Stretch();
    Picture(*screen.GetComponent<tf::RectTransform>(), SpriteOf(HouseAdArt::Backdrop())); // takes every touch
    view->screen = &screen;

    // The card: picture on top, words and the call to action below.
    tf::RectTransform& card = Place(screen, "Card", {0.5f, 0.5f}, {0, -10}, {1180, 860});
    Picture(card, Skin().Sprite(UiSprite::Panel), true);
    // The size keeps the proportions of the painted cards: 1108 * 330 / 640 is about 571, so the
    // picture is not distorted.
    tf::RectTransform& art = Place(card.gameObject(), "Art", {0.5f, 1}, {0, -36}, {1108, 571});
    view->art = &Picture(art, nullptr);
    view->art->raycastTarget = false;
    tf::RectTransform& tagBox = Place(art.gameObject(), "Tag", {0, 1}, {18, -18}, {86, 50});
    Picture(tagBox, Skin().Sprite(UiSprite::ButtonUp), true).color = {1, 0.9f, 0.5f, 1};
    view->tag = &Words(Place(tagBox.gameObject(), "Text", {0.5f, 0.5f}, {0, 2}, {86, 50}), 28, kInk, true,
                       tf::TextAnchor::MiddleCenter);
    view->headline =
        &Words(Place(card.gameObject(), "Headline", {0, 0}, {56, 150}, {720, 80}), 54, glm::vec4(1), true);
    view->body = &Words(Place(card.gameObject(), "Body", {0, 0}, {56, 34}, {720, 110}), 30,
                        {0.82f, 0.85f, 0.92f, 1}, false, tf::TextAnchor::UpperLeft);
    tf::RectTransform& action = Place(card.gameObject(), "Action", {1, 0}, {-44, 60}, {330, 126});
    Picture(action, Skin().Sprite(UiSprite::ButtonUp), true).raycastTarget = false;
    view->action = &Words(Place(action.gameObject(), "Text", {0.5f, 0.5f}, {0, 6}, {330, 110}), 44, kInk,
                          true, tf::TextAnchor::MiddleCenter);

    // Top right: the countdown, then the close button in its place.
    tf::RectTransform& countdown = Place(screen, "Countdown", {1, 1}, {-40, -36}, {110, 110});
    Picture(countdown, SpriteOf(HouseAdArt::CountdownBadge(110)));
    view->countdown = &countdown.gameObject();
    view->countdownText = &Words(Place(countdown.gameObject(), "Seconds", {0.5f, 0.5f}, {0, 2}, {110, 110}),
                                 48, glm::vec4(1), true, tf::TextAnchor::MiddleCenter);
    // Shares the countdown's position and size; CountDown and CountdownOver switch the two so that
    // one replaces the other.
    tf::RectTransform& close = Place(screen, "BtnClose", {1, 1}, {-40, -36}, {110, 110});
    Picture(close, SpriteOf(HouseAdArt::CloseBadge(110)));
    close.gameObject().AddComponent<tf::Button>().onClick.Add([this] { Close(); });
    view->close = &close.gameObject();
    view->status = &Words(Place(screen, "Status", {1, 1}, {-170, -36}, {560, 110}), 34, {1, 1, 1, 0.85f},
                          false, tf::TextAnchor::MiddleRight);

    // The reward moment, over the card.
    tf::RectTransform& banner = Place(screen, "RewardEarned", {0.5f, 0.5f}, {0, 120}, {760, 170});
    Picture(banner, Skin().Sprite(UiSprite::ButtonUp), true).raycastTarget = false;
    tf::RectTransform& coin = Place(banner.gameObject(), "Coin", {0, 0.5f}, {40, 4}, {110, 110});
    Picture(coin, Skin().Sprite(UiSprite::Coin)).raycastTarget = false;
    Words(Place(banner.gameObject(), "Text", {0.5f, 0.5f}, {60, 8}, {560, 150}), 66, kInk, true,
          tf::TextAnchor::MiddleCenter)
        .SetLocalized(tf::Tr("Reward earned"));
    view->rewardBanner = &banner.gameObject();

    // Hidden only after everything is built; Present switches it on.
    screen.SetActive(false);
}

void HouseAdStage::SetAttach(Attach attachTo) {
    // The old network is told to let go before the new one is given the stage, so the two do not
    // hold it together.
    if (attach) attach(nullptr);
    attach = std::move(attachTo);
    if (attach) attach(this);
}

HouseAdStage::~HouseAdStage() {
    // The network holds a plain pointer to this stage, which would dangle if it were not withdrawn
    // here.
    if (attach) attach(nullptr);
}

// --- showing -------------------------------------------------------------------------------------

void HouseAdStage::Present(const tf::HouseAdRequest& request, Done onDone) {
    // With no screen built there is nothing to show, so the caller gets its answer at once instead
    // of waiting for a close that cannot come.
    if (!view) return onDone(false);
    if (done) done(false); // one advert at a time: the older one counts as closed
    done = std::move(onDone);
    format = request.format;
    earned = false;
    FillCard(request);
    // The banner may still be on from an earlier rewarded advert.
    view->rewardBanner->SetActive(false);
    view->screen->SetActive(true);
    // Zero seconds makes CountDown go straight to CountdownOver, so an app-open advert has its
    // close button from the start.
    CountDown(format == tf::AdFormat::AppOpen ? 0 : request.countdownSeconds);
    ++shows;
}

void HouseAdStage::FillCard(const tf::HouseAdRequest& request) {
    const DataManager* data = DataManager::Instance;
    // Rewarded adverts use the bike card; the others alternate by the parity of shows: 0 bike, 1
    // level, 2 bike. Present raises shows after the card is filled, so the first advert counts as
    // 0.
    const bool bikeCard = request.format == tf::AdFormat::Rewarded || shows % 2 == 0;
    view->tag->SetLocalized(tf::Tr("Ad"));
    if (bikeCard) {
        const CarModel* bike = nullptr;
        // The remainder walks through the catalogue and wraps: with 5 bikes, show 8 picks index 3.
        // An empty or absent catalogue leaves bike null, and the fallback name, colour 0 and stock
        // text are used.
        if (data && data->cars && !data->cars->listCars.empty())
            bike = &data->cars->listCars[static_cast<std::size_t>(shows) % data->cars->listCars.size()];
        const std::string name = bike && !bike->Name.empty() ? bike->Name : "Trail Flip";
        view->art->sprite =
            SpriteOf(HouseAdArt::BikeCard(HouseAdArt::BikeColour(bike ? bike->BaseColor : 0)));
        // The template comes from the translation at run time, so fmt cannot check it while
        // compiling; a translated text has to keep a valid {0}.
        view->headline->text = fmt::format(fmt::runtime(tf::Tr("Ride the {0}")), name);
        // The catalogue's descriptions are in the template too.
        view->body->text = bike && !bike->Description.empty() ? tf::Tr(bike->Description)
                                                              : tf::Tr("Flip it, land it, take the gold.");
        view->action->SetLocalized(tf::Tr("RIDE NOW"));
    } else {
        if (!view->levelArt) view->levelArt = SpriteOf(HouseAdArt::LevelCard());
        // One past the stored level, so a currentLevel of 4 advertises level 5; without player
        // data it says 2.
        const int level = data ? data->player().currentLevel + 1 : 2;
        view->art->sprite = view->levelArt;
        view->headline->text = fmt::format(fmt::runtime(tf::Tr("Level {0} is waiting")), level);
        view->body->text = tf::Tr("Loop the loop. Three stars for the bold.");
        view->action->SetLocalized(tf::Tr("PLAY"));
    }
}

void HouseAdStage::CountDown(float seconds) {
    secondsLeft = seconds;
    if (secondsLeft <= 0) return CountdownOver();
    view->countdown->SetActive(true);
    view->close->SetActive(false);
    // Rounded up, so 4.2 seconds left reads 5 and the number does not show 0 while time remains.
    view->countdownText->text = std::to_string(static_cast<int>(std::ceil(secondsLeft)));
    view->status->text = format == tf::AdFormat::Rewarded ? tf::Tr("Reward in") : "";
}

void HouseAdStage::CountdownOver() {
    secondsLeft = 0;
    view->countdown->SetActive(false);
    view->close->SetActive(true);
    view->status->text = format == tf::AdFormat::AppOpen ? tf::Tr("Continue to the game") : "";
    // Past this point is the reward only; for other formats earned stays false, and that is what
    // Close reports.
    if (format != tf::AdFormat::Rewarded) return;
    earned = true;
    view->rewardBanner->SetActive(true);
    tf::Transform& pop = view->rewardBanner->transform();
    pop.localScale = glm::vec3(0.6f);
    engine()
        .tweens()
        .To<float>([&pop] { return pop.localScale.x; },
                   [&pop](float s) { pop.localScale = glm::vec3(s, s, 1); }, 1.0f, 0.35f)
        .SetEase(tf::Ease::OutBack)
        .SetUpdate(true)
        .SetTarget(&pop);
}

// The one gate for closing: taps, keys and outside callers of Close all pass through it, so none
// can cut the countdown short.
bool HouseAdStage::CloseVisible() const {
    return done && view && view->close->activeSelf();
}

void HouseAdStage::Close() {
    if (!CloseVisible()) return;
    // The callback is taken out before it runs, so if it presents another advert, Present does not
    // find the old one and report it a second time.
    Done finished = std::exchange(done, {});
    view->screen->SetActive(false);
    finished(earned);
}

void HouseAdStage::Dismiss() {
    // Drops the callback without calling it, so whoever dismisses the advert gets no result from
    // it.
    done = {};
    if (view) view->screen->SetActive(false);
}

void HouseAdStage::Update() {
    if (!done) return;
    // After the countdown secondsLeft stays at 0, so CountdownOver runs once per advert and only
    // the keys are watched from then on.
    if (secondsLeft > 0) {
        secondsLeft -= time().unscaledDeltaTime;
        if (secondsLeft <= 0)
            CountdownOver();
        else
            view->countdownText->text = std::to_string(static_cast<int>(std::ceil(secondsLeft)));
    }
    // Checked after the countdown step, so a press in the very frame the countdown ends already
    // closes the advert; earlier presses are turned away by Close.
    if (BackOrConfirmPressed()) Close();
}

bool HouseAdStage::BackOrConfirmPressed() const {
    const tf::Input* input = engine().FindSystem<tf::Input>();
    if (!input) return false;
    // SDL reports the Android back button as SDL_SCANCODE_AC_BACK.
    return input->GetKeyDown(SDL_SCANCODE_ESCAPE) || input->GetKeyDown(SDL_SCANCODE_AC_BACK) ||
           input->GetKeyDown(SDL_SCANCODE_RETURN) || input->GetKeyDown(SDL_SCANCODE_SPACE) ||
           input->GetButtonDown(SDL_CONTROLLER_BUTTON_B) || input->GetButtonDown(SDL_CONTROLLER_BUTTON_A);
}

} // namespace Pellam
