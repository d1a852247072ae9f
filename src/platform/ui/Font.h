#pragma once
/// Font: a chain of TrueType faces (the main face, then fallbacks for scripts it lacks), rasterised glyph
/// by glyph on demand into shared atlas pages (coverage only: PixelFormat::Alpha8, drawn white). Glyphs
/// are cached per (face, glyph index, pixel size); sizes are pixels per em. Each face is also a HarfBuzz
/// font over the same file bytes, for ShapeText. Fallback faces load the first time a character needs
/// them. A face that cannot be read logs once and draws nothing. Main thread only; fonts are shared by
/// everything that draws text.

#include "render/DrawList2D.h"
#include "ui/Rect.h"

#include <cstdint>
#include <glm/glm.hpp>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

struct hb_font_t;

namespace tf {

struct GlyphInfo {
    float advance = 0;      ///< pixels
    glm::vec2 offset{0.0f}; ///< bitmap lower-left relative to the pen on the baseline, pixels (y up)
    glm::vec2 size{0.0f};   ///< bitmap size in pixels; zero for blanks
    Rect uv;
    int page = -1; ///< atlas page; -1: nothing to draw
    int face = -1; ///< which face answered; -1: none has the character
};

struct FontMetrics {
    float ascent = 0;     ///< pixels above the baseline
    float descent = 0;    ///< pixels below it (negative)
    float lineHeight = 0; ///< baseline to baseline
};

class Font {
public:
    static constexpr int kPageSize = 1024;

    /// The first path is the main face, the others are fallbacks in order of preference.
    explicit Font(std::vector<std::string> facePaths);
    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    /// Noto Sans (regular or bold), then Noto Sans Devanagari, then Arabic, Thai, CJK and other
    /// fallbacks where installed.
    static std::shared_ptr<Font> Default(bool bold = false);
    /// The face files Default() reads, main face first.
    static std::vector<std::string> DefaultFacePaths(bool bold);

    /// Whether the main face could be read.
    bool valid();
    FontMetrics Metrics(int pixelSize);
    /// The glyph the first face that has the character draws (the main face's "missing" box when none).
    const GlyphInfo& Glyph(char32_t codepoint, int pixelSize);
    const GlyphInfo& GlyphById(int face, int glyph, int pixelSize);

    std::size_t faceCount() const { return paths.size(); }
    /// The first readable face that has the character; the main face when none has it; -1 when the main
    /// face cannot be read either.
    int FaceFor(char32_t codepoint);
    /// Whether that face can be read and has the character.
    bool Covers(int face, char32_t codepoint);
    /// The face as a HarfBuzz font at a scale of its units per em; nullptr when it cannot be read.
    hb_font_t* Shaper(int face);
    /// Units per em of a readable face.
    int UnitsPerEm(int face);

    const std::vector<std::shared_ptr<ImageData>>& pages() const { return atlas; }
    /// Memory of the atlas pages (on the CPU) and of the face files read.
    std::size_t MemoryBytes() const;

private:
    struct Face;
    Face* LoadedFace(std::size_t index);
    Face* LoadedFace(int index);
    GlyphInfo Rasterise(int face, int glyph, int pixelSize);
    bool Pack(int width, int height, glm::ivec2& origin);

    std::vector<std::string> paths;
    std::vector<std::unique_ptr<Face>> faces; ///< parallel to paths; null until loaded
    std::vector<bool> failed;
    std::unordered_map<char32_t, int> faceOf;
    std::unordered_map<std::uint64_t, GlyphInfo> glyphs;
    std::vector<std::shared_ptr<ImageData>> atlas;
    glm::ivec2 cursor{1, 1}; ///< shelf packing on the last page
    int shelfHeight = 0;
};

} // namespace tf
