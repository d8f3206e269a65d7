#include "game/grid/GridGPValues.h"

#include "engine/resources/CommonRanges.h"
namespace game {

namespace {

/// The most columns and rows a grid may have: every cell is a slot object with a collider, and the grid
/// must fit the lower part of a portrait screen.
constexpr int c_LargestGridSide = 20;

glm::ivec2 ReadIntPair(const engine::JsonReader& _Reader, std::string_view _Name,
                       const engine::ContentRange<int>& _Range) {
    const engine::JsonReader field = _Reader.Child(_Name);
    const std::vector<int> pair = field.As<std::vector<int>>();
    if (pair.size() != 2) {
        field.Fail("two integers");
        return {_Range.min, _Range.min};
    }
    return {field.Element(0).As<int>(_Range), field.Element(1).As<int>(_Range)};
}

/// The unlocked cells are the columns (or rows) from the first to the second number, both included:
/// they must lie inside the grid, or no cell could be used and the chapter could not be won.
void CheckUnlockedRange(const engine::JsonReader& _Field, glm::ivec2 _Range, int _Side) {
    if (_Field.Value() != nullptr && (_Range.x > _Range.y || _Range.y >= _Side)) {
        _Field.Fail("a first and a last index from 0 to " + std::to_string(_Side - 1) +
                    " (inside the grid's m_Size), the first not above the last");
    }
}

} // namespace

GridGPValues GridGPValues::Read(const engine::JsonReader& _Reader) {
    GridGPValues values;
    values.m_Size = ReadIntPair(_Reader, "m_Size", engine::ContentRange<int>{1, c_LargestGridSide});
    // The distance between two cells' centres.
    values.m_SlotSize = _Reader.Required<glm::vec2>("m_SlotSize", engine::ContentRange<float>{0.01f, 100.f});
    values.m_TopLeftCorner = _Reader.Required<glm::vec3>("m_TopLeftCorner", engine::ranges::c_Position);
    const engine::ContentRange<int> index{0, c_LargestGridSide - 1};
    values.m_UnlockedXRange = ReadIntPair(_Reader, "m_UnlockedXRange", index);
    values.m_UnlockedYRange = ReadIntPair(_Reader, "m_UnlockedYRange", index);
    CheckUnlockedRange(_Reader.Child("m_UnlockedXRange"), values.m_UnlockedXRange, values.m_Size.x);
    CheckUnlockedRange(_Reader.Child("m_UnlockedYRange"), values.m_UnlockedYRange, values.m_Size.y);
    values.m_SlotPrefab = _Reader.Optional<std::string>("m_SlotPrefab", values.m_SlotPrefab);
    values.m_SlotSprite = _Reader.Optional<std::string>("m_SlotSprite", values.m_SlotSprite);
    values.m_SlotColor =
        _Reader.Optional<glm::vec4>("m_SlotColor", values.m_SlotColor, engine::ranges::c_Colour);
    return values;
}

} // namespace game
