#pragma once
/// UTF-8 helpers for text layout and entry. Malformed bytes decode as U+FFFD, one per byte.

#include <string>
#include <string_view>

namespace tf::utf8 {

std::u32string Decode(std::string_view text);
void Append(std::string& out, char32_t codepoint);
std::size_t CodepointCount(std::string_view text);
/// Removes the last codepoint (not just its last byte); nothing on an empty string.
void PopBack(std::string& text);

} // namespace tf::utf8
