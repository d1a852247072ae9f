// The language service: fallback to English with one log line, plural forms through TrN, number
// formats, the choice kept in the prefs, broken or missing catalogues, and texts on screen that
// follow a switch at once.
#include "l10n/Localization.h"

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Prefs.h"
#include "ui/Text.h"

#include <fmt/format.h>
#include <fstream>
#include <gtest/gtest.h>
#include <limits>
#include <map>
#include <sstream>

namespace tf {
namespace {

// Opened in binary mode so the bytes, line ends included, reach the reader unchanged. A missing
// fixture gives an empty string.
std::string Fixture(const std::string& name) {
    std::ifstream file(std::string(TRAILFLIP_FIXTURES_DIR) + "/l10n/" + name, std::ios::binary);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

/// Catalogue files held in memory: "ru.po" is the tricky fixture, "es.po" the broken one.
class LocalizationTest : public ::testing::Test {
protected:
    // The transparent std::less<> lets the loader look up a string_view without building a string.
    // In id.po two texts share the translation LANJUT, which the reverse lookup test depends on.
    std::map<std::string, std::string, std::less<>> files{
        {"trailflip.pot",
         "msgid \"\"\nmsgstr \"\"\n\nmsgid \"PLAY\"\nmsgstr \"\"\n\nmsgid \"Day {0}\"\nmsgstr \"\"\n"},
        {"ru.po", Fixture("tricky.po")},
        {"es.po", Fixture("broken.po")},
        {"id.po", "msgid \"CONTINUE\"\nmsgstr \"LANJUT\"\n\nmsgid \"NEXT\"\nmsgstr \"LANJUT\"\n\n"
                  "msgid \"PLAY\"\nmsgstr \"MAIN\"\n"}};
    Prefs prefs;
    // One service object is shared by the whole process, so what a test attaches or switches would
    // leak into the next without the Detach in TearDown.
    Localization& l10n = Localization::Get();

    // Tests also call this a second time to play a new start of the game; files and prefs keep
    // their contents between the two calls.
    void SetUp() override {
        // The loader captures this fixture and the service gets a pointer to its prefs, so both
        // have to be detached before the fixture goes. A name that is not in the map is reported
        // as nullopt, which stands for a missing file.
        l10n.Attach(
            [this](std::string_view file) -> std::optional<std::string> {
                const auto found = files.find(file);
                return found == files.end() ? std::nullopt : std::optional(found->second);
            },
            &prefs);
    }
    void TearDown() override { l10n.Detach(); }
};

TEST_F(LocalizationTest, AMissingTextFallsBackToEnglishWithOneLogLine) {
    ASSERT_TRUE(l10n.SetLanguage("ru"));
    LogCapture log;
    EXPECT_EQ(Tr("PLAY"), "ИГРАТЬ");
    EXPECT_EQ(Tr("Settings"), "Settings");
    // The repeat is deliberate: it must return the same text without adding a second log line.
    EXPECT_EQ(Tr("Settings"), "Settings");
    EXPECT_EQ(TrC("button", "Back"), "Назад");
    EXPECT_EQ(Tr("Not translated yet"), "Not translated yet");
    EXPECT_EQ(Tr("Fuzzy guess"), "Fuzzy guess") << "fuzzy entries are not used";
    int settings = 0;
    // Each comparison adds 0 or 1, so the sum is the number of lines that mention the text.
    for (const std::string& line : log.Lines())
        settings += line.find("\"Settings\"") != std::string::npos;
    EXPECT_EQ(settings, 1) << "one line per missing text";
    EXPECT_TRUE(log.Contains("no ru translation of \"Not translated yet\""));
    // English is the source: nothing is missing there.
    ASSERT_TRUE(l10n.SetLanguage("en"));
    // A fresh capture starts empty, so the lines logged for Russian cannot spoil the check that
    // English logs nothing.
    LogCapture english;
    EXPECT_EQ(Tr("PLAY"), "PLAY");
    EXPECT_TRUE(english.Lines().empty());
}

TEST_F(LocalizationTest, PluralFormsFollowTheCatalogueRule) {
    ASSERT_TRUE(l10n.SetLanguage("ru"));
    // 11 takes the form of 5 although it ends in 1, while 21 takes the form of 1. A negative count
    // picks its form by size: -2 reads like 2 and keeps its sign.
    const std::pair<int, const char*> russian[] = {{1, "1 монета"},  {2, "2 монеты"},   {5, "5 монет"},
                                                   {11, "11 монет"}, {21, "21 монета"}, {22, "22 монеты"},
                                                   {25, "25 монет"}, {0, "0 монет"},    {-2, "-2 монеты"}};
    // TrN returns the pattern with {0} still in it, and the caller fills in the number. The
    // pattern is known only at run time, hence fmt::runtime.
    for (const auto& [n, expected] : russian)
        EXPECT_EQ(fmt::format(fmt::runtime(TrN("{0} coin", "{0} coins", n)), n), expected) << n;
    ASSERT_TRUE(l10n.SetLanguage("en"));
    EXPECT_EQ(TrN("{0} coin", "{0} coins", 1), "{0} coin");
    EXPECT_EQ(TrN("{0} coin", "{0} coins", 0), "{0} coins");
    EXPECT_EQ(TrN("{0} coin", "{0} coins", 21), "{0} coins");
}

TEST(NumberFormat, EachLanguageGroupsDigitsItsOwnWay) {
    // A no-break space keeps the digit groups of one number on the same line of text.
    const std::string nbsp = "\u00a0";
    // Hindi groups the last three digits and then pairs, so 1234567 becomes 12,34,567. The
    // smallest int64 is included because its magnitude, one more than the largest int64, cannot be
    // had by negating it in the same type.
    const struct {
        const char* code;
        std::int64_t value;
        std::string expected;
    } cases[] = {
        {"en", 1234, "1,234"},
        {"en", 999, "999"},
        {"en", 0, "0"},
        {"en", -1234567, "-1,234,567"},
        {"de", 1234, "1.234"},
        {"es", 1234, "1.234"},
        {"pt_BR", 1234567, "1.234.567"},
        {"id", 12345, "12.345"},
        {"vi", 1234, "1.234"},
        {"fr", 1234, "1" + nbsp + "234"},
        {"ru", 1234567, "1" + nbsp + "234" + nbsp + "567"},
        {"hi", 1234567, "12,34,567"},
        {"hi", 123, "123"},
        {"hi", 1234, "1,234"},
        {"en", std::numeric_limits<std::int64_t>::min(), "-9,223,372,036,854,775,808"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FormatNumber(c.value, *FindLanguage(c.code)), c.expected) << c.code << " " << c.value;
}

TEST_F(LocalizationTest, TheChoiceIsKeptAcrossStarts) {
    ASSERT_TRUE(l10n.SetLanguage("ru"));
    EXPECT_EQ(prefs.GetString(Localization::kPrefsKey), "ru");
    // Detaching falls back to English in memory and leaves the saved choice alone, so the Russian
    // seen after the next SetUp can come only from the prefs.
    l10n.Detach();
    EXPECT_EQ(l10n.Language(), "en");
    SetUp(); // the next start
    EXPECT_EQ(l10n.Language(), "ru");
    EXPECT_EQ(Tr("PLAY"), "ИГРАТЬ");
}

TEST_F(LocalizationTest, UnknownCodesAndBrokenOrMissingCataloguesNeverBreakTheTexts) {
    ASSERT_TRUE(l10n.SetLanguage("ru"));
    LogCapture log;
    EXPECT_FALSE(l10n.SetLanguage("xx"));
    EXPECT_EQ(l10n.Language(), "ru") << "an unknown code changes nothing";
    EXPECT_TRUE(log.Contains("no language 'xx'"));

    // The switch succeeds although the catalogue cannot be read: the language changes and its
    // texts fall back to English.
    EXPECT_TRUE(l10n.SetLanguage("es")); // broken.po: a string never closed
    EXPECT_EQ(l10n.Language(), "es");
    EXPECT_EQ(Tr("PLAY"), "PLAY");
    EXPECT_TRUE(log.Contains("es.po line 6"));

    EXPECT_TRUE(l10n.SetLanguage("de")); // no de.po at all
    EXPECT_EQ(Tr("PLAY"), "PLAY");
    EXPECT_TRUE(log.Contains("no catalogue de.po"));

    prefs.SetString(Localization::kPrefsKey, "klingon"); // a damaged saved choice
    // The language is German at this point, so English here shows that attaching again replaces an
    // unusable saved code with the default.
    SetUp();
    EXPECT_EQ(l10n.Language(), "en");
}

TEST(Languages, CodesAndNamesAreFoundInTheFormsPeopleWriteThem) {
    // Case and the separator are both ignored, and a bare language code finds the entry that has a
    // region.
    EXPECT_EQ(FindLanguage("pt-br")->code, "pt_BR");
    EXPECT_EQ(FindLanguage("pt")->code, "pt_BR");
    EXPECT_EQ(FindLanguage("RU")->code, "ru");
    EXPECT_EQ(FindLanguage("xx"), nullptr);
    // Names match in the language's own spelling or in English. An empty name has to be refused
    // explicitly by the result, since it would be a prefix of any name.
    EXPECT_EQ(FindLanguageByName("Русский")->code, "ru");
    EXPECT_EQ(FindLanguageByName("german")->code, "de");
    EXPECT_EQ(FindLanguageByName("Português")->code, "pt_BR") << "matched without its region";
    EXPECT_EQ(FindLanguageByName("Portuguese (Portugal)")->code, "pt_BR");
    EXPECT_EQ(FindLanguageByName("Klingon"), nullptr);
    EXPECT_EQ(FindLanguageByName(""), nullptr);
}

TEST_F(LocalizationTest, TextsOnScreenFollowASwitchAtOnce) {
    Engine engine;
    SceneObject& object = engine.CreateObject("Labels");
    Text& play = object.AddComponent<Text>();
    play.SetLocalized("PLAY");
    Text& day = engine.CreateObject("Day").AddComponent<Text>();
    int day3 = 3;
    // The function runs again on each switch, so the number is formatted into the new language's
    // pattern. It holds day3 by reference, which therefore has to outlive the switches below.
    day.Localize([&day3] { return fmt::format(fmt::runtime(Tr("Day {0}")), day3); });
    Text& name = engine.CreateObject("Name").AddComponent<Text>();
    name.SetLocalized("PLAY");
    // Assigning the field directly bypasses SetLocalized; the label has to notice the difference
    // and drop its link instead of overwriting the name at the next switch.
    name.text = "Rider 7"; // written over: a plain text now
    EXPECT_EQ(play.text, "PLAY");
    EXPECT_EQ(day.text, "Day 3");

    ASSERT_TRUE(l10n.SetLanguage("ru"));
    EXPECT_EQ(play.text, "ИГРАТЬ");
    EXPECT_EQ(day.text, "Day 3") << "no Russian for it in the fixture: English";
    EXPECT_EQ(name.text, "Rider 7");
    EXPECT_FALSE(name.localized());

    // A translation handed in is known by its English source, so it follows too.
    Text& handed = engine.CreateObject("Handed").AddComponent<Text>();
    // The language is Russian here, so the label receives "ИГРАТЬ" and has to trace it back to
    // PLAY.
    handed.SetLocalized(Tr("PLAY"));
    ASSERT_TRUE(l10n.SetLanguage("en"));
    EXPECT_EQ(handed.text, "PLAY");
    EXPECT_EQ(play.text, "PLAY");
    EXPECT_EQ(name.text, "Rider 7");

    EXPECT_EQ(l10n.SourceOf("PLAY"), "PLAY");
    // A text that is no known source or translation gives nullopt, not the text itself.
    EXPECT_EQ(l10n.SourceOf("Rider 7"), std::nullopt);
}

TEST_F(LocalizationTest, ScreensBuiltInAnotherLanguageStillKnowTheirEnglishTexts) {
    Engine engine;
    ASSERT_TRUE(l10n.SetLanguage("id"));
    EXPECT_EQ(l10n.SourceOf("MAIN"), "PLAY");
    EXPECT_EQ(l10n.SourceOf("LANJUT"), std::nullopt) << "shared by CONTINUE and NEXT: no way back";
    // The label is created inside the callback but checked after it, so a pointer carries it out.
    Text* next = nullptr;
    // While the callback runs Tr returns English sources, so the label learns NEXT instead of the
    // ambiguous LANJUT. When it ends the former language returns and the new label is translated.
    l10n.BuildInEnglish([&] {
        EXPECT_EQ(l10n.Language(), "en");
        next = &engine.CreateObject("Next").AddComponent<Text>();
        next->SetLocalized(Tr("NEXT"));
    });
    EXPECT_EQ(l10n.Language(), "id");
    EXPECT_EQ(prefs.GetString(Localization::kPrefsKey), "id") << "the prefs are not touched";
    EXPECT_EQ(next->text, "LANJUT");
    ASSERT_TRUE(l10n.SetLanguage("en"));
    EXPECT_EQ(next->text, "NEXT");
}

} // namespace
} // namespace tf
