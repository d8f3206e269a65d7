#include "game/ui/UiLayouts.h"

#include "engine/resources/ContentFolder.h"
#include "engine/resources/JsonReader.h"

#include <algorithm>
#include <array>
#include <limits>

namespace game {

namespace {

/// What an element named by a field must carry.
enum class Part { Any, Image, Text, Button, Toggle };

struct ElementField {
    const char* field;
    Part part;
};

/// A number field and the range its value must lie in.
struct NumberField {
    NumberField(const char* _Field, float _Min = std::numeric_limits<float>::lowest(),
                float _Max = std::numeric_limits<float>::max())
        : field(_Field), min(_Min), max(_Max) {}
    const char* field;
    float min;
    float max;
};

/// A template field and the interface file whose template it must name.
struct TemplateField {
    const char* field;
    const char* panel;
};

/// What one interface file holds.
struct PanelSchema {
    const char* name;
    bool isView;
    bool hasRoot;
    std::vector<ElementField> elements;
    std::vector<NumberField> numbers;
    std::vector<const char*> curves;
    std::vector<TemplateField> templates;
    std::vector<const char*> strings = {};
    std::vector<const char*> vectors = {};
    std::vector<const char*> colors = {};
    /// Whether the file lists the buttons of a bar of panel buttons ("m_BarButtons").
    bool hasBar = false;
};

constexpr float c_NoMax = std::numeric_limits<float>::max();

const std::vector<PanelSchema>& Schemas() {
    static const std::vector<PanelSchema> schemas = {
        {"ProgressionView",
         true,
         true,
         {{"m_WaveContainer", Part::Any},
          {"m_WaveFill", Part::Image},
          {"m_WaveText", Part::Text},
          {"m_LifeFillBar", Part::Image},
          {"m_LifeText", Part::Text},
          {"m_RerollButton", Part::Button},
          {"m_RerollCurrencyIcon", Part::Image},
          {"m_RerollNeedText", Part::Text}},
         {},
         {},
         {}},
        {"CurrencyView",
         true,
         true,
         {{"m_ILCContainer", Part::Any},
          {"m_ILCImage", Part::Image},
          {"m_ILCText", Part::Text},
          {"m_SCContainer", Part::Any},
          {"m_SCImage", Part::Image},
          {"m_SCText", Part::Text}},
         {},
         {},
         {}},
        {"UIFeedbacksView",
         true,
         true,
         {{"m_ContainerTr", Part::Any}},
         {"m_CurrencyDuration", "m_CurrencyScaleFactor"},
         {"m_CurrencyCurve", "m_CurrencyScaleCurve"},
         {{"m_CurrencyLinePrefab", "CurrencyLine"}, {"m_TextFeedbackPrefab", "TextUIFeedback"}}},
        {"EndView",
         true,
         true,
         {{"m_WinContainer", Part::Any},
          {"m_FailContainer", Part::Any},
          {"m_ContinueButton", Part::Button},
          {"m_RewardPanel", Part::Any},
          {"m_RewardContainer", Part::Any}},
         {},
         {},
         {{"m_RewardPrefab", "CurrencyLine"}}},
        {"InfoPopup",
         true,
         true,
         {{"m_HeaderText", Part::Text}, {"m_Container", Part::Any}, {"m_OkButton", Part::Button}},
         {},
         {},
         {}},
        {"PreparationView",
         true,
         true,
         {{"m_ButtonContainerTr", Part::Any},
          {"m_UpgradePanel", Part::Any},
          {"m_CombatPanel", Part::Any},
          {"m_SkillTreePanel", Part::Any},
          {"m_ChapterText", Part::Text},
          {"m_PlayButton", Part::Button},
          {"m_SettingsButton", Part::Button}},
         {},
         {},
         {{"m_PanelButtonPrefab", "PanelButtonUI"}},
         {},
         {},
         {},
         true},
        {"PanelButtonUI",
         false,
         true,
         {{"m_Button", Part::Button},
          {"m_ButtonImage", Part::Image},
          {"m_Icon", Part::Image},
          {"m_Label", Part::Text},
          {"m_LockedContainer", Part::Button},
          {"m_NotifContainer", Part::Any}},
         {{"m_ButtonSpacing", 0.f, c_NoMax},
          {"m_SelectionWidthPercent", 0.f, 1.f},
          {"m_SelectionDuration", 0.f, c_NoMax},
          {"m_UnselectedPixelMult", 0.01f, c_NoMax},
          {"m_SelectedPixelMult", 0.01f, c_NoMax}},
         {"m_SelectionCurve"},
         {},
         {"m_ButtonSelectedSprite", "m_ButtonUnselectedSprite", "m_ButtonLockedSprite"},
         {"m_SelectionIconScale", "m_SelectionIconY", "m_SelectionHeight"}},
        {"SettingsPopup",
         true,
         true,
         {{"m_VibrationToggle", Part::Toggle}, {"m_CloseButton", Part::Button}},
         {},
         {},
         {}},
        {"CurrencyLine", false, true, {{"m_Icon", Part::Image}, {"m_CountText", Part::Text}}, {}, {}, {}},
        {"TextUIFeedback",
         false,
         true,
         {{"m_Text", Part::Text}},
         {"m_TextDuration"},
         {"m_TextCurve", "m_ColorCurve"},
         {}},
        {"NewShardableUI", false, true, {{"m_NameText", Part::Text}, {"m_Icon", Part::Image}}, {}, {}, {}},
        {"PopupManager", false, false, {}, {}, {}, {{"m_NewShardableUIPrefab", "NewShardableUI"}}},
    };
    return schemas;
}

constexpr const char* c_CanvasFile = "UICanvas";
constexpr float c_DefaultFade = 0.3f;

bool Carries(const engine::UiElementDesc& _Element, Part _Part) {
    switch (_Part) {
    case Part::Image:
        return _Element.image.has_value();
    case Part::Text:
        return _Element.text.has_value();
    case Part::Button:
        return _Element.button.has_value();
    case Part::Toggle:
        return _Element.toggle.has_value();
    case Part::Any:
    default:
        return true;
    }
}

const char* PartName(Part _Part) {
    switch (_Part) {
    case Part::Image:
        return "the name of an element of \"root\" with an \"image\"";
    case Part::Text:
        return "the name of an element of \"root\" with a \"text\"";
    case Part::Button:
        return "the name of an element of \"root\" with a \"button\"";
    case Part::Toggle:
        return "the name of an element of \"root\" with a \"toggle\"";
    case Part::Any:
    default:
        return "the name of an element of \"root\"";
    }
}

void ReadElements(const engine::JsonReader& _Reader, const PanelSchema& _Schema, UiPanelLayout& _Layout) {
    for (const ElementField& element : _Schema.elements) {
        const std::string name = _Reader.Required<std::string>(element.field);
        const engine::UiElementDesc* found = _Layout.root ? _Layout.root->Find(name) : nullptr;
        if (_Reader.Has(element.field) && _Layout.root &&
            (found == nullptr || !Carries(*found, element.part))) {
            _Reader.Child(element.field).Fail(PartName(element.part));
        }
        _Layout.elements[element.field] = name;
    }
}

std::string RangeText(const NumberField& _Number) {
    if (_Number.max == c_NoMax) {
        return "a number of " + std::to_string(_Number.min) + " or more";
    }
    return "a number from " + std::to_string(_Number.min) + " to " + std::to_string(_Number.max);
}

void ReadValues(const engine::JsonReader& _Reader, const PanelSchema& _Schema, UiPanelLayout& _Layout) {
    for (const NumberField& number : _Schema.numbers) {
        const float value = _Reader.Required<float>(number.field);
        if (_Reader.Has(number.field) && !(value >= number.min && value <= number.max)) {
            _Reader.Child(number.field).Fail(RangeText(number));
        }
        _Layout.numbers[number.field] = value;
    }
    for (const char* field : _Schema.strings) {
        _Layout.strings[field] = _Reader.Required<std::string>(field);
    }
    for (const char* field : _Schema.vectors) {
        _Layout.vectors[field] = _Reader.Required<glm::vec2>(field);
    }
    for (const char* field : _Schema.colors) {
        _Layout.colors[field] = _Reader.Required<glm::vec4>(field);
    }
    if (_Schema.isView) {
        for (const char* fade : {"m_FadeInDuration", "m_FadeOutDuration"}) {
            const float duration = _Reader.Optional(fade, c_DefaultFade);
            if (duration < 0.f) {
                _Reader.Child(fade).Fail("a duration of 0 seconds or more");
            }
            _Layout.numbers[fade] = duration;
        }
    }
    for (const char* curve : _Schema.curves) {
        _Layout.curves[curve] = _Reader.Required<engine::Curve>(curve);
    }
    for (const TemplateField& field : _Schema.templates) {
        const std::string name = _Reader.Required<std::string>(field.field);
        if (_Reader.Has(field.field) && name != field.panel) {
            _Reader.Child(field.field).Fail(std::string("the template \"") + field.panel + "\"");
        }
        _Layout.templates[field.field] = name;
    }
}

/// The panels a bar button may open; "FAKE" is a locked placeholder.
constexpr std::array<std::string_view, 4> c_BarPanels{"UPGRADE", "COMBAT", "SKILL_TREE", "FAKE"};

void ReadBar(const engine::JsonReader& _Reader, UiPanelLayout& _Layout) {
    _Reader.ForEach("m_BarButtons", [&](const engine::JsonReader& _Button) {
        UiBarButtonDesc button{_Button.Required<std::string>("m_Panel"),
                               _Button.Required<std::string>("m_Icon"),
                               _Button.Optional("m_Label", std::string())};
        if (_Button.Has("m_Panel") &&
            std::find(c_BarPanels.begin(), c_BarPanels.end(), button.panel) == c_BarPanels.end()) {
            _Button.Child("m_Panel").Fail("UPGRADE, COMBAT, SKILL_TREE or FAKE");
        }
        _Layout.barButtons.push_back(std::move(button));
    });
    for (const std::string_view panel : {"UPGRADE", "COMBAT", "SKILL_TREE"}) {
        const auto count =
            std::count_if(_Layout.barButtons.begin(), _Layout.barButtons.end(),
                          [&](const UiBarButtonDesc& _Button) { return _Button.panel == panel; });
        if (_Reader.Has("m_BarButtons") && count != 1) {
            _Reader.Child("m_BarButtons")
                .Fail("exactly one button for each of UPGRADE, COMBAT and SKILL_TREE");
        }
    }
}

/// The helper kinds content may put on an element.
constexpr std::array<std::string_view, 4> c_HelperKinds{"PulseAnimUI", "Rotate", "SelfDestroy",
                                                        "CanvasGroupTint"};

void ReadHelpers(const engine::JsonReader& _Reader, UiPanelLayout& _Layout) {
    if (!_Reader.Has("m_Animations")) {
        return;
    }
    _Reader.ForEach("m_Animations", [&](const engine::JsonReader& _Helper) {
        UiHelperDesc helper;
        helper.kind = _Helper.Required<std::string>("m_Kind");
        helper.element = _Helper.Required<std::string>("m_Element");
        if (_Helper.Has("m_Kind") &&
            std::find(c_HelperKinds.begin(), c_HelperKinds.end(), helper.kind) == c_HelperKinds.end()) {
            _Helper.Child("m_Kind").Fail("PulseAnimUI, Rotate, SelfDestroy or CanvasGroupTint");
        }
        if (_Helper.Has("m_Element") && _Layout.root && _Layout.root->Find(helper.element) == nullptr) {
            _Helper.Child("m_Element").Fail("the name of an element of \"root\"");
        }
        helper.playOnEnable = _Helper.Optional("m_PlayOnEnable", helper.playOnEnable);
        helper.loop = _Helper.Optional("m_Loop", helper.loop);
        helper.exeOnUpdate = _Helper.Optional("m_ExeOnUpdate", helper.exeOnUpdate);
        helper.scaleFactor = _Helper.Optional("m_ScaleFactor", helper.scaleFactor);
        helper.duration = _Helper.Optional("m_Duration", helper.duration);
        if (!(helper.duration > 0.f)) {
            _Helper.Child("m_Duration").Fail("a duration above 0 seconds");
        }
        if (_Helper.Has("m_Curve")) {
            helper.curve = _Helper.Required<engine::Curve>("m_Curve");
        }
        helper.speed = _Helper.Optional("m_Speed", helper.speed);
        helper.delay = _Helper.Optional("m_Delay", helper.delay);
        if (!(helper.delay >= 0.f)) {
            _Helper.Child("m_Delay").Fail("a delay of 0 seconds or more");
        }
        _Layout.helpers.push_back(std::move(helper));
    });
}

UiPanelLayout ReadPanel(const engine::JsonReader& _Reader, const PanelSchema& _Schema) {
    UiPanelLayout layout;
    layout.name = _Schema.name;
    layout.file = _Reader.File();
    if (_Schema.hasRoot) {
        layout.root = _Reader.Required<engine::UiElementDesc>("root");
    }
    ReadElements(_Reader, _Schema, layout);
    ReadValues(_Reader, _Schema, layout);
    if (_Schema.hasBar) {
        ReadBar(_Reader, layout);
    }
    ReadHelpers(_Reader, layout);
    return layout;
}

UiCanvasLayout ReadCanvas(const engine::JsonReader& _Reader) {
    UiCanvasLayout canvas;
    canvas.referenceResolution = _Reader.Required<glm::vec2>("m_ReferenceResolution");
    if (canvas.referenceResolution.x <= 0.f || canvas.referenceResolution.y <= 0.f) {
        _Reader.Child("m_ReferenceResolution").Fail("a width and a height above 0");
    }
    canvas.matchWidthOrHeight = _Reader.Required<float>("m_MatchWidthOrHeight");
    if (canvas.matchWidthOrHeight < 0.f || canvas.matchWidthOrHeight > 1.f) {
        _Reader.Child("m_MatchWidthOrHeight").Fail("a number from 0 to 1");
    }
    canvas.sortOrder = _Reader.Optional("m_SortOrder", 0);
    canvas.views = _Reader.Required<std::vector<std::string>>("m_Views");
    const engine::JsonReader views = _Reader.Child("m_Views");
    for (std::size_t index = 0; index < canvas.views.size(); ++index) {
        const auto schema = std::find_if(Schemas().begin(), Schemas().end(), [&](const PanelSchema& _Schema) {
            return _Schema.isView && canvas.views[index] == _Schema.name;
        });
        if (schema == Schemas().end()) {
            views.Element(index).Fail("the name of a view");
        }
    }
    return canvas;
}

/// Parses one file of the folder; nothing when it is missing or not well-formed (recorded).
std::optional<nlohmann::json> ParseUiFile(const std::filesystem::path& _File,
                                          engine::ContentErrors& _Errors) {
    if (!std::filesystem::exists(_File)) {
        _Errors.Add(engine::ContentError{_File, "", "an interface layout file", "no such file"});
        return std::nullopt;
    }
    return engine::ParseJsonFile(_File, _Errors);
}

} // namespace

const std::vector<std::string>& UiPanelNames() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> all;
        for (const PanelSchema& schema : Schemas()) {
            all.emplace_back(schema.name);
        }
        return all;
    }();
    return names;
}

engine::ContentErrors LoadUiLayouts(const std::filesystem::path& _ContentRoot, UiLayouts& _Layouts) {
    engine::ContentErrors errors;
    const std::filesystem::path folder = _ContentRoot / "ui";
    const std::filesystem::path canvasFile = folder / (std::string(c_CanvasFile) + ".json");
    if (const auto json = ParseUiFile(canvasFile, errors)) {
        _Layouts.canvas = ReadCanvas(engine::JsonReader(*json, canvasFile, errors, c_CanvasFile));
    }
    for (const PanelSchema& schema : Schemas()) {
        const std::filesystem::path file = folder / (std::string(schema.name) + ".json");
        if (const auto json = ParseUiFile(file, errors)) {
            _Layouts.panels[schema.name] =
                ReadPanel(engine::JsonReader(*json, file, errors, schema.name), schema);
        }
    }
    return errors;
}

} // namespace game
