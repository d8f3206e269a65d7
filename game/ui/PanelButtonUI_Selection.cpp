/*
 * Animates a bar button between its unselected and selected shape. SetUp must come first, since
 * SetBar reads the image and settings it stores; SetBar then works out the width shares and
 * applies the unselected state. Select runs a sequence that feeds a progress to SetSelectState
 * once per frame, and this blends each value by the same curve weight. Width is kept as a share of
 * the bar and turned into a size separately, so it follows the bar between animations too.
 */
#include "game/ui/PanelButtonUI_Selection.h"

#include "engine/core/EngineContext.h"
#include "engine/core/GameObject.h"
#include "engine/math/TimedProgress.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace game {

void PanelButtonUI_Selection::SetUp(engine::Image* _ButtonImage, engine::RectTransform* _IconTr,
                                    const Settings& _Settings) {
    m_Settings = _Settings;
    m_ButtonImage = engine::Ref<engine::Image>(_ButtonImage);
    m_IconTr = engine::Ref<engine::RectTransform>(_IconTr);
}

void PanelButtonUI_Selection::SetBar(engine::RectTransform* _ButtonContainerTr, int _ButtonCount) {
    m_ButtonContainerTr = engine::Ref<engine::RectTransform>(_ButtonContainerTr);
    m_ButtonCount = _ButtonCount;
    if (engine::Image* image = m_ButtonImage.Get()) {
        image->SetPixelsPerUnitMultiplier(m_Settings.m_UnselectedPixelMult);
        m_ButtonTr =
            engine::Ref<engine::RectTransform>(image->GetGameObject().GetComponent<engine::RectTransform>());
    }
    // The selected share and the shares of the other buttons add up to the whole bar. The content
    // check asks for two buttons or more; one alone takes what the selection leaves.
    const int others = m_ButtonCount > 1 ? m_ButtonCount - 1 : 1;
    // With five buttons and a selected share of 0.5, the four others get (1 - 0.5) / 4 = 0.125
    // each, and 0.5 + 4 * 0.125 fills the bar.
    m_DefaultWidthPercent = (1.f - m_Settings.m_SelectionWidthPercent) / static_cast<float>(others);
    m_CurrentWidthPercent = m_DefaultWidthPercent;
    SetSelectState(0.f);
}

void PanelButtonUI_Selection::SetSelectState(float _Progress) {
    const float weight = engine::ClampedWeight(m_Settings.m_SelectionCurve, _Progress);
    if (engine::Image* image = m_ButtonImage.Get()) {
        image->SetPixelsPerUnitMultiplier(
            glm::mix(m_Settings.m_UnselectedPixelMult, m_Settings.m_SelectedPixelMult, weight));
    }
    m_CurrentWidthPercent = glm::mix(m_DefaultWidthPercent, m_Settings.m_SelectionWidthPercent, weight);
    if (engine::RectTransform* button = m_ButtonTr.Get()) {
        const float height = glm::mix(m_Settings.m_SelectionHeight.x, m_Settings.m_SelectionHeight.y, weight);
        // Only the height changes here; the width is written by ApplyWidth below, from the share
        // just computed.
        button->SetSize({button->GetSize().x, height});
    }
    if (engine::RectTransform* icon = m_IconTr.Get()) {
        glm::vec2 position = icon->GetAnchoredPosition();
        position.y = glm::mix(m_Settings.m_SelectionIconY.x, m_Settings.m_SelectionIconY.y, weight);
        icon->SetAnchoredPosition(position);
        const float scale =
            glm::mix(m_Settings.m_SelectionIconScale.x, m_Settings.m_SelectionIconScale.y, weight);
        icon->GetTransform().SetLocalScale(glm::vec3(scale));
    }
    ApplyWidth();
}

void PanelButtonUI_Selection::Update() {
    // Repeated outside the animation so that a change in the bar's width reaches the button while
    // it is at rest.
    ApplyWidth();
}

void PanelButtonUI_Selection::ApplyWidth() {
    engine::RectTransform* button = m_ButtonTr.Get();
    const engine::RectTransform* bar = m_ButtonContainerTr.Get();
    if (button == nullptr || bar == nullptr) {
        return;
    }
    // A bar 1080 wide, a share of 0.125 and a spacing of 10 give 135 - 10 = 125.
    const float width = bar->GetSize().x * m_CurrentWidthPercent - m_Settings.m_ButtonSpacing;
    if (width != button->GetSize().x) {
        button->SetSize({width, button->GetSize().y});
    }
}

void PanelButtonUI_Selection::Select(bool _Select) {
    // Two sequences running at once would both write the button's state each frame, so the earlier
    // one is stopped first.
    if (m_Sequence) {
        StopSequence(*m_Sequence);
    }
    m_Sequence = StartSequence(Animate(_Select));
}

engine::Sequence PanelButtonUI_Selection::Animate(bool _Select) {
    const engine::Time& time = engine::CurrentContext().time;
    float progress = 0.f;
    while (progress < 1.f) {
        progress =
            engine::AdvanceProgress(progress, time.GetUnscaledDeltaTime(), m_Settings.m_SelectionDuration);
        // Deselecting plays the same path backwards: a progress of 0.25 applies the state for
        // 0.75.
        SetSelectState(_Select ? progress : 1.f - progress);
        co_await engine::NextFrame();
    }
    // Progress starts at 0, so the loop waits for at least one frame before this line; by then
    // Select has stored the id that is cleared here.
    m_Sequence.reset();
}

} // namespace game
