/*
 * Converts between UTF-8 bytes and code points. Decode, CodepointCount and PopBack all step
 * through Next, so they agree on what counts as one character, even in malformed text. Append is
 * the encoding side.
 */
#include "ui/Utf8.h"

namespace tf::utf8 {

namespace {
constexpr char32_t kReplacement = 0xFFFD;

bool IsContinuation(unsigned char c) {
    return (c & 0xC0) == 0x80;
}

/// Decodes the codepoint at `i`, advancing `i`.
char32_t Next(std::string_view text, std::size_t& i) {
    // The caller must ensure i is inside the text. At least this one byte is consumed, which is
    // what makes the loops over Next end.
    const auto lead = static_cast<unsigned char>(text[i++]);
    if (lead < 0x80) return lead;
    int extra = 0;
    char32_t cp = 0;
    // The smallest value that needs this sequence length. It rejects overlong forms: C0 80 would
    // decode to 0, below 0x80.
    char32_t minimum = 0;
    if ((lead & 0xE0) == 0xC0)
        extra = 1, cp = lead & 0x1F, minimum = 0x80;
    else if ((lead & 0xF0) == 0xE0)
        extra = 2, cp = lead & 0x0F, minimum = 0x800;
    else if ((lead & 0xF8) == 0xF0)
        extra = 3, cp = lead & 0x07, minimum = 0x10000;
    else
        return kReplacement;
    const std::size_t start = i;
    for (int k = 0; k < extra; ++k) {
        if (i >= text.size() || !IsContinuation(static_cast<unsigned char>(text[i]))) {
            // Goes back to just after the lead byte so the following bytes are decoded on their
            // own: E2 41 gives U+FFFD and then "A".
            i = start;
            return kReplacement;
        }
        // Each continuation byte adds six bits: E2 82 AC goes from 0x2 to 0x82 to 0x20AC.
        cp = (cp << 6) | (static_cast<unsigned char>(text[i++]) & 0x3F);
    }
    if (cp < minimum || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return kReplacement;
    return cp;
}
} // namespace

std::u32string Decode(std::string_view text) {
    std::u32string out;
    // The byte count is an upper bound, since each code point takes at least one byte.
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();)
        out.push_back(Next(text, i));
    return out;
}

void Append(std::string& out, char32_t cp) {
    // Surrogates and values past the Unicode range have no valid encoding, so they are written as
    // U+FFFD.
    if (cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) cp = kReplacement;
    if (cp < 0x80) {
        out.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
}

std::size_t CodepointCount(std::string_view text) {
    std::size_t count = 0;
    for (std::size_t i = 0; i < text.size();) {
        Next(text, i);
        ++count;
    }
    return count;
}

void PopBack(std::string& text) {
    if (text.empty()) return;
    std::size_t i = text.size() - 1;
    // Steps back over at most three continuation bytes, as a sequence has no more than four bytes.
    while (i > 0 && IsContinuation(static_cast<unsigned char>(text[i])) && text.size() - i < 4)
        --i;
    // Only drop the whole sequence when it decodes as one; a stray byte goes alone.
    std::size_t probe = i;
    Next(text, probe);
    // C3 A9 decodes up to the end, so both bytes go. In "a" followed by a stray A9, decoding stops
    // after the "a" and only the last byte is removed.
    text.erase(probe == text.size() ? i : text.size() - 1);
}

} // namespace tf::utf8
