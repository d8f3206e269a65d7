#include "game/ui/UiLayouts.h"

#include "engine/resources/ContentFolder.h"
#include "engine/resources/JsonReader.h"

#include <algorithm>
#include <initializer_list>
#include <string>

namespace game {

namespace {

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
    std::vector<const char*> vectors = {};
    /// Fields naming a list of elements of the given part, with the fewest the list may hold.
    std::vector<ElementField> elementLists = {};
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
        {"ChestOpeningView",
         true,
         true,
         {{"m_DarkFilter", Part::Image},
          {"m_OpenContainer", Part::Any},
          {"m_OpenButton", Part::Button},
          {"m_CollectContainer", Part::Any},
          {"m_CollectButton", Part::Button},
          {"m_ChestContainer", Part::Any},
          {"m_ChestTopPart", Part::Any}},
         {"m_DarkFilterAlphaDuration", "m_ChestPosDuration", "m_ChestPosScaleFactor", "m_ChestTopYDuration",
          "m_ShardableXOffset", "m_ShardableDelay", "m_ShardableRewardScaleDuration",
          "m_ShardableRewardStartDelay", "m_ShardableRewardDuration"},
         {"m_ChestPosCurve", "m_ChestTopCurve", "m_ShardableRewardScaleCurve", "m_ShardableRewardCurve"},
         {{"m_ShardableRewardUIPrefab", "ShardableRewardUI"}},
         {"m_DarkFilterAlphaRange", "m_ChestFromPos", "m_ChestToPos", "m_ChestTopYRange"},
         {{"m_ShardableSlots", Part::Any}}},
        {"ShardableRewardUI",
         false,
         true,
         {{"m_Background", Part::Image},
          {"m_Icon", Part::Image},
          {"m_NameText", Part::Text},
          {"m_AmountText", Part::Text},
          {"m_ShardFill", Part::Image},
          {"m_ShardText", Part::Text}},
         {},
         {},
         {}},
    };
    return schemas;
}

constexpr const char* c_CanvasFile = "UICanvas";

/// The range of an authored number or of both halves of an authored pair, where it has one.
struct ValueRange {
    const char* field;
    float min;
    float max;
};

/// Durations and delays last from nothing to a minute; sizes and positions stay within a few screens.
constexpr ValueRange c_ValueRanges[] = {
    {"m_DarkFilterAlphaDuration", 0.f, 60.f},      {"m_ChestPosDuration", 0.f, 60.f},
    {"m_ChestPosScaleFactor", 0.01f, 10.f},        {"m_ChestTopYDuration", 0.f, 60.f},
    {"m_ShardableXOffset", -4000.f, 4000.f},       {"m_ShardableDelay", 0.f, 60.f},
    {"m_ShardableRewardScaleDuration", 0.f, 60.f}, {"m_ShardableRewardStartDelay", 0.f, 60.f},
    {"m_ShardableRewardDuration", 0.f, 60.f},      {"m_DarkFilterAlphaRange", 0.f, 1.f},
    {"m_ChestFromPos", -8000.f, 8000.f},           {"m_ChestToPos", -8000.f, 8000.f},
    {"m_ChestTopYRange", -8000.f, 8000.f},
};

std::string RangeText(const ValueRange& _Range) {
    const auto number = [](float _Value) {
        std::string text = std::to_string(_Value);
        text.erase(text.find_last_not_of('0') + 1);
        if (text.back() == '.') {
            text.pop_back();
        }
        return text;
    };
    return "a number from " + number(_Range.min) + " to " + number(_Range.max);
}

/// Records a value outside its field's range, when the field has one.
void CheckRange(const engine::JsonReader& _Reader, const char* _Field, std::initializer_list<float> _Values) {
    for (const ValueRange& range : c_ValueRanges) {
        if (std::string_view(range.field) != _Field || !_Reader.Has(_Field)) {
            continue;
        }
        for (const float value : _Values) {
            if (!(value >= range.min && value <= range.max)) {
                _Reader.Child(_Field).Fail(RangeText(range));
                return;
            }
        }
    }
}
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

/// The element named at one place of the file must exist in its tree and carry the part.
void CheckElement(const engine::JsonReader& _Field, const std::string& _Name, Part _Part,
                  const UiPanelLayout& _Layout) {
    const engine::UiElementDesc* found = _Layout.root ? _Layout.root->Find(_Name) : nullptr;
    if (_Field.Value() != nullptr && _Layout.root && (found == nullptr || !Carries(*found, _Part))) {
        _Field.Fail(PartName(_Part));
    }
}

void ReadElements(const engine::JsonReader& _Reader, const PanelSchema& _Schema, UiPanelLayout& _Layout) {
    for (const ElementField& element : _Schema.elements) {
        const std::string name = _Reader.Required<std::string>(element.field);
        CheckElement(_Reader.Child(element.field), name, element.part, _Layout);
        _Layout.elements[element.field] = name;
    }
}

void ReadElementLists(const engine::JsonReader& _Reader, const PanelSchema& _Schema, UiPanelLayout& _Layout) {
    for (const ElementField& list : _Schema.elementLists) {
        std::vector<std::string> names = _Reader.Required<std::vector<std::string>>(list.field);
        const engine::JsonReader field = _Reader.Child(list.field);
        for (std::size_t index = 0; index < names.size(); ++index) {
            CheckElement(field.Element(index), names[index], list.part, _Layout);
        }
        _Layout.elementLists[list.field] = std::move(names);
    }
}

void ReadValues(const engine::JsonReader& _Reader, const PanelSchema& _Schema, UiPanelLayout& _Layout) {
    for (const char* number : _Schema.numbers) {
        _Layout.numbers[number] = _Reader.Required<float>(number);
        CheckRange(_Reader, number, {_Layout.numbers[number]});
    }
    for (const char* vector : _Schema.vectors) {
        const glm::vec2 value = _Reader.Required<glm::vec2>(vector);
        CheckRange(_Reader, vector, {value.x, value.y});
        _Layout.vectors[vector] = value;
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

UiPanelLayout ReadPanel(const engine::JsonReader& _Reader, const PanelSchema& _Schema) {
    UiPanelLayout layout;
    layout.name = _Schema.name;
    layout.file = _Reader.File();
    if (_Schema.hasRoot) {
        layout.root = _Reader.Required<engine::UiElementDesc>("root");
    }
    ReadElements(_Reader, _Schema, layout);
    ReadElementLists(_Reader, _Schema, layout);
    ReadValues(_Reader, _Schema, layout);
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
