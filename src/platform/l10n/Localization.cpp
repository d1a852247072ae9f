#include "l10n/Localization.h"

namespace tf {

Localization& Localization::Get() {
    static Localization instance;
    return instance;
}

void Localization::SetLanguage(std::string code,
                               std::unordered_map<std::string, std::string> catalogue) {
    language = std::move(code);
    translations = std::move(catalogue);
    OnLanguageChanged.Raise();
}

std::string Localization::Translate(std::string_view english) const {
    if (auto found = translations.find(std::string(english)); found != translations.end())
        return found->second;
    return std::string(english);
}

} // namespace tf
