/*
 * Checks the way from Unicode text to placed glyphs: ShapeText picks a face and glyph ids, and
 * LayoutText turns the result into quads, lines and a caret. The first half compares glyph ids,
 * clusters and faces, the second half compares positions and line counts. The last test goes
 * through a Text component and the UI draw list. Tests that need the Devanagari face skip
 * themselves when its file is absent, since the expected ids belong to that font.
 */
#include "ui/TextShaper.h"

#include "UiFixture.h"
#include "engine/Log.h"
#include "ui/Text.h"
#include "ui/TextLayout.h"
#include "ui/Utf8.h"

#include <algorithm>
#include <filesystem>

namespace tf::test {
namespace {

Font& Noto() {
    return *Font::Default();
}

/// The Devanagari face of the game's font, found the way the game finds it.
int DevanagariFace() {
    // The index in this list doubles as the face number that shaped glyphs carry. The result is -1
    // when the list does not name the file or the file is not on disk.
    const std::vector<std::string> paths = Font::DefaultFacePaths(false);
    for (std::size_t i = 0; i < paths.size(); ++i)
        if (paths[i].ends_with("/NotoSansDevanagari-Regular.ttf") && std::filesystem::exists(paths[i]))
            return static_cast<int>(i);
    return -1;
}

// GTEST_SKIP returns from the function it stands in, so this belongs directly in a test body,
// ahead of the first use of the face. The caller's semicolon ends the unbraced `if`.
#define REQUIRE_DEVANAGARI()                                                                                 \
    if (DevanagariFace() < 0)                                                                                \
    GTEST_SKIP() << "fonts-noto-core is not installed (scripts/test.sh installs "                            \
                    "it)"

// `cluster` is the index of the first character of the group a glyph belongs to. Glyphs that must
// stay together share it.
struct Expected {
    int glyph;
    std::uint32_t cluster;
};

// Leaves out face, advance and offset, so the comparison is on ids and clusters alone.
std::vector<Expected> GlyphsOf(const ShapedText& shaped) {
    std::vector<Expected> out;
    for (const ShapedGlyph& g : shaped.glyphs)
        out.push_back({g.glyph, g.cluster});
    return out;
}

// EXPECT_EQ on two vectors of Expected needs this operator.
bool operator==(const Expected& a, const Expected& b) {
    return a.glyph == b.glyph && a.cluster == b.cluster;
}

// GoogleTest finds this by argument-dependent lookup and uses it to print the values of a failed
// comparison.
void PrintTo(const Expected& e, std::ostream* os) {
    *os << "{" << e.glyph << ", " << e.cluster << "}";
}

// Glyph indices of Noto Sans Devanagari Regular as Debian's fonts-noto-core ships it.
TEST(TextShaper, HindiConjunctsMatrasAndRephComeOutAsTheFontsGlyphs) {
    REQUIRE_DEVANAGARI();
    struct HindiCase {
        const char* name;
        std::u32string text;
        std::vector<Expected> glyphs;
    };
    // The first text has six characters, numbered 0 to 5. The i-matra at 1 joins ha in cluster 0,
    // the half na covers 2 and 3, and da and the ii-matra share cluster 4. In "reph over ma" the
    // ra and virama at 1 and 2 become the reph, which comes after ma in the list and shares its
    // cluster 1.
    const HindiCase cases[] = {
        // i-matra, ha, na half form, da, ii-matra: the i-matra goes before the consonant it follows.
        {"hindi", U"हिन्दी", {{607, 0}, {61, 0}, {202, 2}, {42, 4}, {653, 4}}},
        {"ksa conjunct", U"क्ष", {{179, 0}}},
        {"reph over ka", U"र्क", {{25, 0}, {181, 0}}},
        {"reph over ma", U"कर्म", {{25, 0}, {50, 1}, {181, 1}}},
        {"i-matra before a conjunct", U"क्षत्रिय", {{179, 0}, {607, 3}, {269, 3}, {51, 7}}},
        {"ra below", U"प्रथम", {{274, 0}, {41, 3}, {50, 4}}},
    };
    for (const HindiCase& c : cases) {
        const ShapedText shaped = ShapeText(Noto(), c.text);
        EXPECT_EQ(GlyphsOf(shaped), c.glyphs) << c.name;
        for (const ShapedGlyph& g : shaped.glyphs)
            EXPECT_EQ(g.face, DevanagariFace()) << c.name;
    }
    const ShapedText reph = ShapeText(Noto(), U"र्क");
    EXPECT_EQ(reph.glyphs[1].advance, 0.0f) << "the reph takes no room of its own";
    EXPECT_LT(reph.glyphs[1].offset.x, 0.0f) << "and sits back over the consonant";
}

TEST(TextShaper, MixedTextSplitsIntoRunsByScriptAndFace) {
    REQUIRE_DEVANAGARI();
    // Seventeen characters give sixteen glyphs, because the six characters of the Hindi word shape
    // into five. Five glyphs come before it, and three more share its face.
    const ShapedText shaped = ShapeText(Noto(), U"Play हिन्दी 12\nДа");
    std::vector<int> faces;
    for (const ShapedGlyph& g : shaped.glyphs)
        faces.push_back(g.face);
    const int d = DevanagariFace();
    // "Play " in Noto Sans; the Hindi word with the space and digits after it in the Devanagari face;
    // the line break; the Cyrillic in Noto Sans again.
    EXPECT_EQ(faces, (std::vector<int>{0, 0, 0, 0, 0, d, d, d, d, d, d, d, d, -1, 0, 0}));
    EXPECT_EQ(shaped.glyphs[5].cluster, 5u) << "clusters index the whole text";
    for (const ShapedGlyph& g : shaped.glyphs) {
        // The line break carries face -1 and has no glyph to look up.
        if (g.face >= 0) {
            EXPECT_NE(g.glyph, 0) << "cluster " << g.cluster << " has no glyph";
        }
    }
}

TEST(TextShaper, LatinCyrillicAndVietnameseHaveEveryGlyph) {
    const std::u32string texts[] = {
        U"Tiếng Việt",
        U"Tie\u0302\u0301ng Vie\u0323\u0302t", // the same, decomposed
        U"Русский",
        U"Größe, ça déjà, ação, ¿Ñandú?",
        U"Bahasa Indonesia",
    };
    for (const std::u32string& text : texts) {
        const ShapedText shaped = ShapeText(Noto(), text);
        ASSERT_FALSE(shaped.glyphs.empty());
        for (const ShapedGlyph& g : shaped.glyphs) {
            // Glyph 0 is the font's own sign for a character it lacks.
            EXPECT_NE(g.glyph, 0) << "a missing-glyph box at " << g.cluster;
            EXPECT_EQ(g.face, 0) << "Noto Sans itself covers these";
        }
    }
    auto ids = [](const ShapedText& shaped) {
        std::vector<int> out;
        for (const ShapedGlyph& g : shaped.glyphs)
            out.push_back(g.glyph);
        return out;
    };
    // Compares ids without clusters, which have to differ: ế is one character in the composed text
    // and three in the decomposed one.
    EXPECT_EQ(ids(ShapeText(Noto(), U"Tie\u0302\u0301ng Vie\u0323\u0302t")),
              ids(ShapeText(Noto(), U"Tiếng Việt")))
        << "stacked marks compose into the font's precomposed letters";
}

TEST(TextShaper, AMarkWithoutAPrecomposedLetterIsPlacedOverItsBase) {
    // Unicode has no single character for q with a tilde, so two glyphs remain and the mark has to
    // be placed by its offset.
    const ShapedText shaped = ShapeText(Noto(), U"q\u0303");
    ASSERT_EQ(shaped.glyphs.size(), 2u);
    EXPECT_EQ(shaped.glyphs[1].cluster, 0u) << "one cluster with its base";
    EXPECT_EQ(shaped.glyphs[1].advance, 0.0f);
    const TextLayout layout = LayoutText(Noto(), shaped, {40, {400, 100}});
    ASSERT_EQ(layout.glyphs.size(), 2u);
    // A quad's y is its lower edge and y grows upwards, so the bottom of the tilde has to lie
    // above the top of the q.
    const Rect q = layout.glyphs[0].quad, tilde = layout.glyphs[1].quad;
    EXPECT_GT(tilde.y, q.max().y) << "above the letter";
    EXPECT_GT(tilde.center().x, q.x);
    EXPECT_LT(tilde.center().x, q.max().x) << "and over it, not after it";
}

TEST(TextShaper, AMissingFallbackFaceLogsAndShowsBoxes) {
    // The capture starts before the font is made, so the message is caught whether the face is
    // read at construction or at first use.
    LogCapture log;
    // Uses a font of its own with a second path that does not exist, so the test runs the same
    // whether or not the Devanagari face is installed.
    Font font({Font::DefaultFacePaths(false).front(), "/nonexistent/NotoSansDevanagari-Regular.ttf"});
    const ShapedText shaped = ShapeText(font, U"हिन्दी ok");
    ASSERT_FALSE(shaped.glyphs.empty());
    EXPECT_EQ(shaped.glyphs.front().face, 0);
    EXPECT_EQ(shaped.glyphs.front().glyph, 0) << "the main face's missing box";
    EXPECT_NE(shaped.glyphs.back().glyph, 0) << "the Latin still shows";
    EXPECT_TRUE(
        log.Contains("[Font] cannot read the font face \"/nonexistent/NotoSansDevanagari-Regular.ttf\""));
    EXPECT_FALSE(LayoutText(font, shaped, {20, {400, 100}}).glyphs.empty());
}

TEST(TextLayout, WrappingNeverSplitsACluster) {
    REQUIRE_DEVANAGARI();
    struct ClusterCase {
        const char* name;
        std::u32string text;
        int lines; ///< in a box narrower than any cluster: one line per cluster
    };
    // The line count equals the cluster count: the first word has clusters at 0, 2 and 4, so three
    // lines. The Vietnamese word has six characters, but its e and two marks form one cluster,
    // which leaves four lines.
    const ClusterCase cases[] = {
        {"i-matra stays with its consonant", U"हिन्दी", 3},
        {"a conjunct is one cluster", U"क्ष", 1},
        {"reph and its consonant", U"र्क", 1},
        {"decomposed Vietnamese", U"Vie\u0323\u0302t", 4},
        {"Latin breaks by letter", U"Hello", 5},
    };
    for (const ClusterCase& c : cases)
        EXPECT_EQ(LayoutText(Noto(), c.text, {20, {1, 1000}}).lineCount, c.lines) << c.name;

    // A sentence wraps at its spaces only, and every line keeps its pre-base matras in front.
    const std::u32string sentence = U"हिन्दी हिन्दी हिन्दी";
    // Measures one word in a box too wide to wrap. A box of 1.4 words then holds one word but not
    // two, so three words need three lines.
    const float word = LayoutText(Noto(), U"हिन्दी", {20, {1000, 100}}).widestLine;
    const TextLayout wrapped = LayoutText(Noto(), sentence, {20, {word * 1.4f, 1000}});
    EXPECT_EQ(wrapped.lineCount, 3);
    EXPECT_EQ(wrapped.glyphs.size(), LayoutText(Noto(), sentence, {20, {1000, 100}}).glyphs.size())
        << "no glyph lost or doubled at the breaks";
}

TEST(TextLayout, PreBaseMatraAndRephSitWhereHindiWritesThem) {
    REQUIRE_DEVANAGARI();
    const TextLayout hi = LayoutText(Noto(), U"हि", {40, {400, 100}});
    ASSERT_EQ(hi.glyphs.size(), 2u);
    EXPECT_LT(hi.glyphs[0].quad.x, hi.glyphs[1].quad.x) << "the i-matra is drawn before ha";

    const TextLayout rka = LayoutText(Noto(), U"र्क", {40, {400, 100}});
    ASSERT_EQ(rka.glyphs.size(), 2u);
    const Rect ka = rka.glyphs[0].quad, reph = rka.glyphs[1].quad;
    // The lower edge of the reph has to lie above 60 percent of ka's height.
    EXPECT_GT(reph.y, ka.y + ka.height * 0.6f) << "the reph rides above the headline";
    EXPECT_GT(reph.x, ka.x);
    // The reph may stick out past ka by up to two units; one placed after the consonant would
    // reach further.
    EXPECT_LT(reph.max().x, ka.max().x + 2.0f) << "over the consonant, not after it";
}

TEST(TextLayout, TheCaretFollowsTheShapedLine) {
    REQUIRE_DEVANAGARI();
    const TextLayout layout = LayoutText(Noto(), U"कर्म हिन्दी", {30, {1000, 100}});
    // The first word has four characters but three glyphs, and its reph adds no width, so a caret
    // placed by counting characters would miss the end of the line.
    EXPECT_NEAR(layout.caret.x, layout.widestLine, 0.01f) << "after the last glyph, not the last character";
}

TEST(TextLayout, ARightToLeftRunIsDrawnFromTheRight) {
    const std::vector<std::string> paths = Font::DefaultFacePaths(false);
    const auto arabic = std::find_if(paths.begin(), paths.end(), [](const std::string& p) {
        return p.ends_with("/NotoSansArabic-Regular.ttf");
    });
    // The font list has to name the Arabic face on every machine, so a missing entry fails the
    // test, while a missing file just skips it.
    ASSERT_NE(arabic, paths.end());
    if (!std::filesystem::exists(*arabic)) GTEST_SKIP() << "fonts-noto-core is not installed";
    const int face = static_cast<int>(arabic - paths.begin());
    // Shaping keeps reading order: four characters give three glyphs, because lam and alef at 1
    // and 2 join into one with cluster 1.
    const ShapedText shaped = ShapeText(Noto(), U"سلام");
    // Seen, lam-alef, meem, in reading order.
    EXPECT_EQ(GlyphsOf(shaped), (std::vector<Expected>{{1077, 0}, {705, 1}, {769, 3}}));
    // Layout reverses the run, so its glyphs go from left to right and seen, the first letter
    // read, is the last entry.
    const TextLayout layout = LayoutText(Noto(), shaped, {40, {400, 100}});
    ASSERT_EQ(layout.glyphs.size(), 3u);
    // The placed glyphs are told apart by width: the last quad must be as wide as glyph 1077 at
    // size 40.
    EXPECT_EQ(layout.glyphs.back().quad.width, Noto().GlyphById(face, 1077, 40).size.x) << "seen comes last";
    EXPECT_GT(layout.glyphs.back().quad.x, layout.glyphs.front().quad.x) << "at the right";
}

class ShapedTextTest : public UiFixture {};

TEST_F(ShapedTextTest, PreferredWidthAndBestFitMeasureTheShapedGlyphs) {
    REQUIRE_DEVANAGARI();
    RectTransform& box = Box("label", {0, 0}, {400, 60});
    Text& text = box.gameObject().AddComponent<Text>();
    text.text = "र्क";
    text.fontSize = 20;
    // Runs the layout and fills the draw list that is examined below.
    Frame();
    const ShapedText shaped = ShapeText(Noto(), U"र्क");
    // Advances are in units of the font size, so ka's advance times 20 is its width at size 20.
    EXPECT_NEAR(text.preferredWidth(), shaped.glyphs[0].advance * 20, 0.01f)
        << "ka alone: the reph has no width";
    // Four vertices to a quad, and two quads for the three characters.
    EXPECT_EQ(ui.drawList().vertices.size(), 2u * 4u) << "ka and reph, nothing for the virama";

    // Best fit takes the largest size at which the shaped sentence fits on one line.
    text.text = "यह स्तर पूरा करने के लिए";
    // Without wrapping, the sentence has to fit on one line, so the box width decides the size.
    text.horizontalOverflow = HorizontalWrapMode::Overflow;
    text.resizeTextForBestFit = true;
    text.resizeTextMinSize = 6;
    text.resizeTextMaxSize = 40;
    box.SetSizeDelta({150, 60});
    Frame();
    // Measured at size 100 in a box too large to wrap, then divided by 100, this is the line's
    // width at size 1. The largest whole size that fits is 150 / em rounded down: an em of 10
    // would give 15.
    const float em = LayoutText(Noto(), utf8::Decode(text.text), {100, {1e5f, 1e5f}}).widestLine / 100;
    const int expected = static_cast<int>(150.0f / em);
    // The expected size has to lie strictly between the minimum and the maximum, or a best fit
    // that merely returned one of its limits could pass.
    ASSERT_GT(expected, 6);
    ASSERT_LT(expected, 40);
    EXPECT_TRUE(text.layout().fits());
    EXPECT_NEAR(text.layout().widestLine, em * static_cast<float>(expected), 0.5f);
}

} // namespace
} // namespace tf::test
