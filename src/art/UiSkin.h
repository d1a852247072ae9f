#pragma once
/// UiSkin: the game's UI sprites, drawn procedurally (signed-distance shapes, anti-aliased) on
/// first use and cached for the skin's lifetime. Panels and buttons carry 9-slice borders so they
/// stretch to any size; icons are square. Main thread only.

#include "art/MeshBuilder.h"
#include "render/DrawList2D.h"
#include "ui/Sprite.h"

#include <array>
#include <glm/glm.hpp>
#include <memory>
#include <string_view>

namespace Pellam {

enum class UiSprite {
    Panel,
    ButtonUp,
    ButtonPressed,
    Coin,
    StarFilled,
    StarEmpty,
    Lock,
    Video,
    Card,
    ArrowLeft,
    ArrowRight,
    Pause,
    Throttle,
    Brake,
    LeanBack,
    LeanForward,
};
inline constexpr std::size_t kUiSpriteCount = 16;

struct UiSpriteInfo {
    std::string_view name;
    glm::ivec2 size;
    glm::vec4 border{0.0f}; ///< 9-slice left, bottom, right, top in pixels; zero for icons
};

UiSpriteInfo InfoOf(UiSprite sprite);

/// The colours of the skin.
struct UiPalette {
    Rgba panel{0.16f, 0.19f, 0.27f, 0.96f};
    Rgba panelEdge{0.93f, 0.80f, 0.38f, 1};
    Rgba shadow{0, 0, 0, 0.45f};
    Rgba buttonTop{1.0f, 0.74f, 0.22f, 1};
    Rgba buttonBottom{0.95f, 0.50f, 0.08f, 1};
    Rgba buttonLip{0.62f, 0.30f, 0.04f, 1};
    Rgba gold{1.0f, 0.80f, 0.20f, 1};
    Rgba goldDark{0.80f, 0.52f, 0.06f, 1};
    Rgba star{1.0f, 0.84f, 0.18f, 1};
    Rgba starEdge{0.86f, 0.45f, 0.05f, 1};
    Rgba starEmpty{0.30f, 0.32f, 0.38f, 0.9f};
    Rgba lock{0.72f, 0.74f, 0.80f, 1};
    Rgba lockDark{0.32f, 0.34f, 0.40f, 1};
    Rgba video{0.86f, 0.18f, 0.22f, 1};
    Rgba card{0.22f, 0.46f, 0.90f, 1};
    Rgba glyph{1, 1, 1, 1};
    Rgba glyphEdge{0.08f, 0.09f, 0.14f, 0.9f};
    Rgba throttle{0.20f, 0.72f, 0.30f, 0.85f};
    Rgba brake{0.86f, 0.22f, 0.20f, 0.85f};
    Rgba lean{0.20f, 0.42f, 0.80f, 0.85f};
};

/// Draws one sprite at its InfoOf size (uncached).
tf::ImageData DrawUiSprite(UiSprite sprite, const UiPalette& palette = {});

class UiSkin {
public:
    explicit UiSkin(UiPalette palette = {}) : palette(palette) {}

    /// The same pointer on every call for the same sprite.
    const std::shared_ptr<const tf::ImageData>& Image(UiSprite sprite);
    /// The image as a UI sprite named after InfoOf, with its 9-slice border.
    const std::shared_ptr<const tf::Sprite>& Sprite(UiSprite sprite);

private:
    UiPalette palette;
    std::array<std::shared_ptr<const tf::ImageData>, kUiSpriteCount> images;
    std::array<std::shared_ptr<const tf::Sprite>, kUiSpriteCount> sprites;
};

} // namespace Pellam
