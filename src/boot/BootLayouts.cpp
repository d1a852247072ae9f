/*
 * Builds the loading popup and the splash scene in code from shared Title and Bar helpers. Each
 * builder creates the objects, then stores pointers to the parts that change in the UILoading or
 * UILoadingSplash component, which sits on the same root as those parts. Nothing is animated or
 * loaded here; the builders only set the starting state, such as an empty bar and hidden labels.
 */
#include "boot/BootLayouts.h"

#include "boot/UILoading.h"
#include "boot/UILoadingSplash.h"
#include "boot/VersionInfo.h"
#include "engine/Engine.h"
#include "l10n/Localization.h"
#include "ui/Canvas.h"
#include "ui/Image.h"
#include "ui/RectTransform.h"
#include "ui/Text.h"
#include "ui_kit/UiBuild.h"

namespace Pellam {

namespace {

using UiBuild::LabelStyle;

constexpr glm::vec4 kBackdrop{0.09f, 0.12f, 0.2f, 1.0f};
constexpr glm::vec4 kTrack{0.03f, 0.04f, 0.07f, 0.9f};
constexpr glm::vec4 kBar{1.0f, 0.62f, 0.12f, 1.0f};
constexpr glm::vec4 kTitle{1.0f, 0.84f, 0.25f, 1.0f};

// The list must not be empty, because BuildLoading takes its front element for the first text.
// TrNoop leaves the strings in English, so a new tip needs the same wrapping.
const std::vector<std::string>& Tips() {
    // English: the loading screen translates the tip it shows.
    static const std::vector<std::string> tips{
        tf::TrNoop("Lean back in the air to flip backwards: every flip pays gold."),
        tf::TrNoop("Land on both wheels: a rider who touches the ground crashes."),
        tf::TrNoop("Brake before a steep drop, and let the bike roll over the bumps."),
        tf::TrNoop("Finish faster to earn three stars and a bigger time bonus."),
        tf::TrNoop("Checkpoints are where you come back after a crash."),
        tf::TrNoop("Blueprints from the lucky spin unlock new bikes."),
        tf::TrNoop("Loopings need speed: keep the throttle open all the way round."),
    };
    return tips;
}

// Returns the object rather than the label, so that the splash can keep it and switch it as a
// whole.
tf::SceneObject& Title(tf::SceneObject& parent, float y) {
    tf::RectTransform& title = UiBuild::Place(parent, "Title", {0.5f, 0.5f}, {0, y}, {1400, 260});
    UiBuild::Label(title, "TRAIL FLIP", {150, kTitle, tf::TextAnchor::MiddleCenter, true});
    return title.gameObject();
}

/// A bar: the track object (the returned fill's parent) with a horizontal fill inside.
tf::Image& Bar(tf::SceneObject& parent, float y) {
    tf::RectTransform& track = UiBuild::Place(parent, "Bar", {0.5f, 0}, {0, y}, {1200, 44});
    UiBuild::Panel(track, kTrack, 20).raycastTarget = false;
    tf::RectTransform& fillRect = UiBuild::Stretch(track.gameObject(), "Fill");
    // A stretched rect with a size delta of -12 is 6 pixels smaller on each side, so the 1200 by
    // 44 track shows as a frame around a fill of 1188 by 32.
    fillRect.SetSizeDelta({-12, -12});
    tf::Image& fill = UiBuild::Panel(fillRect, kBar, 0);
    // In Filled mode progress is shown through fillAmount alone; the rect keeps its size.
    fill.type = tf::ImageType::Filled;
    fill.fillMethod = tf::FillMethod::Horizontal;
    fill.fillAmount = 0;
    fill.raycastTarget = false;
    return fill;
}

} // namespace

UILoading& BuildLoading(tf::SceneObject& container) {
    tf::SceneObject& root = container.engine().CreateObject("UILoading", &container);
    // Switched off before any component is added, and returned that way, so the half-built screen
    // is never active.
    root.SetActive(false);
    root.AddComponent<tf::RectTransform>().Stretch();
    auto& loading = root.AddComponent<UILoading>();
    loading.animationIn = PopupAnim::FadeIn;
    loading.animationOut = PopupAnim::FadeOut;
    loading.positionStart = MoveDirection::ParentPosition; // fades in place
    loading.positionOut = MoveDirection::ParentPosition;
    loading.timeAnimationIn = 0; // covers at once: no result panel shows through it
    // Takes every touch while up; larger than the screen, so it covers a notch's strip too.
    UiBuild::Panel(UiBuild::Place(root, "Backdrop", {0.5f, 0.5f}, {0, 0}, {6000, 4000}), kBackdrop, 0);
    Title(root, 120);
    loading.imgFill = &Bar(root, 200);

    tf::RectTransform& tip = UiBuild::Place(root, "Tip", {0.5f, 0}, {0, 90}, {1600, 70});
    // The label starts with the first tip as stored, untranslated.
    loading.lstTip = Tips();
    loading.txtTip = &UiBuild::Label(tip, loading.lstTip.front(),
                                     {42, glm::vec4(0.92f), tf::TextAnchor::MiddleCenter, false});

    // Hidden until something activates it through imgLoadingAds. Unlike the tips, its text is
    // translated right here, when the screen is built.
    tf::RectTransform& ads = UiBuild::Place(root, "LoadingAds", {0.5f, 0.5f}, {0, -140}, {600, 70});
    UiBuild::Label(ads, tf::Tr("Loading..."), {44, glm::vec4(1), tf::TextAnchor::MiddleCenter, false});
    ads.gameObject().SetActive(false);
    loading.imgLoadingAds = &ads.gameObject();

    // Anchor and pivot are both the bottom right corner, so the offset of -30, 24 is the margin to
    // that corner and the label grows leftwards.
    tf::RectTransform& version = UiBuild::Place(root, "Version", {1, 0}, {-30, 24}, {700, 44}, {1, 0});
    UiBuild::Label(version, "", {30, glm::vec4(0.7f), tf::TextAnchor::MiddleRight, false});
    version.gameObject().AddComponent<VersionInfo>();
    return loading;
}

void BuildSplashScene(tf::Engine& engine, tf::Scene&) {
    // The lambda runs when the template is instantiated, so the pointers stored in the splash
    // belong to that instance's own title and bar.
    const tf::Template layout{"SplashCanvas", [](tf::SceneObject& root) {
                                  root.AddComponent<tf::Canvas>();
                                  auto& scaler = root.AddComponent<tf::CanvasScaler>();
                                  scaler.referenceResolution = {1920, 1080};
                                  scaler.matchWidthOrHeight = 1;
                                  UiBuild::Panel(UiBuild::Stretch(root, "Backdrop"), kBackdrop, 0);
                                  tf::SceneObject& title = Title(root, 60);
                                  // The title starts hidden, and the splash component gets a
                                  // pointer to it below.
                                  title.SetActive(false);
                                  auto& splash = root.AddComponent<UILoadingSplash>();
                                  splash.imgFill = &Bar(root, 200);
                                  splash.title = &title;
                              }};
    engine.Instantiate(layout);
}

} // namespace Pellam
