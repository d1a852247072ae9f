#include "race/screen/IngameLayout.h"

#include "audio/AudioSource.h"
#include "audio/AudioSystem.h"
#include "engine/Engine.h"
#include "l10n/Localization.h"
#include "race/screen/UIIngame.h"
#include "race/screen/VX_UIController.h"
#include "render/PropertyAnimator.h"
#include "ui/Button.h"
#include "ui/Image.h"
#include "ui/RectTransform.h"
#include "ui/Sprite.h"
#include "ui/Text.h"
#include "ui_kit/ButtonClick.h"
#include "ui_kit/UiBuild.h"
#include "ui_kit/audio/SoundFx.h"

#include <algorithm>

namespace Pellam {

namespace {

using UiBuild::LabelStyle;

constexpr glm::vec4 kShade{0.05f, 0.06f, 0.08f, 0.35f};
constexpr glm::vec4 kGold{1.0f, 0.84f, 0.25f, 1.0f};
constexpr float kControlSize = 250; // canvas units: about a quarter of the screen's height
constexpr float kMargin = 40;

/// One second of the click followed by silence, looped as the ticking of the last seconds.
std::shared_ptr<const tf::AudioClip> TickClip(tf::AudioSystem& audio) {
    const auto click = audio.LoadClip("audio/click");
    if (!click || click->streaming()) return click;
    tf::PcmData pcm{click->channels(), click->frequency(), {}};
    pcm.samples.assign(static_cast<std::size_t>(click->channels() * click->frequency()), 0);
    const auto samples = click->samples();
    std::copy_n(samples.begin(), std::min(samples.size(), pcm.samples.size()), pcm.samples.begin());
    return tf::AudioClip::FromPcm("tick", std::move(pcm));
}

std::shared_ptr<const tf::Sprite> RedCopy(const tf::Sprite& sprite) {
    auto image = std::make_shared<tf::ImageData>(*sprite.texture);
    for (std::size_t i = 0; i + 3 < image->rgba.size(); i += 4) {
        image->rgba[i] = 205;
        image->rgba[i + 1] = 35;
        image->rgba[i + 2] = 30;
    }
    return tf::Sprite::FromImage(std::move(image), "FailBanner", sprite.border);
}

VX::VX_UIController& Control(tf::SceneObject& group, const char* name, glm::vec2 anchor, glm::vec2 position,
                             UiSprite look) {
    tf::RectTransform& rect =
        UiBuild::Place(group, name, anchor, position, glm::vec2(kControlSize), {0.5f, 0.5f});
    UiBuild::Skinned(rect, look);
    return rect.gameObject().AddComponent<VX::VX_UIController>();
}

void BuildControls(UIIngame& screen, tf::SceneObject& root) {
    tf::SceneObject& group = UiBuild::Stretch(root, "ControlGroup").gameObject();
    screen.ControlGroup = &group;
    const float near = kMargin + kControlSize / 2, far = near + kControlSize + kMargin;
    screen.RotateLeftButton = &Control(group, "LeanBack", {0, 0}, {near, near}, UiSprite::LeanBack);
    screen.RotateRightButton = &Control(group, "LeanForward", {0, 0}, {far, near}, UiSprite::LeanForward);
    screen.BrakeButton = &Control(group, "Brake", {1, 0}, {-far, near}, UiSprite::Brake);
    screen.SpeedUpButton = &Control(group, "Throttle", {1, 0}, {-near, near}, UiSprite::Throttle);
}

void BuildTopBar(UIIngame& screen, tf::SceneObject& root) {
    tf::RectTransform& level = UiBuild::Place(root, "Level", {0, 1}, {kMargin, -kMargin}, {500, 90});
    screen.txtLevel = &UiBuild::Label(level, "Level 1", {56, glm::vec4(1), tf::TextAnchor::MiddleLeft, true});

    // Pivoted at its centre: the pulse scales about it.
    tf::RectTransform& clock =
        UiBuild::Place(root, "Clock", {0.5f, 1}, {0, -kMargin - 50}, {420, 100}, {0.5f, 0.5f});
    screen.txtTime =
        &UiBuild::Label(clock, "00:00:00", {72, glm::vec4(1), tf::TextAnchor::MiddleCenter, true});
    auto& pulse =
        clock.gameObject().AddComponent<tf::PropertyAnimator>(tf::AnimationClip::Pulse(1.15f, 0.5f), false);
    pulse.SetEnabled(false);
    screen.animTime = &pulse;
    auto& tick = clock.gameObject().AddComponent<tf::AudioSource>();
    tick.playOnAwake = false;
    tick.SetLoop(true);
    if (tf::AudioSystem* audio = tf::AudioSystem::Of(root.engine())) tick.SetClip(TickClip(*audio));

    tf::RectTransform& pause =
        UiBuild::Place(root, "Pause", {1, 1}, {-kMargin, -kMargin}, {144, 144}); // 48 dp
    UiBuild::Panel(pause, kShade, 30);
    tf::RectTransform& icon = UiBuild::Place(pause.gameObject(), "Icon", {0.5f, 0.5f}, {0, 0}, {120, 120});
    UiBuild::Skinned(icon, UiSprite::Pause).raycastTarget = false;
    auto& button = pause.gameObject().AddComponent<tf::Button>();
    button.onClick.Add([&screen] { screen.OnPause(); });
    pause.gameObject().AddComponent<ButtonClick>();
    screen.btnPause = &pause.gameObject();
}

void BuildBanners(UIIngame& screen, tf::SceneObject& root) {
    tf::SceneObject& win = UiBuild::Stretch(root, "Win").gameObject();
    tf::RectTransform& winText = UiBuild::Place(win, "Text", {0.5f, 0.5f}, {-1500, 29}, {1400, 220});
    UiBuild::Label(winText, tf::Tr("LEVEL COMPLETE"), {130, kGold, tf::TextAnchor::MiddleCenter, true});
    screen.Win = &win;
    screen.txtWin = &winText.transform();

    tf::SceneObject& fail = UiBuild::Stretch(root, "Fail").gameObject();
    // The crash dims the whole race, whatever the screen's shape, the notch's strip included.
    tf::RectTransform& band = UiBuild::Place(fail, "Dim", {0.5f, 0.5f}, {0, 0}, {6000, 4000});
    UiBuild::Panel(band, {0, 0, 0, 0.55f}, 0);
    tf::RectTransform& bannerRect = UiBuild::Place(fail, "Banner", {0.5f, 0.5f}, {0, 29}, {1100, 220});
    // The banner's colour is white (its alpha fades), so the red is in the sprite itself.
    tf::Image& banner = UiBuild::Panel(bannerRect, {1, 1, 1, 0}, 40);
    banner.sprite = RedCopy(*banner.sprite);
    tf::RectTransform& failText = UiBuild::Stretch(bannerRect.gameObject(), "Text");
    UiBuild::Label(failText, tf::Tr("LEVEL FAILED"), {120, {1, 1, 1, 0}, tf::TextAnchor::MiddleCenter, true});
    screen.Fail = &fail;
    screen.imgFail = &band.gameObject();
    screen.txtFail = &banner;
}

void FlipText(tf::SceneObject& root) {
    tf::RectTransform& rect = UiBuild::Stretch(root, "Text");
    UiBuild::Label(rect, "Flip +1", {96, kGold, tf::TextAnchor::MiddleCenter, true});
    tf::AnimationClip rise;
    rise.name = "Rise";
    rise.wrap = tf::WrapMode::Once;
    rise.tracks.push_back({tf::AnimatedProperty::PositionY, {{0, 0}, {1.5f, 120}}, true});
    rise.tracks.push_back({tf::AnimatedProperty::Scale, {{0, 0.6f}, {0.15f, 1.1f}, {0.3f, 1.0f}}, true});
    root.AddComponent<tf::PropertyAnimator>(std::move(rise));
}

} // namespace

UIIngame& BuildIngame(tf::SceneObject& container) {
    tf::Engine& engine = container.engine();
    tf::SceneObject& root = engine.CreateObject("UIIngame", &container);
    root.SetActive(false);
    root.AddComponent<tf::RectTransform>().Stretch();
    auto& screen = root.AddComponent<UIIngame>();
    // The race's own overlay: it appears and goes in place, never sliding across the race.
    screen.positionStart = MoveDirection::ParentPosition;
    screen.positionOut = MoveDirection::ParentPosition;

    BuildTopBar(screen, root);
    BuildControls(screen, root);
    BuildBanners(screen, root);

    tf::RectTransform& flips = UiBuild::Place(root, "Flips", {0.5f, 0.5f}, {0, 250}, {900, 160});
    screen.txtFlipParent = &flips.transform();
    screen.txtFlipPf = {"UI/FlipText", [](tf::SceneObject& text) {
                            text.AddComponent<tf::RectTransform>().Stretch();
                            FlipText(text);
                        }};

    auto& mission = root.AddComponent<SoundFx>();
    if (tf::AudioSystem* audio = tf::AudioSystem::Of(engine))
        mission.soundClip = audio->LoadClip("audio/win");
    screen.missionSound = &mission;
    return screen;
}

} // namespace Pellam
