// A table of kinds chosen by name finds its entries and says which names there are.
#include "engine/resources/NamedChoices.h"

#include <gtest/gtest.h>

namespace {

constexpr engine::NamedChoices<int, 3> c_Shapes{{{"Point", 0}, {"Circle", 1}, {"Segment", 2}}};

TEST(NamedChoices, FindsEachNameExactlyAndListsThemAllInTheError) {
    for (const auto& [name, value] : c_Shapes) {
        const auto* found = engine::FindChoice(c_Shapes, name);
        ASSERT_NE(found, nullptr) << name;
        EXPECT_EQ(found->value, value);
    }
    for (const char* unknown : {"", "point", "Segment ", "Square"}) {
        EXPECT_EQ(engine::FindChoice(c_Shapes, unknown), nullptr) << unknown;
    }
    EXPECT_EQ(engine::OneOf(c_Shapes), "one of Point, Circle, Segment");
    static_assert(engine::FindChoice(c_Shapes, "Circle")->value == 1);
}

} // namespace
