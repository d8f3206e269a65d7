#include "game/stats/StatSheet.h"

#include "engine/core/Engine.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace game {
namespace {

using Visited = std::vector<std::pair<StatName, float>>;

Visited VisitAll(const StatSheet& _Sheet) {
    Visited visited;
    _Sheet.ForEach([&](StatName _Name, float _Value) { visited.emplace_back(_Name, _Value); });
    return visited;
}

// The known stats sit in the sheet itself and content's own stats in a list beside it: a sheet that
// mixes both reads, counts and visits them as one, in id order, and rewriting a stat adds nothing.
TEST(StatSheetTest, KnownAndContentStatsReadCountAndVisitAsOneSheetInIdOrder) {
    engine::Engine engine;
    const StatName first = StatName::FromId(0);
    const StatName lastKnown =
        StatName::FromId(static_cast<std::uint32_t>(StatName::c_KnownNames.size() - 1));
    const StatName content("SheetTestOwnStat");
    const StatName laterContent("SheetTestLaterStat");
    ASSERT_EQ(content.Id(), StatName::c_KnownNames.size());
    ASSERT_EQ(laterContent.Id(), content.Id() + 1);

    StatSheet sheet;
    EXPECT_TRUE(sheet.IsEmpty());
    for (StatName name : {first, lastKnown, content, laterContent, Stats::c_Damage}) {
        EXPECT_FALSE(sheet.Has(name));
    }
    sheet.Set(laterContent, 4.f);
    sheet.Set(lastKnown, 2.f);
    sheet.Set(content, 3.f);
    sheet.Set(first, 1.f);
    sheet.Set(lastKnown, -2.f);

    EXPECT_EQ(sheet.Count(), 4);
    EXPECT_FALSE(sheet.Has(Stats::c_Damage));
    ASSERT_NE(sheet.Find(lastKnown), nullptr);
    EXPECT_EQ(*sheet.Find(lastKnown), -2.f);
    ASSERT_NE(sheet.Find(content), nullptr);
    EXPECT_EQ(*sheet.Find(content), 3.f);
    EXPECT_EQ(VisitAll(sheet),
              (Visited{{first, 1.f}, {lastKnown, -2.f}, {content, 3.f}, {laterContent, 4.f}}));

    // A copy is a sheet of its own.
    StatSheet copy = sheet;
    copy.Set(first, 10.f);
    copy.Set(content, 30.f);
    EXPECT_EQ(*sheet.Find(first), 1.f);
    EXPECT_EQ(*sheet.Find(content), 3.f);
    EXPECT_EQ(copy.Count(), 4);
}

// A content stat whose id lies beyond those the sheet has room for yet leaves the ids before it absent.
TEST(StatSheetTest, AContentStatFarPastTheOthersLeavesTheGapAbsent) {
    engine::Engine engine;
    std::vector<StatName> names;
    for (const char* text : {"SheetGapA", "SheetGapB", "SheetGapC"}) {
        names.emplace_back(text);
    }
    StatSheet sheet;
    sheet.Set(names.back(), 5.f);
    EXPECT_FALSE(sheet.Has(names[0]));
    EXPECT_FALSE(sheet.Has(names[1]));
    EXPECT_EQ(*sheet.Find(names.back()), 5.f);
    EXPECT_EQ(sheet.Count(), 1);
    EXPECT_EQ(VisitAll(sheet), (Visited{{names.back(), 5.f}}));
}

} // namespace
} // namespace game
