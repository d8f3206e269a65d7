#pragma once

#include "engine/ui/CanvasGroup.h"
#include "game/ui/PanelParts.h"

#include <functional>
#include <string>
#include <vector>

namespace engine {
class Component;
class GameObject;
} // namespace engine

namespace game {

/// One interface file of content/ui, from its panel's declaration: its name (the file's, without
/// ".json", and its template's), its role, its fields, and how its template builds the panel.
struct UiPanel {
    std::string name;
    PanelRole role;
    std::vector<PanelField> fields;
    std::function<engine::Component&(engine::GameObject& _Root, const UiPanelLayout& _Layout)> build;
};

/// Puts the animation helpers the layout asks for on their elements.
void AttachHelpers(engine::GameObject& _Root, const UiPanelLayout& _Layout);

/// The panel T from its declaration: a view also gets its fade durations and the group it fades.
template <class T>
UiPanel PanelOf() {
    const PanelDeclaration<T>& declaration = T::Declaration();
    return {declaration.name, declaration.role, declaration.Fields(),
            [](engine::GameObject& _Root, const UiPanelLayout& _Layout) -> engine::Component& {
                const BuiltPanel built(_Root, _Layout);
                T& panel = _Root.AddComponent<T>();
                if constexpr (requires { panel.SetFadeDurations(0.f, 0.f); }) {
                    panel.SetFadeDurations(_Layout.Number("m_FadeInDuration"),
                                           _Layout.Number("m_FadeOutDuration"));
                    auto* group = _Root.GetComponent<engine::CanvasGroup>();
                    panel.SetGroup(group != nullptr ? group : &_Root.AddComponent<engine::CanvasGroup>());
                }
                for (const PanelPart<T>& part : T::Declaration().parts) {
                    part.apply(panel, built);
                }
                AttachHelpers(_Root, _Layout);
                return panel;
            }};
}

} // namespace game
