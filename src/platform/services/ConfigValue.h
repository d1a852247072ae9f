#pragma once
/// ConfigValue: one remote setting as the service keeps it, as text, readable as the types the
/// service offers. A read that does not fit the type gives nullopt.

#include <cstdint>
#include <optional>
#include <string>
#include <variant>

namespace tf {

enum class ValueSource {
    Static,  ///< neither a default nor a server value: the empty text
    Default, ///< the registered default
    Remote,  ///< the activated server value
};

class ConfigValue {
public:
    ConfigValue() = default;
    ConfigValue(std::string text, ValueSource source) : text(std::move(text)), source(source) {}

    const std::string& StringValue() const { return text; }
    /// "1", "true", "t", "yes", "y", "on" are true; "0", "false", "f", "no", "n", "off" and the
    /// empty text are false (any letter case); anything else is no boolean.
    std::optional<bool> BooleanValue() const;
    /// A whole decimal number in the 64-bit range ("7", "-3"); "7.0" is not one.
    std::optional<std::int64_t> LongValue() const;
    /// A finite decimal number ("7", "7.5", "1e3").
    std::optional<double> DoubleValue() const;
    ValueSource Source() const { return source; }

private:
    std::string text;
    ValueSource source = ValueSource::Static;
};

using ConfigScalar = std::variant<std::string, bool, std::int64_t, double>;

/// The text the service stores for a typed value: booleans "true"/"false", integers in decimal,
/// decimals in their shortest exact form.
std::string ToConfigText(const ConfigScalar& value);

} // namespace tf
