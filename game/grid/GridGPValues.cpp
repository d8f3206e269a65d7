#include "game/grid/GridGPValues.h"

namespace game {

namespace {

glm::ivec2 ReadIntPair(const engine::JsonReader& _Reader, std::string_view _Name) {
    const engine::JsonReader field = _Reader.Child(_Name);
    const std::vector<int> pair = field.As<std::vector<int>>();
    if (pair.size() != 2) {
        field.Fail("two integers");
        return {0, 0};
    }
    return {pair[0], pair[1]};
}

} // namespace

GridGPValues GridGPValues::Read(const engine::JsonReader& _Reader) {
    GridGPValues values;
    values.m_Size = ReadIntPair(_Reader, "m_Size");
    if (values.m_Size.x < 1 || values.m_Size.y < 1) {
        _Reader.Child("m_Size").Fail("at least one column and one row");
    }
    values.m_SlotSize = _Reader.Required<glm::vec2>("m_SlotSize");
    if (!(values.m_SlotSize.x > 0.f) || !(values.m_SlotSize.y > 0.f)) {
        _Reader.Child("m_SlotSize").Fail("a cell pitch greater than 0 on both axes");
    }
    values.m_TopLeftCorner = _Reader.Required<glm::vec3>("m_TopLeftCorner");
    values.m_UnlockedXRange = ReadIntPair(_Reader, "m_UnlockedXRange");
    values.m_UnlockedYRange = ReadIntPair(_Reader, "m_UnlockedYRange");
    values.m_SlotPrefab = _Reader.Optional<std::string>("m_SlotPrefab", values.m_SlotPrefab);
    values.m_SlotSprite = _Reader.Optional<std::string>("m_SlotSprite", values.m_SlotSprite);
    values.m_SlotColor = _Reader.Optional<glm::vec4>("m_SlotColor", values.m_SlotColor);
    return values;
}

} // namespace game
