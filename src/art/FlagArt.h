#pragma once
/// Country flags drawn in code, 48 x 32 pixels, each sprite named by its lower-case ISO 3166 code
/// ("fr", "de", ...): stripes, a cross, a disc or a canton as the flag has them, simplified to what a
/// small avatar shows. The default flags stand in for a code with no flag.

#include <memory>
#include <string_view>
#include <vector>

namespace tf {
struct Sprite;
}

namespace Pellam {

std::vector<std::shared_ptr<const tf::Sprite>> BuildFlags();
/// The code of the flag that stands for a language ("en" -> "us", "pt_BR" -> "br", "hi" -> "in").
std::string_view LanguageFlag(std::string_view languageCode);
/// Plain two-colour pennants with no country.
std::vector<std::shared_ptr<const tf::Sprite>> BuildDefaultFlags();

} // namespace Pellam
