#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <string>
#include <vector>

namespace engine {
class SpriteRenderer;
}

namespace game {

/// A flip-book: shows its sprites one after the other on a sprite renderer, one frame every so many
/// seconds of game time, and starts again at the first frame each time it is switched on.
class SpriteAnim : public engine::Component {
public:
    using engine::Component::Component;

    /// The renderer that shows the frames (the object's own when none is given).
    void SetUp(engine::SpriteRenderer* _Renderer, float _FrameDuration, std::vector<std::string> _Sprites);

    int GetFrameIndex() const { return m_FrameIndex; }

protected:
    void OnEnable() override;
    void Update() override;

private:
    void ShowFrame() const;

    engine::Ref<engine::SpriteRenderer> m_SpriteRenderer;
    float m_FrameDuration = 0.1f;
    std::vector<std::string> m_Sprites;
    /// Game time of the last frame change.
    double m_LastTime = 0.0;
    int m_FrameIndex = 0;
};

} // namespace game
