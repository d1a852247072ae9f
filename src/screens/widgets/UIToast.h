#pragma once
/// UIToast: a short message that slides in over the screens, stays `durationAutoHide` seconds (game
/// time) and slides out (`Instance`: the toast created last). It shows without hiding other popups;
/// a toast shown while one is up replaces its text and restarts its timer. Its sound plays once the
/// panel has slid in.

#include "data/IToast.h"
#include "ui_kit/PopupBase.h"

#include <memory>
#include <string_view>

namespace tf {
class AudioSource;
class Image;
class Text;
struct Sprite;
} // namespace tf

namespace Pellam {

class UIToast : public PopupBase, public IToast {
public:
    static inline UIToast* Instance = nullptr;

    tf::Image* icon = nullptr; ///< may be empty
    tf::Text* message = nullptr;
    tf::AudioSource* audioSource = nullptr; ///< may be empty
    float elapsedTime = 0;                  ///< seconds the current toast stays

    UIToast();
    ~UIToast() override;

    void Toast(std::string_view text, float durationAutoHide, std::shared_ptr<const tf::Sprite> iconSprite);
    void Toast(std::string_view text, float seconds) override { Toast(text, seconds, nullptr); }

private:
    tf::Routine HideAfter(float seconds);
};

} // namespace Pellam
