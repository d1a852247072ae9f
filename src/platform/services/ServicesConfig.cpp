/*
 * Turns the JSON text of a services file into a ServicesConfig, checking types, ranges and fixed
 * keys on the way. ParseServicesConfig calls ReadTop, which starts from a default config and hands
 * each section to its own reader; a reader changes only the fields whose keys are present. The
 * value readers throw ConfigError, so the first bad value ends the whole read, and
 * ParseServicesConfig turns the exception into text. Sections with a fixed set of keys are first
 * tested for being an object, then for unknown keys, and only then read.
 */
#include "services/ServicesConfig.h"

#include "io/Files.h"
#include "io/Http.h"

#include <array>
#include <fmt/format.h>
#include <initializer_list>
#include <stdexcept>
#include <utility>

namespace tf {
namespace {

using nlohmann::json;

/// A data error; carries the key path and the reason, the source is added at the top.
struct ConfigError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// ReadOutcome searches this table by text and RemoteOutcomeName by value, so a name read from a
// file comes back unchanged. A new outcome needs a row here, a larger array size and its name in
// ReadOutcome's error message, which is written out by hand.
constexpr std::array<std::pair<RemoteOutcome, std::string_view>, 4> kOutcomes = {{
    {RemoteOutcome::Success, "success"},
    {RemoteOutcome::FailureThrottled, "failure-throttled"},
    {RemoteOutcome::FailureError, "failure-error"},
    {RemoteOutcome::Pending, "pending"},
}};

// Builds the dotted path shown in errors: "ads" and "fill" give "ads.fill". An empty path means
// the top level, where the key stands alone without a leading dot.
std::string Join(std::string_view path, std::string_view key) {
    return path.empty() ? std::string(key) : fmt::format("{}.{}", path, key);
}

// Has to run before a reader looks up keys. An empty path is shown as "(top)", since the document
// itself has no key to name.
void ExpectObject(const json& value, std::string_view path) {
    if (!value.is_object())
        throw ConfigError(fmt::format("\"{}\": expected an object", path.empty() ? "(top)" : path));
}

// A misspelt optional key stops the load here; otherwise its default would stay in place without a
// word. The list must be kept in step with the keys the caller reads, because a key missing from
// it is refused before its reader is reached.
void RejectUnknownKeys(const json& object, std::string_view path,
                       std::initializer_list<std::string_view> known) {
    for (const auto& [key, value] : object.items()) {
        bool found = false;
        for (std::string_view k : known)
            found = found || k == key;
        if (!found) throw ConfigError(fmt::format("unknown key \"{}\"", Join(path, key)));
    }
}

// Nothing is converted: 1, "true" and null are all refused.
bool ReadBool(const json& value, std::string_view path) {
    if (!value.is_boolean()) throw ConfigError(fmt::format("\"{}\": expected true or false", path));
    return value.get<bool>();
}

std::string ReadString(const json& value, std::string_view path) {
    if (!value.is_string()) throw ConfigError(fmt::format("\"{}\": expected a string", path));
    return value.get<std::string>();
}

// One day: 24 * 60 * 60 seconds.
constexpr double kMaxSeconds = 86400;

// Both limits are included, so 0 and 86400 pass while -0.5 fails. The type test comes first
// because get<double> on a string throws the JSON library's own type error instead of a
// ConfigError with the key path. The range is tested as double, before the value is narrowed to
// float.
float ReadSeconds(const json& value, std::string_view path) {
    if (!value.is_number() || value.get<double>() < 0 || value.get<double>() > kMaxSeconds)
        throw ConfigError(
            fmt::format("\"{}\": expected a number of seconds from 0 to {}", path, kMaxSeconds));
    return static_cast<float>(value.get<double>());
}

// The match is exact and case-sensitive: "success" is accepted, "Success" is not.
RemoteOutcome ReadOutcome(const json& value, std::string_view path) {
    const std::string name = ReadString(value, path);
    for (const auto& [outcome, text] : kOutcomes)
        if (text == name) return outcome;
    throw ConfigError(fmt::format(
        "\"{}\": \"{}\" is not one of success, failure-throttled, failure-error, pending", path, name));
}

DependencyStatus ReadDependencies(const json& value, std::string_view path) {
    const std::string name = ReadString(value, path);
    if (std::optional<DependencyStatus> status = ParseDependencyStatus(name)) return *status;
    throw ConfigError(fmt::format(
        "\"{}\": \"{}\" is not a dependency status (Available, UnavailableMissing, ...)", path, name));
}

void ReadRemote(const json& object, RemoteStandInConfig& remote) {
    constexpr std::string_view path = "firebase.remote";
    ExpectObject(object, path);
    RejectUnknownKeys(object, path, {"outcome", "delaySeconds", "values", "url", "timeoutSeconds"});
    // Tested before either key is read, so a file with both gets this message even if one of the
    // two is also malformed.
    if (object.contains("values") && object.contains("url"))
        throw ConfigError("\"firebase.remote\": give either \"values\" or \"url\", not both");
    if (object.contains("outcome")) remote.outcome = ReadOutcome(object.at("outcome"), Join(path, "outcome"));
    if (object.contains("delaySeconds"))
        remote.delaySeconds = ReadSeconds(object.at("delaySeconds"), Join(path, "delaySeconds"));
    if (object.contains("timeoutSeconds")) {
        remote.timeoutSeconds = ReadSeconds(object.at("timeoutSeconds"), Join(path, "timeoutSeconds"));
        // ReadSeconds lets 0 through, which suits a delay but not a timeout. The test is on the
        // stored float, so a number too small for float, such as 1e-60, has already become 0 and
        // is refused as well.
        if (remote.timeoutSeconds <= 0)
            throw ConfigError("\"firebase.remote.timeoutSeconds\": must be above 0");
    }
    if (object.contains("values")) {
        std::string error;
        // An empty optional means failure, with the reason left in error; the throw below puts the
        // key path in front of it.
        remote.values = ReadRemoteValues(object.at("values"), error);
        if (!remote.values) throw ConfigError(fmt::format("\"firebase.remote.values\": {}", error));
    }
    if (object.contains("url")) {
        remote.url = ReadString(object.at("url"), Join(path, "url"));
        if (!IsWebUrl(remote.url))
            throw ConfigError("\"firebase.remote.url\": only http:// and https:// addresses are allowed");
    }
}

// Accepts whole numbers from min to max, both included. A number written as 100.0 is refused,
// because the parser stores it as floating point. The comparison is done in 64 bits before
// narrowing to int, so 4294967297 is rejected instead of wrapping to 1.
int ReadCount(const json& value, std::string_view path, int min, int max) {
    if (!value.is_number_integer() || value.get<std::int64_t>() < min || value.get<std::int64_t>() > max)
        throw ConfigError(fmt::format("\"{}\": expected a whole number from {} to {}", path, min, max));
    return value.get<int>();
}

void ReadAnalytics(const json& object, AnalyticsStandInConfig& analytics) {
    constexpr std::string_view path = "firebase.analytics";
    ExpectObject(object, path);
    RejectUnknownKeys(object, path, {"url", "timeoutSeconds", "batchEvents", "queueKilobytes"});
    if (object.contains("url")) {
        analytics.url = ReadString(object.at("url"), Join(path, "url"));
        if (!IsWebUrl(analytics.url))
            throw ConfigError("\"firebase.analytics.url\": only http:// and https:// addresses are allowed");
    }
    if (object.contains("timeoutSeconds")) {
        analytics.timeoutSeconds = ReadSeconds(object.at("timeoutSeconds"), Join(path, "timeoutSeconds"));
        if (analytics.timeoutSeconds <= 0)
            throw ConfigError("\"firebase.analytics.timeoutSeconds\": must be above 0");
    }
    if (object.contains("batchEvents"))
        analytics.batchEvents = ReadCount(object.at("batchEvents"), Join(path, "batchEvents"), 1, 1000);
    // The cap may be set from 16 to 65536 kilobytes, which is 64 megabytes.
    if (object.contains("queueKilobytes"))
        analytics.queueKilobytes =
            ReadCount(object.at("queueKilobytes"), Join(path, "queueKilobytes"), 16, 64 * 1024);
}

// The nested readers fill their parts of the same config by reference, so a section holding only
// "remote" leaves the dependency and analytics defaults alone.
void ReadFirebase(const json& object, FirebaseStandInConfig& firebase) {
    ExpectObject(object, "firebase");
    RejectUnknownKeys(object, "firebase", {"dependencies", "remote", "analytics"});
    if (object.contains("dependencies"))
        firebase.dependencies = ReadDependencies(object.at("dependencies"), "firebase.dependencies");
    if (object.contains("remote")) ReadRemote(object.at("remote"), firebase.remote);
    if (object.contains("analytics")) ReadAnalytics(object.at("analytics"), firebase.analytics);
}

float ReadFraction(const json& value, std::string_view path) {
    if (!value.is_number() || value.get<double>() < 0 || value.get<double>() > 1)
        throw ConfigError(fmt::format("\"{}\": expected a number from 0 to 1", path));
    return static_cast<float>(value.get<double>());
}

/// A number for every advert, or {"default": n, "<unit id or format>": n, ...}.
template <typename ReadNumber>
void ReadAdKnob(const json& value, std::string_view path, AdKnob& knob, ReadNumber read) {
    // A bare value is meant for every advert, so overrides already in the knob are removed;
    // otherwise they would stay beside the new fallback.
    if (!value.is_object()) {
        knob.fallback = read(value, path);
        knob.by.clear();
        return;
    }
    // The object form merges: {"default": 0.5, "x": 1} sets fallback to 0.5 and by["x"] to 1,
    // while an object without "default" keeps the fallback it had. Keys are not checked against a
    // list, since unit ids are open-ended, but a bad value is still reported under its full path,
    // such as ads.fill.x.
    for (const auto& [key, entry] : value.items()) {
        if (key == "default")
            knob.fallback = read(entry, Join(path, key));
        else
            knob.by.insert_or_assign(key, read(entry, Join(path, key)));
    }
}

// Keys are as free as in ReadAdKnob, but each code must pass IsAdErrorCode. The message spells out
// the codes by hand and has to follow any change to that function.
void ReadAdFailures(const json& object, AdsStandInConfig& ads) {
    ExpectObject(object, "ads.fail");
    for (const auto& [key, value] : object.items()) {
        std::string code = ReadString(value, Join("ads.fail", key));
        if (!IsAdErrorCode(code))
            throw ConfigError(fmt::format("\"ads.fail.{}\": \"{}\" is not one of no-fill, network-error, "
                                          "internal-error, invalid-request, timeout",
                                          key, code));
        ads.fail.insert_or_assign(key, std::move(code));
    }
}

void ReadAds(const json& object, AdsStandInConfig& ads) {
    ExpectObject(object, "ads");
    RejectUnknownKeys(object, "ads", {"seed", "fill", "loadSeconds", "countdownSeconds", "fail", "showFail"});
    if (object.contains("seed")) {
        const json& seed = object.at("seed");
        // The parser stores a whole number as unsigned only when it has no minus sign, so -1 and
        // 5.0 both fail the first test. The limit is checked in 64 bits before the value is cut to
        // 32, so 4294967296 is refused instead of becoming 0.
        if (!seed.is_number_unsigned() || seed.get<std::uint64_t>() > 0xFFFFFFFFu)
            throw ConfigError("\"ads.seed\": expected a whole number from 0 to 4294967295");
        ads.seed = seed.get<std::uint32_t>();
    }
    if (object.contains("fill")) ReadAdKnob(object.at("fill"), "ads.fill", ads.fill, ReadFraction);
    if (object.contains("loadSeconds"))
        ReadAdKnob(object.at("loadSeconds"), "ads.loadSeconds", ads.loadSeconds, ReadSeconds);
    if (object.contains("countdownSeconds"))
        ReadAdKnob(object.at("countdownSeconds"), "ads.countdownSeconds", ads.countdownSeconds, ReadSeconds);
    if (object.contains("fail")) ReadAdFailures(object.at("fail"), ads);
    if (object.contains("showFail")) {
        const json& list = object.at("showFail");
        if (!list.is_array()) throw ConfigError("\"ads.showFail\": expected a list of unit ids or formats");
        // The index goes into the path, so a wrong third entry is reported as ads.showFail[2].
        for (std::size_t i = 0; i < list.size(); ++i)
            ads.showFail.push_back(ReadString(list[i], fmt::format("ads.showFail[{}]", i)));
    }
}

std::string ReadWebUrl(const json& value, std::string_view path) {
    std::string url = ReadString(value, path);
    if (!IsWebUrl(url))
        throw ConfigError(fmt::format("\"{}\": only http:// and https:// addresses are allowed", path));
    return url;
}

void ReadGeo(const json& object, GeoServicesConfig& geo) {
    ExpectObject(object, "geo");
    RejectUnknownKeys(object, "geo", {"ipEcho", "geoLocation"});
    if (object.contains("ipEcho")) geo.ipEcho = ReadWebUrl(object.at("ipEcho"), "geo.ipEcho");
    if (object.contains("geoLocation")) {
        geo.geoLocation = ReadWebUrl(object.at("geoLocation"), "geo.geoLocation");
        // This message goes to ConfigError as it is. Passed to fmt::format as a format string, its
        // {0} would be taken for an argument instead of being printed.
        if (geo.geoLocation.find("{0}") == std::string::npos)
            throw ConfigError("\"geo.geoLocation\": must hold {0} where the address goes");
    }
}

// The predicate decides and the list is only printed, so a new code has to be added to both.
std::string ReadCode(const json& value, std::string_view path, bool (*known)(std::string_view),
                     std::string_view list) {
    std::string code = ReadString(value, path);
    if (!known(code)) throw ConfigError(fmt::format("\"{}\": \"{}\" is not one of {}", path, code, list));
    return code;
}

void ReadConsent(const json& object, ConsentStandInConfig& consent) {
    ExpectObject(object, "consent");
    RejectUnknownKeys(object, "consent", {"required", "error", "formError", "updateSeconds", "formSeconds"});
    constexpr std::string_view codes = "network, internal, misconfiguration";
    if (object.contains("required")) consent.required = ReadBool(object.at("required"), "consent.required");
    if (object.contains("error"))
        consent.error = ReadCode(object.at("error"), "consent.error", IsConsentErrorCode, codes);
    if (object.contains("formError"))
        consent.formError = ReadCode(object.at("formError"), "consent.formError", IsConsentErrorCode, codes);
    if (object.contains("updateSeconds"))
        consent.updateSeconds = ReadSeconds(object.at("updateSeconds"), "consent.updateSeconds");
    if (object.contains("formSeconds"))
        consent.formSeconds = ReadSeconds(object.at("formSeconds"), "consent.formSeconds");
}

void ReadReview(const json& object, ReviewStandInConfig& review) {
    ExpectObject(object, "review");
    RejectUnknownKeys(object, "review", {"error"});
    if (object.contains("error"))
        review.error =
            ReadCode(object.at("error"), "review.error", IsReviewErrorName, "request, launch, no-store");
}

// Fills a local config and returns it only after every section has been read, so an exception
// leaves no half-filled result behind.
ServicesConfig ReadTop(const json& document) {
    ServicesConfig config;
    ExpectObject(document, "");
    RejectUnknownKeys(document, "", {"network", "firebase", "ads", "consent", "review", "geo"});
    if (document.contains("network")) config.network = ReadBool(document.at("network"), "network");
    if (document.contains("firebase")) ReadFirebase(document.at("firebase"), config.firebase);
    if (document.contains("ads")) ReadAds(document.at("ads"), config.ads);
    if (document.contains("consent")) ReadConsent(document.at("consent"), config.consent);
    if (document.contains("review")) ReadReview(document.at("review"), config.review);
    if (document.contains("geo")) ReadGeo(document.at("geo"), config.geo);
    return config;
}

} // namespace

// After a caught error result.config still holds its defaults, because ReadTop throws before the
// assignment; callers tell the cases apart with ok(). For a source named s.json holding
// {"network": 1}, the error reads: s.json: "network": expected true or false.
ServicesConfigResult ParseServicesConfig(std::string_view text, std::string_view source) {
    ServicesConfigResult result;
    try {
        result.config = ReadTop(json::parse(text));
    } catch (const json::parse_error& e) {
        result.error = fmt::format("{}: not valid JSON (at byte {})", source, e.byte);
    } catch (const ConfigError& e) {
        result.error = fmt::format("{}: {}", source, e.what());
    }
    return result;
}

// A file that cannot be read is an error, not a silent return to the defaults. The path also
// serves as the source name in parse errors.
ServicesConfigResult LoadServicesConfig(const std::string& path) {
    const std::optional<std::string> text = files::ReadText(path);
    if (!text) {
        ServicesConfigResult result;
        result.error = fmt::format("{}: cannot be read", path);
        return result;
    }
    return ParseServicesConfig(*text, path);
}

// A value outside the table gives "?". The returned views refer to string literals, so they stay
// valid for the whole run.
std::string_view RemoteOutcomeName(RemoteOutcome outcome) {
    for (const auto& [value, text] : kOutcomes)
        if (value == outcome) return text;
    return "?";
}

} // namespace tf
