#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Curve.h"
#include "engine/sequence/Sequence.h"
#include "engine/sequence/SequenceRunner.h"

#include <glm/glm.hpp>
#include <optional>

namespace engine {
class Image;
class RectTransform;
} // namespace engine

namespace game {

/// The selection animation of one button of the preparation screen's bar: the selected button widens to
/// its share of the bar, grows taller and lifts and enlarges its icon, while the others share what is
/// left. It runs on real time, so it plays whatever the time scale.
class PanelButtonUI_Selection : public engine::Component {
public:
    using engine::Component::Component;

    /// The authored values; each pair is (not selected, selected).
    struct Settings {
        float m_ButtonSpacing = 0.f;
        glm::vec2 m_SelectionIconScale{1.f, 1.2f};
        glm::vec2 m_SelectionIconY{0.f, 20.f};
        float m_SelectionWidthPercent = 0.5f;
        glm::vec2 m_SelectionHeight{160.f, 200.f};
        float m_SelectionDuration = 0.2f;
        engine::Curve m_SelectionCurve = engine::Curve::EaseOut();
        float m_UnselectedPixelMult = 1.f;
        float m_SelectedPixelMult = 1.f;
    };
    /// The button's own parts and values, as its template sets them.
    void SetUp(engine::Image* _ButtonImage, engine::RectTransform* _IconTr, const Settings& _Settings);
    /// The creation step, once the button sits in its bar: the bar that holds all buttons and how many it
    /// holds (at least 2) give the shares, and the button takes its state for "not selected".
    void SetBar(engine::RectTransform* _ButtonContainerTr, int _ButtonCount);

    /// Animates towards selected or not, from the start of the animation whatever state it is in.
    void Select(bool _Select);
    /// Applies the state for a progress of the animation (0 not selected, 1 selected).
    void SetSelectState(float _Progress);

    float GetCurrentWidthPercent() const { return m_CurrentWidthPercent; }
    float GetDefaultWidthPercent() const { return m_DefaultWidthPercent; }
    bool IsAnimating() const { return m_Sequence.has_value(); }

protected:
    void Update() override;

private:
    engine::Sequence Animate(bool _Select);
    void ApplyWidth();

    Settings m_Settings;
    engine::Ref<engine::RectTransform> m_ButtonContainerTr;
    int m_ButtonCount = 2;
    engine::Ref<engine::Image> m_ButtonImage;
    engine::Ref<engine::RectTransform> m_IconTr;
    engine::Ref<engine::RectTransform> m_ButtonTr;
    float m_CurrentWidthPercent = 0.f;
    float m_DefaultWidthPercent = 0.f;
    std::optional<engine::SequenceId> m_Sequence;
};

} // namespace game
