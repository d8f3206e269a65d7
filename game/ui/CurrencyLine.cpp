/*
 * Builds and drives a small row made of an icon and a count label. Create either instantiates a
 * registered template or assembles the objects by hand and passes the two widgets to SetParts;
 * Declaration pairs part names with the same two fields. The setters fetch their part on every
 * call and do nothing when it is null, so a line with a missing part still accepts calls.
 */
#include "game/ui/CurrencyLine.h"

#include "engine/core/EngineContext.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextLabel.h"
#include "game/ui/PanelParts.h"

namespace game {

const PanelDeclaration<CurrencyLine>& CurrencyLine::Declaration() {
    using D = PanelDeclaration<CurrencyLine>;
    static const D declaration{
        "CurrencyLine",
        PanelRole::Part,
        {D::Element("m_Icon", &CurrencyLine::m_Icon), D::Element("m_CountText", &CurrencyLine::m_CountText)}};
    return declaration;
}

void CurrencyLine::SetParts(engine::Image* _Icon, engine::TextLabel* _CountText) {
    m_Icon = engine::Ref<engine::Image>(_Icon);
    m_CountText = engine::Ref<engine::TextLabel>(_CountText);
}

CurrencyLine* CurrencyLine::Create(engine::Scene& _Scene, const std::string& _Template,
                                   engine::Transform& _Parent) {
    const engine::TemplateRegistry& templates = engine::CurrentContext().templates;
    if (templates.Contains(_Template)) {
        return templates.Instantiate<CurrencyLine>(_Scene, _Template, &_Parent);
    }
    engine::GameObject& object = _Scene.CreateGameObject("CurrencyLine", &_Parent);
    engine::EnsureRectTransform(object);
    engine::GameObject& icon = _Scene.CreateGameObject("Icon", &object.GetTransform());
    engine::EnsureRectTransform(icon);
    engine::GameObject& count = _Scene.CreateGameObject("Count", &object.GetTransform());
    engine::EnsureRectTransform(count);
    auto& line = object.AddComponent<CurrencyLine>();
    // The hand-built line has no layout to fill its refs. Without this call both would stay null
    // and the setters would silently have no effect.
    line.SetParts(&icon.AddComponent<engine::Image>(), &count.AddComponent<engine::TextLabel>());
    return &line;
}

void CurrencyLine::SetIcon(const std::string& _Icon) {
    if (engine::Image* icon = m_Icon.Get()) {
        icon->SetSprite(_Icon);
    }
}

void CurrencyLine::EnableCount(bool _Enable) {
    if (engine::TextLabel* count = m_CountText.Get()) {
        // Switches off the label's whole object. In a hand-built line the icon sits on a sibling
        // object, so it keeps showing.
        count->GetGameObject().SetActive(_Enable);
    }
}

void CurrencyLine::SetCount(int _Count) {
    SetCount(std::to_string(_Count));
}

void CurrencyLine::SetCount(const std::string& _CountStr) {
    if (engine::TextLabel* count = m_CountText.Get()) {
        count->SetText(_CountStr);
    }
}

void CurrencyLine::SetColor(const glm::vec4& _Color) {
    if (engine::TextLabel* count = m_CountText.Get()) {
        count->SetColor(_Color);
    }
}

void CurrencyLine::OnDisable() {
    // A line that was never marked as flying survives being switched off and can be shown again.
    if (m_Flying) {
        GetScene().Destroy(GetGameObject());
    }
}

} // namespace game
