#pragma once

#include "engine/resources/JsonReader.h"

#include <fmt/format.h>

#include <cstddef>
#include <string_view>

namespace engine {

/// Reads an optional number of a sound description and checks it lies in [_Min, _Max]; a value outside
/// is recorded with its field and the range, and gives the fallback, so a broken description never
/// reaches the synthesiser.
template <class T>
T ReadAudioField(const JsonReader& _Reader, std::string_view _Name, T _Fallback, T _Min, T _Max) {
    const T value = _Reader.Optional<T>(_Name, _Fallback);
    if (value < _Min || value > _Max) {
        _Reader.Child(_Name).Fail(fmt::format("a number from {} to {}", _Min, _Max));
        return _Fallback;
    }
    return value;
}

/// The same for a field that must be there.
template <class T>
T ReadRequiredAudioField(const JsonReader& _Reader, std::string_view _Name, T _Min, T _Max) {
    const JsonReader field = _Reader.Child(_Name);
    const T value = field.As<T>();
    if (field.Value() != nullptr && field.Value()->is_number() && (value < _Min || value > _Max)) {
        field.Fail(fmt::format("a number from {} to {}", _Min, _Max));
        return _Min;
    }
    return value;
}

/// True when _List is an array of 1 to _Max entries; otherwise records "a list of 1 to _Max _What".
inline bool CheckAudioList(const JsonReader& _List, std::size_t _Max, std::string_view _What) {
    if (_List.Size() == 0 || _List.Size() > _Max) {
        _List.Fail(fmt::format("a list of 1 to {} {}", _Max, _What));
        return false;
    }
    return true;
}

} // namespace engine
