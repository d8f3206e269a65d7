/*
 * Turns the JSON files of the "ui" folder into layout structures, checking them on the way.
 * LoadUiLayouts parses the canvas file and then one file per panel, and all readers report into
 * the one error list that is returned at the end. A panel's declared fields decide what is read:
 * they are visited kind by kind, and the values land in the layout's maps under the field's name.
 * The element tree has to be read first, because element names and animation helpers are looked up
 * in it. A failed check records an error and reading goes on, so one load can report several
 * problems.
 */
#include "game/ui/UiLayouts.h"

#include "engine/resources/CommonRanges.h"
#include "engine/resources/ContentFolder.h"
#include "engine/resources/JsonReader.h"
#include "game/ui/UiPanels.h"

#include <algorithm>
#include <array>
#include <initializer_list>
#include <limits>
#include <string>

namespace game {

namespace {

constexpr const char* c_CanvasFile = "UICanvas";
// Stands in for a fade duration that a view's file leaves out; View's own members start with the
// same 0.3.
constexpr float c_DefaultFade = 0.3f;

// Tests for the optional part that belongs to the kind. Any, and a kind without a case here,
// accepts whatever element was found.
bool Carries(const engine::UiElementDesc& _Element, ElementKind _Kind) {
    switch (_Kind) {
    case ElementKind::Image:
        return _Element.image.has_value();
    case ElementKind::Text:
        return _Element.text.has_value();
    case ElementKind::Button:
        return _Element.button.has_value();
    case ElementKind::Toggle:
        return _Element.toggle.has_value();
    case ElementKind::Slider:
        return _Element.slider.has_value();
    case ElementKind::Any:
    default:
        return true;
    }
}

// The result is the expectation text that CheckElement hands to Fail, so it is worded as a noun
// phrase and not as a full sentence. A new kind needs a case both here and in Carries.
const char* KindName(ElementKind _Kind) {
    switch (_Kind) {
    case ElementKind::Image:
        return "the name of an element of \"root\" with an \"image\"";
    case ElementKind::Text:
        return "the name of an element of \"root\" with a \"text\"";
    case ElementKind::Button:
        return "the name of an element of \"root\" with a \"button\"";
    case ElementKind::Toggle:
        return "the name of an element of \"root\" with a \"toggle\"";
    case ElementKind::Slider:
        return "the name of an element of \"root\" with a \"slider\"";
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
    // An error is recorded here only if the file has a value at this place and the layout has a
    // tree. A missing name, or a panel without a tree, therefore adds no misleading "no such
    // element" error.
    if (_At.Value() != nullptr && _Layout.root && (found == nullptr || !Carries(*found, _Kind))) {
        _At.Fail(KindName(_Kind));
    }
}

// Expects the layout's root to be filled already; with an empty root the names are stored
// unchecked.
void ReadElements(const engine::JsonReader& _Reader, const UiPanel& _Panel, UiPanelLayout& _Layout) {
    ForEachField(_Panel, FieldKind::Element, [&](const PanelField& _Field) {
        const std::string name = _Reader.Required<std::string>(_Field.field);
        CheckElement(_Reader.Child(_Field.field), name, _Field.elementKind, _Layout);
        // Stored even when the check failed. The recorded error is what tells the caller not to
        // use the layouts.
        _Layout.elements[_Field.field] = name;
    });
    ForEachField(_Panel, FieldKind::ElementList, [&](const PanelField& _Field) {
        std::vector<std::string> names = _Reader.Required<std::vector<std::string>>(_Field.field);
        const engine::JsonReader list = _Reader.Child(_Field.field);
        for (std::size_t index = 0; index < names.size(); ++index) {
            // Checking through the list's own element reader makes the error point at the entry
            // that is wrong, not at the whole list.
            CheckElement(list.Element(index), names[index], _Field.elementKind, _Layout);
        }
        // The move has to stay behind the loop, which still reads the names.
        _Layout.elementLists[_Field.field] = std::move(names);
    });
}

/// A number as the range message writes it: 0.25, 60, -4000.
std::string NumberText(float _Value) {
    // std::to_string writes six decimals, so 0.25 arrives as "0.250000" and 60 as "60.000000".
    std::string text = std::to_string(_Value);
    // Cuts the trailing zeros: "0.250000" becomes "0.25" and "60.000000" becomes "60.". The
    // decimal point stops the search, so the zeros of a whole number such as 60 or -4000 survive.
    text.erase(text.find_last_not_of('0') + 1);
    if (text.back() == '.') {
        text.pop_back();
    }
    return text;
}

/// Records a value of the field outside its declared range.
void CheckRange(const engine::JsonReader& _Reader, const PanelField& _Field,
                std::initializer_list<float> _Values) {
    // An absent field has no value to judge; without this test the reader's fallback value could
    // be reported as out of range.
    if (!_Reader.Has(_Field.field)) {
        return;
    }
    for (const float value : _Values) {
        // Both bounds are allowed values. The test is negated so that NaN, which fails both
        // comparisons, counts as out of range too.
        if (!(value >= _Field.min && value <= _Field.max)) {
            _Reader.Child(_Field.field)
                .Fail("a number from " + NumberText(_Field.min) + " to " + NumberText(_Field.max));
            // One error per field is enough: a vector with both x and y out of range is reported
            // once.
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
    ForEachField(_Panel, FieldKind::Sprite, [&](const PanelField& _Field) {
        std::vector<std::string> names;
        // A count of 0 declares a single sprite, written in the file as a plain string; another
        // count declares a list of exactly that length. Both end up as a vector, so the single
        // name is the entry at index 0.
        if (_Field.spriteCount == 0) {
            names.push_back(_Reader.Required<std::string>(_Field.field));
        } else {
            names = _Reader.Required<std::vector<std::string>>(_Field.field);
            if (_Reader.Has(_Field.field) && names.size() != _Field.spriteCount) {
                _Reader.Child(_Field.field)
                    .Fail("a list of " + std::to_string(_Field.spriteCount) + " sprite names");
            }
            // Pads with empty names or drops the surplus, so the stored list has the declared
            // length even after an error. With a count of 3, a list of 2 names gains one empty
            // entry.
            names.resize(_Field.spriteCount);
        }
        _Layout.sprites[_Field.field] = std::move(names);
    });
    ForEachField(_Panel, FieldKind::Vector, [&](const PanelField& _Field) {
        const glm::vec2 value = _Reader.Required<glm::vec2>(_Field.field);
        CheckRange(_Reader, _Field, {value.x, value.y});
        _Layout.vectors[_Field.field] = value;
    });
    ForEachField(_Panel, FieldKind::String, [&](const PanelField& _Field) {
        _Layout.strings[_Field.field] = _Reader.Required<std::string>(_Field.field);
    });
    ForEachField(_Panel, FieldKind::Color, [&](const PanelField& _Field) {
        _Layout.colors[_Field.field] = _Reader.Required<glm::vec4>(_Field.field);
    });
    // Fade durations belong to the role and are read without a declared field. The entries are
    // written even when the file omits them, because PanelOf fetches them with Number, which needs
    // the key to exist.
    if (_Panel.role == PanelRole::View) {
        for (const char* fade : {"m_FadeInDuration", "m_FadeOutDuration"}) {
            _Layout.numbers[fade] = _Reader.Optional(fade, c_DefaultFade, engine::ranges::c_Delay);
        }
    }
    ForEachField(_Panel, FieldKind::Curve, [&](const PanelField& _Field) {
        _Layout.curves[_Field.field] = _Reader.Required<engine::Curve>(_Field.field);
    });
    ForEachField(_Panel, FieldKind::Template, [&](const PanelField& _Field) {
        const std::string name = _Reader.Required<std::string>(_Field.field);
        // The field's declaration fixes which template is meant, so the file has to repeat exactly
        // that name; it cannot choose another one.
        if (_Reader.Has(_Field.field) && name != _Field.templatePanel) {
            _Reader.Child(_Field.field).Fail(std::string("the template \"") + _Field.templatePanel + "\"");
        }
        _Layout.templates[_Field.field] = name;
    });
}

/// The panels a bar button may open; "FAKE" is a locked placeholder.
constexpr std::array<std::string_view, 4> c_BarPanels{"UPGRADE", "COMBAT", "SKILL_TREE", "FAKE"};

void ReadBar(const engine::JsonReader& _Reader, const char* _Field, UiPanelLayout& _Layout) {
    _Reader.ForEach(_Field, [&](const engine::JsonReader& _Button) {
        UiBarButtonDesc button{_Button.Required<std::string>("m_Panel"),
                               _Button.Required<std::string>("m_Icon"),
                               _Button.Optional("m_Label", std::string())};
        // The panel name is compared only when the file gives one, so a button without "m_Panel"
        // gets no second error from this check.
        if (_Button.Has("m_Panel") &&
            std::find(c_BarPanels.begin(), c_BarPanels.end(), button.panel) == c_BarPanels.end()) {
            _Button.Child("m_Panel").Fail("UPGRADE, COMBAT, SKILL_TREE or FAKE");
        }
        _Layout.barButtons.push_back(std::move(button));
    });
    // FAKE is left out of this count, so a bar may hold several placeholders or none. With
    // UPGRADE, COMBAT, FAKE and FAKE, the first two count 1 and pass, while SKILL_TREE counts 0
    // and is reported.
    for (const std::string_view panel : {"UPGRADE", "COMBAT", "SKILL_TREE"}) {
        const auto count =
            std::count_if(_Layout.barButtons.begin(), _Layout.barButtons.end(),
                          [&](const UiBarButtonDesc& _Button) { return _Button.panel == panel; });
        if (_Reader.Has(_Field) && count != 1) {
            _Reader.Child(_Field).Fail("exactly one button for each of UPGRADE, COMBAT and SKILL_TREE");
        }
    }
}

/// The helper kinds content may put on an element.
constexpr std::array<std::string_view, 4> c_HelperKinds{"PulseAnimUI", "Rotate", "SelfDestroy",
                                                        "CanvasGroupTint"};

void ReadHelpers(const engine::JsonReader& _Reader, UiPanelLayout& _Layout) {
    // Animations are optional: a file without the list leaves the helpers empty and reports
    // nothing.
    if (!_Reader.Has("m_Animations")) {
        return;
    }
    _Reader.ForEach("m_Animations", [&](const engine::JsonReader& _Helper) {
        UiHelperDesc helper;
        helper.kind = _Helper.Required<std::string>("m_Kind");
        helper.element = _Helper.Required<std::string>("m_Element");
        // The accepted names must stay in step with the branches of AttachHelpers, which adds no
        // component for a kind it does not know.
        if (_Helper.Has("m_Kind") &&
            std::find(c_HelperKinds.begin(), c_HelperKinds.end(), helper.kind) == c_HelperKinds.end()) {
            _Helper.Child("m_Kind").Fail("PulseAnimUI, Rotate, SelfDestroy or CanvasGroupTint");
        }
        if (_Helper.Has("m_Element") && _Layout.root && _Layout.root->Find(helper.element) == nullptr) {
            _Helper.Child("m_Element").Fail("the name of an element of \"root\"");
        }
        // Each optional value is read with the helper's current value as the fallback, so a key
        // left out keeps the default set in UiHelperDesc.
        helper.playOnEnable = _Helper.Optional("m_PlayOnEnable", helper.playOnEnable);
        helper.loop = _Helper.Optional("m_Loop", helper.loop);
        helper.exeOnUpdate = _Helper.Optional("m_ExeOnUpdate", helper.exeOnUpdate);
        helper.scaleFactor = _Helper.Optional("m_ScaleFactor", helper.scaleFactor);
        helper.duration = _Helper.Optional("m_Duration", helper.duration);
        // Zero is refused as well as negative numbers, and the negated form also catches NaN. A
        // delay, checked further down, may be 0.
        if (!(helper.duration > 0.f)) {
            _Helper.Child("m_Duration").Fail("a duration above 0 seconds");
        }
        // The curve is read as a required value, so the key is tested first; without it the helper
        // keeps its bell curve.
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

UiPanelLayout ReadPanel(const engine::JsonReader& _Reader, const UiPanel& _Panel) {
    UiPanelLayout layout;
    layout.name = _Panel.name;
    layout.file = _Reader.File();
    // A panel with the Values role has no element tree. Its root stays empty, which turns off the
    // element lookups in the steps below.
    if (_Panel.role != PanelRole::Values) {
        layout.root = _Reader.Required<engine::UiElementDesc>("root");
    }
    // From here on the steps rely on the root read above; moved before it, they would skip their
    // lookups and let wrong element names through.
    ReadElements(_Reader, _Panel, layout);
    ReadValues(_Reader, _Panel, layout);
    ForEachField(_Panel, FieldKind::BarButtons,
                 [&](const PanelField& _Field) { ReadBar(_Reader, _Field.field, layout); });
    ReadHelpers(_Reader, layout);
    return layout;
}

// The lower bound of 1 on the reference resolution keeps zero out of the later division by it. The
// panel declarations are needed to check the list of views.
UiCanvasLayout ReadCanvas(const engine::JsonReader& _Reader, const std::vector<UiPanel>& _Panels) {
    UiCanvasLayout canvas;
    // The interface is scaled by the screen's size divided by this one.
    canvas.referenceResolution =
        _Reader.Required<glm::vec2>("m_ReferenceResolution", engine::ContentRange<float>{1.f, 10000.f});
    canvas.matchWidthOrHeight = _Reader.Required<float>("m_MatchWidthOrHeight", engine::ranges::c_Fraction);
    canvas.sortOrder = _Reader.Optional("m_SortOrder", 0, engine::ranges::c_Order);
    canvas.views = _Reader.Required<std::vector<std::string>>("m_Views");
    const engine::JsonReader views = _Reader.Child("m_Views");
    for (std::size_t index = 0; index < canvas.views.size(); ++index) {
        // Both the role and the name have to match, so naming a declared panel that is not a view
        // is an error too.
        const auto panel = std::find_if(_Panels.begin(), _Panels.end(), [&](const UiPanel& _Panel) {
            return _Panel.role == PanelRole::View && canvas.views[index] == _Panel.name;
        });
        if (panel == _Panels.end()) {
            views.Element(index).Fail("the name of a view");
        }
    }
    return canvas;
}

/// Parses one file of the folder; nothing when it is missing or not well-formed (recorded).
std::optional<nlohmann::json> ParseUiFile(const std::filesystem::path& _File,
                                          engine::ContentErrors& _Errors) {
    // A missing file is recorded here with an empty field, since the problem concerns the file as
    // a whole.
    if (!std::filesystem::exists(_File)) {
        _Errors.Add(engine::ContentError{_File, "", "an interface layout file", "no such file"});
        return std::nullopt;
    }
    return engine::ParseJsonFile(_File, _Errors);
}

} // namespace

engine::ContentErrors LoadUiLayouts(const std::filesystem::path& _ContentRoot,
                                    const std::vector<UiPanel>& _Panels, UiLayouts& _Layouts) {
    engine::ContentErrors errors;
    const std::filesystem::path folder = _ContentRoot / "ui";
    const std::filesystem::path canvasFile = folder / (std::string(c_CanvasFile) + ".json");
    // If the canvas file cannot be parsed, the canvas passed in stays as it was and the panels are
    // still read.
    if (const auto json = ParseUiFile(canvasFile, errors)) {
        _Layouts.canvas = ReadCanvas(engine::JsonReader(*json, canvasFile, errors, c_CanvasFile), _Panels);
    }
    for (const UiPanel& panel : _Panels) {
        const std::filesystem::path file = folder / (panel.name + ".json");
        if (const auto json = ParseUiFile(file, errors)) {
            // A panel whose file could not be parsed gets no new entry, and RegisterUiTemplates
            // skips panels without one. An entry already present under the name is replaced.
            _Layouts.panels[panel.name] =
                ReadPanel(engine::JsonReader(*json, file, errors, panel.name), panel);
        }
    }
    return errors;
}

} // namespace game
