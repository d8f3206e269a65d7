/*
 * Shows one skill tree stat and flashes its row when the stat is upgraded. Init stores the data
 * and fills the row; PlayUpgradeAnim reads the value again and starts Flash as a sequence. Flash
 * moves a weight along the curve frame by frame, and ShowColors turns that weight into text,
 * background and icon colours. Weight 0 is the resting look, to which both OnEnable and the end of
 * Flash return. m_Sequence holds the id of the flash in progress and is empty otherwise.
 */
#include "game/ui/SkillTreeStatUI.h"

#include "engine/core/EngineContext.h"
#include "engine/core/GameObject.h"
#include "engine/math/TimedProgress.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"
#include "game/progression/SkillTreeStatData.h"
#include "game/ui/PanelParts.h"

namespace game {

const PanelDeclaration<SkillTreeStatUI>& SkillTreeStatUI::Declaration() {
    using D = PanelDeclaration<SkillTreeStatUI>;
    using Self = SkillTreeStatUI;
    // The closing step calls OnEnable by hand, so that the resting look is applied with the
    // declared parts and colours.
    static const D declaration{
        "SkillTreeStatUI",
        PanelRole::Part,
        {D::Element("m_Icon", &Self::m_Icon), D::Element("m_NameText", &Self::m_NameText),
         D::Element("m_ValueText", &Self::m_ValueText), D::Element("m_Background", &Self::m_Background),
         D::Color("m_NormalBackColor", &Self::m_NormalBackColor),
         D::Color("m_UpgradeBackColor", &Self::m_UpgradeBackColor),
         D::Color("m_NormalTextColor", &Self::m_NormalTextColor),
         D::Color("m_UpgradeTextColor", &Self::m_UpgradeTextColor),
         D::Element("m_UpgradeIcon", &Self::m_UpgradeIcon),
         D::Number("m_UpgradeAnimDuration", &Self::m_UpgradeAnimDuration, 0.f),
         D::CurveField("m_UpgradeAnimCurve", &Self::m_UpgradeAnimCurve),
         D::Step([](Self& _Self, const BuiltPanel&) { _Self.OnEnable(); })}};
    return declaration;
}

void SkillTreeStatUI::Init(const SkillTreeStatData& _StatData) {
    // The pointer is read again at each upgrade, so the data must outlive its use by this row.
    m_Data = &_StatData;
    if (engine::Image* icon = m_Icon.Get()) {
        icon->SetSprite(_StatData.m_Icon);
    }
    if (engine::TextLabel* name = m_NameText.Get()) {
        name->SetText(_StatData.m_DisplayName);
    }
    SetValue(_StatData.GetFormatedValue());
}

void SkillTreeStatUI::SetValue(const std::string& _ValueStr) {
    if (engine::TextLabel* value = m_ValueText.Get()) {
        value->SetText(_ValueStr);
    }
}

void SkillTreeStatUI::PlayUpgradeAnim() {
    // The new value appears as the flash starts, not when it ends. Before Init there is no data,
    // and the flash runs with the text unchanged.
    if (m_Data != nullptr) {
        SetValue(m_Data->GetFormatedValue());
    }
    // A flash still in progress is stopped first; otherwise two sequences would write different
    // weights to the same widgets.
    if (m_Sequence) {
        StopSequence(*m_Sequence);
    }
    m_Sequence = StartSequence(Flash());
}

void SkillTreeStatUI::OnEnable() {
    m_Sequence.reset();
    // Clears any tint left by a flash that did not reach its end.
    ShowColors(0.f);
    if (engine::Image* icon = m_UpgradeIcon.Get()) {
        icon->GetGameObject().SetActive(false);
    }
}

engine::Sequence SkillTreeStatUI::Flash() {
    if (engine::Image* icon = m_UpgradeIcon.Get()) {
        icon->GetGameObject().SetActive(true);
    }
    ShowColors(0.f);
    const engine::Time& time = engine::CurrentContext().time;
    float progress = 0.f;
    while (progress < 1.f) {
        // Game time: the flash stands still while the game is paused.
        progress = engine::AdvanceProgress(progress, time.GetDeltaTime(), m_UpgradeAnimDuration);
        // Drawn before the wait, so the weight at progress 1 still gets its frame before the reset
        // after the loop.
        ShowColors(engine::ClampedWeight(m_UpgradeAnimCurve, progress));
        co_await engine::NextFrame();
    }
    // Returns to the normal colours even if the curve does not end at 0.
    ShowColors(0.f);
    if (engine::Image* icon = m_UpgradeIcon.Get()) {
        icon->GetGameObject().SetActive(false);
    }
    // Forgets the finished sequence, so the next PlayUpgradeAnim does not try to stop it.
    m_Sequence.reset();
}

void SkillTreeStatUI::ShowColors(float _Weight) {
    // Weight 0 gives the normal colour and 1 the upgrade colour; 0.25 lies a quarter of the way
    // between them.
    const glm::vec4 text = glm::mix(m_NormalTextColor, m_UpgradeTextColor, _Weight);
    for (const engine::Ref<engine::TextLabel>& label : {m_NameText, m_ValueText}) {
        if (engine::TextLabel* shown = label.Get()) {
            shown->SetColor(text);
        }
    }
    if (engine::Image* background = m_Background.Get()) {
        background->SetColor(glm::mix(m_NormalBackColor, m_UpgradeBackColor, _Weight));
    }
    if (engine::Image* icon = m_UpgradeIcon.Get()) {
        // Only the alpha follows the weight, so the icon keeps its own tint and fades in and out
        // with the flash.
        glm::vec4 color = icon->GetColor();
        color.w = _Weight;
        icon->SetColor(color);
    }
}

} // namespace game
