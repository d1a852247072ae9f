#pragma once
/// Localization: the current language and the translation of the game's English texts into it.
/// Texts are looked up by their English source (the msgid of the language's gettext catalogue,
/// content/locale/<code>.po), optionally in a context; a text the catalogue lacks stays English and
/// is logged once per language. The choice is kept in the prefs ("language") across starts.
/// Every text on screen listens to OnLanguageChanged, so a switch shows at once. Main thread only.

#include "engine/Event.h"
#include "l10n/Languages.h"
#include "l10n/PoCatalogue.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_set>

namespace tf {

class Prefs;
class Resources;

class Localization {
public:
    /// Reads a catalogue file by name ("ru.po", "trailflip.pot"); nullopt when there is none.
    using CatalogueLoader = std::function<std::optional<std::string>(std::string_view file)>;
    static constexpr std::string_view kPrefsKey = "language";
    static constexpr std::string_view kTemplateFile = "trailflip.pot";

    static Localization& Get();

    /// Where catalogues come from and where the choice is kept (either may be empty/null), then
    /// switches to the saved language. The template's msgids are the game's English texts.
    void Attach(CatalogueLoader load, Prefs* prefs);
    /// Catalogues from the content's locale/ folder.
    static CatalogueLoader FromContent(const Resources& resources);
    /// Back to English with no catalogue source and no prefs (tests, shutdown).
    void Detach();

    const std::string& Language() const { return language; }
    const LanguageInfo& Info() const { return *info; }

    /// Switches to a known language (any form FindLanguage takes), loads its catalogue and keeps the
    /// choice in the prefs. An unknown code is logged and changes nothing (false). A catalogue that
    /// is missing or broken is logged and the language shows English texts.
    bool SetLanguage(std::string_view code);

    std::string Translate(std::string_view english) const { return Translate({}, english); }
    std::string Translate(std::string_view context, std::string_view english) const;
    /// The form of `singular`/`plural` for `n` by the language's plural rule (English: n != 1).
    std::string TranslatePlural(std::string_view singular, std::string_view plural, std::int64_t n) const;
    /// `value` as the language writes whole numbers.
    std::string FormatNumber(std::int64_t value) const { return tf::FormatNumber(value, *info); }

    /// The English text `shown` stands for: itself when it is one of the game's texts, the one text
    /// it translates in the current language, or nullopt (a name, a number, a text made at run time,
    /// a translation shared by several texts).
    std::optional<std::string> SourceOf(std::string_view shown) const;
    /// Runs `build` with the texts in English, so every text it makes learns its English source
    /// unambiguously, then shows them in the current language again (the prefs are not touched).
    void BuildInEnglish(const std::function<void()>& build);

    Event<> OnLanguageChanged;

private:
    void Switch(const LanguageInfo& to, PoCatalogue loaded);
    void NoteMissing(const std::string& key) const;

    std::string language = "en";
    const LanguageInfo* info = &Languages().front();
    PoCatalogue catalogue;
    std::unordered_set<std::string> english;                 ///< the template's msgids
    std::unordered_map<std::string, std::string> reverse;    ///< translation -> msgid ("": several)
    mutable std::unordered_set<std::string> reportedMissing; ///< logged in this language
    CatalogueLoader load;
    Prefs* prefs = nullptr;
};

/// Marks a player-visible text and translates it.
inline std::string Tr(std::string_view english) {
    return Localization::Get().Translate(english);
}
/// The same, for a text whose translation depends on where it stands (gettext's msgctxt).
inline std::string TrC(std::string_view context, std::string_view english) {
    return Localization::Get().Translate(context, english);
}
/// Marks an English text kept for later translation (a table of texts, a constant), untranslated.
constexpr const char* TrNoop(const char* english) {
    return english;
}
/// A text with a count: the language's plural form of it; the count is filled in by the caller
/// (fmt::format(fmt::runtime(tf::TrN("{0} coin", "{0} coins", n)), n)).
inline std::string TrN(std::string_view singular, std::string_view plural, std::int64_t n) {
    return Localization::Get().TranslatePlural(singular, plural, n);
}

} // namespace tf
