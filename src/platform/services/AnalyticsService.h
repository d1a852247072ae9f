#pragma once
/// IAnalytics: sends named events with parameters. Thread-safe; never throws for bad names or
/// values (a backend drops what it cannot send and logs it).

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <variant>

namespace tf {

struct AnalyticsParameter {
    std::string name;
    std::variant<std::string, std::int64_t, double> value;
};

/// Event and parameter names the analytics service predefines.
namespace AnalyticsNames {
inline constexpr std::string_view EventLevelUp = "level_up";
inline constexpr std::string_view EventEarnVirtualCurrency = "earn_virtual_currency";
inline constexpr std::string_view EventSpendVirtualCurrency = "spend_virtual_currency";
inline constexpr std::string_view ParameterLevel = "level";
inline constexpr std::string_view ParameterCharacter = "character";
inline constexpr std::string_view ParameterValue = "value";
inline constexpr std::string_view ParameterCurrency = "currency";
inline constexpr std::string_view ParameterVirtualCurrencyName = "virtual_currency_name";
} // namespace AnalyticsNames

class IAnalytics {
public:
    virtual ~IAnalytics() = default;
    virtual void LogEvent(std::string_view name, std::span<const AnalyticsParameter> parameters) = 0;
};

} // namespace tf
