/*
 * Maps enumeration values to their spelling in content files and back, by scanning one constant
 * table per enumeration. EnumFromName and NameOf are generic; they reach the right table through
 * the NamesOf overload picked by the type of its argument. Supporting another enumeration
 * therefore takes both a table and an overload.
 */
#pragma once
/// The names of the record enumerations, as content files write them ("GOLD", "CHARACTER").

#include "data/records/Enums.h"

#include <optional>
#include <span>
#include <string_view>

namespace Pellam {

// One row of a table. `name` views a string literal in the tables below, so a name handed out by
// NameOf stays valid for the whole run.
template <typename E> struct EnumName {
    std::string_view name;
    E value;
};

// JsonFields::Read accepts just the enumerators listed here: one left out is refused as an unknown
// name, and also by number, because NameOf then returns empty.
inline constexpr EnumName<PRICE_TYPE> PriceTypeNames[] = {
    {"FREE", PRICE_TYPE::FREE}, {"GOLD", PRICE_TYPE::GOLD},   {"GEM", PRICE_TYPE::GEM},
    {"ADS", PRICE_TYPE::ADS},   {"LEVEL", PRICE_TYPE::LEVEL}, {"CARD", PRICE_TYPE::CARD}};

inline constexpr EnumName<CUSTOM_TYPE> CustomTypeNames[] = {{"NONE", CUSTOM_TYPE::NONE},
                                                            {"COLOR", CUSTOM_TYPE::COLOR},
                                                            {"DECAL", CUSTOM_TYPE::DECAL},
                                                            {"WHEEL", CUSTOM_TYPE::WHEEL},
                                                            {"VOLANT", CUSTOM_TYPE::VOLANT},
                                                            {"LANGUAGE", CUSTOM_TYPE::LANGUAGE},
                                                            {"CHARACTER", CUSTOM_TYPE::CHARACTER},
                                                            {"HELMET", CUSTOM_TYPE::HELMET},
                                                            {"CARD", CUSTOM_TYPE::CARD}};

inline constexpr EnumName<REWARD_TYPE> RewardTypeNames[] = {
    {"NONE", REWARD_TYPE::NONE},   {"GOLD", REWARD_TYPE::GOLD},     {"GEM", REWARD_TYPE::GEM},
    {"CAR", REWARD_TYPE::CAR},     {"COLOR", REWARD_TYPE::COLOR},   {"DECAL", REWARD_TYPE::DECAL},
    {"WHEEL", REWARD_TYPE::WHEEL}, {"ADS", REWARD_TYPE::ADS},       {"MAGNET", REWARD_TYPE::MAGNET},
    {"CARD", REWARD_TYPE::CARD},   {"HELMET", REWARD_TYPE::HELMET}, {"CHARACTER", REWARD_TYPE::CHARACTER}};

inline constexpr EnumName<LEVEL_MODE> LevelModeNames[] = {{"CLASSIC", LEVEL_MODE::CLASSIC},
                                                          {"MODERN", LEVEL_MODE::MODERN},
                                                          {"TIME", LEVEL_MODE::TIME},
                                                          {"MISSION", LEVEL_MODE::MISSION},
                                                          {"HARDCORE", LEVEL_MODE::HARDCORE}};

inline constexpr EnumName<THEME_NAME> ThemeNames[] = {{"AUTUMN", THEME_NAME::AUTUMN},
                                                      {"BEACH", THEME_NAME::BEACH},
                                                      {"FOREST", THEME_NAME::FOREST},
                                                      {"GEM", THEME_NAME::GEM},
                                                      {"WINTER", THEME_NAME::WINTER}};

// The parameter has no name because its value is ignored; its type alone selects the overload. The
// span carries the array's length, so adding a row needs no count to be updated.
constexpr std::span<const EnumName<PRICE_TYPE>> NamesOf(PRICE_TYPE) {
    return PriceTypeNames;
}
constexpr std::span<const EnumName<CUSTOM_TYPE>> NamesOf(CUSTOM_TYPE) {
    return CustomTypeNames;
}
constexpr std::span<const EnumName<REWARD_TYPE>> NamesOf(REWARD_TYPE) {
    return RewardTypeNames;
}
constexpr std::span<const EnumName<LEVEL_MODE>> NamesOf(LEVEL_MODE) {
    return LevelModeNames;
}
constexpr std::span<const EnumName<THEME_NAME>> NamesOf(THEME_NAME) {
    return ThemeNames;
}

/// The value named `name`, or nullopt.
template <typename E> std::optional<E> EnumFromName(std::string_view name) {
    // E{} is the value 0 and serves only to choose the overload, so it need not be a listed
    // enumerator. The comparison is exact: "GOLD" is found, "gold" is not.
    for (const EnumName<E>& entry : NamesOf(E{}))
        if (entry.name == name) return entry.value;
    return std::nullopt;
}

/// The name of `value`, or empty when it has none.
template <typename E> std::string_view NameOf(E value) {
    for (const EnumName<E>& entry : NamesOf(E{}))
        if (entry.value == value) return entry.name;
    // JsonFields::Read relies on this empty result to detect a number that names no enumerator.
    return {};
}

} // namespace Pellam
