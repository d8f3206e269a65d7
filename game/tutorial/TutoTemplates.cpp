/*
 * Turns the tutorial's interface layouts into templates that the engine can instantiate by name.
 * Registration stores one builder per panel found in the layouts. When a template is instantiated,
 * its builder first creates the layout's elements under the given root, then calls a factory that
 * adds the tutorial component and hands it those elements, found by field name. The elements must
 * therefore exist before the factory runs.
 */
#include "game/tutorial/TutoTemplates.h"

#include "engine/core/EngineContext.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextLabel.h"
#include "game/tutorial/TutoHandUI.h"
#include "game/tutorial/TutoMask.h"
#include "game/tutorial/TutoView.h"
#include "game/ui/UiLayouts.h"

#include <memory>

namespace game {

namespace {

/// The element a layout field names in a built panel, or nullptr.
engine::GameObject* Element(engine::GameObject& _Root, const UiPanelLayout& _Layout, const char* _Field) {
    const std::string& name = _Layout.Element(_Field);
    // A field may name the layout's root. That case is decided by the layout's own root name and
    // answered with _Root, whatever the built object is called.
    return _Layout.root && name == _Layout.root->name ? &_Root : engine::FindDescendant(_Root, name);
}

// Null covers two cases: the element is missing, or it exists without a T.
template <class T>
T* ElementPart(engine::GameObject& _Root, const UiPanelLayout& _Layout, const char* _Field) {
    engine::GameObject* object = Element(_Root, _Layout, _Field);
    return object != nullptr ? object->GetComponent<T>() : nullptr;
}

// Unlike ElementPart, this yields a rectangle for any element that exists; null means that the
// element itself is missing.
engine::RectTransform* ElementRect(engine::GameObject& _Root, const UiPanelLayout& _Layout, const char* _Field) {
    engine::GameObject* object = Element(_Root, _Layout, _Field);
    return object != nullptr ? &engine::EnsureRectTransform(*object) : nullptr;
}

engine::Component& BuildTutoView(engine::GameObject& _Root, const UiPanelLayout& _Layout) {
    auto& view = _Root.AddComponent<TutoView>();
    view.SetFadeDurations(_Layout.Number("m_FadeInDuration"), _Layout.Number("m_FadeOutDuration"));
    auto* group = _Root.GetComponent<engine::CanvasGroup>();
    // A canvas group that the layout already put on the root is reused, and one is added only when
    // there is none.
    view.SetGroup(group != nullptr ? group : &_Root.AddComponent<engine::CanvasGroup>());
    view.SetParts(TutoView::Parts{Element(_Root, _Layout, "m_InputFilter"),
                                  ElementRect(_Root, _Layout, "m_TutoTextContainer"),
                                  ElementPart<engine::TextLabel>(_Root, _Layout, "m_TutoText"),
                                  ElementRect(_Root, _Layout, "m_MaskContainer"), _Layout.Template("m_MaskPrefab"),
                                  Element(_Root, _Layout, "m_ValidationButton"),
                                  _Layout.Template("m_TutoHandPrefab"),
                                  ElementPart<engine::Image>(_Root, _Layout, "m_CharacterImage"),
                                  _Layout.Sprites("m_CharacterSprites")});
    if (auto* button = ElementPart<engine::Button>(_Root, _Layout, "m_ValidationButton")) {
        button->onClick.Join(engine::Callback<>::Bind<&TutoView::OnValidationButton>(&view));
    }
    return view;
}

engine::Component& BuildTutoMask(engine::GameObject& _Root, const UiPanelLayout& _Layout) {
    auto& mask = _Root.AddComponent<TutoMask>();
    auto* button = ElementPart<engine::Button>(_Root, _Layout, "m_Button");
    mask.SetParts({ElementPart<engine::Image>(_Root, _Layout, "m_Images")}, button);
    if (button != nullptr) {
        button->onClick.Join(engine::Callback<>::Bind<&TutoMask::OnButtonTap>(&mask));
    }
    return mask;
}

// The first sprite of each list is the one used, so both sprite fields must list at least one.
engine::Component& BuildTutoHand(engine::GameObject& _Root, const UiPanelLayout& _Layout) {
    auto& hand = _Root.AddComponent<TutoHandUI>();
    hand.SetParts(ElementPart<engine::Image>(_Root, _Layout, "m_HandImage"),
                  TutoHandUI::Settings{_Layout.Number("m_MoveDuration"), _Layout.Number("m_TapDuration"),
                                       _Layout.CurveOf("m_Curve"), _Layout.Sprites("m_NormalSprite").front(),
                                       _Layout.Sprites("m_HoldSprite").front()});
    return hand;
}

using Factory = engine::Component& (*)(engine::GameObject&, const UiPanelLayout&);

struct NamedFactory {
    const char* name;
    Factory factory;
};

// Each name is both the panel's key in the layouts and the template's registered name, so the two
// must stay equal. The loop in RegisterTutoTemplates picks up a new row without further changes.
constexpr NamedFactory c_Factories[] = {
    {"TutoView", BuildTutoView},
    {"TutoMask", BuildTutoMask},
    {"TutoHandUI", BuildTutoHand},
};

} // namespace

void RegisterTutoTemplates(engine::EngineContext& _Context, const UiLayouts& _Layouts) {
    // One shared copy serves all the builders and lives as long as any of them does.
    const auto layouts = std::make_shared<const UiLayouts>(_Layouts);
    for (const NamedFactory& entry : c_Factories) {
        // A panel without a layout gets no template, so the builder below looks up only names
        // known to be present.
        if (!layouts->panels.contains(entry.name)) {
            continue;
        }
        // The entry is captured by value, so the builder does not depend on the loop variable.
        _Context.templates.Register(entry.name, [layouts, entry](engine::GameObject& _Root) -> engine::Component& {
            const UiPanelLayout& layout = layouts->Panel(entry.name);
            if (layout.root) {
                engine::BuildUiElementInto(_Root, *layout.root);
            }
            return entry.factory(_Root, layout);
        });
    }
}

} // namespace game
