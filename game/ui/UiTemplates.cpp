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
#include "game/cards/CardChoiceView.h"
#include "game/cards/CardUI.h"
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

engine::Component& BuildCardChoiceView(const Built& _Built) {
    auto& view = _Built.View(_Built.Root().AddComponent<CardChoiceView>());
    engine::GameObject* container = _Built.Object("m_CardContainer");
    view.SetParts(container != nullptr ? &engine::EnsureRectTransform(*container) : nullptr,
                  _Built.Layout().Template("m_CardUIPrefab"));
    return view;
}

/// Each child of the star container is a star slot; its first child is the filled star.
std::vector<CardUI::StarUI> StarsUnder(engine::GameObject* _Container) {
    std::vector<CardUI::StarUI> stars;
    if (_Container == nullptr) {
        return stars;
    }
    for (engine::Transform* slot : _Container->GetTransform().GetChildren()) {
        CardUI::StarUI star;
        star.m_EmptyStar = slot->GetGameObject();
        if (!slot->GetChildren().empty()) {
            star.m_Star = slot->GetChildren().front()->GetGameObject();
        }
        stars.push_back(std::move(star));
    }
    return stars;
}

engine::Component& BuildCardUI(const Built& _Built) {
    auto& card = _Built.Root().AddComponent<CardUI>();
    const UiPanelLayout& layout = _Built.Layout();
    card.SetParts(
        CardUI::Parts{_Built.Part<engine::Image>("m_Icon"), _Built.Part<engine::TextLabel>("m_DescText"),
                      _Built.Part<engine::Image>("m_Background"), _Built.Part<engine::Button>("m_Button"),
                      StarsUnder(_Built.Object("m_StarContainer")),
                      _Built.Part<engine::Image>("m_DarkFilter")},
        CardUI::Motion{layout.Number("m_PulseDuration"), layout.Number("m_PulseFactor"),
                       layout.CurveOf("m_PulseCurve"), layout.Number("m_StarDuration"),
                       layout.CurveOf("m_StarCurve")});
    _Built.OnClick<&CardUI::OnSelect>("m_Button", card);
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
        {"CardChoiceView", BuildCardChoiceView},
        {"CardUI", BuildCardUI},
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
