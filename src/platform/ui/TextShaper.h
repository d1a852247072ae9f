#pragma once
/// ShapeText: turns a text into positioned glyphs of a Font's faces with HarfBuzz. The text is split at
/// '\n' into paragraphs and each paragraph into runs of one script and one face: a character goes to
/// the first face that has it, while marks, joiners and characters every script shares (spaces,
/// digits, punctuation) stay in the face before them when it has them, so a cluster is never torn
/// between faces. Glyphs come in logical order (right-to-left runs are turned back), with positions in
/// ems so one shaping serves every pixel size.

#include "ui/Font.h"

#include <cstdint>
#include <glm/glm.hpp>
#include <string>
#include <vector>

namespace tf {

struct ShapedGlyph {
    std::uint32_t cluster = 0; ///< index of the first character of the cluster it belongs to
    int face = -1;             ///< -1: a line break ('\n'), nothing to draw
    int glyph = 0;             ///< glyph index in the face (0: the face's "missing" box)
    float advance = 0;         ///< ems
    glm::vec2 offset{0.0f};    ///< from the pen, ems (y up)
    bool rightToLeft = false;  ///< part of a run drawn right to left
};

struct ShapedText {
    std::u32string text;
    std::vector<ShapedGlyph> glyphs;
};

ShapedText ShapeText(Font& font, std::u32string text);

} // namespace tf
