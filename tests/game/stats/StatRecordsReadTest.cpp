/*
 * Checks how two kinds of stat record, a temporary modifier and a number format, are read from
 * JSON. Each test parses a literal through the fixture's Reader, hands the reader to the record's
 * static Read, and then looks at the returned fields and at the fixture's error list. Rejected
 * values are collected in that list, so a test that expects a certain number of problems has to
 * start from an empty one.
 */
#include "game/stats/StatFormat.h"
#include "game/stats/TempStatModifier.h"

#include "engine/resources/JsonReader.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace game {
namespace {

using ::testing::HasSubstr;

class StatRecordsReadTest : public ::testing::Test {
protected:
    // The parsed text is kept in a member, not a local, so it still exists when the returned
    // reader is used. The next call overwrites it, so finish with one reader before asking for
    // another.
    engine::JsonReader Reader(std::string_view _Text) {
        m_Json = nlohmann::json::parse(_Text);
        return engine::JsonReader(m_Json, "content/Grid/ObjectBonuses/bonus_damage.json", m_Errors,
                                  "bonus_damage");
    }

    engine::ContentErrors m_Errors;

private:
    nlohmann::json m_Json;
};

TEST_F(StatRecordsReadTest, ModifierTypeIsReadByNumberOrByName) {
    const auto byNumber =
        TempStatModifier::Read(Reader(R"({"m_Key":"Damage","m_ModifierType":1,"m_Value":1.5})"));
    EXPECT_EQ(byNumber.m_Key, "Damage");
    EXPECT_EQ(byNumber.m_ModifierType, ModifierType::MULTIPLIER);
    EXPECT_EQ(byNumber.m_Value, 1.5f);
    EXPECT_EQ(byNumber.m_Identifier, 0);

    const auto byName = TempStatModifier::Read(
        Reader(R"({"m_Key":"Range","m_ModifierType":"OFFSET_PERCENT","m_Value":0.1})"));
    EXPECT_EQ(byName.m_ModifierType, ModifierType::OFFSET_PERCENT);
    EXPECT_TRUE(m_Errors.Empty()) << m_Errors.Describe();
}

TEST_F(StatRecordsReadTest, ABadModifierTypeNamesTheFileAndTheField) {
    // A number that is no modifier type, an unknown name, and no field at all: the type has no
    // default.
    for (const char* text : {R"({"m_Key":"Damage","m_ModifierType":4,"m_Value":1})",
                             R"({"m_Key":"Damage","m_ModifierType":"TIMES","m_Value":1})",
                             R"({"m_Key":"Damage","m_Value":1})"}) {
        // Cleared each round so that the count of 1 belongs to this text alone.
        m_Errors = {};
        TempStatModifier::Read(Reader(text));
        ASSERT_EQ(m_Errors.Count(), 1u) << text;
        const std::string problem = m_Errors.Describe();
        EXPECT_THAT(problem, HasSubstr("bonus_damage.json"));
        EXPECT_THAT(problem, HasSubstr("/m_ModifierType"));
        EXPECT_THAT(problem, HasSubstr("a modifier type"));
    }
}

TEST_F(StatRecordsReadTest, StatFormatDefaultsAndRejectsNegativeDigits) {
    // Every field is optional, so an empty object gives a plain format.
    const StatFormat plain = StatFormat::Read(Reader(R"({})"));
    EXPECT_FALSE(plain.m_ToPercent);
    EXPECT_FALSE(plain.m_DisplaySign);
    EXPECT_EQ(plain.m_DigitCount, 0);

    const StatFormat percent =
        StatFormat::Read(Reader(R"({"m_ToPercent":true,"m_DisplaySign":true,"m_DigitCount":1})"));
    EXPECT_TRUE(percent.m_ToPercent);
    EXPECT_TRUE(percent.m_DisplaySign);
    EXPECT_EQ(percent.m_DigitCount, 1);
    EXPECT_TRUE(m_Errors.Empty());

    StatFormat::Read(Reader(R"({"m_DigitCount":-2})"));
    EXPECT_THAT(m_Errors.Describe(), HasSubstr("/m_DigitCount"));
}

} // namespace
} // namespace game
