#pragma once
/// LayoutText: places the shaped glyphs of a text in a box, in pixels with the origin at the box's
/// lower-left corner, y up. Lines break at '\n' and, when wrapping, at spaces and between CJK
/// characters (a word longer than the box breaks where it must, between clusters: never inside one).
/// With truncation, lines that do not fit are dropped.

#include "ui/Font.h"
#include "ui/Rect.h"
#include "ui/TextShaper.h"

#include <string_view>
#include <vector>

namespace tf {

enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight,
};

struct TextLayoutSettings {
    int pixelSize = 14;
    glm::vec2 box{0.0f}; ///< pixels
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool wrap = true;
    bool truncate = true;
    float lineSpacing = 1.0f;
};

struct PlacedGlyph {
    Rect quad; ///< pixels
    Rect uv;
    int page = 0;
};

struct TextLayout {
    std::vector<PlacedGlyph> glyphs;
    int lineCount = 0; ///< lines laid out before truncation
    int visibleLines = 0;
    float widestLine = 0;  ///< pixels, trailing spaces excluded
    float blockHeight = 0; ///< pixels of all lines
    Rect caret;            ///< where a caret after the last character goes
    bool fits() const { return visibleLines == lineCount; }
};

/// `shaped` comes from ShapeText with the same font.
TextLayout LayoutText(Font& font, const ShapedText& shaped, const TextLayoutSettings& settings);
/// Shapes the text, then lays it out.
TextLayout LayoutText(Font& font, std::u32string_view text, const TextLayoutSettings& settings);

} // namespace tf
