/*
 * Steps through a list of sprite names by comparing game time with the time of the last change.
 * SetUp supplies the renderer, frame duration and list, OnEnable rewinds, and Update advances and
 * wraps.
 */
#include "game/ui/SpriteAnim.h"

#include "engine/core/EngineContext.h"
#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"

namespace game {

void SpriteAnim::SetUp(engine::SpriteRenderer* _Renderer, float _FrameDuration,
                       std::vector<std::string> _Sprites) {
    m_SpriteRenderer = engine::Ref<engine::SpriteRenderer>(
        _Renderer != nullptr ? _Renderer : GetGameObject().GetComponent<engine::SpriteRenderer>());
    m_FrameDuration = _FrameDuration;
    m_Sprites = std::move(_Sprites);
    if (IsActiveAndEnabled()) {
        // An enabled component may have had its OnEnable before these sprites came. Running it
        // again also resets m_FrameIndex, which could lie past the end of a shorter list.
        OnEnable();
    }
}

void SpriteAnim::OnEnable() {
    m_LastTime = engine::CurrentContext().time.GetTime();
    m_FrameIndex = 0;
    ShowFrame();
}

void SpriteAnim::Update() {
    const double now = engine::CurrentContext().time.GetTime();
    // The empty test also keeps the modulo below from dividing by zero.
    if (m_Sprites.empty() || now - m_LastTime <= m_FrameDuration) {
        return;
    }
    // At most one frame a call, and the timer restarts from the change rather than catching up.
    m_LastTime = now;
    m_FrameIndex = (m_FrameIndex + 1) % static_cast<int>(m_Sprites.size());
    ShowFrame();
}

void SpriteAnim::ShowFrame() const {
    engine::SpriteRenderer* renderer = m_SpriteRenderer.Get();
    if (renderer != nullptr && !m_Sprites.empty()) {
        renderer->SetSprite(m_Sprites[static_cast<std::size_t>(m_FrameIndex)]);
    }
}

} // namespace game
