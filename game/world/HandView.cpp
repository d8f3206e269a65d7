/*
 * Moves an image to the pointer and swaps its sprite on press and release. Update handles the
 * sprite and LateUpdate the position, each skipping its object when that is gone.
 */
#include "game/world/HandView.h"

#include "engine/core/EngineContext.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace game {

void HandView::SetParts(engine::RectTransform* _HandTr, engine::Image* _Hand, std::string _HoldSprite,
                        std::string _ReleaseSprite) {
    m_HandTr = _HandTr;
    m_Hand = _Hand;
    m_HandHoldSprite = std::move(_HoldSprite);
    m_HandReleaseSprite = std::move(_ReleaseSprite);
}

void HandView::Update() {
    const engine::Input& input = engine::CurrentContext().input;
    // The flag pairs a release with a press seen here, so a release alone changes nothing.
    if (!m_IsInputHold && input.GetPointerDown()) {
        m_IsInputHold = true;
        if (engine::Image* hand = m_Hand.Get()) {
            hand->SetSprite(m_HandHoldSprite);
        }
    }
    // Not an else of the press: when both arrive in one frame, the release sprite is the one left
    // showing.
    if (m_IsInputHold && input.GetPointerUp()) {
        m_IsInputHold = false;
        if (engine::Image* hand = m_Hand.Get()) {
            hand->SetSprite(m_HandReleaseSprite);
        }
    }
}

void HandView::LateUpdate() {
    if (engine::RectTransform* hand = m_HandTr.Get()) {
        // An overlay canvas's world position is the screen position.
        const glm::vec2 pointer = engine::CurrentContext().input.GetPointerPosition();
        hand->GetTransform().SetPosition({pointer.x, pointer.y, 0.f});
    }
}

} // namespace game
