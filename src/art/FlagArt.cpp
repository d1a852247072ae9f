/*
 * Paints small flag sprites pixel by pixel from a table of layouts and colours. BuildFlags hands
 * each table row to Draw, which asks Pixel for the colour at every position and packs the answers
 * into an image. BuildDefaultFlags uses the same Draw with its own two-colour rule. LanguageFlag
 * draws nothing: it only maps a language code to the name under which a flag's sprite is made.
 */
#include "art/FlagArt.h"

#include "render/DrawList2D.h"
#include "ui/Sprite.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <string>

namespace Pellam {
namespace {

// The cross bars, canton margin, disc and star radii and rhombus margins in Pixel are pixel counts
// chosen for this size; change them together with it.
constexpr int kWidth = 48, kHeight = 32;

using Rgb = std::uint32_t; // 0xRRGGBB

enum class Layout {
    Rows,    ///< horizontal bands, top first
    Columns, ///< vertical bands, left first
    Cross,   ///< a Nordic cross: colours[0] field, colours[1] cross
    Disc,    ///< colours[0] field, colours[1] disc in the middle
    Canton,  ///< rows of colours[0] and colours[1] alternating, colours[2] canton top left
    Star,    ///< colours[0] field, colours[1] five-pointed star in the middle
    Rhombus, ///< colours[0] field, colours[1] rhombus, colours[2] disc in the middle
};

struct Flag {
    const char* code;
    Layout layout;
    std::array<Rgb, 3> colours;
    int bands; ///< how many bands of Rows or Columns use (2 or 3); stripes for Canton
};

constexpr Rgb kRed = 0xd52b1e, kWhite = 0xffffff, kBlue = 0x0039a6, kGreen = 0x009246, kYellow = 0xfcd116,
              kBlack = 0x000000, kOrange = 0xff883e, kNavy = 0x1f2a60, kSky = 0x74acdf;

// The array size must match the number of rows: a spare entry would have a null code, which cannot
// become the std::string Draw takes. A trailing 0 colour or 0 bands marks a value the row's layout
// does not read.
constexpr std::array<Flag, 36> kFlags{{
    {"fr", Layout::Columns, {0x0055a4, kWhite, 0xef4135}, 3},
    {"it", Layout::Columns, {kGreen, kWhite, 0xce2b37}, 3},
    {"ie", Layout::Columns, {0x169b62, kWhite, kOrange}, 3},
    {"be", Layout::Columns, {kBlack, 0xfae042, 0xed2939}, 3},
    {"ro", Layout::Columns, {0x002b7f, kYellow, 0xce1126}, 3},
    {"ng", Layout::Columns, {0x008751, kWhite, 0x008751}, 3},
    {"mx", Layout::Columns, {0x006847, kWhite, 0xce1126}, 3},
    {"pe", Layout::Columns, {0xd91023, kWhite, 0xd91023}, 3},
    {"ca", Layout::Columns, {kRed, kWhite, kRed}, 3},
    {"de", Layout::Rows, {kBlack, 0xdd0000, 0xffce00}, 3},
    {"nl", Layout::Rows, {0xae1c28, kWhite, 0x21468b}, 3},
    {"ru", Layout::Rows, {kWhite, kBlue, kRed}, 3},
    {"at", Layout::Rows, {0xed2939, kWhite, 0xed2939}, 3},
    {"hu", Layout::Rows, {0xcd2a3e, kWhite, 0x436f4d}, 3},
    {"bg", Layout::Rows, {kWhite, 0x00966e, 0xd62612}, 3},
    {"ee", Layout::Rows, {0x0072ce, kBlack, kWhite}, 3},
    {"lt", Layout::Rows, {0xfdb913, 0x006a44, 0xc1272d}, 3},
    {"co", Layout::Rows, {kYellow, 0x003893, 0xce1126}, 3},
    {"ar", Layout::Rows, {kSky, kWhite, kSky}, 3},
    {"in", Layout::Rows, {kOrange, kWhite, 0x138808}, 3},
    {"es", Layout::Rows, {0xaa151b, 0xf1bf00, 0xaa151b}, 3},
    {"th", Layout::Rows, {0xa51931, kNavy, 0xa51931}, 3},
    {"ua", Layout::Rows, {0x0057b7, 0xffd700, 0}, 2},
    {"pl", Layout::Rows, {kWhite, 0xdc143c, 0}, 2},
    {"id", Layout::Rows, {kRed, kWhite, 0}, 2},
    {"se", Layout::Cross, {0x006aa7, 0xfecc00, 0}, 0},
    {"fi", Layout::Cross, {kWhite, 0x002f6c, 0}, 0},
    {"dk", Layout::Cross, {0xc8102e, kWhite, 0}, 0},
    {"no", Layout::Cross, {0xba0c2f, kNavy, 0}, 0},
    {"jp", Layout::Disc, {kWhite, 0xbc002d, 0}, 0},
    {"bd", Layout::Disc, {0x006a4e, 0xf42a41, 0}, 0},
    {"kr", Layout::Disc, {kWhite, 0xcd2e3a, 0}, 0},
    {"us", Layout::Canton, {0xb22234, kWhite, 0x3c3b6e}, 7},
    {"my", Layout::Canton, {0xcc0001, kWhite, 0x010066}, 7},
    {"vn", Layout::Star, {0xda251d, 0xffff00, 0}, 0},
    {"br", Layout::Rhombus, {0x009c3b, 0xffdf00, 0x002776}, 0},
}};

glm::u8vec4 Colour(Rgb rgb) {
    // Each cast keeps the low eight bits: 0xd52b1e >> 8 is 0xd52b, which leaves 0x2b for green.
    return {static_cast<std::uint8_t>(rgb >> 16), static_cast<std::uint8_t>(rgb >> 8),
            static_cast<std::uint8_t>(rgb), 255};
}

/// Whether (x, y), from the flag's middle, lies in a five-pointed star of outer radius `r`, point up.
bool InStar(float x, float y, float r) {
    constexpr float kPi = 3.14159265f;
    std::array<glm::vec2, 10> corners;
    for (std::size_t i = 0; i < corners.size(); ++i) {
        // Ten corners, 36 degrees apart, alternate between the tips and the notches. The first is
        // (0, -r), the upper tip, as y grows downwards; 0.382 is the notch radius that makes a
        // regular star's edges run straight from tip to tip.
        const float angle = kPi / 2 + static_cast<float>(i) * kPi / 5;
        const float radius = i % 2 == 0 ? r : r * 0.382f;
        corners[i] = {radius * std::cos(angle), -radius * std::sin(angle)}; // y grows downwards
    }
    bool inside = false; // even-odd crossings
    for (std::size_t i = 0, j = corners.size() - 1; i < corners.size(); j = i++) {
        const glm::vec2 a = corners[i], b = corners[j];
        // Counts the edges that a ray towards +x crosses; an odd count means inside. Testing one
        // end with > and comparing the results counts a corner shared by two edges once, and skips
        // horizontal edges, so b.y - a.y is not zero in the division.
        if ((a.y > y) != (b.y > y) && x < (b.x - a.x) * (y - a.y) / (b.y - a.y) + a.x) inside = !inside;
    }
    return inside;
}

Rgb Pixel(const Flag& flag, int x, int y) {
    switch (flag.layout) {
    case Layout::Rows:
        // Multiplying before dividing spreads the rounding: with 3 bands, rows 0-10 give 0, rows
        // 11-21 give 1 and rows 22-31 give 2. More than 3 bands would index past the colours.
        return flag.colours[static_cast<std::size_t>(y * flag.bands / kHeight)];
    case Layout::Columns:
        return flag.colours[static_cast<std::size_t>(x * flag.bands / kWidth)];
    case Layout::Cross: {
        // Both bars are 6 pixels thick. The level one is centred with 13 rows on either side; the
        // upright one sits left of the middle, with 14 columns before it and 28 after.
        const bool onCross = (x >= 14 && x < 20) || (y >= 13 && y < 19);
        return flag.colours[onCross ? 1 : 0];
    }
    case Layout::Disc: {
        // Half a pixel is added to measure from the pixel's centre, which keeps the disc symmetric
        // about the middle of an even-sized image. 81 is the radius 9 squared.
        const float dx = static_cast<float>(x) + 0.5f - kWidth / 2.0f,
                    dy = static_cast<float>(y) + 0.5f - kHeight / 2.0f;
        return flag.colours[dx * dx + dy * dy < 81.0f ? 1 : 0];
    }
    case Layout::Canton:
        // Tested before the stripes, so the canton covers them in columns 0-23 and rows 0-17.
        if (x < kWidth / 2 && y < kHeight / 2 + 2) return flag.colours[2];
        // With an odd number of stripes, such as 7, the top and bottom ones both take the first
        // colour.
        return flag.colours[static_cast<std::size_t>((y * flag.bands / kHeight) % 2)];
    case Layout::Star:
        return flag.colours[InStar(static_cast<float>(x) + 0.5f - kWidth / 2.0f,
                                   static_cast<float>(y) + 0.5f - kHeight / 2.0f, 11.0f)
                                ? 1
                                : 0];
    case Layout::Rhombus: {
        const float dx = std::abs(static_cast<float>(x) + 0.5f - kWidth / 2.0f),
                    dy = std::abs(static_cast<float>(y) + 0.5f - kHeight / 2.0f);
        // The disc of radius 7 lies on the rhombus, so it must be tested first. The rhombus
        // reaches 20 pixels sideways and 13 up and down: at dx = 10, dy = 6 the sum is 0.96, still
        // inside.
        if (dx * dx + dy * dy < 49.0f) return flag.colours[2];
        return flag.colours[dx / (kWidth / 2.0f - 4) + dy / (kHeight / 2.0f - 3) < 1.0f ? 1 : 0];
    }
    }
    // Every listed layout returns above; this serves only a value outside the enum.
    return kWhite;
}

// `pixel` takes x and y counted from the top left corner and returns a colour as 0xRRGGBB.
std::shared_ptr<const tf::Sprite> Draw(const std::string& name, auto pixel) {
    auto image = std::make_shared<tf::ImageData>();
    image->width = kWidth;
    image->height = kHeight;
    image->rgba.reserve(kWidth * kHeight * 4);
    // Images hold their rows bottom first; the layouts count rows from the top.
    for (int y = kHeight - 1; y >= 0; --y)
        for (int x = 0; x < kWidth; ++x) {
            const glm::u8vec4 c = Colour(pixel(x, y));
            image->rgba.insert(image->rgba.end(), {c.r, c.g, c.b, c.a});
        }
    image->version = 1;
    return tf::Sprite::FromImage(std::move(image), name);
}

} // namespace

std::vector<std::shared_ptr<const tf::Sprite>> BuildFlags() {
    std::vector<std::shared_ptr<const tf::Sprite>> flags;
    for (const Flag& flag : kFlags)
        flags.push_back(Draw(flag.code, [&flag](int x, int y) { return Pixel(flag, x, y); }));
    return flags;
}

std::string_view LanguageFlag(std::string_view languageCode) {
    if (languageCode == "en") return "us";
    if (languageCode == "pt_BR") return "br";
    if (languageCode == "vi") return "vn";
    if (languageCode == "hi") return "in";
    // The result is the caller's own view here, so it lives only as long as the string passed in;
    // the mapped codes above are literals. The comparison is exact, so "pt_br" or "en_US" comes
    // back unchanged.
    return languageCode; // es, fr, de, ru, id: the country shares the code
}

std::vector<std::shared_ptr<const tf::Sprite>> BuildDefaultFlags() {
    std::vector<std::shared_ptr<const tf::Sprite>> flags;
    const std::array<std::array<Rgb, 2>, 3> pairs{
        {{0x3c6e9f, 0xe8e8e8}, {0x6e3c9f, 0xf0c040}, {0x3c9f6e, 0x202020}}};
    int index = 0;
    for (const auto& pair : pairs)
        flags.push_back(Draw("default" + std::to_string(++index),
                             [&pair](int x, int y) { return pair[(x + y) * 2 / (kWidth + kHeight) % 2]; }));
    return flags;
}

} // namespace Pellam
