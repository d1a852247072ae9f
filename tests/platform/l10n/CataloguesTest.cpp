// The game's own catalogues: each reads with our PO reader, translates every text of the template
// (the sources' tf::Tr texts), keeps each text's placeholders, and has a form per plural of its rule.
#include "l10n/Languages.h"
#include "l10n/PoCatalogue.h"

#include <fstream>
#include <gtest/gtest.h>
#include <regex>
#include <set>
#include <sstream>

namespace tf {
namespace {

// A file that cannot be opened gives an empty string rather than an error here, so it is left to
// the checks on the parsed result to notice.
std::string Content(const std::string& file) {
    std::ifstream in(std::string(TRAILFLIP_SOURCE_DIR) + "/content/locale/" + file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// A multiset ignores order but counts repeats: "{1} of {0}" matches "{0} of {1}", while a form
// that uses {0} twice does not.
std::multiset<std::string> Placeholders(const std::string& text) {
    static const std::regex placeholder(R"(\{\d+\})");
    std::multiset<std::string> found;
    for (auto it = std::sregex_iterator(text.begin(), text.end(), placeholder); it != std::sregex_iterator();
         ++it)
        found.insert(it->str());
    return found;
}

TEST(Catalogues, EveryLanguageTranslatesEveryTextOfTheGame) {
    PoError error;
    const auto pot = ParsePo(Content("trailflip.pot"), &error);
    ASSERT_TRUE(pot) << "trailflip.pot line " << error.line << ": " << error.message;
    // Guards against a template that parses to almost nothing, which would let the loops below
    // pass without checking much.
    ASSERT_GT(pot->keys.size(), 50u);
    for (const LanguageInfo& language : Languages()) {
        // English is the source language, so no en.po is looked for.
        if (language.code == "en") continue;
        const std::string file = std::string(language.code) + ".po";
        SCOPED_TRACE(file);
        const auto po = ParsePo(Content(file), &error);
        ASSERT_TRUE(po) << "line " << error.line << ": " << error.message;
        for (const std::string& key : pot->keys) {
            const auto found = po->messages.find(key);
            ASSERT_NE(found, po->messages.end()) << "no translation of \"" << key << "\"";
            for (const std::string& form : found->second) {
                EXPECT_EQ(Placeholders(form), Placeholders(key)) << key << " -> " << form;
                EXPECT_FALSE(form.empty());
            }
            // A single form belongs to a text without plurals and is exempt from the rule's count.
            if (found->second.size() > 1) {
                EXPECT_EQ(static_cast<int>(found->second.size()), po->plural.count()) << key;
            }
        }
        // Each template key was found above, so equal sizes mean that the catalogue holds no extra
        // text.
        EXPECT_EQ(po->messages.size(), pot->keys.size()) << "texts the game no longer has";
    }
}

} // namespace
} // namespace tf
