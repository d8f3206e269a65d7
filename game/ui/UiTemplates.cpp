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
#include "engine/ui/Toggle.h"
#include "game/progression/PanelUI_Upgrade.h"
#include "game/ui/CanvasGroupTint.h"
#include "game/ui/CurrencyLine.h"
#include "game/ui/CurrencyView.h"
#include "game/ui/EndView.h"
#include "game/ui/InfoPopup.h"
#include "game/ui/NewShardableUI.h"
#include "game/ui/PanelButtonUI.h"
#include "game/ui/PanelButtonUI_Selection.h"
#include "game/ui/PanelUI_Combat.h"
#include "game/ui/PanelUI_SkillTree.h"
#include "game/ui/PopupManager.h"
#include "game/ui/PreparationView.h"
#include "game/ui/ProgressionView.h"
#include "game/ui/PulseAnimUI.h"
#include "game/ui/Rotate.h"
#include "game/ui/SelfDestroy.h"
#include "game/ui/SettingsPopup.h"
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

/// A panel component added on the element the field names.
template <class T>
T* AddPanel(const Built& _Built, const char* _Field) {
    engine::GameObject* object = _Built.Object(_Field);
    return object != nullptr ? &object->AddComponent<T>() : nullptr;
}

/// Creates the bar's buttons from the button template, in the bar's order, and hands each its panel.
void BuildBar(const Built& _Built, PreparationView& _View, PreparationView::Parts& _Parts) {
    engine::GameObject* bar = _Built.Object("m_ButtonContainerTr");
    if (bar == nullptr) {
        return;
    }
    engine::RectTransform& barRect = engine::EnsureRectTransform(*bar);
    const engine::TemplateRegistry& templates = engine::CurrentContext().templates;
    const auto& buttons = _Built.Layout().barButtons;
    for (const UiBarButtonDesc& desc : buttons) {
        auto* button = templates.Instantiate<PanelButtonUI>(
            _Built.Root().GetScene(), _Built.Layout().Template("m_PanelButtonPrefab"), &bar->GetTransform());
        if (button == nullptr) {
            continue;
        }
        button->GetGameObject().SetName(desc.panel + "Button");
        button->SetIconAndLabel(desc.icon, desc.label);
        if (PanelButtonUI_Selection* selection = button->GetSelection()) {
            selection->SetBar(&barRect, static_cast<int>(buttons.size()));
        }
        engine::Button* pressable = button->GetButton();
        if (desc.panel == "UPGRADE") {
            _Parts.upgradeButton = button;
            if (pressable != nullptr) {
                pressable->onClick.Join(engine::Callback<>::Bind<&PreparationView::OnUpgradeButton>(&_View));
            }
        } else if (desc.panel == "COMBAT") {
            _Parts.combatButton = button;
            if (pressable != nullptr) {
                pressable->onClick.Join(engine::Callback<>::Bind<&PreparationView::OnCombatButton>(&_View));
            }
        } else if (desc.panel == "SKILL_TREE") {
            _Parts.skillTreeButton = button;
            if (pressable != nullptr) {
                pressable->onClick.Join(
                    engine::Callback<>::Bind<&PreparationView::OnSkillTreeButton>(&_View));
            }
        } else {
            _Parts.fakeButtons.push_back(button);
        }
    }
}

engine::Component& BuildPreparationView(const Built& _Built) {
    auto& view = _Built.View(_Built.Root().AddComponent<PreparationView>());
    PreparationView::Parts parts;
    parts.upgradePanel = AddPanel<PanelUI_Upgrade>(_Built, "m_UpgradePanel");
    parts.combatPanel = AddPanel<PanelUI_Combat>(_Built, "m_CombatPanel");
    parts.skillTreePanel = AddPanel<PanelUI_SkillTree>(_Built, "m_SkillTreePanel");
    if (PanelUI_Combat* combat = parts.combatPanel) {
        combat->SetParts(_Built.Part<engine::TextLabel>("m_ChapterText"),
                         _Built.Part<engine::Button>("m_PlayButton"),
                         _Built.Part<engine::Button>("m_SettingsButton"));
        _Built.OnClick<&PanelUI_Combat::OnPlayButton>("m_PlayButton", *combat);
        _Built.OnClick<&PanelUI_Combat::OnSettingsButton>("m_SettingsButton", *combat);
    }
    BuildBar(_Built, view, parts);
    view.SetParts(parts);
    return view;
}

engine::Component& BuildPanelButton(const Built& _Built) {
    const UiPanelLayout& layout = _Built.Layout();
    auto& button = _Built.Root().AddComponent<PanelButtonUI>();
    auto& selection = _Built.Root().AddComponent<PanelButtonUI_Selection>();
    engine::Image* icon = _Built.Part<engine::Image>("m_Icon");
    selection.SetUp(_Built.Part<engine::Image>("m_ButtonImage"),
                    icon != nullptr ? &engine::EnsureRectTransform(icon->GetGameObject()) : nullptr,
                    PanelButtonUI_Selection::Settings{
                        layout.Number("m_ButtonSpacing"), layout.Vector("m_SelectionIconScale"),
                        layout.Vector("m_SelectionIconY"), layout.Number("m_SelectionWidthPercent"),
                        layout.Vector("m_SelectionHeight"), layout.Number("m_SelectionDuration"),
                        layout.CurveOf("m_SelectionCurve"), layout.Number("m_UnselectedPixelMult"),
                        layout.Number("m_SelectedPixelMult")});
    button.SetParts(PanelButtonUI::Parts{
        _Built.Part<engine::Button>("m_Button"), _Built.Part<engine::Image>("m_ButtonImage"), icon,
        _Built.Object("m_LockedContainer"), _Built.Object("m_NotifContainer"),
        layout.String("m_ButtonSelectedSprite"), layout.String("m_ButtonUnselectedSprite"),
        layout.String("m_ButtonLockedSprite"), &selection, _Built.Part<engine::TextLabel>("m_Label")});
    _Built.OnClick<&PanelButtonUI::OnLockedButton>("m_LockedContainer", button);
    button.EnableNotif(false);
    return button;
}

engine::Component& BuildSettingsPopup(const Built& _Built) {
    auto& view = _Built.View(_Built.Root().AddComponent<SettingsPopup>());
    view.SetParts(_Built.Part<engine::Toggle>("m_VibrationToggle"));
    _Built.OnClick<&SettingsPopup::OnCloseButton>("m_CloseButton", view);
    return view;
}

/// Puts the animation helpers content asks for on their elements.
void AttachHelpers(const Built& _Built) {
    for (const UiHelperDesc& helper : _Built.Layout().helpers) {
        engine::GameObject* object = engine::FindDescendant(_Built.Root(), helper.element);
        if (object == nullptr) {
            continue;
        }
        if (helper.kind == "PulseAnimUI") {
            object->AddComponent<PulseAnimUI>().SetUp(
                PulseAnimUI::Settings{helper.playOnEnable, helper.loop, helper.exeOnUpdate,
                                      helper.scaleFactor, helper.duration, helper.curve});
        } else if (helper.kind == "Rotate") {
            object->AddComponent<Rotate>().SetUp(helper.speed);
        } else if (helper.kind == "SelfDestroy") {
            object->AddComponent<SelfDestroy>().SetDelay(helper.delay);
        } else if (helper.kind == "CanvasGroupTint") {
            object->AddComponent<CanvasGroupTint>();
        }
    }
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

const std::map<std::string, PanelFactory, std::less<>>& PanelFactories() {
    static const std::map<std::string, PanelFactory, std::less<>> factories = {
        {"ProgressionView", BuildProgressionView},
        {"CurrencyView", BuildCurrencyView},
        {"UIFeedbacksView", BuildFeedbacksView},
        {"EndView", BuildEndView},
        {"InfoPopup", BuildInfoPopup},
        {"PreparationView", BuildPreparationView},
        {"PanelButtonUI", BuildPanelButton},
        {"SettingsPopup", BuildSettingsPopup},
        {"CurrencyLine", BuildCurrencyLine},
        {"TextUIFeedback", BuildTextFeedback},
        {"NewShardableUI", BuildNewShardableUI},
        {"PopupManager", BuildPopupManager},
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
                const Built built(_Root, layouts->Panel(name));
                engine::Component& component = factory(built);
                AttachHelpers(built);
                return component;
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
