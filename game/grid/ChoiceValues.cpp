#include "game/grid/ChoiceValues.h"

namespace game {

ChoiceValues ChoiceValues::Read(const engine::JsonReader& _Scene) {
    ChoiceValues values;
    const engine::JsonReader manager = _Scene.Child("ChoiceManager");
    values.m_ChoiceBoardPrefab =
        manager.Optional<std::string>("m_ChoiceBoardPrefab", values.m_ChoiceBoardPrefab);
    values.m_ChoiceBoardPos = manager.Required<glm::vec3>("m_ChoiceBoardPos");
    values.m_RerollItemCount = manager.Required<int>("m_RerollItemCount");
    if (values.m_RerollItemCount < 1) {
        manager.Child("m_RerollItemCount").Fail("at least one item per deal");
    }
    const engine::JsonReader board = _Scene.Child("ChoiceBoard");
    values.m_Width = board.Required<float>("m_Width");
    if (!(values.m_Width > 0.f)) {
        board.Child("m_Width").Fail("a positive width");
    }
    values.m_MoveDuration = board.Required<float>("m_MoveDuration");
    if (!(values.m_MoveDuration >= 0.f)) {
        board.Child("m_MoveDuration").Fail("a duration of 0 seconds or more");
    }
    values.m_MoveCurve = board.Required<engine::Curve>("m_MoveCurve");
    return values;
}

} // namespace game
