/*
 * Walks a parsed JSON tree and converts the value it stands on into C++ numbers, strings, vectors,
 * colours and curves, noting whatever does not fit. Child and Element step downwards, each
 * returning a new reader with a longer pointer, and the ReadValue overloads then check the kind
 * and range before they write their result. Problems go through Fail, which pairs the expected
 * text with a shortened print of the value found. The readers share one Source, and their state
 * decides whether a failed read is reported or passes quietly because a value above it was
 * reported already.
 */
#include "engine/resources/JsonReader.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

namespace engine {
namespace {

constexpr std::string_view c_CurveExpected =
    "a curve: a preset name, {\"preset\": name} or {\"keys\": [[time, value, in, out], ...]}";
constexpr std::string_view c_ColourExpected =
    "an array of 4 numbers or a colour \"#RRGGBB\" or \"#RRGGBBAA\"";
// Counted in bytes and including the closing "...": a longer value is cut to 57 bytes plus three
// dots.
constexpr std::size_t c_LongestShownValue = 60;

// A JSON pointer token: "~" and "/" inside a name are escaped as "~0" and "~1".
std::string EscapePointerToken(std::string_view name) {
    std::string token;
    // Going character by character means the "~" of an escape just written is not escaped again:
    // "a/b~c" becomes "a~1b~0c".
    for (const char c : name) {
        if (c == '~') {
            token += "~0";
        } else if (c == '/') {
            token += "~1";
        } else {
            token += c;
        }
    }
    return token;
}

// How deep the shown value goes before its inner arrays and objects are left out.
constexpr int c_DeepestShownLevel = 3;

// Appends the value as the author wrote it to `text`, stopping once the text is long enough to be cut:
// a huge or deeply nested value is never printed whole only to be shortened.
void AppendShown(const nlohmann::json& value, int depth, std::string& text) {
    // Strictly greater, because a text of exactly 60 bytes is shown whole; one byte more is what
    // tells ShowValue to cut.
    if (text.size() > c_LongestShownValue) {
        return;
    }
    if (value.is_string()) {
        const std::string& full = value.get_ref<const std::string&>();
        // One byte more than the limit is enough to trigger the cut. The byte-wise substr can
        // split a UTF-8 character, and the replace handler makes dump substitute it where the
        // default handler would throw.
        text += nlohmann::json(full.substr(0, c_LongestShownValue + 1))
                    .dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
        return;
    }
    if (!value.is_structured()) {
        text += value.dump();
        return;
    }
    const bool isObject = value.is_object();
    // The outermost value has depth 0, so [[[[1]]]] is shown as [[[[...]]]]. Empty containers are
    // still printed as [] or {}, since they hide nothing.
    if (depth >= c_DeepestShownLevel && !value.empty()) {
        text += isObject ? "{...}" : "[...]";
        return;
    }
    text += isObject ? '{' : '[';
    bool first = true;
    // The loop may stop before the last element. The bracket added afterwards does no harm then,
    // because the text is already over the limit and ShowValue cuts its end off.
    for (auto element = value.begin(); element != value.end() && text.size() <= c_LongestShownValue;
         ++element) {
        text += first ? "" : ",";
        first = false;
        if (isObject) {
            // Wrapping the key in a JSON string gives it the same quoting, escaping and length
            // limit as a string value.
            AppendShown(nlohmann::json(element.key()), depth + 1, text);
            text += ':';
        }
        AppendShown(element.value(), depth + 1, text);
    }
    text += isObject ? '}' : ']';
}

// The value as the author wrote it, shortened when long.
std::string ShowValue(const nlohmann::json& value) {
    std::string text;
    AppendShown(value, 0, text);
    if (text.size() > c_LongestShownValue) {
        text.resize(c_LongestShownValue - 3);
        text += "...";
    }
    return text;
}

// Checked before narrowing, because converting a double beyond float's range is undefined
// behaviour. NaN fails the comparison too.
bool FitsInFloat(double value) {
    return std::abs(value) <= std::numeric_limits<float>::max();
}

// Both int limits are exact as doubles, so the comparison has no rounding error at the edges.
bool FitsInInt(double value) {
    return value >= static_cast<double>(std::numeric_limits<int>::min()) &&
           value <= static_cast<double>(std::numeric_limits<int>::max());
}

// The value of two hexadecimal digits, or -1 when either is not one.
int HexByte(char high, char low) {
    const auto digit = [](char c) -> int {
        if (c >= '0' && c <= '9') {
            return c - '0';
        }
        if (c >= 'a' && c <= 'f') {
            return c - 'a' + 10;
        }
        if (c >= 'A' && c <= 'F') {
            return c - 'A' + 10;
        }
        return -1;
    };
    const int h = digit(high);
    const int l = digit(low);
    // Valid results are 0 to 255, which leaves -1 free to mean failure: "8a" gives 8 * 16 + 10 =
    // 138.
    return (h < 0 || l < 0) ? -1 : h * 16 + l;
}

} // namespace

// The empty pointer denotes the whole document in JSON pointer notation. Only the address of
// `errors` is kept, so the collector must outlive this reader and every reader made from it.
JsonReader::JsonReader(const nlohmann::json& root, std::filesystem::path file, ContentErrors& errors,
                       std::string assetName)
    : JsonReader(std::make_shared<const Source>(Source{std::move(file), std::move(assetName), &errors}),
                 &root, "", State::Present) {}

// Callers keep one invariant: `value` is non-null exactly when `state` is Present. The methods
// rely on it when they dereference m_Value after testing only the state.
JsonReader::JsonReader(std::shared_ptr<const Source> source, const nlohmann::json* value, std::string pointer,
                       State state)
    : m_Source(std::move(source)), m_Value(value), m_Pointer(std::move(pointer)), m_State(state) {}

JsonReader JsonReader::Silent() const {
    return JsonReader(m_Source, nullptr, m_Pointer, State::Silent);
}

// Records nothing, so it can be used to probe for alternatives. A field holding null counts as
// there.
bool JsonReader::Has(std::string_view name) const {
    return m_State == State::Present && m_Value->is_object() && m_Value->contains(name);
}

std::size_t JsonReader::Size() const {
    return (m_State == State::Present && m_Value->is_array()) ? m_Value->size() : 0;
}

JsonReader JsonReader::Child(std::string_view name) const {
    // If this value is missing or not an object, that is recorded here at this pointer, and the
    // silent child keeps its own read from adding a follow-up problem.
    if (!ExpectObject()) {
        return Silent();
    }
    std::string pointer = m_Pointer + "/" + EscapePointerToken(name);
    const auto field = m_Value->find(name);
    if (field == m_Value->end()) {
        return JsonReader(m_Source, nullptr, std::move(pointer), State::Missing);
    }
    // Points into the parsed tree without copying, so the tree must not be changed while readers
    // are in use.
    return JsonReader(m_Source, &*field, std::move(pointer), State::Present);
}

JsonReader JsonReader::Element(std::size_t index) const {
    if (!ExpectArray()) {
        return Silent();
    }
    std::string pointer = m_Pointer + "/" + std::to_string(index);
    // Must come before the indexing below: operator[] on a const JSON array does not check its
    // bounds.
    if (index >= m_Value->size()) {
        return JsonReader(m_Source, nullptr, std::move(pointer), State::Missing);
    }
    return JsonReader(m_Source, &(*m_Value)[index], std::move(pointer), State::Present);
}

void JsonReader::Fail(std::string_view expected) const {
    if (m_State == State::Silent) {
        return;
    }
    // A missing value has a null m_Value, so there is nothing to print and the state has to be
    // tested first.
    const std::string found = m_State == State::Missing ? "nothing" : ShowValue(*m_Value);
    Errors().Add(ContentError{File(), m_Pointer, std::string(expected), found});
}

// Readers call this first: once it returns true, m_Value may be dereferenced.
bool JsonReader::Present(std::string_view expected) const {
    if (m_State == State::Missing) {
        Fail(expected);
    }
    return m_State == State::Present;
}

bool JsonReader::ExpectObject() const {
    if (!Present("an object")) {
        return false;
    }
    if (!m_Value->is_object()) {
        Fail("an object");
        return false;
    }
    return true;
}

bool JsonReader::ExpectArray() const {
    if (!Present("an array")) {
        return false;
    }
    if (!m_Value->is_array()) {
        Fail("an array");
        return false;
    }
    return true;
}

bool JsonReader::ReadValue(bool& out) const {
    if (!Present("true or false")) {
        return false;
    }
    if (!m_Value->is_boolean()) {
        Fail("true or false");
        return false;
    }
    out = m_Value->get<bool>();
    return true;
}

bool JsonReader::ReadValue(int& out) const {
    constexpr std::string_view expected = "an integer";
    constexpr std::string_view expectedInRange = "an integer between -2147483648 and 2147483647";
    if (!Present(expected)) {
        return false;
    }
    // Tested before is_number_integer, which is also true for unsigned values; reading a huge
    // unsigned number as int64 would wrap. 3000000000 lands here and is refused as above
    // 2147483647.
    if (m_Value->is_number_unsigned()) {
        const auto value = m_Value->get<std::uint64_t>();
        if (value > static_cast<std::uint64_t>(std::numeric_limits<int>::max())) {
            Fail(expectedInRange);
            return false;
        }
        out = static_cast<int>(value);
        return true;
    }
    if (m_Value->is_number_integer()) {
        const auto value = m_Value->get<std::int64_t>();
        // Converting to double rounds only beyond 2^53, far outside int's range, so it cannot
        // change the outcome.
        if (!FitsInInt(static_cast<double>(value))) {
            Fail(expectedInRange);
            return false;
        }
        out = static_cast<int>(value);
        return true;
    }
    if (!m_Value->is_number_float()) {
        Fail(expected);
        return false;
    }
    // Some exporters write whole numbers as 2.0; those are integers too, 2.5 is not.
    const double value = m_Value->get<double>();
    if (std::trunc(value) != value) {
        Fail(expected);
        return false;
    }
    // A whole number can still be too large: 1e10 passes the fraction test and is stopped here,
    // before a cast that would be undefined.
    if (!FitsInInt(value)) {
        Fail(expectedInRange);
        return false;
    }
    out = static_cast<int>(value);
    return true;
}

bool JsonReader::ReadValue(float& out) const {
    double value = 0.0;
    // The double overload has already recorded a missing or non-numeric value, so only the range
    // is left to check: 1e39 is a valid double but too large for float.
    if (!ReadValue(value)) {
        return false;
    }
    if (!FitsInFloat(value)) {
        Fail("a number within the range of float");
        return false;
    }
    out = static_cast<float>(value);
    return true;
}

bool JsonReader::ReadValue(double& out) const {
    if (!Present("a number")) {
        return false;
    }
    // Accepts integers as well as fractions, so 3 reads as 3.0.
    if (!m_Value->is_number()) {
        Fail("a number");
        return false;
    }
    out = m_Value->get<double>();
    return true;
}

bool JsonReader::ReadValue(std::string& out) const {
    if (!Present("a string")) {
        return false;
    }
    if (!m_Value->is_string()) {
        Fail("a string");
        return false;
    }
    out = m_Value->get<std::string>();
    return true;
}

bool JsonReader::ReadNumbers(std::span<float> out, std::string_view expected) const {
    if (!Present(expected)) {
        return false;
    }
    // A wrong length is reported against the whole array, while a bad component below is reported
    // at its own pointer, such as "/size/1".
    if (!m_Value->is_array() || m_Value->size() != out.size()) {
        Fail(expected);
        return false;
    }
    bool allRead = true;
    for (std::size_t index = 0; index < out.size(); ++index) {
        // The read stands left of && so that it runs even after a failure; swapped,
        // short-circuiting would hide the problems of later components.
        allRead = Element(index).ReadValue(out[index]) && allRead;
    }
    return allRead;
}

bool JsonReader::ReadValue(glm::vec2& out) const {
    // Reading into a local array keeps `out` untouched when only some of the components are good.
    std::array<float, 2> numbers{};
    if (!ReadNumbers(numbers, "an array of 2 numbers")) {
        return false;
    }
    out = glm::vec2(numbers[0], numbers[1]);
    return true;
}

bool JsonReader::ReadValue(glm::vec3& out) const {
    std::array<float, 3> numbers{};
    if (!ReadNumbers(numbers, "an array of 3 numbers")) {
        return false;
    }
    out = glm::vec3(numbers[0], numbers[1], numbers[2]);
    return true;
}

bool JsonReader::ReadValue(glm::vec4& out) const {
    if (m_State == State::Present && m_Value->is_string()) {
        return ReadColour(out);
    }
    std::array<float, 4> numbers{};
    if (!ReadNumbers(numbers, c_ColourExpected)) {
        return false;
    }
    out = glm::vec4(numbers[0], numbers[1], numbers[2], numbers[3]);
    return true;
}

bool JsonReader::ReadColour(glm::vec4& out) const {
    // The caller has to make sure the value is a string, as get_ref throws on any other kind.
    const std::string& text = m_Value->get_ref<const std::string&>();
    if ((text.size() != 7 && text.size() != 9) || text[0] != '#') {
        Fail(c_ColourExpected);
        return false;
    }
    glm::vec4 colour(1.0f); // opaque unless an alpha is given
    // Digit pairs start at 1, 3, 5 and, with nine characters, 7. The odd lengths allowed above
    // keep the second digit in bounds. "#FF8000" gives 1, about 0.502, 0 and the preset alpha of
    // 1.
    for (std::size_t channel = 0; channel * 2 + 1 < text.size(); ++channel) {
        const int byte = HexByte(text[channel * 2 + 1], text[channel * 2 + 2]);
        if (byte < 0) {
            Fail(c_ColourExpected);
            return false;
        }
        colour[static_cast<glm::length_t>(channel)] = static_cast<float>(byte) / 255.0f;
    }
    out = colour;
    return true;
}

bool JsonReader::ReadValue(Curve& out) const {
    if (!Present(c_CurveExpected)) {
        return false;
    }
    if (m_Value->is_string()) {
        return ReadCurvePreset(out);
    }
    // The two tests are equal when both fields are there or neither is; exactly one must be given.
    if (!m_Value->is_object() || Has("preset") == Has("keys")) {
        Fail(c_CurveExpected);
        return false;
    }
    Curve curve;
    const bool shapeRead =
        Has("preset") ? Child("preset").ReadCurvePreset(curve) : Child("keys").ReadCurveKeys(curve);
    float scale = 1.0f;
    // Read even if the shape failed, so that a bad scale is reported in the same pass. It stays 1
    // when left out or null.
    const bool scaleRead = ReadOptional("scale", scale);
    if (!shapeRead || !scaleRead) {
        return false;
    }
    out = curve.Scaled(scale);
    return true;
}

bool JsonReader::ReadCurvePreset(Curve& out) const {
    std::string expected = "a curve preset name (";
    for (const std::string_view name : Curve::PresetNames()) {
        // The text ends in "(" before the first name, which therefore gets no comma in front.
        expected += expected.back() == '(' ? "" : ", ";
        expected += name;
    }
    expected += ")";
    std::string name;
    // A missing value is reported with the list of presets, one of another kind as "a string" by
    // ReadValue.
    if (!Present(expected) || !ReadValue(name)) {
        return false;
    }
    const std::optional<Curve> preset = Curve::Preset(name);
    if (!preset) {
        Fail(expected);
        return false;
    }
    out = *preset;
    return true;
}

bool JsonReader::ReadCurveKeys(Curve& out) const {
    if (!ExpectArray()) {
        return false;
    }
    std::vector<CurveKey> keys;
    bool allRead = true;
    for (std::size_t index = 0; index < Size(); ++index) {
        CurveKey key;
        // A key that fails is still appended and the loop goes on, so every bad key is reported.
        // The false result makes ReadValue drop the curve.
        allRead = Element(index).ReadCurveKey(key) && allRead;
        keys.push_back(key);
    }
    out = Curve(std::move(keys));
    return allRead;
}

bool JsonReader::ReadCurveKey(CurveKey& out) const {
    constexpr std::string_view expected =
        "a curve key: [time, value, in, out] or {\"t\": time, \"v\": value, \"in\": in, \"out\": out}";
    // Used without a Present check: ReadCurveKeys only passes elements below Size(), which exist.
    if (m_Value->is_object()) {
        bool allRead = Child("t").ReadValue(out.time);
        allRead = Child("v").ReadValue(out.value) && allRead;
        allRead = ReadOptional("in", out.inTangent) && allRead;
        return ReadOptional("out", out.outTangent) && allRead;
    }
    // The tangents may be left out of the array form too: [time, value] is a key with flat tangents.
    if (!m_Value->is_array() || m_Value->size() < 2 || m_Value->size() > 4) {
        Fail(expected);
        return false;
    }
    // Maps array positions to fields. The size check above keeps the index within these four, and
    // [0, 1] sets time and value while the tangents keep the defaults of CurveKey.
    float* const fields[] = {&out.time, &out.value, &out.inTangent, &out.outTangent};
    bool allRead = true;
    for (std::size_t index = 0; index < m_Value->size(); ++index) {
        allRead = Element(index).ReadValue(*fields[index]) && allRead;
    }
    return allRead;
}

} // namespace engine
