/*
 * Turns JSON into a tree of UiElementDesc values, and such a tree into game objects. Read fills
 * one element with its optional parts and children, then checks the names its toggle and slider
 * refer to against that finished branch. BuildUiElement creates an object and hands it to
 * BuildUiElementInto, which calls back to BuildUiElement for each child, so the two recurse
 * together down the tree. Toggle and slider come last on both sides, because they point at other
 * elements by name and those must exist first. Unfit content is reported through Fail on the
 * reader of the field concerned.
 */
#include "engine/ui/UiElementDesc.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/resources/CommonRanges.h"
#include "engine/resources/JsonReader.h"
#include "engine/resources/NamedChoices.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/VerticalLayoutGroup.h"

#include <array>
#include <utility>

namespace engine {

namespace {

/// Reads a text field that must be a name of the table; the named value, or the fallback.
template <class Enum, std::size_t Count>
Enum ReadChoice(const JsonReader& _Reader, std::string_view _Field, const NamedChoices<Enum, Count>& _Choices,
                Enum _Fallback) {
    // A field left out is not an error: the fallback is returned without a report.
    if (!_Reader.Has(_Field)) {
        return _Fallback;
    }
    const std::string value = _Reader.Required<std::string>(_Field);
    if (const NamedChoice<Enum>* choice = FindChoice(_Choices, value)) {
        return choice->value;
    }
    // The report lists the names of the table, and the fallback keeps the description usable. With
    // "fill": "Diagonal", FindChoice finds nothing in c_Fills, the failure lands on "fill" and the
    // image keeps ImageFill::None.
    _Reader.Child(_Field).Fail(OneOf(_Choices));
    return _Fallback;
}

// ReadChoice accepts only the names in these tables, so a new enum value can be used from content
// once it has an entry here and the count is raised.
constexpr NamedChoices<ImageFill, 4> c_Fills{{{"None", ImageFill::None},
                                              {"Horizontal", ImageFill::Horizontal},
                                              {"Vertical", ImageFill::Vertical},
                                              {"Radial", ImageFill::Radial}}};
constexpr NamedChoices<TextAlignment, 3> c_Alignments{
    {{"Left", TextAlignment::Left}, {"Center", TextAlignment::Center}, {"Right", TextAlignment::Right}}};
constexpr NamedChoices<LayoutGroup::Axis, 2> c_Axes{
    {{"Horizontal", LayoutGroup::Axis::Horizontal}, {"Vertical", LayoutGroup::Axis::Vertical}}};
constexpr NamedChoices<FitMode, 2> c_FitModes{
    {{"Unconstrained", FitMode::Unconstrained}, {"PreferredSize", FitMode::PreferredSize}}};

/// Anchors and pivots are fractions of the parent's rectangle; a little beyond 0 and 1 places an element
/// just outside it.
constexpr ContentRange<float> c_Anchor{-1.f, 2.f};
/// Sizes, positions, spacings and paddings in reference points: the reference screen is 1080 by 1920, and
/// a few screens' width either way is the most any layout needs.
constexpr ContentRange<float> c_ScreenOffset{-10000.f, 10000.f};
/// A font size in reference points; each glyph size is rendered and kept.
constexpr ContentRange<float> c_FontSize{1.f, 400.f};

// Each default handed to the reader is the field's own value in a fresh RectDesc, so the defaults
// are kept in the struct alone. A "rect" holding just "size": [0, 40] leaves both anchors and the
// pivot at 0.5 and the position at 0. The other part readers work the same way.
UiElementDesc::RectDesc ReadRect(const JsonReader& _Reader) {
    UiElementDesc::RectDesc rect;
    rect.anchorMin = _Reader.Optional("anchorMin", rect.anchorMin, c_Anchor);
    rect.anchorMax = _Reader.Optional("anchorMax", rect.anchorMax, c_Anchor);
    rect.pivot = _Reader.Optional("pivot", rect.pivot, c_Anchor);
    rect.size = _Reader.Optional("size", rect.size, c_ScreenOffset);
    rect.position = _Reader.Optional("position", rect.position, c_ScreenOffset);
    return rect;
}

UiElementDesc::GroupDesc ReadGroup(const JsonReader& _Reader) {
    UiElementDesc::GroupDesc group;
    group.alpha = _Reader.Optional("alpha", group.alpha, ranges::c_Fraction);
    group.interactable = _Reader.Optional("interactable", group.interactable);
    group.blocksRaycasts = _Reader.Optional("blocksRaycasts", group.blocksRaycasts);
    return group;
}

UiElementDesc::ImageDesc ReadImage(const JsonReader& _Reader) {
    UiElementDesc::ImageDesc image;
    image.sprite = _Reader.Optional("sprite", image.sprite);
    image.color = _Reader.Optional("color", image.color, ranges::c_Colour);
    // Enum fields go through ReadChoice with their own table, since content writes them as names
    // and not as numbers.
    image.fill = ReadChoice(_Reader, "fill", c_Fills, image.fill);
    image.fillAmount = _Reader.Optional("fillAmount", image.fillAmount, ranges::c_Fraction);
    image.raycastTarget = _Reader.Optional("raycastTarget", image.raycastTarget);
    return image;
}

UiElementDesc::TextDesc ReadText(const JsonReader& _Reader) {
    UiElementDesc::TextDesc text;
    text.text = _Reader.Optional("text", text.text);
    text.fontSize = _Reader.Optional("fontSize", text.fontSize, c_FontSize);
    text.color = _Reader.Optional("color", text.color, ranges::c_Colour);
    text.alignment = ReadChoice(_Reader, "alignment", c_Alignments, text.alignment);
    text.raycastTarget = _Reader.Optional("raycastTarget", text.raycastTarget);
    return text;
}

UiElementDesc::SliderDesc ReadSlider(const JsonReader& _Reader) {
    UiElementDesc::SliderDesc slider;
    slider.value = _Reader.Optional("value", slider.value, ranges::c_Fraction);
    slider.steps = _Reader.Optional("steps", slider.steps, ranges::c_SmallCount);
    slider.fill = _Reader.Optional("fill", slider.fill);
    slider.handle = _Reader.Optional("handle", slider.handle);
    return slider;
}

/// A part's field that names an element must name one of the element's branch (with an image where the
/// part draws with it).
void CheckNamed(const UiElementDesc& _Desc, const JsonReader& _Part, std::string_view _Field,
                const std::string& _Name, bool _NeedsImage) {
    // An empty name means the part refers to no element, which is allowed; the build passes
    // nullptr for it.
    if (_Name.empty()) {
        return;
    }
    // The search starts at the element itself, so a slider may name its own image as its fill.
    // Only the first match counts: if two elements are called "Bar" and the first has no image, a
    // check that needs one fails even though the second has it.
    const UiElementDesc* found = _Desc.Find(_Name);
    if (found == nullptr || (_NeedsImage && !found->image)) {
        _Part.Child(_Field).Fail(_NeedsImage ? "the name of an element of this branch with an \"image\""
                                             : "the name of an element of this branch");
    }
}

UiElementDesc::LayoutDesc ReadLayout(const JsonReader& _Reader) {
    UiElementDesc::LayoutDesc layout;
    layout.axis = ReadChoice(_Reader, "axis", c_Axes, layout.axis);
    layout.spacing = _Reader.Optional("spacing", layout.spacing, c_ScreenOffset);
    // Read as one vector in the documented order left, right, top, bottom: [10, 20, 5, 0] arrives
    // as x = 10, y = 20, z = 5 and w = 0. The order of the arguments below must stay the same as
    // that of the array.
    const glm::vec4 padding = _Reader.Optional("padding", glm::vec4(0.f), c_ScreenOffset);
    layout.padding = LayoutPadding{padding.x, padding.y, padding.z, padding.w};
    layout.alignment.share = _Reader.Optional("alignment", layout.alignment.share, ranges::c_Fraction);
    layout.stretchAcross = _Reader.Optional("stretchAcross", layout.stretchAcross);
    return layout;
}

UiElementDesc::FitterDesc ReadFitter(const JsonReader& _Reader) {
    UiElementDesc::FitterDesc fitter;
    fitter.horizontal = ReadChoice(_Reader, "horizontal", c_FitModes, fitter.horizontal);
    fitter.vertical = ReadChoice(_Reader, "vertical", c_FitModes, fitter.vertical);
    return fitter;
}

/// Reads an optional part with its reader function when the field is there.
template <class Part, class ReadPart>
std::optional<Part> ReadPartIfPresent(const JsonReader& _Reader, std::string_view _Field,
                                      ReadPart&& _ReadPart) {
    // An absent field leaves the optional empty, and the build then adds no component for it. A
    // field that is there but holds an empty object still yields a part, with its default values.
    if (!_Reader.Has(_Field)) {
        return std::nullopt;
    }
    return _ReadPart(_Reader.Child(_Field));
}

// Adds the parts that need nothing but their own description. Toggle and slider are left to
// BuildUiElementInto, because they look up other objects of the branch and the children do not
// exist yet at this point.
void AddParts(GameObject& _Object, const UiElementDesc& _Desc) {
    if (const auto& group = _Desc.group) {
        auto& added = _Object.AddComponent<CanvasGroup>();
        added.SetAlpha(group->alpha);
        added.SetInteractable(group->interactable);
        added.SetBlocksRaycasts(group->blocksRaycasts);
    }
    if (const auto& image = _Desc.image) {
        auto& added = _Object.AddComponent<Image>();
        added.SetSprite(image->sprite);
        added.SetColor(image->color);
        added.SetFill(image->fill);
        added.SetFillAmount(image->fillAmount);
        added.SetRaycastTarget(image->raycastTarget);
    }
    if (const auto& text = _Desc.text) {
        auto& added = _Object.AddComponent<TextLabel>();
        added.SetText(text->text);
        added.SetFontSize(text->fontSize);
        added.SetColor(text->color);
        added.SetAlignment(text->alignment);
        added.SetRaycastTarget(text->raycastTarget);
    }
    if (const auto& button = _Desc.button) {
        _Object.AddComponent<Button>().SetInteractable(button->interactable);
    }
    if (const auto& layout = _Desc.layout) {
        // The axis decides which class is added instead of being set afterwards. The casts give
        // both branches of the conditional the common type LayoutGroup&; without them the two
        // unrelated classes would not compile in one expression.
        LayoutGroup& added = layout->axis == LayoutGroup::Axis::Horizontal
                                 ? static_cast<LayoutGroup&>(_Object.AddComponent<HorizontalLayoutGroup>())
                                 : static_cast<LayoutGroup&>(_Object.AddComponent<VerticalLayoutGroup>());
        added.SetSpacing(layout->spacing);
        added.SetPadding(layout->padding);
        added.SetAlignment(layout->alignment);
        added.SetStretchAcross(layout->stretchAcross);
    }
    if (const auto& fitter = _Desc.fitter) {
        _Object.AddComponent<ContentSizeFitter>().SetFit(fitter->horizontal, fitter->vertical);
    }
}

} // namespace

// Reads one element in an order that matters at its end: own fields and parts first, then the
// children, then the name checks that search those children.
UiElementDesc UiElementDesc::Read(const JsonReader& _Reader) {
    UiElementDesc desc;
    desc.name = _Reader.Required<std::string>("name");
    desc.active = _Reader.Optional("active", desc.active);
    // Unlike the parts, the rectangle is not optional in the description: without the field, an
    // element is anchored and pivoted at 0.5 with size 100 by 100.
    desc.rect = _Reader.Has("rect") ? ReadRect(_Reader.Child("rect")) : RectDesc{};
    desc.group = ReadPartIfPresent<GroupDesc>(_Reader, "group", ReadGroup);
    desc.image = ReadPartIfPresent<ImageDesc>(_Reader, "image", ReadImage);
    desc.text = ReadPartIfPresent<TextDesc>(_Reader, "text", ReadText);
    // The defaults in this lambda and the next repeat the initializers of ButtonDesc and
    // ToggleDesc, so a change to one has to be made in the other too.
    desc.button = ReadPartIfPresent<ButtonDesc>(_Reader, "button", [](const JsonReader& _Part) {
        return ButtonDesc{_Part.Optional("interactable", true)};
    });
    desc.toggle = ReadPartIfPresent<ToggleDesc>(_Reader, "toggle", [](const JsonReader& _Part) {
        return ToggleDesc{_Part.Optional("isOn", false), _Part.Optional("mark", std::string())};
    });
    desc.slider = ReadPartIfPresent<SliderDesc>(_Reader, "slider", ReadSlider);
    desc.layout = ReadPartIfPresent<LayoutDesc>(_Reader, "layout", ReadLayout);
    desc.fitter = ReadPartIfPresent<FitterDesc>(_Reader, "fitter", ReadFitter);
    if (_Reader.Has("children")) {
        // Each entry is an element of this same type, which is how the description nests.
        desc.children = _Reader.Required<std::vector<UiElementDesc>>("children");
    }
    // Must stay after the children are read: Find walks desc.children, and with that list still
    // empty every name except the element's own would be reported.
    if (desc.toggle) {
        CheckNamed(desc, _Reader.Child("toggle"), "mark", desc.toggle->mark, false);
    }
    if (desc.slider) {
        // The fill has to carry an image because the build fetches the Image component of the
        // named object; for the handle, a rectangle is enough.
        CheckNamed(desc, _Reader.Child("slider"), "fill", desc.slider->fill, true);
        CheckNamed(desc, _Reader.Child("slider"), "handle", desc.slider->handle, false);
    }
    return desc;
}

// Tests an element before its children and takes the children in order. FindDescendant does the
// same on built objects; keep the two alike, since names are checked with this one and resolved
// with the other.
const UiElementDesc* UiElementDesc::Find(std::string_view _Name) const {
    if (name == _Name) {
        return this;
    }
    for (const UiElementDesc& child : children) {
        if (const UiElementDesc* found = child.Find(_Name)) {
            return found;
        }
    }
    return nullptr;
}

// Applies the rectangle, the self-contained parts, the children, the toggle and slider, and last
// the active state. _Desc.name is not used here: an existing object keeps the name it has.
void BuildUiElementInto(GameObject& _Object, const UiElementDesc& _Desc) {
    RectTransform& rect = EnsureRectTransform(_Object);
    rect.SetAnchors(_Desc.rect.anchorMin, _Desc.rect.anchorMax);
    rect.SetPivot(_Desc.rect.pivot);
    rect.SetSizeDelta(_Desc.rect.size);
    rect.SetAnchoredPosition(_Desc.rect.position);
    AddParts(_Object, _Desc);
    // The children have to be created before the toggle and slider below, whose FindDescendant
    // calls search the live objects under this one.
    for (const UiElementDesc& child : _Desc.children) {
        BuildUiElement(_Object.GetScene(), child, &_Object.GetTransform());
    }
    if (const auto& toggle = _Desc.toggle) {
        auto& added = _Object.AddComponent<Toggle>();
        // Passing false sets the starting value without raising onValueChanged. SetMark then shows
        // or hides the mark by that value, so a toggle built with isOn false starts with its mark
        // inactive.
        added.SetIsOn(toggle->isOn, false);
        added.SetMark(toggle->mark.empty() ? nullptr : FindDescendant(_Object, toggle->mark));
    }
    if (const auto& slider = _Desc.slider) {
        auto& added = _Object.AddComponent<Slider>();
        added.SetSteps(slider->steps);
        // As with the toggle, the starting value is set with false as the second argument.
        added.SetValue(slider->value, false);
        GameObject* fill = slider->fill.empty() ? nullptr : FindDescendant(_Object, slider->fill);
        added.SetFill(fill != nullptr ? fill->GetComponent<Image>() : nullptr);
        GameObject* handle = slider->handle.empty() ? nullptr : FindDescendant(_Object, slider->handle);
        // Any object found can serve as a handle, because EnsureRectTransform supplies the
        // rectangle to pass on.
        added.SetHandle(handle != nullptr ? &EnsureRectTransform(*handle) : nullptr);
    }
    // Done last, so the parts and children are put together before the object is switched off.
    // Only false is acted on: an object that was already inactive when passed in is not switched
    // on by "active": true.
    if (!_Desc.active) {
        _Object.SetActive(false);
    }
}

// The name is given at creation, before the branch is filled, and it is what FindDescendant later
// compares. The returned reference is to an object created in _Scene, with its whole branch
// already built.
GameObject& BuildUiElement(Scene& _Scene, const UiElementDesc& _Desc, Transform* _Parent) {
    GameObject& object = _Scene.CreateGameObject(_Desc.name, _Parent);
    BuildUiElementInto(object, _Desc);
    return object;
}

GameObject* FindDescendant(GameObject& _Root, std::string_view _Name) {
    if (_Root.GetName() == _Name) {
        return &_Root;
    }
    // Each child's branch is searched to the bottom before the next child. If the root's first
    // child A holds a "Mark" and its second child is itself called "Mark", the one inside A is
    // returned, so names looked up this way should be unique within the branch.
    for (Transform* child : _Root.GetTransform().GetChildren()) {
        if (GameObject* found = FindDescendant(child->GetGameObject(), _Name)) {
            return found;
        }
    }
    return nullptr;
}

} // namespace engine
