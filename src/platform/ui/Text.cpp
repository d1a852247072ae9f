/*
 * Turns the string into quads in steps, of which shaping and layout are cached. Populate drives
 * them: Relayout stores the scale, asks Shaped for the glyphs and lays out again only if a
 * parameter or the shaping counter changed. Layout works in pixels, so results are divided by the
 * scale on their way to canvas units. Localized texts write into the same string, so a language
 * change passes through the same caches.
 */
#include "ui/Text.h"

#include "l10n/Localization.h"
#include "ui/RectTransform.h"
#include "ui/UiMesh.h"
#include "ui/Utf8.h"

#include <cmath>

namespace tf {

Text::~Text() {
    // The listener captures this object, so it must be removed before the object goes; `this` is
    // also the key it was added under.
    if (listening) Localization::Get().OnLanguageChanged.RemoveAll(this);
}

void Text::SetLocalized(std::string_view english) {
    // Keeps the English source rather than the translation, so a text already shown in one
    // language can be translated into the next.
    std::string source = Localization::Get().SourceOf(english).value_or(std::string(english));
    Localize([source = std::move(source)] { return Localization::Get().Translate(source); });
}

void Text::Localize(std::function<std::string()> compose) {
    composer = std::move(compose);
    composed = composer();
    text = composed;
    if (!listening) {
        Localization::Get().OnLanguageChanged.Add([this] { OnLanguageChanged(); }, this);
        listening = true;
    }
}

// A difference between text and the last composed string is the only sign that it was written
// over, so localized() stays true until the next language change finds it.
void Text::OnLanguageChanged() {
    if (!composer) return;
    if (text != composed) { // written over since: a plain text now
        composer = nullptr;
        return;
    }
    composed = composer();
    text = composed;
}

Font& Text::activeFont() const {
    return font ? *font : *Font::Default();
}

Text::Params Text::MakeParams(float scale) const {
    return Params{&activeFont(),
                  fontSize,
                  resizeTextMinSize,
                  resizeTextMaxSize,
                  resizeTextForBestFit,
                  horizontalOverflow == HorizontalWrapMode::Wrap,
                  verticalOverflow == VerticalWrapMode::Truncate,
                  alignment,
                  lineSpacing,
                  scale,
                  rectTransform().size()};
}

TextLayoutSettings Text::Settings(int pixelSize, glm::vec2 box) const {
    TextLayoutSettings s;
    s.pixelSize = pixelSize;
    s.box = box;
    s.alignment = alignment;
    s.wrap = horizontalOverflow == HorizontalWrapMode::Wrap;
    s.truncate = verticalOverflow == VerticalWrapMode::Truncate;
    s.lineSpacing = lineSpacing;
    return s;
}

// Depends on lastScale, so Relayout sets that first. Size 14 at scale 1.5 gives 21; the minimum of
// 1 matters because LayoutText returns an empty layout for size 0.
int Text::PixelSize(int size) const {
    return std::max(1, static_cast<int>(std::lround(static_cast<float>(size) * lastScale)));
}

const ShapedText& Text::Shaped() {
    Font& active = activeFont();
    if (shapedWith != &active || shapedFrom != text) {
        shaped = ShapeText(active, utf8::Decode(text));
        shapedFrom = text;
        shapedWith = &active;
        ++shapings;
    }
    return shaped;
}

void Text::Relayout(float scale) {
    lastScale = scale;
    const Params params = MakeParams(scale);
    // Runs before the cache test because it raises shapings when the text or font changed.
    const ShapedText& glyphs = Shaped();
    if (cachedParams && *cachedParams == params && cachedShaping == shapings) return;
    const glm::vec2 box = params.box * scale;
    if (resizeTextForBestFit && resizeTextMaxSize >= resizeTextMinSize) {
        // Goes from the largest size down and stops at the first that fits; if none does, the
        // layout at the minimum size stays in cached.
        for (int size = resizeTextMaxSize; size >= resizeTextMinSize; --size) {
            TextLayoutSettings s = Settings(PixelSize(size), box);
            // Without truncation all lines count as visible, and fits() would hold at any size.
            s.truncate = true;
            cached = LayoutText(activeFont(), glyphs, s);
            if (cached.fits() && (s.wrap || cached.widestLine <= box.x + 0.5f)) break;
        }
    } else {
        cached = LayoutText(activeFont(), glyphs, Settings(PixelSize(fontSize), box));
    }
    cachedParams = params;
    cachedShaping = shapings;
}

const TextLayout& Text::layout() {
    Relayout(lastScale);
    return cached;
}

float Text::preferredWidth() {
    TextLayoutSettings s = Settings(PixelSize(fontSize), glm::vec2(0.0f));
    s.wrap = false;
    s.truncate = false;
    return LayoutText(activeFont(), Shaped(), s).widestLine / lastScale;
}

float Text::preferredHeight() {
    // Wrapping stays as set, so this is the height at the rectangle's current width, and at
    // fontSize even with best fit.
    TextLayoutSettings s = Settings(PixelSize(fontSize), rectTransform().size() * lastScale);
    s.truncate = false;
    return LayoutText(activeFont(), Shaped(), s).blockHeight / lastScale;
}

void Text::Populate(UiMeshBuilder& mesh, const UiDrawContext& context) {
    const float scale = context.canvasScale > 0 ? context.canvasScale : 1.0f;
    Relayout(scale);
    const Rect area = rectTransform().rect();
    const glm::vec4 colour = drawColor();
    const auto& pages = activeFont().pages();
    // Pixels back to canvas units: at scale 2 a quad 30 pixels from the left lies 15 units from
    // area.x.
    const float inv = 1.0f / scale;
    for (const PlacedGlyph& g : cached.glyphs) {
        if (g.page < 0 || static_cast<std::size_t>(g.page) >= pages.size()) continue;
        const Rect local{area.x + g.quad.x * inv, area.y + g.quad.y * inv, g.quad.width * inv,
                         g.quad.height * inv};
        mesh.AddQuad(pages[static_cast<std::size_t>(g.page)], local, g.uv, colour);
    }
    const bool blinkOn = std::fmod(context.unscaledTime, 1.0) < 0.5;
    if (caretVisible && blinkOn) {
        const Rect& c = cached.caret;
        mesh.AddQuad(nullptr, {area.x + c.x * inv, area.y + c.y * inv, c.width * inv, c.height * inv},
                     {0, 0, 1, 1}, colour);
    }
}

} // namespace tf
