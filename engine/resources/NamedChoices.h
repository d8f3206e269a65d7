#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

namespace engine {

/// One entry of a table of kinds that content chooses by name: the name as written in the files and
/// what it gives (a value, or a factory that makes the kind).
template <class T>
struct NamedChoice {
    std::string_view name;
    T value;
};

/// A table of kinds chosen by name: the one list of the names, read both to find a kind and to say which
/// names there are.
template <class T, std::size_t N>
using NamedChoices = std::array<NamedChoice<T>, N>;

/// The entry named _Name, or nullptr when no entry has that name.
template <class T, std::size_t N>
constexpr const NamedChoice<T>* FindChoice(const NamedChoices<T, N>& _Choices, std::string_view _Name) {
    for (const NamedChoice<T>& choice : _Choices) {
        if (choice.name == _Name) {
            return &choice;
        }
    }
    return nullptr;
}

/// What a field chosen from the table must be, for its error: "one of Point, Circle, Segment".
template <class T, std::size_t N>
std::string OneOf(const NamedChoices<T, N>& _Choices) {
    std::string text = "one of";
    for (std::size_t index = 0; index < N; ++index) {
        text += index == 0 ? " " : ", ";
        text += _Choices[index].name;
    }
    return text;
}

} // namespace engine
