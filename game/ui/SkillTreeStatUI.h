#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Curve.h"
#include "engine/sequence/Sequence.h"
#include "engine/sequence/SequenceRunner.h"

#include <glm/glm.hpp>
#include <optional>
#include <string>

namespace engine {
class Image;
class TextLabel;
} // namespace engine

namespace game {

struct SkillTreeStatData;
template <class Owner>
struct PanelDeclaration;

/// One row of the skill tree panel's stats: icon, name and current bonus (+15%). A purchase that
/// raises the stat makes the row flash, on game time.
class SkillTreeStatUI : public engine::Component {
public:
    using engine::Component::Component;

    /// The row's parts and colours, in content/ui/SkillTreeStatUI.json.
    static const PanelDeclaration<SkillTreeStatUI>& Declaration();

    /// Shows the stat: its icon, its name and its formatted bonus.
    void Init(const SkillTreeStatData& _StatData);
    void SetValue(const std::string& _ValueStr);
    /// Shows the stat's new bonus and flashes the row.
    void PlayUpgradeAnim();

    const SkillTreeStatData* GetData() const { return m_Data; }
    bool IsFlashing() const { return m_Sequence.has_value(); }

protected:
    /// Every time the row is switched on it starts from its normal colours.
    void OnEnable() override;
    bool WantsFrameCalls() const override { return false; }

private:
    engine::Sequence Flash();
    void ShowColors(float _Weight);

    engine::Ref<engine::Image> m_Icon;
    engine::Ref<engine::TextLabel> m_NameText;
    engine::Ref<engine::TextLabel> m_ValueText;
    engine::Ref<engine::Image> m_Background;
    glm::vec4 m_NormalBackColor{1.f};
    glm::vec4 m_UpgradeBackColor{1.f};
    glm::vec4 m_NormalTextColor{1.f};
    glm::vec4 m_UpgradeTextColor{1.f};
    engine::Ref<engine::Image> m_UpgradeIcon;
    float m_UpgradeAnimDuration = 0.5f;
    engine::Curve m_UpgradeAnimCurve = engine::Curve::Bell();
    const SkillTreeStatData* m_Data = nullptr;
    std::optional<engine::SequenceId> m_Sequence;
};

} // namespace game
