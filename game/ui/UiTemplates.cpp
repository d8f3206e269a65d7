/*
 * Registers the functions that build interface objects by template name; nothing is built until a
 * template is instantiated. The templates nest: the game interface instantiates the canvas, and
 * the canvas instantiates its views. Inner names are looked up at that moment, so the order of
 * registration here does not matter.
 */
#include "game/ui/UiTemplates.h"

#include "engine/core/EngineContext.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/UIBinding.h"
#include "game/ui/UiLayouts.h"
#include "game/ui/UiPanels.h"

#include <memory>

namespace game {

namespace {

engine::Component& BuildCanvas(engine::GameObject& _Root, const UiCanvasLayout& _Layout) {
    engine::EnsureRectTransform(_Root);
    auto& canvas = _Root.AddComponent<engine::Canvas>();
    canvas.SetReferenceResolution(_Layout.referenceResolution);
    canvas.SetMatchWidthOrHeight(_Layout.matchWidthOrHeight);
    canvas.SetSortOrder(_Layout.sortOrder);
    _Root.AddComponent<engine::EventSystem>();
    const engine::TemplateRegistry& templates = engine::CurrentContext().templates;
    // The list's order is the order of creation under the canvas, which gives the bottom to top
    // stacking.
    for (const std::string& view : _Layout.views) {
        templates.Instantiate(_Root.GetScene(), view, &_Root.GetTransform());
    }
    return canvas;
}

} // namespace

void RegisterUiTemplates(engine::EngineContext& _Context, const std::vector<UiPanel>& _Panels,
                         const UiLayouts& _Layouts) {
    // One shared copy serves all the layout templates and lives as long as a registered function
    // holds it.
    const auto layouts = std::make_shared<const UiLayouts>(_Layouts);
    for (const UiPanel& panel : _Panels) {
        // Without this test the function below would ask Panel for a missing entry and dereference
        // the map's end.
        if (!layouts->panels.contains(panel.name)) {
            continue;
        }
        // The panel is captured by reference to its element in the vector, so the vector must not
        // be resized or moved from while the template is registered.
        _Context.templates.Register(panel.name,
                                    [layouts, &panel](engine::GameObject& _Root) -> engine::Component& {
                                        return panel.build(_Root, layouts->Panel(panel.name));
                                    });
    }
    _Context.templates.Register("UICanvas", [layouts](engine::GameObject& _Root) -> engine::Component& {
        return BuildCanvas(_Root, layouts->canvas);
    });
    _Context.templates.Register("UIBinding", [](engine::GameObject& _Root) -> engine::Component& {
        return _Root.AddComponent<UIBinding>();
    });
    _Context.templates.Register(c_GameInterfaceTemplate, [](engine::GameObject& _Root) -> engine::Component& {
        const engine::TemplateRegistry& templates = engine::CurrentContext().templates;
        engine::Scene& scene = _Root.GetScene();
        engine::Component* canvas = templates.Instantiate(scene, "UICanvas", &_Root.GetTransform());
        templates.Instantiate(scene, "PopupManager", &_Root.GetTransform());
        templates.Instantiate(scene, "UIBinding", &_Root.GetTransform());
        // The function has to return a reference, so the root's transform stands in when no canvas
        // was created.
        return canvas != nullptr ? *canvas : _Root.GetTransform();
    });
}

} // namespace game
