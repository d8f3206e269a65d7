#include "game/ui/UiTemplates.h"

#include "engine/core/EngineContext.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextLabel.h"
#include "game/progression/ChestOpeningView.h"
#include "game/progression/ShardableRewardUI.h"
#include "game/ui/CurrencyLine.h"
#include "game/ui/CurrencyView.h"
#include "game/ui/EndView.h"
#include "game/ui/InfoPopup.h"
#include "game/ui/NewShardableUI.h"
#include "game/ui/PopupManager.h"
#include "game/ui/PreparationView.h"
#include "game/ui/ProgressionView.h"
#include "game/ui/TextUIFeedback.h"
#include "game/ui/UIBinding.h"
#include "game/ui/UIFeedbacksView.h"
#include "game/ui/UiLayouts.h"

#include <functional>
#include <memory>

namespace game {

namespace {

/// A built panel: its root object and its layout, to find the elements its fields name.
class Built {
public:
    Built(engine::GameObject& _Root, const UiPanelLayout& _Layout) : m_Root(_Root), m_Layout(_Layout) {
        if (_Layout.root) {
            engine::BuildUiElementInto(_Root, *_Layout.root);
        }
    }

    engine::GameObject& Root() const { return m_Root; }
    const UiPanelLayout& Layout() const { return m_Layout; }

    engine::GameObject* Object(const char* _Field) const {
        const std::string& name = m_Layout.Element(_Field);
        if (m_Layout.root && name == m_Layout.root->name) {
            return &m_Root;
        }
        return engine::FindDescendant(m_Root, name);
    }

    /// The objects a list field names, in order (nullptr for a name not found).
    std::vector<engine::GameObject*> Objects(const char* _Field) const {
        std::vector<engine::GameObject*> objects;
        for (const std::string& name : m_Layout.ElementList(_Field)) {
            objects.push_back(engine::FindDescendant(m_Root, name));
        }
        return objects;
    }

    engine::RectTransform* Rect(const char* _Field) const {
        engine::GameObject* object = Object(_Field);
        return object != nullptr ? &engine::EnsureRectTransform(*object) : nullptr;
    }

    template <class T>
    T* Part(const char* _Field) const {
        engine::GameObject* object = Object(_Field);
        return object != nullptr ? object->GetComponent<T>() : nullptr;
    }

    /// Joins the button named by the field to a handler of the component.
    template <auto Handler, class T>
    void OnClick(const char* _Field, T& _Target) const {
        if (auto* button = Part<engine::Button>(_Field)) {
            button->onClick.Join(engine::Callback<>::Bind<Handler>(&_Target));
        }
    }

    /// Gives a view its fade durations.
    template <class V>
    V& View(V& _View) const {
        _View.SetFadeDurations(m_Layout.Number("m_FadeInDuration"), m_Layout.Number("m_FadeOutDuration"));
        auto* group = m_Root.GetComponent<engine::CanvasGroup>();
        _View.SetGroup(group != nullptr ? group : &m_Root.AddComponent<engine::CanvasGroup>());
        return _View;
    }

private:
    engine::GameObject& m_Root;
    const UiPanelLayout& m_Layout;
};

using PanelFactory = std::function<engine::Component&(const Built&)>;

engine::Component& BuildProgressionView(const Built& _Built) {
    auto& view = _Built.View(_Built.Root().AddComponent<ProgressionView>());
    view.SetParts(ProgressionView::Parts{
        _Built.Object("m_WaveContainer"), _Built.Part<engine::Image>("m_WaveFill"),
        _Built.Part<engine::TextLabel>("m_WaveText"), _Built.Part<engine::Image>("m_LifeFillBar"),
        _Built.Part<engine::TextLabel>("m_LifeText"), _Built.Part<engine::Button>("m_RerollButton"),
        _Built.Part<engine::Image>("m_RerollCurrencyIcon"),
        _Built.Part<engine::TextLabel>("m_RerollNeedText")});
    _Built.OnClick<&ProgressionView::OnRerollButton>("m_RerollButton", view);
    return view;
}

engine::Component& BuildCurrencyView(const Built& _Built) {
    auto& view = _Built.View(_Built.Root().AddComponent<CurrencyView>());
    view.SetParts(CurrencyView::Parts{
        _Built.Object("m_ILCContainer"), _Built.Part<engine::Image>("m_ILCImage"),
        _Built.Part<engine::TextLabel>("m_ILCText"), _Built.Object("m_SCContainer"),
        _Built.Part<engine::Image>("m_SCImage"), _Built.Part<engine::TextLabel>("m_SCText")});
    return view;
}

engine::Component& BuildFeedbacksView(const Built& _Built) {
    auto& view = _Built.View(_Built.Root().AddComponent<UIFeedbacksView>());
    const UiPanelLayout& layout = _Built.Layout();
    engine::GameObject* container = _Built.Object("m_ContainerTr");
    view.SetParts(container != nullptr ? &engine::EnsureRectTransform(*container) : nullptr,
                  UIFeedbacksView::Settings{
                      layout.Template("m_CurrencyLinePrefab"), layout.Template("m_TextFeedbackPrefab"),
                      layout.Number("m_CurrencyDuration"), layout.CurveOf("m_CurrencyCurve"),
                      layout.Number("m_CurrencyScaleFactor"), layout.CurveOf("m_CurrencyScaleCurve")});
    return view;
}

engine::Component& BuildEndView(const Built& _Built) {
    auto& view = _Built.View(_Built.Root().AddComponent<EndView>());
    engine::GameObject* rewards = _Built.Object("m_RewardContainer");
    view.SetParts(EndView::Parts{_Built.Object("m_WinContainer"), _Built.Object("m_FailContainer"),
                                 _Built.Object("m_ContinueButton"), _Built.Object("m_RewardPanel"),
                                 rewards != nullptr ? &engine::EnsureRectTransform(*rewards) : nullptr,
                                 _Built.Layout().Template("m_RewardPrefab")});
    _Built.OnClick<&EndView::OnContinueButton>("m_ContinueButton", view);
    return view;
}

engine::Component& BuildInfoPopup(const Built& _Built) {
    auto& view = _Built.View(_Built.Root().AddComponent<InfoPopup>());
    engine::GameObject* container = _Built.Object("m_Container");
    view.SetParts(_Built.Part<engine::TextLabel>("m_HeaderText"),
                  container != nullptr ? &engine::EnsureRectTransform(*container) : nullptr);
    _Built.OnClick<&InfoPopup::OnOkButton>("m_OkButton", view);
    return view;
}

engine::Component& BuildPreparationView(const Built& _Built) {
    return _Built.View(_Built.Root().AddComponent<PreparationView>());
}

engine::Component& BuildCurrencyLine(const Built& _Built) {
    auto& line = _Built.Root().AddComponent<CurrencyLine>();
    line.SetParts(_Built.Part<engine::Image>("m_Icon"), _Built.Part<engine::TextLabel>("m_CountText"));
    return line;
}

engine::Component& BuildTextFeedback(const Built& _Built) {
    auto& feedback = _Built.Root().AddComponent<TextUIFeedback>();
    const UiPanelLayout& layout = _Built.Layout();
    feedback.SetParts(_Built.Part<engine::TextLabel>("m_Text"),
                      TextUIFeedback::Motion{layout.Number("m_TextDuration"), layout.CurveOf("m_TextCurve"),
                                             layout.CurveOf("m_ColorCurve")});
    return feedback;
}

engine::Component& BuildNewShardableUI(const Built& _Built) {
    auto& content = _Built.Root().AddComponent<NewShardableUI>();
    content.SetParts(_Built.Part<engine::TextLabel>("m_NameText"), _Built.Part<engine::Image>("m_Icon"));
    return content;
}

engine::Component& BuildPopupManager(const Built& _Built) {
    auto& manager = _Built.Root().AddComponent<PopupManager>();
    manager.SetNewShardableUIPrefab(_Built.Layout().Template("m_NewShardableUIPrefab"));
    return manager;
}

engine::Component& BuildChestOpeningView(const Built& _Built) {
    auto& view = _Built.View(_Built.Root().AddComponent<ChestOpeningView>());
    const UiPanelLayout& layout = _Built.Layout();
    ChestOpeningView::Parts parts{_Built.Part<engine::Image>("m_DarkFilter"),
                                  _Built.Object("m_OpenContainer"),
                                  _Built.Part<engine::Button>("m_OpenButton"),
                                  _Built.Object("m_CollectContainer"),
                                  _Built.Part<engine::Button>("m_CollectButton"),
                                  _Built.Rect("m_ChestContainer"),
                                  _Built.Rect("m_ChestTopPart"),
                                  {}};
    for (engine::GameObject* slot : _Built.Objects("m_ShardableSlots")) {
        parts.shardableSlots.push_back(slot != nullptr ? &engine::EnsureRectTransform(*slot) : nullptr);
    }
    const ChestOpeningView::Settings settings{layout.Vector("m_DarkFilterAlphaRange"),
                                              layout.Number("m_DarkFilterAlphaDuration"),
                                              layout.Vector("m_ChestFromPos"),
                                              layout.Vector("m_ChestToPos"),
                                              layout.Number("m_ChestPosDuration"),
                                              layout.Number("m_ChestPosScaleFactor"),
                                              layout.CurveOf("m_ChestPosCurve"),
                                              layout.Vector("m_ChestTopYRange"),
                                              layout.Number("m_ChestTopYDuration"),
                                              layout.CurveOf("m_ChestTopCurve"),
                                              layout.Template("m_ShardableRewardUIPrefab"),
                                              layout.Number("m_ShardableXOffset"),
                                              layout.Number("m_ShardableDelay"),
                                              layout.Number("m_ShardableRewardScaleDuration"),
                                              layout.CurveOf("m_ShardableRewardScaleCurve"),
                                              layout.Number("m_ShardableRewardStartDelay"),
                                              layout.Number("m_ShardableRewardDuration"),
                                              layout.CurveOf("m_ShardableRewardCurve")};
    view.SetParts(parts, settings);
    _Built.OnClick<&ChestOpeningView::OnOpenChestButton>("m_OpenButton", view);
    _Built.OnClick<&ChestOpeningView::OnCollectButton>("m_CollectButton", view);
    return view;
}

engine::Component& BuildShardableRewardUI(const Built& _Built) {
    auto& card = _Built.Root().AddComponent<ShardableRewardUI>();
    card.SetParts(ShardableRewardUI::Parts{
        _Built.Part<engine::Image>("m_Background"), _Built.Part<engine::Image>("m_Icon"),
        _Built.Part<engine::TextLabel>("m_NameText"), _Built.Part<engine::TextLabel>("m_AmountText"),
        _Built.Part<engine::Image>("m_ShardFill"), _Built.Part<engine::TextLabel>("m_ShardText")});
    return card;
}

const std::map<std::string, PanelFactory, std::less<>>& PanelFactories() {
    static const std::map<std::string, PanelFactory, std::less<>> factories = {
        {"ProgressionView", BuildProgressionView},
        {"CurrencyView", BuildCurrencyView},
        {"UIFeedbacksView", BuildFeedbacksView},
        {"EndView", BuildEndView},
        {"InfoPopup", BuildInfoPopup},
        {"PreparationView", BuildPreparationView},
        {"CurrencyLine", BuildCurrencyLine},
        {"TextUIFeedback", BuildTextFeedback},
        {"NewShardableUI", BuildNewShardableUI},
        {"PopupManager", BuildPopupManager},
        {"ChestOpeningView", BuildChestOpeningView},
        {"ShardableRewardUI", BuildShardableRewardUI},
    };
    return factories;
}

engine::Component& BuildCanvas(engine::GameObject& _Root, const UiCanvasLayout& _Layout) {
    engine::EnsureRectTransform(_Root);
    auto& canvas = _Root.AddComponent<engine::Canvas>();
    canvas.SetReferenceResolution(_Layout.referenceResolution);
    canvas.SetMatchWidthOrHeight(_Layout.matchWidthOrHeight);
    canvas.SetSortOrder(_Layout.sortOrder);
    _Root.AddComponent<engine::EventSystem>();
    const engine::TemplateRegistry& templates = engine::CurrentContext().templates;
    for (const std::string& view : _Layout.views) {
        templates.Instantiate(_Root.GetScene(), view, &_Root.GetTransform());
    }
    return canvas;
}

} // namespace

void RegisterUiTemplates(engine::EngineContext& _Context, const UiLayouts& _Layouts) {
    const auto layouts = std::make_shared<const UiLayouts>(_Layouts);
    for (const auto& [name, factory] : PanelFactories()) {
        if (!layouts->panels.contains(name)) {
            continue;
        }
        _Context.templates.Register(
            name, [layouts, name = name, factory = factory](engine::GameObject& _Root) -> engine::Component& {
                return factory(Built(_Root, layouts->Panel(name)));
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
        return canvas != nullptr ? *canvas : _Root.GetTransform();
    });
}

} // namespace game
