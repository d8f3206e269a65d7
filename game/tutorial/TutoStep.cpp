#include "game/tutorial/TutoStep.h"

#include "game/progression/SaveManager.h"

namespace game {

namespace {

/// Heights and sizes on the interface, in its reference units: far beyond any screen, yet small enough
/// that no layout arithmetic on them overflows.
constexpr float c_MaxLayoutSize = 10000.f;

} // namespace

TutoStep::TutoLine TutoStep::TutoLine::Read(const engine::JsonReader& _Reader) {
    TutoLine line;
    line.m_Text = _Reader.Required<std::string>("m_Text");
    line.m_YPos = _Reader.Required<float>("m_YPos");
    if (_Reader.Has("m_YPos") && !(line.m_YPos >= 0.f && line.m_YPos <= c_MaxLayoutSize)) {
        _Reader.Child("m_YPos").Fail("a height from 0 to 10000");
    }
    line.m_YSize = _Reader.Required<float>("m_YSize");
    if (_Reader.Has("m_YSize") && !(line.m_YSize > 0.f && line.m_YSize <= c_MaxLayoutSize)) {
        _Reader.Child("m_YSize").Fail("a height above 0, at most 10000");
    }
    return line;
}

bool IsLayoutSize(const glm::vec2& _Size) {
    return _Size.x > 0.f && _Size.y > 0.f && _Size.x <= c_MaxLayoutSize && _Size.y <= c_MaxLayoutSize;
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

} // namespace game
