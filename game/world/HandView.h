#pragma once

#include "engine/core/Ref.h"
#include "game/ui/View.h"

#include <string>

namespace engine {
class Image;
class RectTransform;
} // namespace engine

namespace game {

/// A hand cursor drawn at the pointer, which changes its picture while the pointer is held down. Like
/// every view it starts hidden; it moves only while shown.
class HandView : public View<HandView> {
public:
    using View::View;

    /// The hand's rectangle and image, and the pictures shown while held and after release.
    void SetParts(engine::RectTransform* _HandTr, engine::Image* _Hand, std::string _HoldSprite,
                  std::string _ReleaseSprite);
    bool IsInputHold() const { return m_IsInputHold; }

protected:
    void Update() override;
    void LateUpdate() override;

private:
    engine::Ref<engine::RectTransform> m_HandTr;
    engine::Ref<engine::Image> m_Hand;
    std::string m_HandHoldSprite;
    std::string m_HandReleaseSprite;
    bool m_IsInputHold = false;
};

} // namespace game
