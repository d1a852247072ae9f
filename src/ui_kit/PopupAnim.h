#pragma once
/// PopupAnim: the kind of entry or exit a popup declares. A popup that declares a fade on either
/// side fades both ways (it carries an opacity group); the others slide.

#include <cstdint>

namespace Pellam {

enum class PopupAnim : std::int32_t { None = 0, SlideIn = 1, SlideOut = 2, FadeIn = 3, FadeOut = 4 };

} // namespace Pellam
