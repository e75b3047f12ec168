#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

// Enumeration member names are data: they are joined with fixed suffixes to make pool
// and object names ("Red" + "Rose"). Each enumeration declares its table once through a
// specialisation of EnumTable; EnumName and ParseEnum read it.
template <class E>
struct EnumTable;

template <class E>
constexpr std::string_view EnumName(E value) {
    for (const auto& [member, name] : EnumTable<E>::members) {
        if (member == value) return name;
    }
    return {};
}

template <class E>
std::optional<E> ParseEnum(std::string_view name) {
    for (const auto& [member, memberName] : EnumTable<E>::members) {
        if (memberName == name) return member;
    }
    return std::nullopt;
}

template <class E>
constexpr int EnumValue(E value) {
    return static_cast<int>(value);
}

#define ROSEFALL_ENUM_TABLE(E, ...)                                                                   \
    template <>                                                                                       \
    struct EnumTable<E> {                                                                             \
        static constexpr std::pair<E, std::string_view> list[] = {__VA_ARGS__};                       \
        static constexpr auto members = std::to_array(list);                                          \
    }
