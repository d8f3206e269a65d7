#pragma once

#include "engine/math/Curve.h"
#include "engine/resources/ContentErrors.h"
#include "engine/resources/ContentRange.h"

#include <concepts>
#include <cstddef>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <glm/glm.hpp>
#include <nlohmann/json.hpp>

namespace engine {

class JsonReader;

// A data asset type that reads itself from content: `static T Read(const JsonReader&)`. It reads its
// fields through the reader, which records every problem and hands back safe defaults, so Read never
// needs to check for errors itself and must not throw.
template <class T>
concept ContentReadable = requires(const JsonReader& reader) {
    { T::Read(reader) } -> std::convertible_to<T>;
};

// A cursor over one value of a parsed content file that knows the file and the JSON pointer it stands at.
// Data assets read their fields through it. A missing required field or a value of the wrong kind is
// recorded in the ContentErrors the reader was given, with the file, the pointer and what was expected,
// and the read returns a safe default, so loading goes on and every problem of every file is found in
// one pass. Fields the reader is not asked about are allowed.
//
// Readable types: bool (true or false), int (an integral number; 2.0 is accepted, 2.5 is not), float,
// double, std::string, glm::vec2/vec3/vec4 (arrays of 2, 3 or 4 numbers; a vec4 also reads a colour
// "#RRGGBB" or "#RRGGBBAA" into 0..1), Curve (a preset name, {"preset": name, "scale": s}, or
// {"keys": [...]} with keys as [t, v, in, out] or {"t", "v", "in", "out"}, tangents defaulting to 0, and
// an optional "scale" on the values), std::vector of any readable type, and any ContentReadable type.
//
// Numbers (int, float, double, and the vectors' components) can be read with a ContentRange: a value
// outside it is recorded with the range in the message, and the read gives the value brought into the
// range, so code reading a bad file never computes with a number outside what it was written for.
//
// A reader refers to the parsed JSON it was made from, which must outlive it; readers are cheap to copy.
class JsonReader {
public:
    // A reader over `root`, the whole content of `file`. `assetName` is the name the asset goes by,
    // usually the file's stem.
    JsonReader(const nlohmann::json& root, std::filesystem::path file, ContentErrors& errors,
               std::string assetName = {});

    const std::filesystem::path& File() const { return m_Source->file; }
    const std::string& AssetName() const { return m_Source->assetName; }
    const std::string& Pointer() const { return m_Pointer; }
    ContentErrors& Errors() const { return *m_Source->errors; }

    // The value under the cursor; nullptr when the field is missing or the value above it was unusable.
    const nlohmann::json* Value() const { return m_Value; }

    // Whether the value is an object with a field `name`.
    bool Has(std::string_view name) const;

    // The number of elements when the value is an array, otherwise 0.
    std::size_t Size() const;

    // The field `name` of this object. Missing, or of the wrong type, it is recorded and T{} is returned.
    template <class T>
    T Required(std::string_view name) const;

    // The field `name` of this object, or `fallback` when it is missing or null. A value of the wrong
    // type is still recorded, and gives `fallback`.
    template <class T>
    T Optional(std::string_view name, T fallback) const;

    // The same for a number (or a vector of numbers) that must lie in `range`; out of range, the problem
    // is recorded and the value brought into the range is returned.
    template <class T, class N>
    T Required(std::string_view name, const ContentRange<N>& range) const;
    template <class T, class N>
    T Optional(std::string_view name, T fallback, const ContentRange<N>& range) const;

    // The value under the cursor itself, read as T (T{} and a recorded problem when it is not one).
    template <class T>
    T As() const;

    // The value under the cursor as a number in `range` (see Required with a range).
    template <class T, class N>
    T As(const ContentRange<N>& range) const;

    // A reader for the field `name`, to read nested objects and arrays. Nothing is recorded until the
    // child is read, so a missing child is reported with what its reader expected of it.
    JsonReader Child(std::string_view name) const;

    // A reader for element `index` of this array; past the end it behaves like a missing field.
    JsonReader Element(std::size_t index) const;

    // Calls `visit(const JsonReader& element)` for every element of the array field `name` in order.
    // A missing field or one that is not an array is recorded.
    template <class Visit>
    void ForEach(std::string_view name, Visit&& visit) const;

    // Records a problem at this reader's pointer: the value should have been `expected` (e.g. "a known
    // template name"); what it actually holds is described for the author. Nothing is recorded when the
    // problem lies above this value and was recorded already.
    void Fail(std::string_view expected) const;

private:
    // What the reader stands on.
    enum class State {
        Present, // a value exists at the pointer
        Missing, // the parent exists but has no such field or element
        Silent,  // the parent could not be read and was reported; reads here give defaults quietly
    };

    // What every reader made from one file shares.
    struct Source {
        std::filesystem::path file;
        std::string assetName;
        ContentErrors* errors;
    };

    JsonReader(std::shared_ptr<const Source> source, const nlohmann::json* value, std::string pointer,
               State state);

    JsonReader Silent() const;

    // `value`, read from this reader, when it lies in `range`; otherwise the problem is recorded here and
    // the value brought into the range is returned.
    template <class T, class N>
    T InRange(const T& value, const ContentRange<N>& range) const;

    // True when the value is present. A missing value is recorded against `expected`; a silent one is not.
    bool Present(std::string_view expected) const;

    // True when the value is an object (records "an object" when it is not).
    bool ExpectObject() const;

    // True when the value is an array (records "an array" when it is not).
    bool ExpectArray() const;

    // Reads an optional field into `value`, which keeps its fallback when the field is missing or null.
    template <class T>
    bool ReadOptional(std::string_view name, T& value) const;

    bool ReadValue(bool& out) const;
    bool ReadValue(int& out) const;
    bool ReadValue(float& out) const;
    bool ReadValue(double& out) const;
    bool ReadValue(std::string& out) const;
    bool ReadValue(glm::vec2& out) const;
    bool ReadValue(glm::vec3& out) const;
    bool ReadValue(glm::vec4& out) const;
    bool ReadValue(Curve& out) const;

    template <class T>
    bool ReadValue(std::vector<T>& out) const;

    template <ContentReadable T>
    bool ReadValue(T& out) const;

    // An array of exactly out.size() numbers, each in float range.
    bool ReadNumbers(std::span<float> out, std::string_view expected) const;
    bool ReadColour(glm::vec4& out) const;
    bool ReadCurvePreset(Curve& out) const;
    bool ReadCurveKeys(Curve& out) const;
    bool ReadCurveKey(CurveKey& out) const;

    std::shared_ptr<const Source> m_Source;
    const nlohmann::json* m_Value;
    std::string m_Pointer;
    State m_State;
};

template <class T>
T JsonReader::Required(std::string_view name) const {
    return Child(name).As<T>();
}

template <class T>
T JsonReader::Optional(std::string_view name, T fallback) const {
    T value = fallback;
    if (!ReadOptional(name, value)) {
        return fallback;
    }
    return value;
}

template <class T, class N>
T JsonReader::Required(std::string_view name, const ContentRange<N>& range) const {
    return Child(name).As<T>(range);
}

template <class T, class N>
T JsonReader::Optional(std::string_view name, T fallback, const ContentRange<N>& range) const {
    T value = fallback;
    if (!ReadOptional(name, value)) {
        return ClampInto(fallback, range);
    }
    const JsonReader field = Child(name);
    if (field.m_State != State::Present || field.m_Value->is_null()) {
        return value; // a field left out keeps its fallback, which the code chose
    }
    return field.InRange(value, range);
}

template <class T, class N>
T JsonReader::As(const ContentRange<N>& range) const {
    T value{};
    if (!ReadValue(value)) {
        return ClampInto(T{}, range); // reported already
    }
    return InRange(value, range);
}

template <class T, class N>
T JsonReader::InRange(const T& value, const ContentRange<N>& range) const {
    if (IsWithin(value, range)) {
        return value;
    }
    Fail(DescribeInRange(&value, range));
    return ClampInto(value, range);
}

template <class T>
T JsonReader::As() const {
    T value{};
    if (!ReadValue(value)) {
        return T{};
    }
    return value;
}

template <class Visit>
void JsonReader::ForEach(std::string_view name, Visit&& visit) const {
    const JsonReader list = Child(name);
    if (!list.ExpectArray()) {
        return;
    }
    for (std::size_t index = 0; index < list.Size(); ++index) {
        visit(list.Element(index));
    }
}

template <class T>
bool JsonReader::ReadOptional(std::string_view name, T& value) const {
    if (m_State != State::Present) {
        return true; // an optional field of an absent object is simply absent
    }
    if (!ExpectObject()) {
        return false;
    }
    const JsonReader field = Child(name);
    if (field.m_State != State::Present || field.m_Value->is_null()) {
        return true;
    }
    return field.ReadValue(value);
}

template <class T>
bool JsonReader::ReadValue(std::vector<T>& out) const {
    if (!ExpectArray()) {
        return false;
    }
    bool allRead = true;
    for (std::size_t index = 0; index < Size(); ++index) {
        T element{};
        allRead = Element(index).ReadValue(element) && allRead;
        out.push_back(std::move(element));
    }
    return allRead;
}

template <ContentReadable T>
bool JsonReader::ReadValue(T& out) const {
    if (!Present("an object")) {
        return false;
    }
    const std::size_t problemsBefore = Errors().Count();
    out = T::Read(*this);
    return Errors().Count() == problemsBefore;
}

} // namespace engine
