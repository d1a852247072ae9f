#pragma once
/// Localization: the current language and the translation of the game's English texts into it.
/// Texts are looked up by their English source (the msgid of the language's catalogue); a text the
/// catalogue lacks stays English.

#include "engine/Event.h"

#include <string>
#include <string_view>
#include <unordered_map>

namespace tf {

class Localization {
public:
    static Localization& Get();

    const std::string& Language() const { return language; }
    /// Switches to `code` with its catalogue (msgid -> translation) and tells every listener.
    void SetLanguage(std::string code, std::unordered_map<std::string, std::string> catalogue);

    /// The translation of `english` in the current language, or `english` itself.
    std::string Translate(std::string_view english) const;

    Event<> OnLanguageChanged;

private:
    std::string language = "en";
    std::unordered_map<std::string, std::string> translations;
};

/// Marks a player-visible text and translates it.
inline std::string Tr(std::string_view english) { return Localization::Get().Translate(english); }

} // namespace tf
