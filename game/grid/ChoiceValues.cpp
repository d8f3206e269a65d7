/*
 * Fills the choice board's values from two sections of the scene file, handing the reader the
 * range each number must lie in.
 */
#include "game/grid/ChoiceValues.h"

#include "engine/resources/CommonRanges.h"
namespace game {

ChoiceValues ChoiceValues::Read(const engine::JsonReader& _Scene) {
    ChoiceValues values;
    const engine::JsonReader manager = _Scene.Child("ChoiceManager");
    // The one value read as optional: the struct's own default is passed as the fallback, so that
    // default lives in one place.
    values.m_ChoiceBoardPrefab =
        manager.Optional<std::string>("m_ChoiceBoardPrefab", values.m_ChoiceBoardPrefab);
    values.m_ChoiceBoardPos = manager.Required<glm::vec3>("m_ChoiceBoardPos", engine::ranges::c_Position);
    // Items dealt at once, side by side on the board.
    values.m_RerollItemCount = manager.Required<int>("m_RerollItemCount", engine::ContentRange<int>{1, 10});
    const engine::JsonReader board = _Scene.Child("ChoiceBoard");
    values.m_Width = board.Required<float>("m_Width", engine::ContentRange<float>{0.01f, 10000.f});
    values.m_MoveDuration = board.Required<float>("m_MoveDuration", engine::ranges::c_Delay);
    values.m_MoveCurve = board.Required<engine::Curve>("m_MoveCurve");
    return values;
}

} // namespace game
