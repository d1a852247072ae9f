#include "screens/widgets/UIToast.h"

#include "audio/AudioSource.h"
#include "ui/Image.h"
#include "ui/Text.h"

namespace Pellam {

// Registered when made, not when first woken: the toast sits inactive until it is first shown.
UIToast::UIToast() {
    Answers<UIToast>();
    Instance = this;
}

UIToast::~UIToast() {
    if (Instance == this) Instance = nullptr;
}

void UIToast::Toast(std::string_view text, float durationAutoHide,
                    std::shared_ptr<const tf::Sprite> iconSprite) {
    if (icon && iconSprite) icon->sprite = std::move(iconSprite);
    if (message) message->text = std::string(text);
    StopAllRoutines();
    Show({}, [this] {
        if (audioSource) audioSource->Play();
    });
    elapsedTime = durationAutoHide;
    StartRoutine(HideAfter(elapsedTime));
}

tf::Routine UIToast::HideAfter(float seconds) {
    co_await tf::WaitSeconds{seconds};
    Hide();
}

} // namespace Pellam
