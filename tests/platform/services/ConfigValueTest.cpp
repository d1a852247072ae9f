// Reading the service's texts as booleans, whole and decimal numbers, and writing typed defaults.
#include "services/ConfigValue.h"

#include "services/RemoteDocument.h"

#include <gtest/gtest.h>

namespace tf {
namespace {

struct ReadCase {
    const char* text;
    std::optional<bool> boolean;
    std::optional<std::int64_t> whole;
    std::optional<double> decimal;
};

TEST(ConfigValueTest, ReadsAsEachType) {
    const ReadCase cases[] = {
        {"7", std::nullopt, 7, 7.0},
        {"7.5", std::nullopt, std::nullopt, 7.5},
        {"7.0", std::nullopt, std::nullopt, 7.0},
        {"-3", std::nullopt, -3, -3.0},
        {" +12 ", std::nullopt, 12, 12.0},
        {"1", true, 1, 1.0},
        {"0", false, 0, 0.0},
        {"TRUE", true, std::nullopt, std::nullopt},
        {"off", false, std::nullopt, std::nullopt},
        {"", false, std::nullopt, std::nullopt},
        {"maybe", std::nullopt, std::nullopt, std::nullopt},
        {"9223372036854775808", std::nullopt, std::nullopt, 9223372036854775808.0},
        {"1e3", std::nullopt, std::nullopt, 1000.0},
        {"inf", std::nullopt, std::nullopt, std::nullopt},
        {"nan", std::nullopt, std::nullopt, std::nullopt},
        {"7,5", std::nullopt, std::nullopt, std::nullopt},
        {"0x10", std::nullopt, std::nullopt, std::nullopt},
    };
    for (const ReadCase& c : cases) {
        const ConfigValue value(c.text, ValueSource::Remote);
        EXPECT_EQ(value.BooleanValue(), c.boolean) << '"' << c.text << '"';
        EXPECT_EQ(value.LongValue(), c.whole) << '"' << c.text << '"';
        EXPECT_EQ(value.DoubleValue(), c.decimal) << '"' << c.text << '"';
    }
}

TEST(ConfigValueTest, TypedValuesRoundTripThroughTheirText) {
    EXPECT_EQ(ToConfigText(true), "true");
    EXPECT_EQ(ToConfigText(std::int64_t{-5000}), "-5000");
    EXPECT_EQ(ToConfigText(std::string("1.0")), "1.0");
    // A float widened to double must come back as the same float.
    const double widened = 0.7f;
    const ConfigValue value(ToConfigText(widened), ValueSource::Default);
    EXPECT_EQ(static_cast<float>(*value.DoubleValue()), 0.7f);
}

TEST(RemoteDocumentTest, ServerValuesBecomeTexts) {
    std::string error;
    const auto values =
        ParseRemoteValues(R"({"a": 7, "b": 7.5, "c": true, "d": "1.0", "e": -2, "f": 1e2})", error);
    ASSERT_TRUE(values) << error;
    const RemoteValues expected = {{"a", "7"},   {"b", "7.5"}, {"c", "true"},
                                   {"d", "1.0"}, {"e", "-2"},  {"f", "100"}};
    EXPECT_EQ(*values, expected);
}

TEST(RemoteDocumentTest, RefusesWhatIsNotAnObjectOfScalars) {
    const std::pair<const char*, const char*> cases[] = {
        {"<html>oops</html>", "not valid JSON (at byte 1)"},
        {"[1, 2]", "expected a JSON object of settings"},
        {R"({"Version": null})", "\"Version\": expected a string, a number or a boolean"},
        {R"({"Version": {"x": 1}})", "\"Version\": expected a string, a number or a boolean"},
        {"", "not valid JSON"},
    };
    for (const auto& [text, reason] : cases) {
        std::string error;
        EXPECT_FALSE(ParseRemoteValues(text, error)) << text;
        EXPECT_NE(error.find(reason), std::string::npos) << error;
    }
}

} // namespace
} // namespace tf
