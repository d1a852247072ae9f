#include "ui/Font.h"

#include "engine/Log.h"
#include "io/Files.h"

#include <fmt/format.h>
#include <stb_truetype.h>

namespace tf {

struct Font::Face {
    std::vector<std::uint8_t> bytes;
    stbtt_fontinfo info{};
    float Scale(int pixelSize) const {
        return stbtt_ScaleForMappingEmToPixels(&info, static_cast<float>(pixelSize));
    }
};

namespace {

constexpr const char* kNotoDir = "/usr/share/fonts/truetype/noto/";
constexpr const char* kCjkDir = "/usr/share/fonts/opentype/noto/";

std::vector<std::string> DefaultFaces(bool bold) {
    const std::string weight = bold ? "Bold" : "Regular";
    std::vector<std::string> files;
    files.push_back(std::string(kNotoDir) + "NotoSans-" + weight + ".ttf");
    for (const char* script : {"Arabic", "Hebrew", "Devanagari", "Bengali", "Thai", "Armenian", "Georgian"})
        files.push_back(std::string(kNotoDir) + "NotoSans" + script + "-" + weight + ".ttf");
    files.push_back(std::string(kCjkDir) + "NotoSansCJK-" + weight + ".ttc");
    return files;
}

std::uint64_t GlyphKey(char32_t codepoint, int pixelSize) {
    return (static_cast<std::uint64_t>(codepoint) << 16) | static_cast<std::uint16_t>(pixelSize);
}

std::shared_ptr<ImageData> NewPage() {
    auto page = std::make_shared<ImageData>();
    page->width = page->height = Font::kPageSize;
    page->format = PixelFormat::Alpha8;
    page->rgba.resize(static_cast<std::size_t>(Font::kPageSize * Font::kPageSize));
    return page;
}

} // namespace

Font::Font(std::vector<std::string> facePaths) : paths(std::move(facePaths)) {
    faces.resize(paths.size());
    failed.resize(paths.size(), false);
}

Font::~Font() = default;

std::shared_ptr<Font> Font::Default(bool bold) {
    static std::shared_ptr<Font> regular, heavy;
    std::shared_ptr<Font>& slot = bold ? heavy : regular;
    if (!slot) slot = std::make_shared<Font>(DefaultFaces(bold));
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

Font::Face* Font::LoadedFace(std::size_t index) {
    if (index >= paths.size() || failed[index]) return nullptr;
    if (faces[index]) return faces[index].get();
    auto face = std::make_unique<Face>();
    if (auto bytes = files::ReadBytes(paths[index])) face->bytes = std::move(*bytes);
    const int offset = face->bytes.empty() ? -1 : stbtt_GetFontOffsetForIndex(face->bytes.data(), 0);
    if (offset < 0 || !stbtt_InitFont(&face->info, face->bytes.data(), offset)) {
        Log::Warning(fmt::format("[Font] cannot read the font face \"{}\"; its characters will not show",
                                 paths[index]));
        failed[index] = true;
        return nullptr;
    }
    faces[index] = std::move(face);
    return faces[index].get();
}

bool Font::valid() {
    return LoadedFace(0) != nullptr;
}

Font::Resolved Font::Resolve(char32_t codepoint) {
    if (auto it = resolved.find(codepoint); it != resolved.end()) return it->second;
    Resolved found{-1, 0};
    for (std::size_t i = 0; i < paths.size() && found.face < 0; ++i)
        if (Face* face = LoadedFace(i))
            if (int glyph = stbtt_FindGlyphIndex(&face->info, static_cast<int>(codepoint)); glyph != 0)
                found = {static_cast<int>(i), glyph};
    if (found.face < 0 && LoadedFace(0)) found = {0, 0}; // the main face's "missing" box
    resolved.emplace(codepoint, found);
    return found;
}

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
    const std::uint64_t key = GlyphKey(codepoint, pixelSize);
    if (auto it = glyphs.find(key); it != glyphs.end()) return it->second;
    const Resolved r = Resolve(codepoint);
    return glyphs.emplace(key, r.face < 0 ? GlyphInfo{} : Rasterise(r, pixelSize)).first->second;
}

GlyphInfo Font::Rasterise(const Resolved& r, int pixelSize) {
    Face& face = *faces[static_cast<std::size_t>(r.face)];
    const float scale = face.Scale(pixelSize);
    GlyphInfo info;
    info.face = r.face;
    int advance = 0, bearing = 0;
    stbtt_GetGlyphHMetrics(&face.info, r.glyph, &advance, &bearing);
    info.advance = static_cast<float>(advance) * scale;
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    stbtt_GetGlyphBitmapBox(&face.info, r.glyph, scale, scale, &x0, &y0, &x1, &y1);
    const int w = x1 - x0, h = y1 - y0;
    glm::ivec2 origin;
    if (w <= 0 || h <= 0 || !Pack(w, h, origin)) return info;

    std::vector<unsigned char> coverage(static_cast<std::size_t>(w * h));
    stbtt_MakeGlyphBitmap(&face.info, coverage.data(), w, h, w, scale, scale, r.glyph);
    ImageData& page = *atlas.back();
    for (int row = 0; row < h; ++row) // the bitmap runs top-down, pages bottom-up
        for (int col = 0; col < w; ++col) {
            const auto dst = static_cast<std::size_t>((origin.y + h - 1 - row) * kPageSize + origin.x + col);
            page.rgba[dst] = coverage[static_cast<std::size_t>(row * w + col)];
        }
    ++page.version;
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
    if (width + 2 > kPageSize || height + 2 > kPageSize) return false;
    if (!atlas.empty() && cursor.x + width + 1 > kPageSize) {
        cursor = {1, cursor.y + shelfHeight + 1};
        shelfHeight = 0;
    }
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

float Font::Kerning(char32_t left, char32_t right, int pixelSize) {
    const Resolved a = Resolve(left), b = Resolve(right);
    if (a.face < 0 || a.face != b.face) return 0.0f;
    Face& face = *faces[static_cast<std::size_t>(a.face)];
    return static_cast<float>(stbtt_GetGlyphKernAdvance(&face.info, a.glyph, b.glyph)) *
           face.Scale(pixelSize);
}

} // namespace tf
