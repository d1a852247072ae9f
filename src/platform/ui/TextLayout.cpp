/*
 * Breaks shaped glyphs into lines and places them in a box. Breaker works in logical order and
 * yields glyph ranges with their widths; LayoutText then decides how many lines are visible,
 * aligns the block and its lines, and looks up each visible glyph in the font at the pixel size.
 * Advances and offsets arrive as fractions of an em, so one ShapedText can be laid out at several
 * sizes. Glyphs with a negative face mark line breaks and are never placed.
 */
#include "ui/TextLayout.h"

#include <cmath>

namespace tf {

namespace {

struct Line {
    std::size_t begin, end; ///< glyph range, the line break and the break space excluded
    float width;            ///< trailing spaces excluded
};

bool IsCjk(char32_t c) {
    return (c >= 0x3040 && c <= 0x30FF) || (c >= 0x3400 && c <= 0x4DBF) || (c >= 0x4E00 && c <= 0x9FFF) ||
           (c >= 0xAC00 && c <= 0xD7AF) || (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFF00 && c <= 0xFFEF);
}

/// Breaks the shaped glyphs into lines, a cluster (the glyphs sharing one cluster index) at a time.
class Breaker {
public:
    // Keeps references to the shaped text and the settings, so both must outlive the breaker.
    Breaker(const ShapedText& shaped, const TextLayoutSettings& s)
        : glyphs(shaped.glyphs), text(shaped.text), px(static_cast<float>(s.pixelSize)), s(s) {}

    float Advance(std::size_t k) const { return glyphs[k].advance * px; }

    bool IsSpace(std::size_t k) const { return glyphs[k].face >= 0 && text[glyphs[k].cluster] == U' '; }

    /// One past the last glyph of the cluster starting at k.
    std::size_t ClusterEnd(std::size_t k) const {
        std::size_t e = k + 1;
        while (e < glyphs.size() && glyphs[e].face >= 0 && glyphs[e].cluster == glyphs[k].cluster)
            ++e;
        return e;
    }

    // Trailing spaces are dropped so that they neither shift an aligned line nor widen widestLine.
    float Width(std::size_t begin, std::size_t end) const {
        while (end > begin && IsSpace(end - 1))
            --end;
        float w = 0;
        for (std::size_t k = begin; k < end; ++k)
            w += Advance(k);
        return w;
    }

    // Yields at least one line: empty text gives one empty line, and a final '\n' gives an empty
    // last line, where the caret can go.
    std::vector<Line> Lines() const {
        std::vector<Line> lines;
        std::size_t start = 0;
        while (true) {
            std::size_t end = 0, next = 0;
            const bool lastLine = NextBreak(start, end, next);
            lines.push_back({start, end, Width(start, end)});
            if (lastLine) return lines;
            start = next;
        }
    }

private:
    /// Finds where the line from `start` ends; true when it is the last one.
    bool NextBreak(std::size_t start, std::size_t& end, std::size_t& next) const {
        // Example with wrapping, a box 50 wide and 10 per cluster: in "abc defgh" the d ends at 50
        // and still fits, the e would reach 60, so the line goes back to the space: end is 3 and
        // next is 4.
        float x = 0;
        std::size_t breakEnd = 0, breakNext = 0;
        bool canBreak = false;
        for (std::size_t k = start; k < glyphs.size();) {
            if (glyphs[k].face < 0) {
                end = k;
                next = k + 1;
                return false;
            }
            const std::size_t clusterEnd = ClusterEnd(k);
            float advance = 0;
            for (std::size_t j = k; j < clusterEnd; ++j)
                advance += Advance(j);
            const bool space = IsSpace(k);
            // k > start puts at least one cluster on a line; otherwise a cluster wider than the
            // box would never be passed. A space does not force a break: it may hang over the
            // edge, and Width leaves it out. The 0.01 absorbs rounding.
            if (s.wrap && k > start && !space && x + advance > s.box.x + 0.01f) {
                end = canBreak ? breakEnd : k;
                next = canBreak ? breakNext : k;
                return false;
            }
            x += advance;
            // The space at a break belongs to neither line, whereas a CJK character stays on the
            // line it ends.
            if (space)
                breakEnd = k, breakNext = clusterEnd, canBreak = true;
            else if (IsCjk(text[glyphs[k].cluster]))
                breakEnd = breakNext = clusterEnd, canBreak = true;
            k = clusterEnd;
        }
        end = next = glyphs.size();
        return true;
    }

    const std::vector<ShapedGlyph>& glyphs;
    const std::u32string& text;
    float px;
    const TextLayoutSettings& s;
};

// The anchors run in rows of three: LowerCenter is 7, so its column is 7 % 3 = 1 and its row 7 / 3
// = 2. A line wider than the box starts at a negative x when centred or right-aligned.
float AlignX(TextAnchor a, float boxWidth, float lineWidth) {
    const int column = static_cast<int>(a) % 3;
    return column == 0 ? 0.0f : column == 1 ? (boxWidth - lineWidth) * 0.5f : boxWidth - lineWidth;
}

// With y up, a block 40 high in a box of 100 has its top at 100, 70 or 40.
float TopOfBlock(TextAnchor a, float boxHeight, float blockHeight) {
    const int row = static_cast<int>(a) / 3;
    return row == 0 ? boxHeight : row == 1 ? (boxHeight + blockHeight) * 0.5f : blockHeight;
}

} // namespace

TextLayout LayoutText(Font& font, const ShapedText& shaped, const TextLayoutSettings& s) {
    TextLayout out;
    if (s.pixelSize <= 0 || !font.valid()) return out;
    const FontMetrics m = font.Metrics(s.pixelSize);
    const float lineHeight = m.lineHeight * s.lineSpacing;
    const float glyphHeight = m.ascent - m.descent;
    const float px = static_cast<float>(s.pixelSize);

    const Breaker breaker(shaped, s);
    const std::vector<Line> lines = breaker.Lines();
    out.lineCount = static_cast<int>(lines.size());
    int visible = out.lineCount;
    if (s.truncate) {
        const float room = s.box.y - glyphHeight;
        visible = room < -0.01f
                      ? 0
                      : std::min(visible, static_cast<int>(std::floor(room / lineHeight + 0.001f)) + 1);
    }
    out.visibleLines = visible;
    for (const Line& line : lines)
        out.widestLine = std::max(out.widestLine, line.width);
    // Covers the visible lines; with none, one is still assumed, so the caret has a place.
    out.blockHeight = static_cast<float>(std::max(visible, 1) - 1) * lineHeight + glyphHeight;
    out.glyphs.reserve(shaped.glyphs.size());

    const float top = std::round(TopOfBlock(s.alignment, s.box.y, out.blockHeight));
    float caretX = AlignX(s.alignment, s.box.x, 0.0f);
    float baseline = top - m.ascent;
    float pen = 0;
    auto place = [&](const ShapedGlyph& shapedGlyph) {
        const GlyphInfo& g = font.GlyphById(shapedGlyph.face, shapedGlyph.glyph, s.pixelSize);
        const glm::vec2 at = glm::vec2(pen, baseline) + shapedGlyph.offset * px + g.offset;
        if (g.page >= 0) out.glyphs.push_back({{at.x, at.y, g.size.x, g.size.y}, g.uv, g.page});
        // The pen moves even for a glyph without a page, so its width is kept.
        pen += shapedGlyph.advance * px;
    };
    for (int l = 0; l < visible; ++l) {
        const Line& line = lines[static_cast<std::size_t>(l)];
        // Each baseline is measured from the top, so rounding to whole pixels does not add up over
        // the lines.
        baseline = std::round(top - m.ascent - static_cast<float>(l) * lineHeight);
        pen = std::round(AlignX(s.alignment, s.box.x, line.width));
        for (std::size_t k = line.begin; k < line.end;) {
            // A right-to-left stretch is kept in logical order for breaking; on the line it turns back.
            std::size_t stretch = k + 1;
            if (shaped.glyphs[k].rightToLeft)
                while (stretch < line.end && shaped.glyphs[stretch].rightToLeft)
                    ++stretch;
            // Glyphs 4, 5, 6 of a right-to-left stretch are placed 6, 5, 4 from the left.
            for (std::size_t j = stretch; j > k; --j)
                place(shaped.glyphs[j - 1]);
            k = stretch;
        }
        caretX = pen;
    }
    out.caret = {caretX, baseline + m.descent, std::max(1.0f, std::round(s.pixelSize / 12.0f)), glyphHeight};
    return out;
}

TextLayout LayoutText(Font& font, std::u32string_view text, const TextLayoutSettings& settings) {
    return LayoutText(font, ShapeText(font, std::u32string(text)), settings);
}

} // namespace tf
