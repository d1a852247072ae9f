/*
 * Passes a tap to the bound service, sets the status text and nulls the token's pointer on
 * destruction.
 */
#include "ads/AdNativeViews.h"

#include "ui/Text.h"

namespace Pellam {

AdNativeViews::~AdNativeViews() {
    *self = nullptr;
}

void AdNativeViews::ClickAdvert() const {
    if (boundService && boundAd) boundService->NativeClicked(boundAd);
}

void AdNativeViews::Message(const std::string& text) const {
    if (adMessage) adMessage->text = text;
}

} // namespace Pellam
