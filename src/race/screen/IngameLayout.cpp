/*
 * Builds the in-race screen's object tree in code and wires it to UIIngame. BuildIngame makes the
 * root and the screen component, then the Build functions each hang their part under the root and
 * store in the screen's fields the objects it will later drive. UIIngame works through those
 * pointers, so a part that is rebuilt or renamed must still fill its field. Texts and images that
 * should not catch touches have raycastTarget turned off where they are made.
 */
#include "race/screen/IngameLayout.h"

#include "audio/AudioSource.h"
#include "audio/AudioSystem.h"
#include "engine/Engine.h"
#include "l10n/Localization.h"
#include "race/screen/ControlsHint.h"
#include "race/screen/RaceProgressBar.h"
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
    // A missing or streaming clip is handed back as it is; the padding below needs the samples in
    // memory.
    if (!click || click->streaming()) return click;
    tf::PcmData pcm{click->channels(), click->frequency(), {}};
    // Samples of all channels lie in one array, so a second takes channels times frequency of
    // them: 88200 for stereo at 44100 Hz. They start as silence.
    pcm.samples.assign(static_cast<std::size_t>(click->channels() * click->frequency()), 0);
    const auto samples = click->samples();
    // The smaller size bounds the copy: a click longer than a second is cut, a shorter one keeps
    // silence behind it, and the loop period stays one second.
    std::copy_n(samples.begin(), std::min(samples.size(), pcm.samples.size()), pcm.samples.begin());
    return tf::AudioClip::FromPcm("tick", std::move(pcm));
}

// Paints a private copy of the pixels, so other users of the sprite keep their colour. The alpha
// bytes are left alone, which preserves the rounded shape, and the border is passed on. The sprite
// must have a texture, as it is dereferenced unchecked.
std::shared_ptr<const tf::Sprite> RedCopy(const tf::Sprite& sprite) {
    auto image = std::make_shared<tf::ImageData>(*sprite.texture);
    for (std::size_t i = 0; i + 3 < image->rgba.size(); i += 4) {
        image->rgba[i] = 205;
        image->rgba[i + 1] = 35;
        image->rgba[i + 2] = 30;
    }
    return tf::Sprite::FromImage(std::move(image), "FailBanner", sprite.border);
}

// The pivot is the middle, so `position` is the centre of the control, measured from the anchor.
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
    // Centres measured from the screen's side: near is 40 + 125 = 165 and far is 165 + 250 + 40 =
    // 455, which leaves one margin between neighbours. The right-hand pair uses the same distances
    // negated, with the throttle outermost.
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
    // Stays off until UIIngame::SetWarning enables it.
    pulse.SetEnabled(false);
    screen.animTime = &pulse;
    // The ticking source must sit on the same object as the pulse: SetWarning finds it through
    // animTime's object.
    auto& tick = clock.gameObject().AddComponent<tf::AudioSource>();
    tick.playOnAwake = false;
    tick.SetLoop(true);
    // Without an audio system the source simply has no clip.
    if (tf::AudioSystem* audio = tf::AudioSystem::Of(root.engine())) tick.SetClip(TickClip(*audio));

    tf::RectTransform& pause =
        UiBuild::Place(root, "Pause", {1, 1}, {-kMargin, -kMargin}, {144, 144}); // 48 dp
    UiBuild::Panel(pause, kShade, 30);
    tf::RectTransform& icon = UiBuild::Place(pause.gameObject(), "Icon", {0.5f, 0.5f}, {0, 0}, {120, 120});
    // The icon lies over the button's panel and must not take the taps meant for it.
    UiBuild::Skinned(icon, UiSprite::Pause).raycastTarget = false;
    auto& button = pause.gameObject().AddComponent<tf::Button>();
    // The lambda holds the screen by reference; the button hangs under the screen's own object.
    button.onClick.Add([&screen] { screen.OnPause(); });
    pause.gameObject().AddComponent<ButtonClick>();
    screen.btnPause = &pause.gameObject();
}

/// Under the clock: the track from the start dot to the chequered flag, filled as the bike comes.
void BuildProgress(UIIngame& screen, tf::SceneObject& root) {
    constexpr glm::vec2 kTrack{720, 26};
    tf::RectTransform& holder =
        UiBuild::Place(root, "Progress", {0.5f, 1}, {0, -kMargin - 145}, kTrack, {0.5f, 0.5f});
    auto& bar = holder.gameObject().AddComponent<RaceProgressBar>();
    bar.track = &holder;
    // The added alpha makes the track darker than the pause button's panel: 0.35 + 0.15 = 0.5.
    UiBuild::Panel(holder, kShade + glm::vec4(0, 0, 0, 0.15f), 13).raycastTarget = false;
    tf::RectTransform& fill = UiBuild::Stretch(holder.gameObject(), "Fill");
    tf::Image& filled = UiBuild::Panel(fill, kGold, 13);
    // RaceProgressBar shows progress by writing fillAmount, which needs the Filled type; the rect
    // itself keeps the full track size.
    filled.type = tf::ImageType::Filled;
    filled.fillMethod = tf::FillMethod::Horizontal;
    filled.fillAmount = 0;
    filled.raycastTarget = false;
    bar.fill = &filled;
    // The flag: two rows of black and white squares past the track's end.
    for (int row = 0; row < 2; ++row)
        for (int column = 0; column < 3; ++column) {
            // Columns start 14, 28 and 42 units past the track's end and the rows are centred at 7
            // and -7, so the 14-unit squares touch without overlapping.
            tf::RectTransform& square = UiBuild::Place(
                holder.gameObject(), "Flag", {1, 0.5f},
                {14.0f + 14.0f * static_cast<float>(column), 7.0f - 14.0f * static_cast<float>(row)},
                {14, 14}, {0, 0.5f});
            // An even sum is white: the top row runs white, black, white and the lower row the
            // reverse.
            UiBuild::Panel(square, (row + column) % 2 ? glm::vec4(0.08f, 0.08f, 0.1f, 1) : glm::vec4(1), 0)
                .raycastTarget = false;
        }
    // Anchored at the track's middle because RaceProgressBar::SetProgress writes offsets from
    // there; -360 is the place it gives for a progress of 0.
    tf::RectTransform& marker = UiBuild::Place(holder.gameObject(), "Marker", {0.5f, 0.5f},
                                               {-kTrack.x / 2, 0}, {46, 46}, {0.5f, 0.5f});
    UiBuild::Panel(marker, {0.62f, 0.30f, 0.04f, 1}, 23).raycastTarget = false;
    tf::RectTransform& dot = UiBuild::Place(marker.gameObject(), "Dot", {0.5f, 0.5f}, {0, 0}, {30, 30});
    UiBuild::Panel(dot, glm::vec4(1), 15).raycastTarget = false;
    bar.marker = &marker;
    screen.progressBar = &bar;
}

/// A key cap with its arrow and letter, and what it does, for the keyboard hint. `turn`: degrees
/// the right arrow is turned to point the key's way.
void HintKey(tf::SceneObject& parent, glm::vec2 at, float turn, const char* letter, const std::string& action) {
    constexpr glm::vec4 kInk{0.12f, 0.13f, 0.18f, 1};
    // The pivot is at the left edge, so `at` is where the cap begins. The cap is 170 wide and its
    // caption starts at 195, a gap of 25.
    tf::RectTransform& cap = UiBuild::Place(parent, "Key", {0.5f, 0.5f}, at, {170, 84}, {0, 0.5f});
    UiBuild::Panel(cap, glm::vec4(0.95f, 0.95f, 0.97f, 1), 16).raycastTarget = false;
    tf::RectTransform& arrow = UiBuild::Place(cap.gameObject(), "Arrow", {0, 0.5f}, {48, 0}, {54, 54}, {0.5f, 0.5f});
    UiBuild::Skinned(arrow, UiSprite::ArrowRight, kInk).raycastTarget = false;
    arrow.transform().SetLocalEulerAngles({0, 0, turn});
    tf::RectTransform& key = UiBuild::Place(cap.gameObject(), "Letter", {1, 0.5f}, {-50, 0}, {80, 84}, {0.5f, 0.5f});
    UiBuild::Label(key, letter, {48, kInk, tf::TextAnchor::MiddleCenter, true});
    tf::RectTransform& caption =
        UiBuild::Place(parent, "Action", {0.5f, 0.5f}, at + glm::vec2(195, 0), {290, 84}, {0, 0.5f});
    tf::Text& words = UiBuild::Label(caption, action, {44, glm::vec4(1), tf::TextAnchor::MiddleLeft, false});
    words.resizeTextForBestFit = true; // "Inclinar para frente" takes two smaller lines
    words.resizeTextMinSize = 30;
    words.resizeTextMaxSize = 44;
}

/// A bubble over a thumb's controls, pointing down at them.
void ThumbBubble(tf::SceneObject& parent, const char* name, glm::vec2 anchor, glm::vec2 at,
                 const std::string& text) {
    tf::RectTransform& bubble = UiBuild::Place(parent, name, anchor, at, {560, 110}, {0.5f, 0.5f});
    // A 48-unit square turned by 45 degrees: its half diagonal is about 34, so with the centre 4
    // below the bubble's edge the corner sticks out some 38 units. The upper part lies within the
    // bubble.
    tf::RectTransform& tip =
        UiBuild::Place(bubble.gameObject(), "Tip", {0.5f, 0}, {0, -4}, {48, 48}, {0.5f, 0.5f});
    UiBuild::Panel(tip, glm::vec4(0, 0, 0, 0.7f), 6).raycastTarget = false;
    tip.transform().SetLocalEulerAngles({0, 0, 45});
    UiBuild::Panel(bubble, glm::vec4(0, 0, 0, 0.7f), 30).raycastTarget = false;
    UiBuild::Label(UiBuild::Stretch(bubble.gameObject(), "Text"), text,
                   {40, glm::vec4(1), tf::TextAnchor::MiddleCenter, true});
}

void BuildHint(UIIngame& screen, tf::SceneObject& root) {
    tf::SceneObject& holder = UiBuild::Stretch(root, "ControlsHint").gameObject();
    auto& hint = holder.AddComponent<ControlsHint>();
    hint.touchScreen = ControlsHint::TouchDevice();

    tf::RectTransform& keys =
        UiBuild::Place(holder, "Keys", {0.5f, 0.5f}, {0, 150}, {1080, 320}, {0.5f, 0.5f});
    UiBuild::Panel(keys, glm::vec4(0, 0, 0, 0.6f), 36).raycastTarget = false;
    tf::RectTransform& title = UiBuild::Place(keys.gameObject(), "Title", {0.5f, 1}, {0, -22}, {900, 86});
    UiBuild::Label(title, tf::Tr("How to ride"), {52, kGold, tf::TextAnchor::MiddleCenter, true});
    // The left column's captions end at -470 + 195 + 290 = 15, just before the right column begins
    // at 20. A longer caption must shrink or wrap, not widen. The rows are 103 apart for caps 84
    // high.
    HintKey(keys.gameObject(), {-470, -5}, 90, "W", tf::Tr("Throttle"));
    HintKey(keys.gameObject(), {-470, -108}, -90, "S", tf::Tr("Brake"));
    HintKey(keys.gameObject(), {20, -5}, 180, "A", tf::Tr("Lean back"));
    HintKey(keys.gameObject(), {20, -108}, 0, "D", tf::Tr("Lean forward"));
    hint.keys = &keys.gameObject();

    tf::SceneObject& thumbs = UiBuild::Stretch(holder, "Thumbs").gameObject();
    // The bubble's centre is 80 + 250 + 90 = 420 above the bottom. The controls end at 290 and the
    // bubble's tip reaches down to about 327, so they stay clear of each other.
    const float over = 2 * kMargin + kControlSize + 90;
    // 40 + 250 + 20 = 310 is the midpoint between the two control centres at 165 and 455.
    const float left = kMargin + kControlSize + kMargin / 2;
    ThumbBubble(thumbs, "LeftThumb", {0, 0}, {left, over}, tf::Tr("Left thumb: lean back and forward"));
    ThumbBubble(thumbs, "RightThumb", {1, 0}, {-left, over}, tf::Tr("Right thumb: brake and throttle"));
    hint.thumbs = &thumbs;
    // Starts hidden; UIIngame::ResetUI decides at race start whether the hint is for this run.
    holder.SetActive(false);
    screen.hint = &hint;
}

void BuildBanners(UIIngame& screen, tf::SceneObject& root) {
    tf::SceneObject& win = UiBuild::Stretch(root, "Win").gameObject();
    // The same starting point that UIIngame::CompleteLevel sets before it slides the text in; keep
    // the two in step.
    tf::RectTransform& winText = UiBuild::Place(win, "Text", {0.5f, 0.5f}, {-1500, 29}, {1400, 220});
    UiBuild::Label(winText, tf::Tr("LEVEL COMPLETE"), {130, kGold, tf::TextAnchor::MiddleCenter, true});
    screen.Win = &win;
    // The transform is stored rather than the label, since the banner's tween moves its local
    // position.
    screen.txtWin = &winText.transform();

    tf::SceneObject& fail = UiBuild::Stretch(root, "Fail").gameObject();
    // The crash dims the whole race, whatever the screen's shape, the notch's strip included.
    tf::RectTransform& band = UiBuild::Place(fail, "Dim", {0.5f, 0.5f}, {0, 0}, {6000, 4000});
    // The band has its final alpha from the start: FailLevel switches it on with the banner's
    // parent and does not fade it.
    UiBuild::Panel(band, {0, 0, 0, 0.55f}, 0);
    tf::RectTransform& bannerRect = UiBuild::Place(fail, "Banner", {0.5f, 0.5f}, {0, 29}, {1100, 220});
    // The banner's colour is white (its alpha fades), so the red is in the sprite itself.
    tf::Image& banner = UiBuild::Panel(bannerRect, {1, 1, 1, 0}, 40);
    banner.sprite = RedCopy(*banner.sprite);
    tf::RectTransform& failText = UiBuild::Stretch(bannerRect.gameObject(), "Text");
    // Transparent like the banner behind it. FailLevel gathers the texts below the banner and
    // gives them the banner's alpha, so this label must remain its child.
    UiBuild::Label(failText, tf::Tr("LEVEL FAILED"), {120, {1, 1, 1, 0}, tf::TextAnchor::MiddleCenter, true});
    screen.Fail = &fail;
    // The field names can mislead: imgFail takes the dimming band's object, and txtFail takes the
    // banner's image, not its text.
    screen.imgFail = &band.gameObject();
    screen.txtFail = &banner;
}

// Fills one flip text. Over 1.5 s it climbs 120 units, while its scale pops from 0.6 to 1.1 by
// 0.15 s and settles at 1.0 by 0.3 s. The words are a placeholder that UIIngame::AddFlipText
// overwrites with the current count.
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
    // Inactive before the screen component is added, so its fields are filled by the time it is
    // first shown.
    root.SetActive(false);
    root.AddComponent<tf::RectTransform>().Stretch();
    auto& screen = root.AddComponent<UIIngame>();
    // The race's own overlay: it appears and goes in place, never sliding across the race.
    screen.positionStart = MoveDirection::ParentPosition;
    screen.positionOut = MoveDirection::ParentPosition;

    BuildTopBar(screen, root);
    BuildProgress(screen, root);
    BuildControls(screen, root);
    BuildHint(screen, root);
    BuildBanners(screen, root);

    tf::RectTransform& flips = UiBuild::Place(root, "Flips", {0.5f, 0.5f}, {0, 250}, {900, 160});
    screen.txtFlipParent = &flips.transform();
    // Not an object but a recipe: AddFlipText instantiates it for each flip under txtFlipParent.
    screen.txtFlipPf = {"UI/FlipText", [](tf::SceneObject& text) {
                            // The copy needs its own stretched rect first, because FlipText
                            // stretches the label within it.
                            text.AddComponent<tf::RectTransform>().Stretch();
                            FlipText(text);
                        }};

    auto& mission = root.AddComponent<SoundFx>();
    // The sound component is wired even without an audio system; then it has no clip set.
    if (tf::AudioSystem* audio = tf::AudioSystem::Of(engine))
        mission.soundClip = audio->LoadClip("audio/win");
    screen.missionSound = &mission;
    return screen;
}

} // namespace Pellam
