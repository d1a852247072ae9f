/*
 * Maps remote setting names to RemoteConfig fields through one table, so registering defaults and
 * reading values cover the same keys in the same order. Each entry holds a member pointer in a
 * variant, and the pointer's type selects how the value is converted, checked and printed.
 * RemoteDefaults walks the table to build the list for the service. ReadRemoteKeys walks it again,
 * stores what fits, and puts the default in place of what is refused.
 */
#include "analytics/RemoteKeys.h"

#include "data/records/RemoteConfigRanges.h"
#include "engine/Log.h"

#include <array>
#include <cmath>
#include <fmt/format.h>
#include <string_view>
#include <variant>

namespace Pellam {
namespace {

using Field = std::variant<std::string RemoteConfig::*, bool RemoteConfig::*, float RemoteConfig::*,
                           std::int32_t RemoteConfig::*>;

// The name is a view of a string literal from the table, so it stays valid for the whole run.
struct RemoteKey {
    std::string_view name;
    Field field;
};

// The size must match the number of entries. One entry too many does not compile, but one too few
// leaves an empty name with a null member pointer at the end, which the loops below would then
// use. A new setting needs a line here and a larger count.
const std::array<RemoteKey, 28> kKeys = {{
    {"Version", &RemoteConfig::Version},
    {"ShowUMP", &RemoteConfig::ShowUMP},
    {"UseAdmobInter", &RemoteConfig::UseAdmobInter},
    {"UseAdmobReward", &RemoteConfig::UseAdmobReward},
    {"UseAdmobBanner", &RemoteConfig::UseAdmobBanner},
    {"UseAdmobMrec", &RemoteConfig::UseAdmobMrec},
    {"UseAdverty", &RemoteConfig::UseAdverty},
    {"TimeLoadNative", &RemoteConfig::TimeLoadNative},
    {"BannerSizeScale", &RemoteConfig::BannerSizeScale},
    {"ShowInter", &RemoteConfig::ShowInter},
    {"InterStartLevel", &RemoteConfig::InterStartLevel},
    {"InterStartFromLevel", &RemoteConfig::InterStartFromLevel},
    {"DurationBetweenAds", &RemoteConfig::DurationBetweenAds},
    {"TimeFirstInter", &RemoteConfig::TimeFirstInter},
    {"TimeLoadOpenAds", &RemoteConfig::TimeLoadOpenAds},
    {"TimeAutoCloseAge", &RemoteConfig::TimeAutoCloseAge},
    {"TimeShowCloseAge", &RemoteConfig::TimeShowCloseAge},
    {"TimeLoadInter", &RemoteConfig::TimeLoadInter},
    {"ShowLevel", &RemoteConfig::ShowLevel},
    {"UseTutorial", &RemoteConfig::UseTutorial},
    {"LevelRate", &RemoteConfig::LevelRate},
    {"BonusRate", &RemoteConfig::BonusRate},
    {"LevelAdsBonus", &RemoteConfig::LevelAdsBonus},
    {"LogLevelDetail", &RemoteConfig::LogLevelDetail},
    {"UseTimeUp", &RemoteConfig::UseTimeUp},
    {"TimeUpValue", &RemoteConfig::TimeUpValue},
    {"TimeUpExtra", &RemoteConfig::TimeUpExtra},
    {"MaxRevive", &RemoteConfig::MaxRevive},
}};

// Picks the ConfigScalar alternative by the field's type. Floats and 32-bit integers are widened
// explicitly to double and int64, which names the intended alternative.
tf::ConfigScalar DefaultOf(const RemoteConfig& config, const Field& field) {
    struct Visitor {
        const RemoteConfig& config;
        tf::ConfigScalar operator()(std::string RemoteConfig::*member) const { return config.*member; }
        tf::ConfigScalar operator()(bool RemoteConfig::*member) const { return config.*member; }
        tf::ConfigScalar operator()(float RemoteConfig::*member) const {
            return static_cast<double>(config.*member);
        }
        tf::ConfigScalar operator()(std::int32_t RemoteConfig::*member) const {
            return static_cast<std::int64_t>(config.*member);
        }
    };
    return std::visit(Visitor{config}, field);
}

/// Why a value cannot be stored in its field.
enum class Refusal { None, WrongType, OutOfRange };

/// Stores a value read as the field's type and, for numbers, within the key's range.
struct FieldWriter {
    // Holds references only, so a writer must not outlive the value and target it was built from;
    // Store uses it for a single visit.
    const tf::ConfigValue& value;
    std::string_view key;
    RemoteConfig& target;

    // Text is stored as it comes and is never refused.
    Refusal operator()(std::string RemoteConfig::*member) const {
        target.*member = value.StringValue();
        return Refusal::None;
    }
    Refusal operator()(bool RemoteConfig::*member) const { return Set(member, value.BooleanValue()); }
    Refusal operator()(float RemoteConfig::*member) const {
        std::optional<double> read = value.DoubleValue();
        // A double can be finite yet too large for a float: 1e39 becomes infinity as a float.
        // Clearing the result makes Set report WrongType, and NaN ends the same way.
        if (read && !std::isfinite(static_cast<float>(*read))) read.reset(); // beyond the float range
        return Set(member, read);
    }
    Refusal operator()(std::int32_t RemoteConfig::*member) const { return Set(member, value.LongValue()); }

    // Shared by booleans and numbers. An empty `read` means the service could not give the value
    // as this type. Nothing is written on refusal, so the target keeps its old value until
    // ReadRemoteKeys replaces it.
    template <typename T, typename Read>
    Refusal Set(T RemoteConfig::*member, const std::optional<Read>& read) const {
        if (!read) return Refusal::WrongType;
        // Checked before narrowing, so 2^32 + 3 is not taken for 3.
        const std::optional<RemoteRange> range = RemoteRangeOf(key);
        if (range && !range->Contains(static_cast<double>(*read))) return Refusal::OutOfRange;
        target.*member = static_cast<T>(*read);
        return Refusal::None;
    }
};

Refusal Store(const tf::ConfigValue& value, const RemoteKey& key, RemoteConfig& target) {
    return std::visit(FieldWriter{value, key.name, target}, key.field);
}

// Formats a field for the out-of-range log line, which shows the default that is used instead.
std::string ValueText(const RemoteConfig& config, const Field& field) {
    return std::visit([&](auto member) { return fmt::format("{}", config.*member); }, field);
}

// Limits how much of a refused value is quoted, so a long remote text cannot flood the log.
constexpr std::size_t kQuotedChars = 40;

std::string_view TypeName(const Field& field) {
    // Indexed by the variant's position, so the order must follow Field: string, bool, float,
    // int32. A type added to Field needs a name at the same place.
    constexpr std::array<std::string_view, 4> names = {"text", "boolean", "decimal number", "whole number"};
    return names[field.index()];
}

} // namespace

std::vector<tf::RemoteDefault> RemoteDefaults(const RemoteConfig& config) {
    std::vector<tf::RemoteDefault> defaults;
    defaults.reserve(kKeys.size());
    for (const RemoteKey& key : kKeys)
        defaults.push_back({std::string(key.name), DefaultOf(config, key.field)});
    return defaults;
}

// After the loop each listed field holds either the service's value or the default, and one bad
// value does not stop the others from being read.
void ReadRemoteKeys(const tf::IRemoteConfig& service, const RemoteConfig& defaults, RemoteConfig& target) {
    for (const RemoteKey& key : kKeys) {
        const tf::ConfigValue value = service.GetValue(key.name);
        const Refusal refusal = Store(value, key, target);
        if (refusal == Refusal::None) continue;
        const std::string quoted = value.StringValue().substr(0, kQuotedChars);
        // The range can be dereferenced without a test in the other branch, because OutOfRange is
        // returned only for a key that has one.
        if (refusal == Refusal::WrongType)
            tf::Log::Warning(fmt::format("[Firebase Remote] {}: \"{}\" is not a {}; the default is used",
                                         key.name, quoted, TypeName(key.field)));
        else
            tf::Log::Warning("[Firebase Remote] " + OutOfRangeMessage(key.name, quoted,
                                                                      *RemoteRangeOf(key.name),
                                                                      ValueText(defaults, key.field)));
        // Needed because the target may still hold a value from an earlier load, which would
        // otherwise survive the refusal.
        std::visit([&](auto member) { target.*member = defaults.*member; }, key.field);
    }
    // Runs after the loop because checking the order of two settings needs both to have been read.
    KeepRemoteInRange(target, defaults, "[Firebase Remote] ");
}

} // namespace Pellam
