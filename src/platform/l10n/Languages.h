#pragma once
/// The languages the game speaks: code (the catalogue's file name and the saved choice), the name
/// the language calls itself (what the language list shows), its English name, and how it writes
/// whole numbers (the thousands separator; Hindi groups the digits above the first three in pairs).

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace tf {

struct LanguageInfo {
    std::string_view code;        ///< "en", "pt_BR", ...
    std::string_view name;        ///< "English", "Português (Brasil)", ...
    std::string_view englishName; ///< "English", "Portuguese (Brazil)", ...
    std::string_view thousands;   ///< UTF-8 separator between digit groups
    bool indianGrouping = false;  ///< 12,34,567 rather than 1,234,567
};

/// Every language with a catalogue, English first.
std::span<const LanguageInfo> Languages();
/// The language of a code ("pt_BR"; "pt-br" and "pt" match it too), or nullptr.
const LanguageInfo* FindLanguage(std::string_view code);
/// The language of a name, own or English, exact or without its region ("Português" matches
/// "Português (Brasil)"); case does not matter for ASCII letters. nullptr when none has it.
const LanguageInfo* FindLanguageByName(std::string_view name);

/// `value` with the language's digit grouping, no decimals ("1,234", "1.234", "1 234", "12,34,567").
std::string FormatNumber(std::int64_t value, const LanguageInfo& language);

} // namespace tf
