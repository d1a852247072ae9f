/*
 * Converts a setting's stored text into a boolean, a whole number or a finite decimal, and typed
 * values back into text. Each read starts from the stored text, ignores white space around it and
 * demands that the rest fits the type completely, so the caller gets nullopt rather than a partial
 * result. A read changes and caches nothing.
 */
#include "services/ConfigValue.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <cmath>
#include <fmt/format.h>
#include <string_view>

namespace tf {
namespace {

std::string_view Trimmed(std::string_view text) {
    // std::isspace is undefined for negative values, which a plain char can hold for bytes above
    // 127, hence the cast.
    const auto space = [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; };
    while (!text.empty() && space(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && space(text.back()))
        text.remove_suffix(1);
    return text;
}

std::string Lower(std::string_view text) {
    std::string lower(text);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return lower;
}

template <typename Number> std::optional<Number> ParseWhole(std::string_view text) {
    text = Trimmed(text);
    // std::from_chars accepts a minus sign but no plus sign, so "+7" reads as 7 only because the
    // plus is removed here.
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    Number value{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The end check refuses leftovers: a 64-bit read of "7.0" stops at the point. A number out of
    // range sets error instead.
    if (text.empty() || error != std::errc{} || end != text.data() + text.size()) return std::nullopt;
    return value;
}

} // namespace

std::optional<bool> ConfigValue::BooleanValue() const {
    static constexpr std::array<std::string_view, 6> truths = {"1", "true", "t", "yes", "y", "on"};
    static constexpr std::array<std::string_view, 7> falsehoods = {"0", "false", "f", "no", "n", "off", ""};
    const std::string lower = Lower(Trimmed(text));
    if (std::find(truths.begin(), truths.end(), lower) != truths.end()) return true;
    if (std::find(falsehoods.begin(), falsehoods.end(), lower) != falsehoods.end()) return false;
    return std::nullopt;
}

std::optional<std::int64_t> ConfigValue::LongValue() const {
    return ParseWhole<std::int64_t>(text);
}

std::optional<double> ConfigValue::DoubleValue() const {
    const std::optional<double> value = ParseWhole<double>(text);
    // std::from_chars also reads "inf" and "nan" as doubles; they are turned away here.
    if (!value || !std::isfinite(*value)) return std::nullopt;
    return value;
}

std::string ToConfigText(const ConfigScalar& value) {
    struct Visitor {
        std::string operator()(const std::string& text) const { return text; }
        std::string operator()(bool flag) const { return flag ? "true" : "false"; }
        std::string operator()(std::int64_t number) const { return std::to_string(number); }
        std::string operator()(double number) const { return fmt::format("{}", number); }
    };
    return std::visit(Visitor{}, value);
}

} // namespace tf
