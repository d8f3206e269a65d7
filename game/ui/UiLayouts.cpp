#include "game/ui/UiLayouts.h"

#include "engine/resources/ContentFolder.h"
#include "engine/resources/JsonReader.h"
#include "game/ui/UiPanels.h"

#include <algorithm>
#include <initializer_list>
#include <limits>
#include <string>

namespace game {

namespace {

constexpr const char* c_CanvasFile = "UICanvas";
constexpr float c_DefaultFade = 0.3f;

bool Carries(const engine::UiElementDesc& _Element, ElementKind _Kind) {
    switch (_Kind) {
    case ElementKind::Image:
        return _Element.image.has_value();
    case ElementKind::Text:
        return _Element.text.has_value();
    case ElementKind::Button:
        return _Element.button.has_value();
    case ElementKind::Any:
    default:
        return true;
    }
}

const char* KindName(ElementKind _Kind) {
    switch (_Kind) {
    case ElementKind::Image:
        return "the name of an element of \"root\" with an \"image\"";
    case ElementKind::Text:
        return "the name of an element of \"root\" with a \"text\"";
    case ElementKind::Button:
        return "the name of an element of \"root\" with a \"button\"";
    case ElementKind::Any:
    default:
        return "the name of an element of \"root\"";
    }
}

/// The panel's fields of one kind, in the order of its declaration.
template <class Visit>
void ForEachField(const UiPanel& _Panel, FieldKind _Kind, Visit&& _Visit) {
    for (const PanelField& field : _Panel.fields) {
        if (field.fieldKind == _Kind) {
            _Visit(field);
        }
    }
}

/// The element named at one place of the file must exist in its tree and carry what the field needs.
void CheckElement(const engine::JsonReader& _At, const std::string& _Name, ElementKind _Kind,
                  const UiPanelLayout& _Layout) {
    const engine::UiElementDesc* found = _Layout.root ? _Layout.root->Find(_Name) : nullptr;
    if (_At.Value() != nullptr && _Layout.root && (found == nullptr || !Carries(*found, _Kind))) {
        _At.Fail(KindName(_Kind));
    }
}

void ReadElements(const engine::JsonReader& _Reader, const UiPanel& _Panel, UiPanelLayout& _Layout) {
    ForEachField(_Panel, FieldKind::Element, [&](const PanelField& _Field) {
        const std::string name = _Reader.Required<std::string>(_Field.field);
        CheckElement(_Reader.Child(_Field.field), name, _Field.elementKind, _Layout);
        _Layout.elements[_Field.field] = name;
    });
    ForEachField(_Panel, FieldKind::ElementList, [&](const PanelField& _Field) {
        std::vector<std::string> names = _Reader.Required<std::vector<std::string>>(_Field.field);
        const engine::JsonReader list = _Reader.Child(_Field.field);
        for (std::size_t index = 0; index < names.size(); ++index) {
            CheckElement(list.Element(index), names[index], _Field.elementKind, _Layout);
        }
        _Layout.elementLists[_Field.field] = std::move(names);
    });
}

/// A number as the range message writes it: 0.25, 60, -4000.
std::string NumberText(float _Value) {
    std::string text = std::to_string(_Value);
    text.erase(text.find_last_not_of('0') + 1);
    if (text.back() == '.') {
        text.pop_back();
    }
    return text;
}

/// Records a value of the field outside its declared range.
void CheckRange(const engine::JsonReader& _Reader, const PanelField& _Field,
                std::initializer_list<float> _Values) {
    const bool ranged =
        _Field.min > std::numeric_limits<float>::lowest() || _Field.max < std::numeric_limits<float>::max();
    if (!ranged || !_Reader.Has(_Field.field)) {
        return;
    }
    for (const float value : _Values) {
        if (!(value >= _Field.min && value <= _Field.max)) {
            _Reader.Child(_Field.field)
                .Fail("a number from " + NumberText(_Field.min) + " to " + NumberText(_Field.max));
            return;
        }
    }
}

void ReadValues(const engine::JsonReader& _Reader, const UiPanel& _Panel, UiPanelLayout& _Layout) {
    ForEachField(_Panel, FieldKind::Number, [&](const PanelField& _Field) {
        const float value = _Reader.Required<float>(_Field.field);
        CheckRange(_Reader, _Field, {value});
        _Layout.numbers[_Field.field] = value;
    });
    ForEachField(_Panel, FieldKind::Vector, [&](const PanelField& _Field) {
        const glm::vec2 value = _Reader.Required<glm::vec2>(_Field.field);
        CheckRange(_Reader, _Field, {value.x, value.y});
        _Layout.vectors[_Field.field] = value;
    });
    if (_Panel.role == PanelRole::View) {
        for (const char* fade : {"m_FadeInDuration", "m_FadeOutDuration"}) {
            const float duration = _Reader.Optional(fade, c_DefaultFade);
            if (duration < 0.f) {
                _Reader.Child(fade).Fail("a duration of 0 seconds or more");
            }
            _Layout.numbers[fade] = duration;
        }
    }
    ForEachField(_Panel, FieldKind::Curve, [&](const PanelField& _Field) {
        _Layout.curves[_Field.field] = _Reader.Required<engine::Curve>(_Field.field);
    });
    ForEachField(_Panel, FieldKind::Template, [&](const PanelField& _Field) {
        const std::string name = _Reader.Required<std::string>(_Field.field);
        if (_Reader.Has(_Field.field) && name != _Field.templatePanel) {
            _Reader.Child(_Field.field).Fail(std::string("the template \"") + _Field.templatePanel + "\"");
        }
        _Layout.templates[_Field.field] = name;
    });
}

UiPanelLayout ReadPanel(const engine::JsonReader& _Reader, const UiPanel& _Panel) {
    UiPanelLayout layout;
    layout.name = _Panel.name;
    layout.file = _Reader.File();
    if (_Panel.role != PanelRole::Values) {
        layout.root = _Reader.Required<engine::UiElementDesc>("root");
    }
    ReadElements(_Reader, _Panel, layout);
    ReadValues(_Reader, _Panel, layout);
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
        const auto panel = std::find_if(UiPanels().begin(), UiPanels().end(), [&](const UiPanel& _Panel) {
            return _Panel.role == PanelRole::View && canvas.views[index] == _Panel.name;
        });
        if (panel == UiPanels().end()) {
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
        for (const UiPanel& panel : UiPanels()) {
            all.push_back(panel.name);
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
    for (const UiPanel& panel : UiPanels()) {
        const std::filesystem::path file = folder / (panel.name + ".json");
        if (const auto json = ParseUiFile(file, errors)) {
            _Layouts.panels[panel.name] =
                ReadPanel(engine::JsonReader(*json, file, errors, panel.name), panel);
        }
    }
    return errors;
}

} // namespace game
