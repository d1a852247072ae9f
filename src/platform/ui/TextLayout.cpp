#include "ui/TextLayout.h"

#include <cmath>

namespace tf {

namespace {

struct Line {
    std::size_t begin, end; ///< codepoint range, '\n' and the break space excluded
    float width;            ///< trailing spaces excluded
};

bool IsCjk(char32_t c) {
    return (c >= 0x3040 && c <= 0x30FF) || (c >= 0x3400 && c <= 0x4DBF) || (c >= 0x4E00 && c <= 0x9FFF) ||
           (c >= 0xAC00 && c <= 0xD7AF) || (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFF00 && c <= 0xFFEF);
}

class Breaker {
public:
    Breaker(Font& font, std::u32string_view text, const TextLayoutSettings& s)
        : font(font), text(text), s(s) {}

    float Advance(std::size_t i, std::size_t lineStart) {
        float a = font.Glyph(text[i], s.pixelSize).advance;
        if (i > lineStart) a += font.Kerning(text[i - 1], text[i], s.pixelSize);
        return a;
    }

    float Width(std::size_t begin, std::size_t end) {
        while (end > begin && text[end - 1] == U' ')
            --end;
        float w = 0;
        for (std::size_t i = begin; i < end; ++i)
            w += Advance(i, begin);
        return w;
    }

    std::vector<Line> Lines() {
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
    bool NextBreak(std::size_t start, std::size_t& end, std::size_t& next) {
        float x = 0;
        std::size_t breakEnd = 0, breakNext = 0;
        bool canBreak = false;
        for (std::size_t i = start; i < text.size(); ++i) {
            if (text[i] == U'\n') {
                end = i;
                next = i + 1;
                return false;
            }
            const float advance = Advance(i, start);
            if (s.wrap && i > start && text[i] != U' ' && x + advance > s.box.x + 0.01f) {
                end = canBreak ? breakEnd : i;
                next = canBreak ? breakNext : i;
                return false;
            }
            x += advance;
            if (text[i] == U' ')
                breakEnd = i, breakNext = i + 1, canBreak = true;
            else if (IsCjk(text[i]))
                breakEnd = breakNext = i + 1, canBreak = true;
        }
        end = next = text.size();
        return true;
    }

    Font& font;
    std::u32string_view text;
    const TextLayoutSettings& s;
};

float AlignX(TextAnchor a, float boxWidth, float lineWidth) {
    const int column = static_cast<int>(a) % 3;
    return column == 0 ? 0.0f : column == 1 ? (boxWidth - lineWidth) * 0.5f : boxWidth - lineWidth;
}

float TopOfBlock(TextAnchor a, float boxHeight, float blockHeight) {
    const int row = static_cast<int>(a) / 3;
    return row == 0 ? boxHeight : row == 1 ? (boxHeight + blockHeight) * 0.5f : blockHeight;
}

} // namespace

TextLayout LayoutText(Font& font, std::u32string_view text, const TextLayoutSettings& s) {
    TextLayout out;
    if (s.pixelSize <= 0 || !font.valid()) return out;
    const FontMetrics m = font.Metrics(s.pixelSize);
    const float lineHeight = m.lineHeight * s.lineSpacing;
    const float glyphHeight = m.ascent - m.descent;

    Breaker breaker(font, text, s);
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
    out.blockHeight = static_cast<float>(std::max(visible, 1) - 1) * lineHeight + glyphHeight;

    const float top = std::round(TopOfBlock(s.alignment, s.box.y, out.blockHeight));
    float caretX = AlignX(s.alignment, s.box.x, 0.0f);
    float baseline = top - m.ascent;
    for (int l = 0; l < visible; ++l) {
        const Line& line = lines[static_cast<std::size_t>(l)];
        baseline = std::round(top - m.ascent - static_cast<float>(l) * lineHeight);
        float pen = std::round(AlignX(s.alignment, s.box.x, line.width));
        for (std::size_t i = line.begin; i < line.end; ++i) {
            const GlyphInfo& g = font.Glyph(text[i], s.pixelSize);
            if (i > line.begin) pen += font.Kerning(text[i - 1], text[i], s.pixelSize);
            if (g.page >= 0)
                out.glyphs.push_back(
                    {{pen + g.offset.x, baseline + g.offset.y, g.size.x, g.size.y}, g.uv, g.page});
            pen += g.advance;
        }
        caretX = pen;
    }
    out.caret = {caretX, baseline + m.descent, std::max(1.0f, std::round(s.pixelSize / 12.0f)), glyphHeight};
    return out;
}

} // namespace tf
