/*
 * Exercises glyph lookup, text layout, on-canvas drawing and UTF-8 editing with the default font
 * rather than a mock. The font tests ask for a glyph by codepoint and pixel size, then follow its
 * page and uv into the atlas. The layout tests take their box sizes from measured text and line
 * heights, so they hold without fixed font metrics. The drawing test runs whole engine frames and
 * compares the resulting draw list with glyphs requested directly from the same font.
 */
#include "ui/Text.h"

#include "UiFixture.h"
#include "engine/Log.h"
#include "ui/TextLayout.h"
#include "ui/Utf8.h"

namespace tf::test {
namespace {

// Dereferences the default font without a check, so a default font has to be available wherever
// these tests run.
Font& Noto() {
    return *Font::Default();
}

TEST(Font, CoversTheScriptsOfOurLanguages) {
    struct ScriptCase {
        const char* name;
        char32_t sample;
        bool fallback; ///< comes from a face other than Noto Sans itself
    };
    const ScriptCase cases[] = {
        {"Latin", U'g', false},     {"Latin accents", U'é', false}, {"Vietnamese", U'ệ', false},
        {"Cyrillic", U'Ж', false},  {"Greek", U'Ω', false},         {"Thai", U'ก', true},
        {"Devanagari", U'क', true}, {"Arabic", U'ب', true},
    };
    ASSERT_TRUE(Noto().valid());
    for (const ScriptCase& c : cases) {
        const GlyphInfo& g = Noto().Glyph(c.sample, 24);
        EXPECT_GE(g.page, 0) << c.name << " has a bitmap";
        EXPECT_GT(g.advance, 0.0f) << c.name;
        // Face 0 is the primary face, so a positive index means the glyph came from a fallback.
        // Thai must give true here and Vietnamese false.
        EXPECT_EQ(g.face > 0, c.fallback) << c.name;
    }
    const GlyphInfo& space = Noto().Glyph(U' ', 24);
    EXPECT_EQ(space.page, -1) << "blanks advance without a bitmap";
    EXPECT_GT(space.advance, 0.0f);
}

TEST(Font, GlyphsLandInTheAtlasWithCoverage) {
    Font& font = Noto();
    const GlyphInfo& g = font.Glyph(U'W', 40);
    ASSERT_GE(g.page, 0);
    const ImageData& page = *font.pages().at(static_cast<std::size_t>(g.page));
    // The uv is a fraction of the page, so multiplying by the page size gives the glyph's first
    // column and row.
    const int x0 = static_cast<int>(g.uv.x * Font::kPageSize),
              y0 = static_cast<int>(g.uv.y * Font::kPageSize);
    int covered = 0;
    // Pages are row-major, so pixel (x, y) is at y * kPageSize + x. Counting values above 128
    // proves that real coverage was written, not just space reserved.
    for (int y = y0; y < y0 + static_cast<int>(g.size.y); ++y)
        for (int x = x0; x < x0 + static_cast<int>(g.size.x); ++x)
            covered += page.rgba[static_cast<std::size_t>(y * Font::kPageSize + x)] > 128;
    EXPECT_GT(covered, 50);
    EXPECT_EQ(page.format, PixelFormat::Alpha8) << "one byte a pixel";
    EXPECT_EQ(page.rgba.size(), static_cast<std::size_t>(Font::kPageSize * Font::kPageSize));
    EXPECT_GT(page.version, 0u);
    // Compares addresses, not contents: a repeated request has to return the very same cached
    // entry.
    EXPECT_EQ(&font.Glyph(U'W', 40), &g) << "rasterised once";
}

TEST(Font, AFaceThatCannotBeReadLogsAndDrawsNothing) {
    // The capture has to exist before the font, or a message logged while the font is constructed
    // would be missed.
    LogCapture log;
    Font font({"/nonexistent/NoSuchFont.ttf"});
    EXPECT_FALSE(font.valid());
    EXPECT_EQ(font.Glyph(U'A', 20).page, -1);
    EXPECT_TRUE(LayoutText(font, U"Hello", {}).glyphs.empty());
    EXPECT_TRUE(log.Contains("[Font] cannot read"));
}

TEST(TextLayout, WrapsAtSpacesAndBreaksLongWords) {
    // One word measured in a box too wide to wrap. It is the unit for the boxes below: 1.5 widths
    // hold one "Hello" but not two, and three widths of unbroken text in a 1.2 width box need 2.5
    // lines, so three.
    const float width = LayoutText(Noto(), U"Hello", {20, {1000, 1000}}).widestLine;
    struct WrapCase {
        const char* name;
        std::u32string text;
        float box;
        int lines;
    };
    const WrapCase cases[] = {
        {"fits", U"Hello Hello", width * 3, 1},
        {"breaks at the space", U"Hello Hello", width * 1.5f, 2},
        {"explicit newline", U"Hello\nHello", width * 3, 2},
        {"word longer than the box", U"HelloHelloHello", width * 1.2f, 3},
        {"CJK breaks between characters", U"日本語日本語", 1.0f, 6},
        {"empty", U"", 100, 1},
    };
    for (const WrapCase& c : cases) {
        const TextLayout layout = LayoutText(Noto(), c.text, {20, {c.box, 1000}});
        EXPECT_EQ(layout.lineCount, c.lines) << c.name;
    }
    // The box is exactly one word wide, so the two words would take two lines if wrapping were on.
    TextLayoutSettings noWrap{20, {width, 1000}};
    noWrap.wrap = false;
    EXPECT_EQ(LayoutText(Noto(), U"Hello Hello", noWrap).lineCount, 1);
}

TEST(TextLayout, AlignsLinesAndTruncatesWhatDoesNotFit) {
    TextLayoutSettings s{20, {400, 100}};
    const float line = Noto().Metrics(20).lineHeight;
    s.alignment = TextAnchor::MiddleCenter;
    const TextLayout centred = LayoutText(Noto(), U"I", s);
    ASSERT_EQ(centred.glyphs.size(), 1u);
    EXPECT_NEAR(centred.glyphs[0].quad.center().x, 200.0f, 3.0f);
    s.alignment = TextAnchor::LowerRight;
    const TextLayout right = LayoutText(Noto(), U"I", s);
    EXPECT_NEAR(right.glyphs[0].quad.max().x, 400.0f, 3.0f);

    // Room for two and a half lines: the third would be cut, so two stay visible while lineCount
    // still reports all four. With one letter a line, two glyphs remain.
    s.box = {400, line * 2.5f};
    s.alignment = TextAnchor::UpperLeft;
    const TextLayout truncated = LayoutText(Noto(), U"a\nb\nc\nd", s);
    EXPECT_EQ(truncated.lineCount, 4);
    EXPECT_EQ(truncated.visibleLines, 2);
    EXPECT_EQ(truncated.glyphs.size(), 2u);
    s.truncate = false;
    EXPECT_EQ(LayoutText(Noto(), U"a\nb\nc\nd", s).glyphs.size(), 4u);
}

class TextTest : public UiFixture {};

TEST_F(TextTest, DrawsAtTheCanvasPixelSizeAndBestFitShrinksToFit) {
    auto& scaler = canvasObject.AddComponent<CanvasScaler>();
    scaler.referenceResolution = {640, 360}; // scale 2
    RectTransform& box = Box("label", {0, 0}, {200, 40});
    Text& text = box.gameObject().AddComponent<Text>();
    text.text = "Level 12";
    text.fontSize = 20;
    Frame();
    ASSERT_FALSE(ui.drawList().commands.empty());
    EXPECT_EQ(ui.drawList().commands[0].texture, Noto().pages().at(0));
    // "Level 12" has eight characters, but the space has no bitmap and gets no quad.
    EXPECT_EQ(ui.drawList().vertices.size(), 7u * 4u) << "one quad per visible character";
    const GlyphInfo& big = Noto().Glyph(U'L', 40);
    // Vertices 0 and 2 lie at opposite heights of the first quad, so their y difference is the
    // drawn height of the "L" in pixels.
    EXPECT_NEAR(ui.drawList().vertices[2].position.y - ui.drawList().vertices[0].position.y, big.size.y,
                0.01f)
        << "rasterised at 40 pixels for a 20 unit font on a 2x canvas";

    text.text = "A rather long sentence that cannot fit";
    text.resizeTextForBestFit = true;
    text.resizeTextMinSize = 6;
    text.resizeTextMaxSize = 30;
    Frame();
    EXPECT_TRUE(text.layout().fits());
    // The sentence has 38 characters, 32 without its spaces. The two bounds show that most of it
    // is still laid out, so it fits by shrinking and not by losing its text.
    EXPECT_LT(text.layout().glyphs.size(), 40u);
    EXPECT_GT(text.layout().glyphs.size(), 20u);
}

TEST(Utf8, DecodesEncodesAndEditsByCodepoint) {
    EXPECT_EQ(utf8::Decode("aé日😀"), U"aé日😀");
    // The literal is split because a hex escape takes in every hex digit after it, and the "b"
    // would become part of it.
    EXPECT_EQ(utf8::Decode("a\xff"
                           "b"),
              U"a\uFFFDb");
    EXPECT_EQ(utf8::Decode("\xe6\x97"), U"\uFFFD\uFFFD") << "a cut sequence";
    std::string s;
    // Iterating over a literal also visits its terminating zero, which the check skips so that it
    // isn't appended.
    for (char32_t c : U"ñ日😀")
        if (c) utf8::Append(s, c);
    EXPECT_EQ(s, "ñ日😀");
    EXPECT_EQ(utf8::CodepointCount(s), 3u);
    utf8::PopBack(s);
    EXPECT_EQ(s, "ñ日");
    // Two codepoints are left for three calls, so the last one runs on an empty string and must
    // leave it empty.
    utf8::PopBack(s);
    utf8::PopBack(s);
    utf8::PopBack(s);
    EXPECT_EQ(s, "");
}

} // namespace
} // namespace tf::test
