/*
 * Turns text into glyphs with HarfBuzz, with advances and offsets as fractions of an em. ShapeText
 * cuts at '\n', Itemiser splits each piece into runs of one script and one face, and ShapeRun
 * shapes a run and appends its glyphs. Clusters are indices into the whole text, which is why the
 * string travels inside ShapedText. Glyphs come out in logical order with right-to-left ones
 * flagged, and a line break becomes a glyph with face -1.
 */
#include "ui/TextShaper.h"

#include <hb.h>
#include <memory>

namespace tf {

namespace {

struct BufferDeleter {
    void operator()(hb_buffer_t* buffer) const { hb_buffer_destroy(buffer); }
};

// One buffer for every shaping, so shaping allocates only when a text is longer than any before.
hb_buffer_t* SharedBuffer() {
    // Shared by all runs, so one shaping must finish reading its glyphs before the next begins.
    static const std::unique_ptr<hb_buffer_t, BufferDeleter> buffer(hb_buffer_create());
    return buffer.get();
}

bool IsMark(hb_unicode_general_category_t category) {
    return category == HB_UNICODE_GENERAL_CATEGORY_NON_SPACING_MARK ||
           category == HB_UNICODE_GENERAL_CATEGORY_SPACING_MARK ||
           category == HB_UNICODE_GENERAL_CATEGORY_ENCLOSING_MARK;
}

/// Joiners and variation selectors: HarfBuzz hides them, so the face before them serves even without them.
bool IsJoiner(char32_t c) {
    return c == 0x200C || c == 0x200D || (c >= 0xFE00 && c <= 0xFE0F);
}

bool IsShared(hb_script_t script) {
    return script == HB_SCRIPT_COMMON || script == HB_SCRIPT_INHERITED || script == HB_SCRIPT_UNKNOWN;
}

struct Run {
    std::size_t begin, end;
    int face;
    hb_script_t script;
};

class Itemiser {
public:
    Itemiser(Font& font, const std::u32string& text) : font(font), text(text) {}

    /// Runs of one script and one face over [begin, end).
    void Runs(std::size_t begin, std::size_t end, std::vector<Run>& out) {
        hb_unicode_funcs_t* unicode = hb_unicode_funcs_get_default();
        // Gives leading shared characters the script of the first letter after them: in "(abc" the
        // bracket counts as Latin, and stays in one run with the letters if the same face serves
        // it.
        hb_script_t script = FirstScript(unicode, begin, end);
        int face = -1;
        for (std::size_t i = begin; i < end; ++i) {
            const char32_t c = text[i];
            const hb_script_t own = hb_unicode_script(unicode, c);
            if (!IsShared(own)) script = own;
            const bool sticky = IsMark(hb_unicode_general_category(unicode, c)) || own == HB_SCRIPT_INHERITED;
            // Marks, spaces and digits stay with the previous face while it covers them, so they
            // do not cut a run needlessly or part a mark from its base. Letters with a script of
            // their own ask FaceFor afresh.
            const bool keepFace =
                face >= 0 && ((sticky || IsShared(own)) && (font.Covers(face, c) || IsJoiner(c)));
            if (!keepFace) face = font.FaceFor(c);
            if (out.empty() || out.back().end != i || out.back().face != face || out.back().script != script)
                out.push_back({i, i + 1, face, script});
            else
                out.back().end = i + 1;
        }
    }

private:
    /// Characters every script shares take the script of the first one that is not shared.
    hb_script_t FirstScript(hb_unicode_funcs_t* unicode, std::size_t begin, std::size_t end) const {
        for (std::size_t i = begin; i < end; ++i)
            if (const hb_script_t s = hb_unicode_script(unicode, text[i]); !IsShared(s)) return s;
        return HB_SCRIPT_COMMON;
    }

    Font& font;
    const std::u32string& text;
};

void ShapeRun(Font& font, const std::u32string& text, const Run& run, std::vector<ShapedGlyph>& out) {
    hb_font_t* shaper = font.Shaper(run.face);
    // A run without a shaper adds no glyphs, so its characters take no width.
    if (!shaper) return;
    hb_buffer_t* buffer = SharedBuffer();
    hb_buffer_clear_contents(buffer);
    // Passes the whole text with the run as a window into it, so clusters index the full string
    // and HarfBuzz can see the neighbouring characters.
    hb_buffer_add_utf32(buffer, reinterpret_cast<const std::uint32_t*>(text.data()),
                        static_cast<int>(text.size()), static_cast<unsigned>(run.begin),
                        static_cast<int>(run.end - run.begin));
    if (run.script != HB_SCRIPT_COMMON) {
        hb_buffer_set_script(buffer, run.script);
        hb_buffer_set_direction(buffer, hb_script_get_horizontal_direction(run.script));
    }
    // Fills in only what is still unset, so it must come after the script and direction above.
    hb_buffer_guess_segment_properties(buffer);
    hb_shape(shaper, buffer, nullptr, 0);

    unsigned count = 0;
    const hb_glyph_info_t* infos = hb_buffer_get_glyph_infos(buffer, &count);
    const hb_glyph_position_t* positions = hb_buffer_get_glyph_positions(buffer, &count);
    const bool rtl = hb_buffer_get_direction(buffer) == HB_DIRECTION_RTL;
    // Font units to ems: an advance of 1200 at 2000 units per em is 0.6, or 12 pixels once the
    // layout multiplies by size 20.
    const float em = 1.0f / static_cast<float>(font.UnitsPerEm(run.face));
    for (unsigned k = 0; k < count; ++k) {
        // HarfBuzz returns right-to-left glyphs in visual order; reading them backwards restores
        // the logical order that line breaking needs. With 3 glyphs, k = 0 takes index 2.
        const unsigned i = rtl ? count - 1 - k : k;
        out.push_back(
            {infos[i].cluster,
             run.face,
             static_cast<int>(infos[i].codepoint),
             static_cast<float>(positions[i].x_advance) * em,
             {static_cast<float>(positions[i].x_offset) * em, static_cast<float>(positions[i].y_offset) * em},
             rtl});
    }
}

} // namespace

ShapedText ShapeText(Font& font, std::u32string text) {
    ShapedText shaped;
    shaped.text = std::move(text);
    // Bound to the moved string, not the parameter, so runs and clusters refer to the text that is
    // returned.
    const std::u32string& t = shaped.text;
    shaped.glyphs.reserve(t.size());
    Itemiser itemiser(font, t);
    std::vector<Run> runs;
    std::size_t start = 0;
    while (start <= t.size()) {
        // For "ab\ncd" end is 2, the marker gets cluster 2, then start is 3 and end 5, where the
        // loop leaves. Without a further '\n' find returns npos, and min turns that into the
        // text's size.
        const std::size_t end = std::min(t.find(U'\n', start), t.size());
        runs.clear();
        itemiser.Runs(start, end, runs);
        for (const Run& run : runs)
            ShapeRun(font, t, run, shaped.glyphs);
        if (end == t.size()) break;
        shaped.glyphs.push_back({static_cast<std::uint32_t>(end), -1, 0, 0, {0, 0}, false});
        start = end + 1;
    }
    return shaped;
}

} // namespace tf
