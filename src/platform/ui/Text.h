#pragma once
/// Text: a UTF-8 string drawn in its rectangle with a font size in canvas units, an alignment,
/// wrapping (or overflow) horizontally and truncation (or overflow) vertically. Glyphs rasterise at
/// the canvas's pixel size, so text stays sharp at any screen size. With best fit, the largest size
/// between the minimum and maximum at which all lines fit is used. The text is shaped once per change of
/// text or font; a frame with nothing changed lays nothing out and allocates nothing.
/// A localized text (SetLocalized, Localize) shows its translation and follows language changes
/// at once; writing `text` directly afterwards makes it a plain text again.

#include "ui/Font.h"
#include "ui/Graphic.h"
#include "ui/TextLayout.h"
#include "ui/TextShaper.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace tf {

enum class HorizontalWrapMode { Wrap, Overflow };
enum class VerticalWrapMode { Truncate, Overflow };

class Text : public Graphic {
public:
    std::string text;
    std::shared_ptr<Font> font; ///< nullptr: Font::Default()
    int fontSize = 14;
    TextAnchor alignment = TextAnchor::UpperLeft;
    HorizontalWrapMode horizontalOverflow = HorizontalWrapMode::Wrap;
    VerticalWrapMode verticalOverflow = VerticalWrapMode::Truncate;
    float lineSpacing = 1.0f;
    bool resizeTextForBestFit = false;
    int resizeTextMinSize = 10;
    int resizeTextMaxSize = 40;
    /// Draws a blinking caret after the last character (set by InputField while editing).
    bool caretVisible = false;

    Text() = default;
    ~Text() override;

    /// Shows the translation of `english` (or of the English text it is the current translation of).
    void SetLocalized(std::string_view english);
    /// Shows `compose()` and composes it again whenever the language changes (texts with numbers or
    /// counts: [n] { return fmt::format(fmt::runtime(tf::Tr("Day {0}")), n); }).
    void Localize(std::function<std::string()> compose);
    bool localized() const { return static_cast<bool>(composer); }

    Font& activeFont() const;
    /// Width and height the text needs unwrapped, in canvas units (at the last drawn scale).
    float preferredWidth();
    float preferredHeight();
    /// The layout as last drawn, in pixels from the rectangle's lower-left corner.
    const TextLayout& layout();

    void Populate(UiMeshBuilder& mesh, const UiDrawContext& context) override;

private:
    /// What the layout depends on besides the text itself (kept apart so an unchanged text costs no copy).
    struct Params {
        const Font* font;
        int fontSize, minSize, maxSize;
        bool bestFit, wrap, truncate;
        TextAnchor alignment;
        float lineSpacing, scale;
        glm::vec2 box;
        bool operator==(const Params&) const = default;
    };
    Params MakeParams(float scale) const;
    TextLayoutSettings Settings(int pixelSize, glm::vec2 box) const;
    int PixelSize(int size) const;
    /// The text shaped with the active font, shaped again only when either changed.
    const ShapedText& Shaped();
    void Relayout(float scale);

    void OnLanguageChanged();

    std::function<std::string()> composer;
    std::string composed; ///< what the composer last produced: `text` differs once written over
    bool listening = false;

    std::string shapedFrom;
    const Font* shapedWith = nullptr;
    ShapedText shaped;
    unsigned shapings = 0; ///< counts reshapes, so the layout knows whether it is of the current text
    std::optional<Params> cachedParams;
    unsigned cachedShaping = 0;
    TextLayout cached;
    float lastScale = 1.0f;
};

} // namespace tf
