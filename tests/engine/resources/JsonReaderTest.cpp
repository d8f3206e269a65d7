/*
 * Checks how JsonReader turns JSON into typed values and which problems it records when a value is
 * missing or unfit. Each test hands a small text to Reader, reads fields from the result, then
 * compares the values, the recorded problems or both. Child, Element and ForEach lead to further
 * readers whose problems land in the same list, m_Errors, each with the pointer of the value
 * concerned. A bad value does not stop the reading: the caller gets a zero or the given fallback
 * and carries on, so one pass can record several problems.
 */
#include "engine/resources/JsonReader.h"

#include <functional>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace engine {
namespace {

using ::testing::ElementsAre;

// A fixture that parses a small document and reads it as if it came from content/EnemyLevels/level_01.json.
class JsonReaderTest : public ::testing::Test {
protected:
    // The document and the error list are members so that both outlive the reader a test holds. A
    // second call in one test would replace the document but keep the errors recorded so far.
    // Malformed text makes parse throw, so it ends the test instead of adding to m_Errors.
    JsonReader Reader(std::string_view text) {
        m_Json = nlohmann::json::parse(text);
        return JsonReader(m_Json, "content/EnemyLevels/level_01.json", m_Errors, "level_01");
    }

    // Keeps the order of recording, so an ElementsAre on the result checks the number, order and
    // exact wording of the problems.
    std::vector<std::string> Problems() const {
        std::vector<std::string> lines;
        for (const ContentError& error : m_Errors) {
            lines.push_back(error.Describe());
        }
        return lines;
    }

    ContentErrors m_Errors;

private:
    nlohmann::json m_Json;
};

// A nested record read through its own Read, as the game's data assets are.
struct Wave {
    float delay = 0.0f;
    std::vector<std::string> enemies;

    // Required<std::vector<Wave>> builds its elements through this function, and tests also call
    // it directly on an element's reader.
    static Wave Read(const JsonReader& reader) {
        // Braced initialisers are evaluated left to right, so a problem with m_Delay is recorded
        // before one with m_Enemies. AProblemDeepInAnArrayNamesItsFullPointer relies on that
        // order.
        return {reader.Required<float>("m_Delay"),
                reader.Optional<std::vector<std::string>>("m_Enemies", {})};
    }
};

TEST_F(JsonReaderTest, ReadsEveryKindOfField) {
    const JsonReader reader = Reader(R"({
        "m_Flag": true, "m_Count": 3, "m_WholeFloat": 2.0, "m_Speed": 1.5, "m_Precise": 0.1,
        "m_Name": "archer", "m_Offset": [1, 2], "m_Position": [1, -2, 3.5], "m_Tint": [0.1, 0.2, 0.3, 0.4],
        "m_Color": "#FF8000", "m_BgColor": "#00ff0080", "m_Counts": [4, 5, 6],
        "m_Nested": {"m_Inner": 9}, "m_NotReadByAnyone": {"whatever": [1, 2]}
    })");

    EXPECT_EQ(reader.Required<bool>("m_Flag"), true);
    EXPECT_EQ(reader.Required<int>("m_Count"), 3);
    // A number written with a fraction part of zero still counts as an integer; 2.5 is refused in
    // the table below.
    EXPECT_EQ(reader.Required<int>("m_WholeFloat"), 2);
    EXPECT_EQ(reader.Required<float>("m_Speed"), 1.5f);
    // Must match the double literal exactly. A detour through float would give about 0.1000000015
    // and fail.
    EXPECT_EQ(reader.Required<double>("m_Precise"), 0.1);
    EXPECT_EQ(reader.Required<std::string>("m_Name"), "archer");
    EXPECT_EQ(reader.Required<glm::vec2>("m_Offset"), glm::vec2(1.0f, 2.0f));
    EXPECT_EQ(reader.Required<glm::vec3>("m_Position"), glm::vec3(1.0f, -2.0f, 3.5f));
    EXPECT_EQ(reader.Required<glm::vec4>("m_Tint"), glm::vec4(0.1f, 0.2f, 0.3f, 0.4f));
    // Each pair of hex digits is divided by 255: FF gives 1, 80 is 128 and gives 128/255, 00 gives
    // 0. Six digits leave alpha at 1.
    EXPECT_EQ(reader.Required<glm::vec4>("m_Color"), glm::vec4(1.0f, 128.0f / 255.0f, 0.0f, 1.0f));
    // Lower-case digits work too, and a fourth pair sets alpha, here 80 for 128/255.
    EXPECT_EQ(reader.Required<glm::vec4>("m_BgColor"), glm::vec4(0.0f, 1.0f, 0.0f, 128.0f / 255.0f));
    EXPECT_EQ(reader.Required<std::vector<int>>("m_Counts"), (std::vector<int>{4, 5, 6}));
    EXPECT_EQ(reader.Child("m_Nested").Required<int>("m_Inner"), 9);
    EXPECT_EQ(reader.AssetName(), "level_01");
    // Also shows that m_NotReadByAnyone, a field no code asks for, is not reported.
    EXPECT_TRUE(m_Errors.Empty()) << m_Errors.Describe();
}

TEST_F(JsonReaderTest, OptionalFieldsFallBackWhenMissingOrNull) {
    const JsonReader reader = Reader(R"({"m_Given": 4, "m_Null": null})");
    EXPECT_EQ(reader.Optional<int>("m_Given", 7), 4);
    EXPECT_EQ(reader.Optional<int>("m_Absent", 7), 7);
    // An explicit null counts as absent, so the fallback is used without a problem.
    EXPECT_EQ(reader.Optional<std::string>("m_Null", "none"), "none");
    // Child on a missing group records nothing by itself; the reader it returns treats its fields
    // as missing, so optional ones fall back.
    EXPECT_EQ(reader.Child("m_AbsentGroup").Optional<float>("m_Speed", 2.0f), 2.0f);
    EXPECT_TRUE(m_Errors.Empty()) << m_Errors.Describe();
}

// The fallback is returned here as well, but unlike a missing or null field the mistyped one
// leaves a problem behind.
TEST_F(JsonReaderTest, AnOptionalFieldOfTheWrongTypeIsStillAProblem) {
    const JsonReader reader = Reader(R"({"m_Speed": "fast"})");
    EXPECT_EQ(reader.Optional<float>("m_Speed", 2.0f), 2.0f);
    EXPECT_THAT(
        Problems(),
        ElementsAre(R"(content/EnemyLevels/level_01.json: /m_Speed: expected a number, found "fast")"));
}

TEST_F(JsonReaderTest, ReadsArraysElementByElement) {
    const JsonReader reader =
        Reader(R"({"m_Waves": [{"m_Delay": 1}, {"m_Delay": 2.5, "m_Enemies": ["crab"]}]})");
    std::vector<float> delays;
    reader.ForEach("m_Waves",
                   [&](const JsonReader& wave) { delays.push_back(wave.Required<float>("m_Delay")); });
    EXPECT_THAT(delays, ElementsAre(1.0f, 2.5f));

    EXPECT_EQ(reader.Child("m_Waves").Size(), 2u);
    // Elements count from 0 and appear in the pointer as plain numbers, so the second wave is
    // /m_Waves/1.
    EXPECT_EQ(reader.Child("m_Waves").Element(1).Pointer(), "/m_Waves/1");
    // The first wave has no m_Enemies; Wave::Read takes the empty fallback for it, which is why
    // m_Errors stays empty.
    const std::vector<Wave> waves = reader.Required<std::vector<Wave>>("m_Waves");
    ASSERT_EQ(waves.size(), 2u);
    EXPECT_THAT(waves[1].enemies, ElementsAre("crab"));
    EXPECT_TRUE(m_Errors.Empty()) << m_Errors.Describe();
}

TEST_F(JsonReaderTest, ReadsCurvesInEveryAuthoredForm) {
    const JsonReader reader = Reader(R"({
        "m_ByName": "EaseInOut",
        "m_Scaled": {"preset": "Linear", "scale": 2},
        "m_ByArrays": {"keys": [[0, 0, 1, 1], [2, 2, 1, 1]]},
        "m_ByObjects": {"keys": [{"t": 1, "v": 5, "out": 2}, {"t": 0, "v": 3}]},
        "m_ShortKeys": {"keys": [[0, 4], [1, 8]]},
        "m_NoKeys": {"keys": []}
    })");

    EXPECT_EQ(reader.Required<Curve>("m_ByName"), Curve::EaseInOut());
    // The scale multiplies values, not time: Linear gives 0.5 at 0.5, and times 2 that is 1.
    // Stretching time would give a different result.
    EXPECT_FLOAT_EQ(reader.Required<Curve>("m_Scaled").Evaluate(0.5f), 1.0f);
    // Past the last key the curve holds its end value, 1 times the scale of 2.
    EXPECT_FLOAT_EQ(reader.Required<Curve>("m_Scaled").Evaluate(3.0f), 2.0f);
    EXPECT_EQ(reader.Required<Curve>("m_ByArrays"), Curve({{0, 0, 1, 1}, {2, 2, 1, 1}}));
    // The keys are written with time 1 before time 0, yet the curve equals one listed in time
    // order. Tangents left out become 0.
    EXPECT_EQ(reader.Required<Curve>("m_ByObjects"), Curve({{0, 3, 0, 0}, {1, 5, 0, 2}}));
    EXPECT_EQ(reader.Required<Curve>("m_ShortKeys"), Curve({{0, 4, 0, 0}, {1, 8, 0, 0}}));
    // An empty key list is a valid, empty curve and not a problem.
    EXPECT_TRUE(reader.Required<Curve>("m_NoKeys").Empty());
    EXPECT_TRUE(m_Errors.Empty()) << m_Errors.Describe();
}

// A field of the wrong kind: the one problem recorded, naming the pointer of the bad value.
struct WrongFieldCase {
    // Becomes part of the test name through the lambda at the end of the table, so it must be
    // unique and hold just letters, digits and underscores.
    std::string label;
    std::string field; // the JSON of "m_Field"
    // Hides the type being read, so cases for float, vectors and curves fit in one table.
    std::function<void(const JsonReader&)> read;
    std::string problem; // after "content/EnemyLevels/level_01.json: "
};

// Found by GoogleTest when it prints a parameter; without it a failure would show the raw bytes of
// the struct.
void PrintTo(const WrongFieldCase& c, std::ostream* os) {
    *os << c.label;
}

class JsonReaderWrongFieldTest : public JsonReaderTest,
                                 public ::testing::WithParamInterface<WrongFieldCase> {};

TEST_P(JsonReaderWrongFieldTest, RecordsOneProblemAtTheBadValue) {
    const WrongFieldCase& c = GetParam();
    // The field text is spliced in unquoted, so each case must supply valid JSON, with its own
    // quotes for a string. The value 2.5 yields {"m_Other": 1, "m_Field": 2.5}.
    c.read(Reader(R"({"m_Other": 1, "m_Field": )" + c.field + "}"));
    EXPECT_THAT(Problems(), ElementsAre("content/EnemyLevels/level_01.json: " + c.problem));
}

// Drops the value read, because the table compares just the problem.
template <class T>
std::function<void(const JsonReader&)> ReadField() {
    return [](const JsonReader& reader) {
        reader.Required<T>("m_Field");
    };
}

// The pointer goes down to the innermost bad value: [1, "x", 3] read as a vec3 blames /m_Field/1,
// while a wrong length blames /m_Field itself. The found part is compact JSON without spaces, cut
// short with dots when long. Range cases lie just outside what the type holds: 3000000000 exceeds
// 2147483647, and 1e39 exceeds the largest float, about 3.4e38.
INSTANTIATE_TEST_SUITE_P(
    Table, JsonReaderWrongFieldTest,
    ::testing::Values(
        WrongFieldCase{"TextForNumber", R"("abc")", ReadField<float>(),
                       R"(/m_Field: expected a number, found "abc")"},
        WrongFieldCase{"FractionForInteger", "2.5", ReadField<int>(),
                       "/m_Field: expected an integer, found 2.5"},
        WrongFieldCase{"TextForInteger", "\"3\"", ReadField<int>(),
                       "/m_Field: expected an integer, found \"3\""},
        WrongFieldCase{"IntegerTooLarge", "3000000000", ReadField<int>(),
                       "/m_Field: expected an integer between -2147483648 and 2147483647, found 3000000000"},
        WrongFieldCase{"IntegerTooSmall", "-3000000000", ReadField<int>(),
                       "/m_Field: expected an integer between -2147483648 and 2147483647, found -3000000000"},
        WrongFieldCase{"NumberBeyondFloat", "1e39", ReadField<float>(),
                       "/m_Field: expected a number within the range of float, found 1e+39"},
        WrongFieldCase{"NumberForBool", "1", ReadField<bool>(), "/m_Field: expected true or false, found 1"},
        WrongFieldCase{"NumberForString", "5", ReadField<std::string>(),
                       "/m_Field: expected a string, found 5"},
        WrongFieldCase{"ShortVector", "[1, 2]", ReadField<glm::vec3>(),
                       "/m_Field: expected an array of 3 numbers, found [1,2]"},
        WrongFieldCase{"TextInVector", R"([1, "x", 3])", ReadField<glm::vec3>(),
                       R"(/m_Field/1: expected a number, found "x")"},
        WrongFieldCase{
            "ShortColour", R"("#12345")", ReadField<glm::vec4>(),
            R"(/m_Field: expected an array of 4 numbers or a colour "#RRGGBB" or "#RRGGBBAA", found "#12345")"},
        WrongFieldCase{
            "NotHexColour", R"("#GG0000")", ReadField<glm::vec4>(),
            R"(/m_Field: expected an array of 4 numbers or a colour "#RRGGBB" or "#RRGGBBAA", found "#GG0000")"},
        WrongFieldCase{"ElementOfList", "[1, 2.5, 3]", ReadField<std::vector<int>>(),
                       "/m_Field/1: expected an integer, found 2.5"},
        WrongFieldCase{"ObjectForList", R"({"a": 1})", ReadField<std::vector<int>>(),
                       R"(/m_Field: expected an array, found {"a":1})"},
        WrongFieldCase{"UnknownCurvePreset", R"("Wobble")", ReadField<Curve>(),
                       "/m_Field: expected a curve preset name (Linear, EaseInOut, EaseIn, EaseOut, Bell, "
                       "Constant), found \"Wobble\""},
        WrongFieldCase{
            "UnknownPresetInObject", R"({"preset": "Wobble"})", ReadField<Curve>(),
            "/m_Field/preset: expected a curve preset name (Linear, EaseInOut, EaseIn, EaseOut, Bell, "
            "Constant), found \"Wobble\""},
        WrongFieldCase{
            "CurveWithoutShape", R"({"scale": 2})", ReadField<Curve>(),
            R"(/m_Field: expected a curve: a preset name, {"preset": name} or {"keys": [[time, value, in, out], ...]}, found {"scale":2})"},
        WrongFieldCase{"CurveScaleNotANumber", R"({"preset": "Linear", "scale": "big"})", ReadField<Curve>(),
                       R"(/m_Field/scale: expected a number, found "big")"},
        WrongFieldCase{"CurveKeyValueNotANumber", R"({"keys": [[0, 1], [1, "x"]]})", ReadField<Curve>(),
                       R"(/m_Field/keys/1/1: expected a number, found "x")"},
        WrongFieldCase{"CurveKeyWithoutValue", R"({"keys": [{"t": 0}]})", ReadField<Curve>(),
                       "/m_Field/keys/0/v: expected a number, found nothing"},
        WrongFieldCase{
            "CurveKeyTooLong", R"({"keys": [[0, 1, 2, 3, 4]]})", ReadField<Curve>(),
            R"(/m_Field/keys/0: expected a curve key: [time, value, in, out] or {"t": time, "v": value, "in": in, "out": out}, found [0,1,2,3,4])"},
        WrongFieldCase{"NestedRecordField", R"([{"m_Delay": 1}, {"m_Delay": false}])",
                       ReadField<std::vector<Wave>>(), "/m_Field/1/m_Delay: expected a number, found false"},
        WrongFieldCase{
            "LongValueShortened",
            R"("aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa")", ReadField<int>(),
            R"(/m_Field: expected an integer, found "aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa...)"}),
    [](const auto& info) { return info.param.label; });

TEST_F(JsonReaderTest, AMissingRequiredFieldIsNamedWithWhatWasExpected) {
    const JsonReader reader = Reader(R"({"m_Waves": []})");
    EXPECT_EQ(reader.Required<float>("m_Delay"), 0.0f);
    // A slash inside a field name is written as ~1 in a JSON pointer, since a bare slash would
    // read as a step into a nested value.
    EXPECT_EQ(reader.Required<glm::vec3>("m_Spawn/Point"), glm::vec3(0.0f));
    // A missing array is a problem, but the callback must not run; FAIL would be reached if it
    // did.
    reader.ForEach("m_Layouts", [](const JsonReader&) { FAIL() << "no elements to visit"; });
    EXPECT_THAT(
        Problems(),
        ElementsAre("content/EnemyLevels/level_01.json: /m_Delay: expected a number, found nothing",
                    "content/EnemyLevels/level_01.json: /m_Spawn~1Point: expected an array of 3 numbers, "
                    "found nothing",
                    "content/EnemyLevels/level_01.json: /m_Layouts: expected an array, found nothing"));
}

TEST_F(JsonReaderTest, AProblemDeepInAnArrayNamesItsFullPointer) {
    const JsonReader reader = Reader(R"({"m_Waves": [
        {"m_Delay": 1, "m_Enemies": ["crab"]},
        {"m_Delay": 2},
        {"m_Delay": "abc", "m_Enemies": ["crab", 7]}
    ]})");
    std::vector<Wave> waves;
    // A wave with bad fields is still pushed, so three waves arrive. In the last one both problems
    // are recorded, because reading goes on after the bad m_Delay, which becomes 0.
    reader.ForEach("m_Waves", [&](const JsonReader& wave) { waves.push_back(Wave::Read(wave)); });

    ASSERT_EQ(waves.size(), 3u);
    EXPECT_EQ(waves[2].delay, 0.0f);
    EXPECT_THAT(
        Problems(),
        ElementsAre(
            R"(content/EnemyLevels/level_01.json: /m_Waves/2/m_Delay: expected a number, found "abc")",
            "content/EnemyLevels/level_01.json: /m_Waves/2/m_Enemies/1: expected a string, found 7"));
}

TEST_F(JsonReaderTest, AnElementPastTheEndIsMissing) {
    const JsonReader reader = Reader(R"({"m_List": [1, 2]})");
    // Indices 0 and 1 exist, so Element(3) leads to a missing value; reading it yields 0 and one
    // problem that names the requested index.
    EXPECT_EQ(reader.Child("m_List").Element(3).As<int>(), 0);
    EXPECT_THAT(
        Problems(),
        ElementsAre("content/EnemyLevels/level_01.json: /m_List/3: expected an integer, found nothing"));
}

TEST_F(JsonReaderTest, AValueThatShouldHoldFieldsIsReportedOnceNotForEveryField) {
    const JsonReader reader = Reader(R"({"m_Settings": 5, "m_List": "none"})");
    const JsonReader settings = reader.Child("m_Settings");
    // The parent value is 5, not an object, so the blame goes to /m_Settings once. These two reads
    // and the one through m_Deeper return zeros without adding a problem per field.
    EXPECT_EQ(settings.Required<float>("m_Speed"), 0.0f);
    EXPECT_EQ(settings.Required<int>("m_Count"), 0);
    EXPECT_EQ(settings.Child("m_Deeper").Required<int>("m_Count"), 0);
    // The text "none" has no elements, so the problem names /m_List as not being an array rather
    // than /m_List/0 as missing.
    EXPECT_EQ(reader.Child("m_List").Element(0).As<int>(), 0);
    EXPECT_THAT(
        Problems(),
        ElementsAre("content/EnemyLevels/level_01.json: /m_Settings: expected an object, found 5",
                    R"(content/EnemyLevels/level_01.json: /m_List: expected an array, found "none")"));
}

TEST_F(JsonReaderTest, AssetsReportTheirOwnRulesAtTheField) {
    const JsonReader reader = Reader(R"({"m_Prefab": "Nope"})");
    // The caller supplies just the words after "expected"; the reader adds the file, the pointer
    // and the value found.
    reader.Child("m_Prefab").Fail("a known template name");
    EXPECT_THAT(
        Problems(),
        ElementsAre(
            R"(content/EnemyLevels/level_01.json: /m_Prefab: expected a known template name, found "Nope")"));
}

} // namespace
} // namespace engine
