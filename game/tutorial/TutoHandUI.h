#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Curve.h"

#include <cstdint>
#include <glm/glm.hpp>
#include <string>

namespace engine {
class Image;
class Transform;
} // namespace engine

namespace game {

template <class Owner>
struct PanelDeclaration;

/// An animated hand of the tutorial overlay that shows a tap on one point or a drag from one point to
/// another. Points are interface positions, or world positions seen through the grid camera; a point
/// given as a transform is followed live, so the hand keeps pointing at an object that moves. It runs
/// on real time, since the intro stops the game's time.
class TutoHandUI : public engine::Component {
public:
    enum class InteractionType : std::int32_t {
        MOVE = 0,
        TAP = 1,
    };

    using engine::Component::Component;

    /// Its layout (content/ui/TutoHandUI.json): one move's and one tap half-cycle's duration, the move's
    /// curve, the hand's image and its open and pressing pictures.
    static const PanelDeclaration<TutoHandUI>& Declaration();

    /// Plays with the start and end already set.
    void Play(InteractionType _Interaction, bool _IsWorldSpace, bool _PingPong);
    /// A tap on a followed transform or on a fixed point.
    void Play(engine::Transform& _From, bool _IsWorldSpace);
    void Play(const glm::vec3& _From, bool _IsWorldSpace);
    /// A move between two points, each a followed transform or a fixed point.
    void Play(engine::Transform& _From, engine::Transform& _To, bool _IsWorldSpace, bool _PingPong);
    void Play(const glm::vec3& _From, engine::Transform& _To, bool _IsWorldSpace, bool _PingPong);
    void Play(engine::Transform& _From, const glm::vec3& _To, bool _IsWorldSpace, bool _PingPong);
    void Play(const glm::vec3& _From, const glm::vec3& _To, bool _IsWorldSpace, bool _PingPong);

    /// The interface position of a point: the grid camera's screen point of a world position, or the
    /// point itself.
    glm::vec3 TransformPos(const glm::vec3& _From) const;

    bool IsPlaying() const { return m_IsPlaying; }
    InteractionType GetInteraction() const { return m_Interaction; }
    bool IsWorldSpace() const { return m_IsWorldSpace; }
    bool IsPingPong() const { return m_PingPong; }
    bool IsForward() const { return m_IsForward; }
    float GetPercent() const { return m_Percent; }
    float GetMoveDuration() const { return m_MoveDuration; }
    float GetTapDuration() const { return m_TapDuration; }
    /// The picture the hand shows.
    std::string GetSprite() const;
    /// The start and end of the current animation, as interface positions of this frame.
    glm::vec3 GetFromUIPos() const;
    glm::vec3 GetToUIPos() const;

protected:
    void Update() override;

private:
    void StartPlaying(InteractionType _Interaction, bool _IsWorldSpace, bool _PingPong);
    void UpdateTap(float _Delta);
    void UpdateMove(float _Delta);
    void SetSprite(const std::string& _Sprite);

    float m_MoveDuration = 1.f;
    float m_TapDuration = 0.5f;
    engine::Curve m_Curve = engine::Curve::Linear();
    engine::Ref<engine::Image> m_HandImage;
    std::string m_NormalSprite;
    std::string m_HoldSprite;
    bool m_IsPlaying = false;
    InteractionType m_Interaction = InteractionType::MOVE;
    bool m_IsWorldSpace = false;
    bool m_PingPong = false;
    bool m_IsForward = true;
    float m_Percent = 0.f;
    engine::Ref<engine::Transform> m_From;
    glm::vec3 m_FromPos{0.f};
    engine::Ref<engine::Transform> m_To;
    glm::vec3 m_ToPos{0.f};
};

} // namespace game
