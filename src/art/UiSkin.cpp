/*
 * Maps each sprite to its name, size and border, draws it on demand and keeps the result. Sprite
 * asks Image, Image asks DrawUiSprite, and DrawUiSprite takes its canvas size from InfoOf. The two
 * caches fill slot by slot on first request, an empty pointer meaning that nothing has been made
 * yet.
 */
#include "art/UiSkin.h"

#include "art/UiDrawing.h"

namespace Pellam {

UiSpriteInfo InfoOf(UiSprite sprite) {
    constexpr glm::ivec2 icon{64, 64}, control{128, 128}, frame{96, 96};
    // Borders of 36 in a 96-pixel frame leave a middle of 24 to stretch. The panel's corners start
    // 8 pixels in with a radius of 20, so they end at 28, inside the border.
    constexpr glm::vec4 slice{36, 36, 36, 36};
    switch (sprite) {
    case UiSprite::Panel:
        return {"Panel", frame, slice};
    case UiSprite::ButtonUp:
        return {"ButtonUp", frame, slice};
    case UiSprite::ButtonPressed:
        return {"ButtonPressed", frame, slice};
    case UiSprite::Coin:
        return {"Coin", icon};
    case UiSprite::StarFilled:
        return {"StarFilled", icon};
    case UiSprite::StarEmpty:
        return {"StarEmpty", icon};
    case UiSprite::Lock:
        return {"Lock", icon};
    case UiSprite::Video:
        return {"Video", icon};
    case UiSprite::Card:
        return {"Card", icon};
    case UiSprite::ArrowLeft:
        return {"ArrowLeft", icon};
    case UiSprite::ArrowRight:
        return {"ArrowRight", icon};
    case UiSprite::Pause:
        return {"Pause", icon};
    case UiSprite::Throttle:
        return {"Throttle", control};
    case UiSprite::Brake:
        return {"Brake", control};
    case UiSprite::LeanBack:
        return {"LeanBack", control};
    case UiSprite::LeanForward:
        return {"LeanForward", control};
    }
    // Reached only by a value outside the enum.
    return {"", icon};
}

tf::ImageData DrawUiSprite(UiSprite sprite, const UiPalette& palette) {
    const glm::ivec2 size = InfoOf(sprite).size;
    SdfCanvas canvas(size.x, size.y);
    switch (sprite) {
    case UiSprite::Panel:
        DrawPanel(canvas, palette);
        break;
    case UiSprite::ButtonUp:
        DrawButton(canvas, palette, false);
        break;
    case UiSprite::ButtonPressed:
        DrawButton(canvas, palette, true);
        break;
    case UiSprite::Coin:
        DrawCoin(canvas, palette);
        break;
    case UiSprite::StarFilled:
        DrawStar(canvas, palette, true);
        break;
    case UiSprite::StarEmpty:
        DrawStar(canvas, palette, false);
        break;
    case UiSprite::Lock:
        DrawLock(canvas, palette);
        break;
    case UiSprite::Video:
        DrawVideo(canvas, palette);
        break;
    case UiSprite::Card:
        DrawCard(canvas, palette);
        break;
    case UiSprite::ArrowRight:
        DrawArrowRight(canvas, palette);
        break;
    // Mirrors the finished right arrow, so the two always match. The recursion ends after one
    // step. The result has ArrowRight's size, so InfoOf must give both the same one.
    case UiSprite::ArrowLeft:
        return MirrorX(DrawUiSprite(UiSprite::ArrowRight, palette));
    case UiSprite::Pause:
        DrawPause(canvas, palette);
        break;
    case UiSprite::Throttle:
        DrawPedal(canvas, palette, true);
        break;
    case UiSprite::Brake:
        DrawPedal(canvas, palette, false);
        break;
    case UiSprite::LeanBack:
        DrawLeanBack(canvas, palette);
        break;
    // The base's shadow is offset only vertically, so it stays below the button after mirroring.
    case UiSprite::LeanForward:
        return MirrorX(DrawUiSprite(UiSprite::LeanBack, palette));
    }
    return canvas.ToImage();
}

const std::shared_ptr<const tf::ImageData>& UiSkin::Image(UiSprite sprite) {
    // The enum value is an unchecked index, so kUiSpriteCount must cover the last enumerator,
    // LeanForward at 15. The returned reference points into this array and is valid only while the
    // skin lives.
    auto& slot = images[static_cast<std::size_t>(sprite)];
    if (!slot) slot = std::make_shared<const tf::ImageData>(DrawUiSprite(sprite, palette));
    return slot;
}

const std::shared_ptr<const tf::Sprite>& UiSkin::Sprite(UiSprite sprite) {
    auto& slot = sprites[static_cast<std::size_t>(sprite)];
    if (!slot) {
        const UiSpriteInfo info = InfoOf(sprite);
        // Going through Image makes the sprite share the cached picture.
        slot = tf::Sprite::FromImage(Image(sprite), std::string(info.name), info.border);
    }
    return slot;
}

} // namespace Pellam
