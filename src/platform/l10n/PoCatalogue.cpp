/*
 * Parses gettext PO text into a catalogue and looks messages up in it. Reader goes line by line
 * and gathers one Entry; when the next entry begins or the text ends, Finish files it as the
 * header, as a key alone, or as a key with its translations. The first error stops the parse and
 * carries the number of the line reached. A faulty plural rule in the header is set aside while
 * reading, and ParsePo then refuses the whole catalogue for it.
 */
#include "l10n/PoCatalogue.h"

#include <cctype>

namespace tf {

// Joins context and msgid with '\x04', as gettext does: "menu" and "Open" give "menu\x04Open". An
// empty context gives the bare msgid, the same as no context. Localization splits keys at this
// character, so the two must agree.
std::string PoCatalogue::Key(std::string_view context, std::string_view msgid) {
    if (context.empty()) return std::string(msgid);
    std::string key(context);
    key += '\x04';
    key += msgid;
    return key;
}

// The pointer leads into the catalogue itself and holds only while that is neither changed nor
// destroyed.
const std::vector<std::string>* PoCatalogue::Find(std::string_view context, std::string_view msgid) const {
    const auto found = messages.find(Key(context, msgid));
    return found == messages.end() ? nullptr : &found->second;
}

namespace {

// The optionals tell a keyword that was not seen from one with an empty string; the header depends
// on this, as its msgid is present but "".
struct Entry {
    std::optional<std::string> context, id, idPlural;
    std::vector<std::optional<std::string>> strs;
    bool fuzzy = false;
    bool empty() const { return !context && !id && !idPlural && strs.empty(); }
};

// Good for one Read, which moves the catalogue out at the end. It keeps a view of the text, so the
// text must outlive it.
class Reader {
public:
    explicit Reader(std::string_view text) : text(text) {}

    std::optional<PoCatalogue> Read(PoError* error) {
        // Points into `entry`, where a new form or a Finish can leave it dangling, so each keyword
        // line sets it anew and a comment or blank line clears it.
        std::string* open = nullptr; // the string continuation lines add to
        while (NextLine()) {
            std::string_view rest = Trimmed(current);
            if (rest.empty()) {
                // A blank line ends the string but not the entry: keywords after it still belong
                // to the same entry.
                open = nullptr;
                continue;
            }
            if (rest.front() == '#') {
                // A comment after a complete entry starts the next one.
                if (entry.id && !entry.strs.empty()) Finish();
                // Comes after the Finish above, so the flag falls on the entry that follows and
                // not on the one just completed. Obsolete entries, written behind "#~", are passed
                // over as comments.
                if (rest.starts_with("#,") && rest.find("fuzzy") != std::string_view::npos)
                    entry.fuzzy = true;
                open = nullptr;
                continue;
            }
            if (rest.front() == '"') {
                if (!open) return Fail(error, "a string with no keyword before it");
                if (!AppendString(rest, *open)) return Fail(error, problem);
                continue;
            }
            // The keyword runs to the first white space, so a string written right against it
            // becomes part of the keyword and is refused as unknown.
            std::size_t keywordEnd = 0;
            while (keywordEnd < rest.size() && !std::isspace(static_cast<unsigned char>(rest[keywordEnd])))
                ++keywordEnd;
            const std::string_view keyword = rest.substr(0, keywordEnd);
            std::string_view value = Trimmed(rest.substr(keywordEnd));
            std::string* target = nullptr;
            // A msgctxt or msgid opens a new entry only if the current one already has its msgid.
            // In "msgctxt, msgid, msgstr, msgctxt" the first msgid therefore joins the context
            // before it, and the second msgctxt closes the entry.
            if ((keyword == "msgctxt" || keyword == "msgid") && entry.id) {
                if (entry.strs.empty()) return Fail(error, "an entry without msgstr");
                Finish();
            }
            if (keyword == "msgctxt") {
                target = &entry.context.emplace();
            } else if (keyword == "msgid") {
                target = &entry.id.emplace();
            } else if (keyword == "msgid_plural") {
                if (!entry.id || entry.idPlural) return Fail(error, "msgid_plural without its msgid");
                target = &entry.idPlural.emplace();
            } else if (keyword == "msgstr") {
                if (!entry.id) return Fail(error, "msgstr without a msgid");
                if (entry.idPlural) return Fail(error, "a plural entry needs msgstr[n]");
                if (!entry.strs.empty()) return Fail(error, "a second msgstr");
                target = &entry.strs.emplace_back().emplace();
            } else if (keyword.starts_with("msgstr[") && keyword.ends_with("]")) {
                if (!entry.idPlural) return Fail(error, "msgstr[n] without msgid_plural");
                // Takes what stands between "msgstr[" (7 characters) and "]": "msgstr[2]" has 9,
                // so one character from position 7, "2". "msgstr[]" gives an empty view and is
                // refused. One digit is enough, since a plural rule allows at most 6 forms.
                const std::string_view digits = keyword.substr(7, keyword.size() - 8);
                std::size_t index = 0;
                if (digits.empty() || digits.size() > 1 ||
                    !std::isdigit(static_cast<unsigned char>(digits[0])))
                    return Fail(error, "a bad plural index");
                index = static_cast<std::size_t>(digits[0] - '0');
                // Demanding the next free index makes the position in strs the form number; a gap
                // or a repeat, such as 0 then 2 or 0 then 0, fails.
                if (index != entry.strs.size()) return Fail(error, "plural forms out of order");
                target = &entry.strs.emplace_back().emplace();
            } else {
                return Fail(error, "unknown keyword '" + std::string(keyword) + "'");
            }
            if (!AppendString(value, *target)) return Fail(error, problem);
            open = target;
        }
        // No further keyword follows the last entry, so it has to be filed here.
        Finish();
        return std::move(catalogue);
    }

private:
    bool NextLine() {
        if (at >= text.size()) return false;
        std::size_t end = text.find('\n', at);
        if (end == std::string_view::npos) end = text.size();
        current = text.substr(at, end - at);
        if (!current.empty() && current.back() == '\r') current.remove_suffix(1);
        // May go one past the end, which the check at the top covers. A final line break therefore
        // adds no extra empty line.
        at = end + 1;
        ++lineNumber;
        return true;
    }

    static std::string_view Trimmed(std::string_view s) {
        while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front())))
            s.remove_prefix(1);
        while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back())))
            s.remove_suffix(1);
        return s;
    }

    /// Adds the quoted string `quoted` (one whole "..." and nothing after it) to `out`.
    bool AppendString(std::string_view quoted, std::string& out) {
        // The length check matters for a single quote mark, which is both the first and the last
        // character.
        if (quoted.size() < 2 || quoted.front() != '"' || quoted.back() != '"') {
            problem = "a string must be one \"...\" on its line";
            return false;
        }
        // Runs between the outer quotes; i + 1 keeps the closing one out.
        for (std::size_t i = 1; i + 1 < quoted.size(); ++i) {
            char c = quoted[i];
            if (c == '"') {
                problem = "an unescaped '\"' inside a string";
                return false;
            }
            if (c != '\\') {
                out += c;
                continue;
            }
            // Catches a backslash right before the closing quote, as in "a\", where that quote
            // would be the escaped character and nothing would close the string.
            if (++i + 1 > quoted.size() - 1) {
                problem = "a string ends in a lone '\\'";
                return false;
            }
            c = quoted[i];
            switch (c) {
            case 'n':
                out += '\n';
                break;
            case 't':
                out += '\t';
                break;
            case 'r':
                out += '\r';
                break;
            case 'a':
                out += '\a';
                break;
            case 'b':
                out += '\b';
                break;
            case 'f':
                out += '\f';
                break;
            case 'v':
                out += '\v';
                break;
            case '"':
                out += '"';
                break;
            case '\\':
                out += '\\';
                break;
            default:
                if (c >= '0' && c <= '7') {
                    // Reads one to three octal digits: \101 is 1*64 + 0*8 + 1 = 65, the letter A,
                    // and a fourth digit would be plain text. The inner loop stops one past the
                    // last digit, so i steps back before the outer loop moves it on.
                    int value = 0;
                    for (int digits = 0;
                         digits < 3 && i + 1 < quoted.size() && quoted[i] >= '0' && quoted[i] <= '7';
                         ++digits, ++i)
                        value = value * 8 + (quoted[i] - '0');
                    --i;
                    out += static_cast<char>(value);
                    break;
                }
                problem = std::string("an unknown escape '\\") + c + "'";
                return false;
            }
        }
        return true;
    }

    void Finish() {
        Entry done = std::move(entry);
        // Cleared before any of the returns below, so each path leaves a blank entry for what
        // comes next.
        entry = {};
        if (!done.id) return;
        // An empty msgid with no context is the header. It is read before the fuzzy check, so a
        // fuzzy mark does not hide its plural rule.
        if (done.id->empty() && !done.context) {
            ReadHeader(done.strs.empty() || !done.strs[0] ? std::string() : *done.strs[0]);
            return;
        }
        // The key is recorded even when no translation is stored. Localization relies on this for
        // the template, whose msgids it takes from keys.
        catalogue.keys.push_back(PoCatalogue::Key(done.context.value_or(""), *done.id));
        if (done.fuzzy) return;
        std::vector<std::string> forms;
        for (auto& str : done.strs) {
            // One empty form drops the whole entry, so a stored message has at least one form and
            // no blank ones; Translate can take front() unchecked.
            if (!str || str->empty()) return; // untranslated: English it is
            forms.push_back(std::move(*str));
        }
        if (forms.empty()) return;
        // If a key occurs twice, the later translation replaces the earlier one.
        catalogue.messages[catalogue.keys.back()] = std::move(forms);
    }

    void ReadHeader(std::string_view header) {
        std::size_t from = 0;
        while (from < header.size()) {
            std::size_t end = header.find('\n', from);
            if (end == std::string_view::npos) end = header.size();
            const std::string_view line = header.substr(from, end - from);
            if (line.starts_with("Plural-Forms:")) {
                std::string why;
                // 13 is the length of "Plural-Forms:". The header's escapes are already resolved,
                // so its lines are split at real line breaks.
                if (auto rule = PluralRule::Parse(line.substr(13), &why))
                    catalogue.plural = std::move(*rule);
                else
                    headerProblem = why;
            }
            from = end + 1;
        }
    }

    std::nullopt_t Fail(PoError* error, std::string message) {
        if (error) *error = {lineNumber, std::move(message)};
        return std::nullopt;
    }

public:
    std::string headerProblem;

private:
    std::string_view text;
    std::size_t at = 0;
    std::string_view current;
    int lineNumber = 0;
    Entry entry;
    PoCatalogue catalogue;
    std::string problem;
};

} // namespace

std::optional<PoCatalogue> ParsePo(std::string_view text, PoError* error) {
    Reader reader(text);
    std::optional<PoCatalogue> catalogue = reader.Read(error);
    if (catalogue && !reader.headerProblem.empty()) {
        if (error) *error = {0, "Plural-Forms: " + reader.headerProblem};
        return std::nullopt;
    }
    return catalogue;
}

} // namespace tf
