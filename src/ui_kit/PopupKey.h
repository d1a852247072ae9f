#pragma once
/// PopupKey: the identity of a popup class, usable before the class itself is defined, so code can
/// show a screen whose class comes later. PopupName<T>() is the class name for log lines.

#include <string_view>

namespace Pellam {

using PopupKey = const void*;

template <typename T> PopupKey KeyOf() {
    static const char tag = 0;
    return &tag;
}

template <typename T> std::string_view PopupName() {
    // The function's own name spells T ("... [T = Pellam::UIFail]"), also for incomplete types.
    const std::string_view name = __PRETTY_FUNCTION__;
    const std::size_t from = name.find("T = ");
    if (from == std::string_view::npos) return name;
    const std::size_t end = name.find_first_of(";]", from);
    return name.substr(from + 4, end == std::string_view::npos ? std::string_view::npos : end - from - 4);
}

} // namespace Pellam
