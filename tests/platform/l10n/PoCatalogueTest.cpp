// The PO reader on the cases translators' tools write, and the plural rules of the headers.
#include "l10n/PoCatalogue.h"

#include <fstream>
#include <gtest/gtest.h>
#include <sstream>

namespace tf {
namespace {

// Reads raw bytes, so line ends and UTF-8 text reach the parser as they are stored.
std::string Fixture(const char* name) {
    std::ifstream file(std::string(TRAILFLIP_FIXTURES_DIR) + "/l10n/" + name, std::ios::binary);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

std::string Only(const PoCatalogue& po, std::string_view context, std::string_view msgid) {
    const auto* forms = po.Find(context, msgid);
    return forms && forms->size() == 1 ? forms->front() : "<none>";
}

TEST(PoCatalogue, ReadsContextsPluralsEscapesAndContinuedStrings) {
    PoError error;
    const auto po = ParsePo(Fixture("tricky.po"), &error);
    ASSERT_TRUE(po) << error.line << ": " << error.message;
    EXPECT_EQ(Only(*po, "", "PLAY"), "ИГРАТЬ");
    EXPECT_EQ(Only(*po, "button", "Back"), "Назад");
    EXPECT_EQ(Only(*po, "direction", "Back"), "Обратно");
    EXPECT_EQ(po->Find("", "Back"), nullptr) << "a context is part of the key";
    // The expected texts hold real newline, tab, quote and backslash characters: escapes have to
    // be decoded in the msgid as well as in the msgstr, or the lookup would miss.
    EXPECT_EQ(Only(*po, "", "Two lines,\njoined"), "Две строки,\nвместе");
    EXPECT_EQ(Only(*po, "", "Say \"hi\"\tnow\\"), "Скажи «привет»\tсейчас\\");
    const auto* coins = po->Find("", "{0} coin");
    ASSERT_NE(coins, nullptr);
    // The forms stay in msgstr index order, because a plural rule answers with an index into this
    // list.
    EXPECT_EQ(*coins, (std::vector<std::string>{"{0} монета", "{0} монеты", "{0} монет"}));
    EXPECT_EQ(po->plural.count(), 3) << "the header's rule, continued over two lines";
}

TEST(PoCatalogue, LeavesOutUntranslatedFuzzyAndObsoleteEntriesButListsTheirKeys) {
    const auto po = ParsePo(Fixture("tricky.po"));
    ASSERT_TRUE(po);
    EXPECT_EQ(po->Find("", "Not translated yet"), nullptr);
    EXPECT_EQ(po->Find("", "Fuzzy guess"), nullptr);
    EXPECT_EQ(po->Find("", "Gone"), nullptr);
    // Eight keys against six messages: PLAY, the two Back entries, the joined text, the escaped
    // text and the coin plural are usable, and the untranslated and the fuzzy entry make up the
    // difference.
    EXPECT_EQ(po->keys.size(), 8u); // the header and the obsolete entry are no keys
    EXPECT_EQ(po->messages.size(), 6u);
}

TEST(PoCatalogue, SaysWhereABrokenFileGoesWrong) {
    const struct {
        const char* text;
        int line;
    } cases[] = {
        {"msgid \"a\"\nmsgstr \"b\n", 2},                        // unterminated string
        {"msgid \"a\"\nmsgstr \"b\" x\n", 2},                    // text after the string
        {"msgstr \"b\"\n", 1},                                   // no msgid
        {"msgid \"a\"\nmsgid \"b\"\nmsgstr \"c\"\n", 2},         // an entry without msgstr
        {"msgid \"a\"\nmsgstr[0] \"b\"\n", 2},                   // plural forms without msgid_plural
        {"msgid \"a\"\nmsgid_plural \"as\"\nmsgstr \"b\"\n", 3}, // a plural entry's single msgstr
        {"msgid \"a\"\nmsgstr \"\\q\"\n", 2},                    // unknown escape
        {"\"loose\"\n", 1},                                      // a string with no keyword
        {"msgfoo \"a\"\n", 1},                                   // unknown keyword
    };
    for (const auto& c : cases) {
        // A new error object for each case, so a line number left by the case before cannot
        // satisfy the check.
        PoError error;
        EXPECT_FALSE(ParsePo(c.text, &error)) << c.text;
        EXPECT_EQ(error.line, c.line) << c.text << " -> " << error.message;
        EXPECT_FALSE(error.message.empty());
    }
    PoError error;
    EXPECT_FALSE(ParsePo(Fixture("broken.po"), &error));
    EXPECT_EQ(error.line, 6);
}

TEST(PoCatalogue, RejectsAHeaderWhosePluralRuleDoesNotParse) {
    PoError error;
    // The entry with the empty msgid is the header, and its text carries the rule. The comparison
    // lacks its right-hand side, so the whole catalogue is refused rather than read with a default
    // rule.
    EXPECT_FALSE(ParsePo("msgid \"\"\nmsgstr \"Plural-Forms: nplurals=2; plural=(n !=;\\n\"\n", &error));
    EXPECT_NE(error.message.find("Plural-Forms"), std::string::npos) << error.message;
}

TEST(PluralRule, RussianFormsForTheCountsThatTripTranslators) {
    const auto rule =
        PluralRule::Parse("nplurals=3; plural=(n%10==1 && n%100!=11 ? 0 : n%10>=2 && n%10<=4 && "
                          "(n%100<10 || n%100>=20) ? 1 : 2);");
    ASSERT_TRUE(rule);
    // 0: many, 1: one, 2: few, 5: many, 11: many, 21: one, 22: few, 25: many, 111: many, 101: one
    const std::pair<std::uint64_t, int> cases[] = {{0, 2},  {1, 0},  {2, 1},  {5, 2},   {11, 2},  {12, 2},
                                                   {21, 0}, {22, 1}, {25, 2}, {111, 2}, {101, 0}, {1004, 1}};
    for (const auto& [n, form] : cases)
        EXPECT_EQ(rule->FormOf(n), form) << "n = " << n;
}

TEST(PluralRule, OtherLanguagesRulesAndSafeFaults) {
    // A rule that was not parsed from a header acts as the English one: form 0 for 1, form 1
    // otherwise.
    const PluralRule english;
    EXPECT_EQ(english.FormOf(1), 0);
    EXPECT_EQ(english.FormOf(0), 1);
    const auto french = PluralRule::Parse("nplurals=2; plural=(n > 1);");
    ASSERT_TRUE(french);
    EXPECT_EQ(french->FormOf(0), 0);
    EXPECT_EQ(french->FormOf(2), 1);
    const auto single = PluralRule::Parse("nplurals=1; plural=0;");
    ASSERT_TRUE(single);
    EXPECT_EQ(single->FormOf(7), 0);
    // The negation has to yield 0 or 1 to serve as an index: for n = 3 the comparison is 0 and its
    // negation 1.
    const auto notted = PluralRule::Parse("nplurals=2; plural=!(n == 1);");
    ASSERT_TRUE(notted);
    EXPECT_EQ(notted->FormOf(1), 0);
    EXPECT_EQ(notted->FormOf(3), 1);
    // A rule that picks a form past the last one, or divides by zero, gives form 0 instead.
    const auto past = PluralRule::Parse("nplurals=2; plural=n;");
    ASSERT_TRUE(past);
    EXPECT_EQ(past->FormOf(9), 0);
    const auto zero = PluralRule::Parse("nplurals=2; plural=n % 0;");
    ASSERT_TRUE(zero);
    EXPECT_EQ(zero->FormOf(9), 0);
    // In order: no form count, no expression, a count of zero, an unclosed parenthesis, a
    // condition without its second branch, an unknown variable, and a leftover token after a
    // complete expression.
    for (const char* bad :
         {"plural=(n != 1);", "nplurals=2;", "nplurals=0; plural=0;", "nplurals=2; plural=(n",
          "nplurals=2; plural=n ? 1;", "nplurals=2; plural=x;", "nplurals=2; plural=1 2;"}) {
        std::string error;
        EXPECT_FALSE(PluralRule::Parse(bad, &error)) << bad;
        EXPECT_FALSE(error.empty()) << bad;
    }
}

} // namespace
} // namespace tf
