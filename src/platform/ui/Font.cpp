/*
 * Turns characters into rectangles on Alpha8 atlas pages, reading font files only when a character
 * needs them. FaceFor picks the first face in path order that has the character, LoadedFace opens
 * that file once, and GlyphById draws each face, glyph and size combination once through Rasterise
 * and Pack, then answers from the cache. HarfBuzz shapes with the same bytes that stb_truetype
 * draws from, so glyph indices agree between them. Shaping works in font units, while metrics and
 * glyph sizes are in pixels.
 */
#include "ui/Font.h"

#include "engine/Log.h"
#include "io/Files.h"

#include <fmt/format.h>
#include <hb.h>
#include <stb_truetype.h>

namespace tf {

// Not copyable, because it owns the HarfBuzz font and a copied info would still point into the
// other object's bytes.
struct Font::Face {
    std::vector<std::uint8_t> bytes; ///< never resized once read: both readers point into it
    stbtt_fontinfo info{};
    hb_font_t* shaper = nullptr;
    int unitsPerEm = 0;

    Face() = default;
    Face(const Face&) = delete;
    Face& operator=(const Face&) = delete;
    // The body runs before the members are destroyed, so HarfBuzz lets go of the bytes before they
    // are freed. A null shaper, left by a face that failed to load, is accepted.
    ~Face() { hb_font_destroy(shaper); }

    float Scale(int pixelSize) const {
        // For a face with 1000 units per em, size 20 gives 0.02 pixels per unit.
        return stbtt_ScaleForMappingEmToPixels(&info, static_cast<float>(pixelSize));
    }
    bool Has(char32_t codepoint) const {
        // Glyph index 0 is the font's "missing" glyph, so it counts as not having the character.
        return stbtt_FindGlyphIndex(&info, static_cast<int>(codepoint)) != 0;
    }
};

namespace {

constexpr const char* kNotoDir = "/usr/share/fonts/truetype/noto/";
constexpr const char* kCjkDir = "/usr/share/fonts/opentype/noto/";

// Packs face, glyph and size into 16, 32 and 16 bits: face 1, glyph 5, size 20 gives
// 0x0001000000050014. Sizes must fit in 16 bits, or two of them could share a key.
std::uint64_t GlyphKey(int face, int glyph, int pixelSize) {
    return (static_cast<std::uint64_t>(static_cast<std::uint16_t>(face)) << 48) |
           (static_cast<std::uint64_t>(static_cast<std::uint32_t>(glyph)) << 16) |
           static_cast<std::uint16_t>(pixelSize);
}

std::shared_ptr<ImageData> NewPage() {
    auto page = std::make_shared<ImageData>();
    page->width = page->height = Font::kPageSize;
    page->format = PixelFormat::Alpha8;
    // One byte of coverage per pixel despite the field's name. The new bytes are zero, so gaps
    // between glyphs stay empty.
    page->rgba.resize(static_cast<std::size_t>(Font::kPageSize * Font::kPageSize));
    return page;
}

} // namespace

Font::Font(std::vector<std::string> facePaths) : paths(std::move(facePaths)) {
    // Both lists run parallel to paths; no file is opened here.
    faces.resize(paths.size());
    failed.resize(paths.size(), false);
}

Font::~Font() = default;

// Devanagari comes first among the fallbacks: Hindi is one of the game's languages, and characters
// several scripts share (the danda) should look like the Hindi around them.
std::vector<std::string> Font::DefaultFacePaths(bool bold) {
    const std::string weight = bold ? "Bold" : "Regular";
    std::vector<std::string> files;
    files.push_back(std::string(kNotoDir) + "NotoSans-" + weight + ".ttf");
    for (const char* script : {"Devanagari", "Arabic", "Hebrew", "Bengali", "Thai", "Armenian", "Georgian"})
        files.push_back(std::string(kNotoDir) + "NotoSans" + script + "-" + weight + ".ttf");
    // Last in the list, so it is opened only for characters that none of the faces above have.
    files.push_back(std::string(kCjkDir) + "NotoSansCJK-" + weight + ".ttc");
    return files;
}

std::shared_ptr<Font> Font::Default(bool bold) {
    // Held for the life of the program, so callers of the same weight share one atlas and one set
    // of loaded files.
    static std::shared_ptr<Font> regular, heavy;
    std::shared_ptr<Font>& slot = bold ? heavy : regular;
    if (!slot) slot = std::make_shared<Font>(DefaultFacePaths(bold));
    return slot;
}

std::size_t Font::MemoryBytes() const {
    std::size_t total = 0;
    for (const auto& page : atlas)
        total += page->rgba.size();
    for (const auto& face : faces)
        if (face) total += face->bytes.size();
    return total;
}

// A face is untried, loaded or failed. Failure is remembered, so a bad file is read and warned
// about once, not for each character looked up.
Font::Face* Font::LoadedFace(std::size_t index) {
    if (index >= paths.size() || failed[index]) return nullptr;
    if (faces[index]) return faces[index].get();
    auto face = std::make_unique<Face>();
    if (auto bytes = files::ReadBytes(paths[index])) face->bytes = std::move(*bytes);
    // Index 0 takes the first font of a .ttc collection and also works for a plain .ttf. An empty
    // or unread file gives -1 without calling stb_truetype.
    const int offset = face->bytes.empty() ? -1 : stbtt_GetFontOffsetForIndex(face->bytes.data(), 0);
    if (offset < 0 || !stbtt_InitFont(&face->info, face->bytes.data(), offset)) {
        Log::Warning(fmt::format("[Font] cannot read the font face \"{}\"; its characters will not show",
                                 paths[index]));
        failed[index] = true;
        return nullptr;
    }
    // Read-only mode makes no copy: the blob refers to face->bytes. Moving the unique_ptr into
    // faces later does not move those bytes.
    hb_blob_t* blob =
        hb_blob_create(reinterpret_cast<const char*>(face->bytes.data()),
                       static_cast<unsigned>(face->bytes.size()), HB_MEMORY_MODE_READONLY, nullptr, nullptr);
    hb_face_t* hbFace = hb_face_create(blob, 0);
    // The HarfBuzz face keeps its own reference to the blob, as the font does to the face, so
    // dropping ours here leaves the shaper holding both.
    hb_blob_destroy(blob);
    face->unitsPerEm = static_cast<int>(hb_face_get_upem(hbFace));
    face->shaper = hb_font_create(hbFace);
    hb_face_destroy(hbFace);
    // Makes shaping results come out in font units, independent of pixel size. An advance of 500
    // in a 1000-unit face is 10 pixels at size 20.
    hb_font_set_scale(face->shaper, face->unitsPerEm, face->unitsPerEm);
    if (index > 0) Log::Info(fmt::format("[Font] loaded the fallback face \"{}\"", paths[index]));
    faces[index] = std::move(face);
    return faces[index].get();
}

Font::Face* Font::LoadedFace(int index) {
    return index < 0 ? nullptr : LoadedFace(static_cast<std::size_t>(index));
}

bool Font::valid() {
    return LoadedFace(0) != nullptr;
}

// The answer is cached, even when it is -1. A character that no face has makes the first search
// try to load every face in the list.
int Font::FaceFor(char32_t codepoint) {
    if (auto it = faceOf.find(codepoint); it != faceOf.end()) return it->second;
    int found = -1;
    for (std::size_t i = 0; i < paths.size() && found < 0; ++i)
        if (Face* face = LoadedFace(i); face && face->Has(codepoint)) found = static_cast<int>(i);
    if (found < 0 && LoadedFace(0)) found = 0; // the main face's "missing" box
    faceOf.emplace(codepoint, found);
    return found;
}

bool Font::Covers(int face, char32_t codepoint) {
    const Face* f = LoadedFace(face);
    return f && f->Has(codepoint);
}

hb_font_t* Font::Shaper(int face) {
    const Face* f = LoadedFace(face);
    return f ? f->shaper : nullptr;
}

int Font::UnitsPerEm(int face) {
    const Face* f = LoadedFace(face);
    return f ? f->unitsPerEm : 0;
}

// Taken from the main face alone, so fallback characters do not change the line height. Descent is
// normally negative: 800, -200 and gap 0 in a 1000-unit face at size 20 give 16, -4 and a line of
// 20.
FontMetrics Font::Metrics(int pixelSize) {
    Face* face = LoadedFace(0);
    if (!face) return {};
    int ascent = 0, descent = 0, gap = 0;
    stbtt_GetFontVMetrics(&face->info, &ascent, &descent, &gap);
    const float scale = face->Scale(pixelSize);
    return {static_cast<float>(ascent) * scale, static_cast<float>(descent) * scale,
            static_cast<float>(ascent - descent + gap) * scale};
}

const GlyphInfo& Font::Glyph(char32_t codepoint, int pixelSize) {
    const int face = FaceFor(codepoint);
    if (face < 0) {
        static const GlyphInfo nothing;
        return nothing;
    }
    // A face number of 0 or more from FaceFor means that face has loaded, so the pointer can be
    // used unchecked.
    return GlyphById(face, stbtt_FindGlyphIndex(&LoadedFace(face)->info, static_cast<int>(codepoint)),
                     pixelSize);
}

const GlyphInfo& Font::GlyphById(int face, int glyph, int pixelSize) {
    const std::uint64_t key = GlyphKey(face, glyph, pixelSize);
    if (auto it = glyphs.find(key); it != glyphs.end()) return it->second;
    // An unavailable face caches an empty GlyphInfo, and Rasterise relies on this check because it
    // uses the face without testing it.
    return glyphs.emplace(key, LoadedFace(face) ? Rasterise(face, glyph, pixelSize) : GlyphInfo{})
        .first->second;
}

GlyphInfo Font::Rasterise(int faceIndex, int glyph, int pixelSize) {
    Face& face = *faces[static_cast<std::size_t>(faceIndex)];
    const float scale = face.Scale(pixelSize);
    GlyphInfo info;
    info.face = faceIndex;
    int advance = 0, bearing = 0;
    stbtt_GetGlyphHMetrics(&face.info, glyph, &advance, &bearing);
    info.advance = static_cast<float>(advance) * scale;
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    stbtt_GetGlyphBitmapBox(&face.info, glyph, scale, scale, &x0, &y0, &x1, &y1);
    const int w = x1 - x0, h = y1 - y0;
    glm::ivec2 origin;
    // A space has an empty box and returns here with its advance but no size. So does a glyph too
    // big for a page.
    if (w <= 0 || h <= 0 || !Pack(w, h, origin)) return info;

    std::vector<unsigned char> coverage(static_cast<std::size_t>(w * h));
    stbtt_MakeGlyphBitmap(&face.info, coverage.data(), w, h, w, scale, scale, glyph);
    // Pack places glyphs on the last page only, so this is the page that origin belongs to.
    ImageData& page = *atlas.back();
    for (int row = 0; row < h; ++row) // the bitmap runs top-down, pages bottom-up
        for (int col = 0; col < w; ++col) {
            // For a glyph 3 rows high at origin.y 1, bitmap row 0 lands on page row 3 and row 2 on
            // page row 1.
            const auto dst = static_cast<std::size_t>((origin.y + h - 1 - row) * kPageSize + origin.x + col);
            page.rgba[dst] = coverage[static_cast<std::size_t>(row * w + col)];
        }
    ++page.version;
    // The box has y pointing down from the baseline, so its bottom edge is negated: y0 = -12 and
    // y1 = 3 give an offset of -3 and a height of 15.
    info.offset = {static_cast<float>(x0), static_cast<float>(-y1)};
    info.size = {static_cast<float>(w), static_cast<float>(h)};
    const float inv = 1.0f / static_cast<float>(kPageSize);
    info.uv = {static_cast<float>(origin.x) * inv, static_cast<float>(origin.y) * inv,
               static_cast<float>(w) * inv, static_cast<float>(h) * inv};
    info.page = static_cast<int>(atlas.size()) - 1;
    return info;
}

// Shelf packing with a one-pixel gap so filtering never bleeds between glyphs.
bool Font::Pack(int width, int height, glm::ivec2& origin) {
    // Needs a free pixel on both sides. Refusing here stops an oversized glyph from opening a page
    // it could not fit on.
    if (width + 2 > kPageSize || height + 2 > kPageSize) return false;
    if (!atlas.empty() && cursor.x + width + 1 > kPageSize) {
        // The next shelf starts above the tallest glyph of this one: a shelf at y = 1 with height
        // 12 is followed by one at y = 14.
        cursor = {1, cursor.y + shelfHeight + 1};
        shelfHeight = 0;
    }
    // Tested after the shelf change, since moving up a shelf may be what runs out of height. Space
    // left on the earlier page is not used again.
    if (atlas.empty() || cursor.y + height + 1 > kPageSize) {
        atlas.push_back(NewPage());
        cursor = {1, 1};
        shelfHeight = 0;
    }
    origin = cursor;
    cursor.x += width + 1;
    shelfHeight = std::max(shelfHeight, height);
    return true;
}

} // namespace tf
