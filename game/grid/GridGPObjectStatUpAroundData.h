#pragma once

#include "game/grid/GridGPObjectData.h"
#include "game/stats/TempStatModifier.h"

#include <glm/glm.hpp>
#include <string>
#include <vector>

namespace game {

/// The stat bonus: while it sits on the grid, every ally unit of the unit objects that touch it gets its
/// temporary modifiers, stronger with each merge level. Content of "Grid/ObjectBonuses"
/// ("m_Kind": "StatUpAround").
class GridGPObjectStatUpAroundData : public GridGPObjectData {
public:
    /// Sprite shown on the object.
    std::string m_Icon;
    /// The stat changes at merge level 0 (their m_Identifier is not used).
    std::vector<TempStatModifier> m_TempStatModifiers;
    /// Colour of the kind's blocks.
    glm::vec4 m_BlockColor{1.f};

    static GridGPObjectStatUpAroundData Read(const engine::JsonReader& _Reader);
};

} // namespace game
