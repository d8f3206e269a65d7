#include "game/ui/UiLayouts.h"

#include "engine/resources/CommonRanges.h"

#include "engine/resources/ContentFolder.h"
#include "engine/resources/JsonReader.h"

#include <algorithm>

namespace game {

namespace {

/// Every number a panel declares is a duration in seconds or a scale factor: above 0, and within what an
/// animation of the interface can use.
constexpr engine::ContentRange<float> c_PanelNumber{0.001f, 1000.f};

/// What an element named by a field must carry.
enum class Part { Any, Image, Text, Button };

struct ElementField {
    const char* field;
    Part part;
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
    std::vector<const char*> numbers;
    std::vector<const char*> curves;
    std::vector<TemplateField> templates;
};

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
        {"PreparationView", true, true, {}, {}, {}, {}},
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

void ReadValues(const engine::JsonReader& _Reader, const PanelSchema& _Schema, UiPanelLayout& _Layout) {
    for (const char* number : _Schema.numbers) {
        _Layout.numbers[number] = _Reader.Required<float>(number, c_PanelNumber);
    }
    if (_Schema.isView) {
        for (const char* fade : {"m_FadeInDuration", "m_FadeOutDuration"}) {
            _Layout.numbers[fade] = _Reader.Optional(fade, c_DefaultFade, engine::ranges::c_Delay);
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

UiPanelLayout ReadPanel(const engine::JsonReader& _Reader, const PanelSchema& _Schema) {
    UiPanelLayout layout;
    layout.name = _Schema.name;
    layout.file = _Reader.File();
    if (_Schema.hasRoot) {
        layout.root = _Reader.Required<engine::UiElementDesc>("root");
    }
    ReadElements(_Reader, _Schema, layout);
    ReadValues(_Reader, _Schema, layout);
    return layout;
}

UiCanvasLayout ReadCanvas(const engine::JsonReader& _Reader) {
    UiCanvasLayout canvas;
    // The interface is scaled by the screen's size divided by this one.
    canvas.referenceResolution =
        _Reader.Required<glm::vec2>("m_ReferenceResolution", engine::ContentRange<float>{1.f, 10000.f});
    canvas.matchWidthOrHeight = _Reader.Required<float>("m_MatchWidthOrHeight", engine::ranges::c_Fraction);
    canvas.sortOrder = _Reader.Optional("m_SortOrder", 0, engine::ranges::c_Order);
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
