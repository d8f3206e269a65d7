#pragma once

#include "engine/math/Curve.h"
#include "engine/resources/JsonReader.h"

#include <glm/glm.hpp>
#include <string>

namespace game {

/// The authored values of the choice board and its manager (content/scenes/Game.json, "ChoiceManager"
/// and "ChoiceBoard").
struct ChoiceValues {
    /// The board's template, where it is created and how many items a random deal makes.
    std::string m_ChoiceBoardPrefab = "ChoiceBoard";
    glm::vec3 m_ChoiceBoardPos{0.f};
    int m_RerollItemCount = 3;
    /// Width of the row (world units, centred on the board), and the glide of items to their places:
    /// seconds of real time and progress-to-weight curve.
    float m_Width = 9.f;
    float m_MoveDuration = 0.25f;
    engine::Curve m_MoveCurve = engine::Curve::EaseOut();

    /// Reads both sections from the scene file's root.
    static ChoiceValues Read(const engine::JsonReader& _Scene);
};

} // namespace game
