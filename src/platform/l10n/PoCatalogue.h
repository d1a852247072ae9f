#pragma once
/// PoCatalogue: one language's gettext PO file read into lookups by English msgid (with its
/// msgctxt, if any). Understands comments, msgctxt, msgid, msgid_plural, msgstr and msgstr[n],
/// strings continued over several lines, the C escapes gettext writes (\n \t \" \\ \r \a \b \f \v
/// and octal), the header's Plural-Forms, and the "fuzzy" flag (such entries are left out, as
/// msgfmt does). Untranslated entries (empty msgstr) are left out too, so they fall back to English.

#include "l10n/PluralRule.h"

#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace tf {

struct PoCatalogue {
    PluralRule plural;
    /// Key() -> msgstr, or msgstr[0..n-1] of a plural entry.
    std::unordered_map<std::string, std::vector<std::string>> messages;
    /// Key() of every entry in file order, translated or not (the header left out).
    std::vector<std::string> keys;

    /// The lookup key of a msgid in a context (gettext's "context\x04msgid").
    static std::string Key(std::string_view context, std::string_view msgid);
    const std::vector<std::string>* Find(std::string_view context, std::string_view msgid) const;
};

struct PoError {
    int line = 0;
    std::string message;
};

/// Parses a PO file's text; on a syntax error returns nullopt and says where in `error`.
std::optional<PoCatalogue> ParsePo(std::string_view text, PoError* error = nullptr);

} // namespace tf
