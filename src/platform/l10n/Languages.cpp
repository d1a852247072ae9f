/*
 * Holds the fixed table of languages, finds an entry by code or by name, and writes whole numbers
 * with an entry's digit grouping. Both searches go over the table twice: first for the whole text,
 * then for what is left once the region is cut from both sides, so an exact match beats a looser
 * one. The results point into the constant table, so they stay valid for the whole run and callers
 * may keep them.
 */
#include "l10n/Languages.h"

#include <array>
#include <cctype>

namespace tf {

namespace {

constexpr std::string_view kNoBreakSpace = "\u00a0";

// English has to stay first, because Localization falls back on Languages().front(). The array
// size must follow the rows: a larger one would add blank languages at the end.
constexpr std::array<LanguageInfo, 9> kLanguages{{
    {"en", "English", "English", ","},
    {"es", "Español", "Spanish", "."},
    {"pt_BR", "Português (Brasil)", "Portuguese (Brazil)", "."},
    {"fr", "Français", "French", kNoBreakSpace},
    {"de", "Deutsch", "German", "."},
    {"ru", "Русский", "Russian", kNoBreakSpace},
    {"id", "Bahasa Indonesia", "Indonesian", "."},
    {"vi", "Tiếng Việt", "Vietnamese", "."},
    {"hi", "हिन्दी", "Hindi", ",", true},
}};

// Works byte by byte, so in the C locale only ASCII letters fold: "español" finds "Español", but
// "ESPAÑOL" does not.
bool SameText(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        const auto x = static_cast<unsigned char>(a[i]), y = static_cast<unsigned char>(b[i]);
        if (x != y && std::tolower(x) != std::tolower(y)) return false;
    }
    return true;
}

bool SameCode(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        const bool separatorA = a[i] == '-' || a[i] == '_', separatorB = b[i] == '-' || b[i] == '_';
        if (separatorA != separatorB) return false;
        if (!separatorA &&
            std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    }
    return true;
}

/// "Português (Brasil)" -> "Português"; "pt_BR" -> "pt".
std::string_view WithoutRegion(std::string_view text) {
    std::size_t cut = text.find(" (");
    if (cut == std::string_view::npos) cut = text.find_first_of("_-");
    return cut == std::string_view::npos ? text : text.substr(0, cut);
}

} // namespace

std::span<const LanguageInfo> Languages() {
    return kLanguages;
}

const LanguageInfo* FindLanguage(std::string_view code) {
    for (const LanguageInfo& language : kLanguages)
        if (SameCode(language.code, code)) return &language;
    // "en-GB" is cut to "en" and finds English, and "pt-PT" finds pt_BR. An empty code matches
    // nothing, as no code in the table is empty.
    for (const LanguageInfo& language : kLanguages)
        if (SameCode(WithoutRegion(language.code), WithoutRegion(code))) return &language;
    return nullptr;
}

const LanguageInfo* FindLanguageByName(std::string_view name) {
    for (const LanguageInfo& language : kLanguages)
        if (SameText(language.name, name) || SameText(language.englishName, name)) return &language;
    const std::string_view bare = WithoutRegion(name);
    if (bare.empty()) return nullptr;
    for (const LanguageInfo& language : kLanguages)
        if (SameText(WithoutRegion(language.name), bare) ||
            SameText(WithoutRegion(language.englishName), bare))
            return &language;
    return nullptr;
}

std::string FormatNumber(std::int64_t value, const LanguageInfo& language) {
    // The magnitude as unsigned, so the most negative value has one too.
    const bool negative = value < 0;
    const std::string digits =
        std::to_string(negative ? 0 - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value));
    std::string out = negative ? "-" : "";
    const std::size_t count = digits.size();
    for (std::size_t i = 0; i < count; ++i) {
        const std::size_t left = count - i; // digits from here to the end
        // Nothing goes before the first digit, or 123 would become ",123". For 1234567, Indian
        // grouping puts separators where 5 and 3 digits are left (12,34,567), the other grouping
        // where 6 and 3 are left (1,234,567).
        if (i > 0) {
            const bool boundary =
                language.indianGrouping ? (left == 3 || (left > 3 && (left - 3) % 2 == 0)) : left % 3 == 0;
            if (boundary) out += language.thousands;
        }
        out += digits[i];
    }
    return out;
}

} // namespace tf
