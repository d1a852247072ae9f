/*
 * Compares the switch picture's sprite with the right-end one after each frame's updates and
 * colours both captions to match; any other sprite, even none, counts as left.
 */
#include "screens/menu/SwitchCaptions.h"

#include "screens/result/ScreenKit.h"
#include "ui/Image.h"
#include "ui/Text.h"

namespace Pellam {

namespace {

constexpr glm::vec4 kDimmed{0.55f, 0.57f, 0.62f, 1.0f};

} // namespace

void SwitchCaptions::LateUpdate() {
    if (!picture) return;
    const bool rightChosen = picture->sprite == rightPicture;
    if (left) left->color = rightChosen ? kDimmed : ScreenKit::kGold;
    if (right) right->color = rightChosen ? ScreenKit::kGold : kDimmed;
}

} // namespace Pellam
