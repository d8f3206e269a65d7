#include "game/tutorial/TutoStep.h"

#include "engine/render/Camera.h"
#include "game/progression/SaveManager.h"
#include "game/world/MainCamera.h"

namespace game {

TutoStep::TutoLine TutoStep::TutoLine::Read(const engine::JsonReader& _Reader) {
    TutoLine line;
    line.m_Text = _Reader.Required<std::string>("m_Text");
    line.m_YPos = _Reader.Required<float>("m_YPos");
    line.m_YSize = _Reader.Required<float>("m_YSize");
    if (_Reader.Has("m_YSize") && !(line.m_YSize > 0.f)) {
        _Reader.Child("m_YSize").Fail("a height above 0");
    }
    return line;
}

void TutoStep::End() {
    if (!m_IsPlaying) {
        return;
    }
    m_IsPlaying = false;
    if (SaveManager* save = SaveManager::Instance()) {
        save->SetTutoStepDone(m_SaveKey);
    }
    onTutoStepDone.Raise(this);
}

bool TutoStep::IsDone() const {
    const SaveManager* save = SaveManager::Instance();
    return save != nullptr && save->IsTutoStepDone(m_SaveKey);
}

glm::vec3 TutoStep::GetUIPos(const glm::vec3& _WorldPos) {
    const MainCamera* cameras = MainCamera::Instance();
    const engine::Camera* camera = cameras != nullptr ? cameras->GetWorldCamera() : nullptr;
    return camera != nullptr ? camera->WorldToScreenPoint(_WorldPos) : _WorldPos;
}

} // namespace game
