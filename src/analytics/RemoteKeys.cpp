#include "analytics/RemoteKeys.h"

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

struct RemoteKey {
    std::string_view name;
    Field field;
};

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

/// Stores a value read as the field's type; each call is false when it cannot be read so.
struct FieldWriter {
    const tf::ConfigValue& value;
    RemoteConfig& target;

    bool operator()(std::string RemoteConfig::*member) const {
        target.*member = value.StringValue();
        return true;
    }
    bool operator()(bool RemoteConfig::*member) const { return Set(member, value.BooleanValue()); }
    bool operator()(float RemoteConfig::*member) const {
        std::optional<double> read = value.DoubleValue();
        if (read && !std::isfinite(static_cast<float>(*read))) read.reset(); // beyond the float range
        return Set(member, read);
    }
    bool operator()(std::int32_t RemoteConfig::*member) const { return Set(member, value.LongValue()); }

    template <typename T, typename Read>
    bool Set(T RemoteConfig::*member, const std::optional<Read>& read) const {
        if (!read) return false;
        target.*member = static_cast<T>(*read); // doubles to float; 64-bit integers keep their low 32 bits
        return true;
    }
};

bool Store(const tf::ConfigValue& value, const Field& field, RemoteConfig& target) {
    return std::visit(FieldWriter{value, target}, field);
}

constexpr std::size_t kQuotedChars = 40;

std::string_view TypeName(const Field& field) {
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

void ReadRemoteKeys(const tf::IRemoteConfig& service, const RemoteConfig& defaults, RemoteConfig& target) {
    for (const RemoteKey& key : kKeys) {
        const tf::ConfigValue value = service.GetValue(key.name);
        if (Store(value, key.field, target)) continue;
        tf::Log::Warning(fmt::format("[Firebase Remote] {}: \"{}\" is not a {}; the default is used",
                                     key.name, value.StringValue().substr(0, kQuotedChars),
                                     TypeName(key.field)));
        Store(tf::ConfigValue(tf::ToConfigText(DefaultOf(defaults, key.field)), tf::ValueSource::Default),
              key.field, target);
    }
}

} // namespace Pellam
