#pragma once
/// PluralRule: a PO header's Plural-Forms ("nplurals=3; plural=(n%10==1 && n%100!=11 ? 0 : ...);")
/// parsed into the expression gettext evaluates: C operators on the unsigned count `n` (?:, ||, &&,
/// ==, !=, <, >, <=, >=, +, -, *, /, %, !, parentheses, decimal numbers). The form it picks is clamped
/// to 0 .. nplurals-1 (a form past the last one is 0), so a faulty rule never indexes past the
/// translations.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace tf {

class PluralRule {
public:
    /// English's rule: nplurals=2; plural=(n != 1).
    PluralRule();
    ~PluralRule();
    PluralRule(const PluralRule&);
    PluralRule& operator=(const PluralRule&);
    PluralRule(PluralRule&&) noexcept;
    PluralRule& operator=(PluralRule&&) noexcept;

    /// The rule of a Plural-Forms value; nullopt with `error` set when it does not parse.
    static std::optional<PluralRule> Parse(std::string_view forms, std::string* error = nullptr);

    int count() const { return nplurals; }
    /// The index of the form for `n`, 0 .. count()-1.
    int FormOf(std::uint64_t n) const;

    struct Node;

private:
    int nplurals = 2;
    std::shared_ptr<const Node> root; ///< immutable once parsed, so copies share it
};

} // namespace tf
