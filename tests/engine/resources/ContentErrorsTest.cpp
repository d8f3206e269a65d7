#include "engine/resources/ContentErrors.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(ContentErrorTest, DescribesFilePointerExpectationAndFinding) {
    const ContentError error{"content/EnemyLevels/level_01.json", "/m_Waves/2/m_Delay", "a number",
                             "\"abc\""};
    EXPECT_EQ(error.Describe(),
              "content/EnemyLevels/level_01.json: /m_Waves/2/m_Delay: expected a number, found \"abc\"");

    const ContentError wholeFile{"content/Cards/heal.json", "", "well-formed JSON", "a syntax error"};
    EXPECT_EQ(wholeFile.Describe(),
              "content/Cards/heal.json: expected well-formed JSON, found a syntax error");
}

TEST(ContentErrorsTest, CollectsProblemsInOrderAndDropsRepeats) {
    ContentErrors errors;
    EXPECT_TRUE(errors.Empty());
    errors.Add({"a.json", "/x", "a number", "true"});
    errors.Add({"b.json", "/y", "a string", "1"});
    errors.Add({"a.json", "/x", "a number", "true"});

    ASSERT_EQ(errors.Count(), 2u);
    EXPECT_EQ(errors.Describe(), "a.json: /x: expected a number, found true\n"
                                 "b.json: /y: expected a string, found 1\n");
    EXPECT_TRUE(errors.HasErrorsIn("b.json"));
    EXPECT_FALSE(errors.HasErrorsIn("c.json"));
}

} // namespace
} // namespace engine
