// Places for rendered lines in the text atlas: rows of one height, a gap of one texel around each.
#include "platform/sdl/ShelfPacker.h"

#include <gtest/gtest.h>

#include <vector>

namespace platform {
namespace {

struct Placed {
    glm::ivec2 low;
    glm::ivec2 size;
};

/// Whether two places, each grown by the gap of one texel, still stay apart.
bool KeepTheirGap(const Placed& _A, const Placed& _B) {
    const auto apart = [](int _LowA, int _SizeA, int _LowB, int _SizeB) {
        return _LowA + _SizeA + 1 <= _LowB || _LowB + _SizeB + 1 <= _LowA;
    };
    return apart(_A.low.x, _A.size.x, _B.low.x, _B.size.x) || apart(_A.low.y, _A.size.y, _B.low.y, _B.size.y);
}

// A 32-texel atlas: a line as wide as it can be (30 plus a gap on both sides) fits, one texel more does
// not; lines of one height share a row until it is full, another height opens a row above; the rows end
// at the top edge exactly.
TEST(ShelfPacker, FillsRowsUpToTheEdgesAndNoFurther) {
    ShelfPacker packer(32);
    EXPECT_EQ(packer.Place({31, 4}), std::nullopt) << "wider than the atlas with its gaps";
    EXPECT_EQ(packer.Place({0, 4}), std::nullopt);
    EXPECT_EQ(packer.Place({4, -1}), std::nullopt);
    EXPECT_EQ(packer.Place({30, 4}), glm::ivec2(1, 1));
    EXPECT_EQ(packer.Place({1, 4}), glm::ivec2(1, 6)) << "the first row is full: a new row of that height";
    EXPECT_EQ(packer.Place({13, 4}), glm::ivec2(3, 6));
    EXPECT_EQ(packer.Place({14, 4}), glm::ivec2(17, 6)) << "ends on the last texel before the edge's gap";
    EXPECT_EQ(packer.Place({9, 10}), glm::ivec2(1, 11));
    EXPECT_EQ(packer.Place({5, 4}), glm::ivec2(1, 22)) << "the rows of that height are full";
    EXPECT_EQ(packer.Place({5, 5}), std::nullopt) << "a row of 6 does not fit above the one that ends at 26";
    EXPECT_EQ(packer.Place({5, 4}), glm::ivec2(7, 22));
    EXPECT_EQ(packer.Place({5, 4}), glm::ivec2(13, 22));
    packer.Clear();
    EXPECT_EQ(packer.Place({30, 30}), glm::ivec2(1, 1)) << "after starting over the whole atlas is free";
    EXPECT_EQ(packer.Place({1, 1}), std::nullopt);
}

// Many lines of a few heights: every place lies inside the atlas and keeps its gap to every other, until
// the atlas is full.
TEST(ShelfPacker, PlacesNeverTouchAndStayInside) {
    constexpr int size = 256;
    ShelfPacker packer(size);
    std::vector<Placed> placed;
    for (int index = 0;; ++index) {
        const glm::ivec2 line{7 + index * 13 % 60, 9 + index % 3 * 6};
        const std::optional<glm::ivec2> low = packer.Place(line);
        if (!low) {
            break;
        }
        ASSERT_GE(low->x, 1);
        ASSERT_GE(low->y, 1);
        ASSERT_LE(low->x + line.x + 1, size);
        ASSERT_LE(low->y + line.y + 1, size);
        for (const Placed& other : placed) {
            ASSERT_TRUE(KeepTheirGap(other, {*low, line})) << "line " << index;
        }
        placed.push_back({*low, line});
    }
    EXPECT_GT(placed.size(), 50u);
}

} // namespace
} // namespace platform
