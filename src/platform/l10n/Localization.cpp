/*
 * Keeps the current language with its catalogue and answers lookups in both directions, from
 * English to the shown text and back. Attach reads the template's English texts and then selects
 * the saved language; SetLanguage finds the language, loads and parses its catalogue and hands
 * both to Switch. Switch is where language, info, catalogue and reverse change together, and it
 * raises the event last, so listeners see one consistent state.
 */
#include "l10n/Localization.h"

#include "engine/Log.h"
#include "engine/Prefs.h"
#include "engine/Resources.h"

#include <algorithm>
#include <fmt/format.h>

namespace tf {

namespace {

constexpr std::string_view kTag = "[Localization] ";

} // namespace

Localization& Localization::Get() {
    static Localization instance;
    return instance;
}

void Localization::Attach(CatalogueLoader loader, Prefs* keep) {
    load = std::move(loader);
    prefs = keep;
    english.clear();
    if (load) {
        if (auto text = load(kTemplateFile)) {
            PoError error;
            if (auto pot = ParsePo(*text, &error)) {
                // Keys with a context are left out: they carry the context and '\x04' in front, so
                // they could not equal a shown text in SourceOf.
                for (const std::string& key : pot->keys)
                    if (key.find('\x04') == std::string::npos) english.insert(key);
            } else {
                Log::Error(fmt::format("{}{} line {}: {}", kTag, kTemplateFile, error.line, error.message));
            }
        }
    }
    // SetLanguage writes the choice back, so an unknown saved code is replaced by "en" in the
    // prefs.
    const std::string saved = prefs ? prefs->GetString(kPrefsKey, "en") : std::string("en");
    if (!SetLanguage(saved)) SetLanguage("en");
}

Localization::CatalogueLoader Localization::FromContent(const Resources& resources) {
    // The loader holds a reference, so `resources` must outlive it, that is, until Detach or the
    // next Attach replaces it.
    return [&resources](std::string_view file) { return resources.LoadText("locale/" + std::string(file)); };
}

void Localization::Detach() {
    load = nullptr;
    prefs = nullptr;
    english.clear();
    // Goes straight to Switch with prefs already dropped, so the saved choice is left as it was.
    Switch(Languages().front(), {});
}

bool Localization::SetLanguage(std::string_view code) {
    const LanguageInfo* to = FindLanguage(code);
    if (!to) {
        Log::Warning(fmt::format("{}no language '{}': the texts stay in {}", kTag, code, language));
        return false;
    }
    PoCatalogue loaded;
    // English needs no file, since the lookup keys are its texts; it runs on an empty catalogue. A
    // failed load of another language ends in the same empty catalogue, and the switch still
    // succeeds.
    if (to->code != "en") {
        const std::string file = std::string(to->code) + ".po";
        std::optional<std::string> text = load ? load(file) : std::nullopt;
        PoError error;
        if (!text) {
            Log::Error(fmt::format("{}no catalogue {}: {} shows English texts", kTag, file, to->code));
        } else if (auto parsed = ParsePo(*text, &error)) {
            loaded = std::move(*parsed);
        } else {
            Log::Error(fmt::format("{}{} line {}: {}; {} shows English texts", kTag, file, error.line,
                                   error.message, to->code));
        }
    }
    // Saves the table's spelling, so "pt-br" is stored as "pt_BR".
    if (prefs) prefs->SetString(kPrefsKey, to->code);
    Switch(*to, std::move(loaded));
    return true;
}

// `to` must be an entry of the language table, because its address is kept in info.
void Localization::Switch(const LanguageInfo& to, PoCatalogue loaded) {
    language = std::string(to.code);
    info = &to;
    catalogue = std::move(loaded);
    reverse.clear();
    for (const auto& [key, forms] : catalogue.messages) {
        // The context is cut off, so one msgid translated alike in two contexts still leads back
        // to a single text. Every plural form leads back to the singular.
        const std::size_t cut = key.find('\x04');
        const std::string msgid = cut == std::string::npos ? key : key.substr(cut + 1);
        for (const std::string& form : forms)
            if (auto [at, added] = reverse.emplace(form, msgid); !added && at->second != msgid)
                at->second.clear(); // "WEITER" is both CONTINUE and NEXT: no way back to one of them
    }
    reportedMissing.clear();
    OnLanguageChanged.Raise();
}

void Localization::NoteMissing(const std::string& key) const {
    if (language == "en" || !reportedMissing.insert(key).second) return;
    std::string shown = key;
    std::replace(shown.begin(), shown.end(), '\x04', '|');
    Log::Warning(fmt::format("{}no {} translation of \"{}\": shown in English", kTag, language, shown));
}

std::string Localization::Translate(std::string_view context, std::string_view source) const {
    if (const auto* forms = catalogue.Find(context, source)) return forms->front();
    NoteMissing(PoCatalogue::Key(context, source));
    return std::string(source);
}

std::string Localization::TranslatePlural(std::string_view singular, std::string_view plural,
                                          std::int64_t n) const {
    // The sign is dropped before choosing a form, so -1 reads like 1.
    const std::uint64_t count = n < 0 ? 0 - static_cast<std::uint64_t>(n) : static_cast<std::uint64_t>(n);
    if (const auto* forms = catalogue.Find({}, singular); forms && forms->size() > 1) {
        const auto form = static_cast<std::size_t>(catalogue.plural.FormOf(count));
        // An entry may hold fewer forms than the rule can pick: with two forms and form 2 chosen,
        // the last one, index 1, is used.
        return (*forms)[std::min(form, forms->size() - 1)];
    }
    NoteMissing(std::string(singular));
    return std::string(count == 1 ? singular : plural);
}

std::optional<std::string> Localization::SourceOf(std::string_view shown) const {
    const std::string text(shown);
    // English is tried first, so a text that is both a source and some other text's translation
    // stands for itself.
    if (english.contains(text) || catalogue.messages.contains(text)) return text;
    if (auto found = reverse.find(text); found != reverse.end() && !found->second.empty())
        return found->second;
    return std::nullopt;
}

void Localization::BuildInEnglish(const std::function<void()>& build) {
    if (language == "en") return build();
    const LanguageInfo* was = info;
    // The catalogue is moved out before Switch overwrites it, so returning needs no reload.
    // Listeners are told twice, once on each side of `build`, and `build` should not change the
    // language, as the old one is put back afterwards.
    PoCatalogue kept = std::move(catalogue);
    Switch(Languages().front(), {});
    build();
    Switch(*was, std::move(kept));
}

} // namespace tf
