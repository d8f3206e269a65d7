#pragma once

#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/TextLabel.h"

#include <glm/glm.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class GameObject;
class JsonReader;
class Scene;
class Transform;

/// An interface element as content describes it: its rectangle, the parts it carries and its children.
///
///     { "name": "WaveFill",
///       "rect": { "anchorMin": [0, 1], "anchorMax": [1, 1], "pivot": [0.5, 1], "size": [0, 40], "position":
///       [0, -20] }, "image": { "sprite": "bar", "color": "#3FA34D", "fill": "Horizontal", "fillAmount": 0 },
///       "children": [ ... ] }
///
/// Other parts: "text" {text, fontSize, color, alignment Left|Center|Right, raycastTarget}, "group"
/// {alpha, interactable, blocksRaycasts}, "button" {interactable}, "toggle" {isOn, mark: a child's name},
/// "slider" {value 0..1, steps 0..1000, fill: the name of an element of the branch with an "image",
/// handle: an element's name},
/// "layout" {axis Horizontal|Vertical, spacing, padding [left, right, top, bottom], alignment [x, y]
/// shares, stretchAcross}, "fitter" {horizontal, vertical: Unconstrained|PreferredSize}, and "active".
struct UiElementDesc {
    struct RectDesc {
        glm::vec2 anchorMin{0.5f};
        glm::vec2 anchorMax{0.5f};
        glm::vec2 pivot{0.5f};
        glm::vec2 size{100.f};
        glm::vec2 position{0.f};
    };
    struct GroupDesc {
        float alpha = 1.f;
        bool interactable = true;
        bool blocksRaycasts = true;
    };
    struct ImageDesc {
        std::string sprite;
        glm::vec4 color{1.f};
        ImageFill fill = ImageFill::None;
        float fillAmount = 1.f;
        bool raycastTarget = true;
    };
    struct TextDesc {
        std::string text;
        float fontSize = 36.f;
        glm::vec4 color{1.f};
        TextAlignment alignment = TextAlignment::Center;
        bool raycastTarget = false;
    };
    struct ButtonDesc {
        bool interactable = true;
    };
    struct ToggleDesc {
        bool isOn = false;
        std::string mark;
    };
    struct SliderDesc {
        float value = 0.f;
        int steps = 0;
        std::string fill;
        std::string handle;
    };
    struct LayoutDesc {
        LayoutGroup::Axis axis = LayoutGroup::Axis::Horizontal;
        float spacing = 0.f;
        LayoutPadding padding;
        LayoutAlignment alignment;
        bool stretchAcross = false;
    };
    struct FitterDesc {
        FitMode horizontal = FitMode::Unconstrained;
        FitMode vertical = FitMode::Unconstrained;
    };

    std::string name;
    bool active = true;
    RectDesc rect;
    std::optional<GroupDesc> group;
    std::optional<ImageDesc> image;
    std::optional<TextDesc> text;
    std::optional<ButtonDesc> button;
    std::optional<ToggleDesc> toggle;
    std::optional<SliderDesc> slider;
    std::optional<LayoutDesc> layout;
    std::optional<FitterDesc> fitter;
    std::vector<UiElementDesc> children;

    static UiElementDesc Read(const JsonReader& _Reader);

    /// The element of that name in this branch (this one included), depth first, or nullptr.
    const UiElementDesc* Find(std::string_view _Name) const;
};

/// Fills an existing object with the element's rectangle and parts and creates its children under it.
void BuildUiElementInto(GameObject& _Object, const UiElementDesc& _Desc);

/// Creates the element (and its children) under the parent.
GameObject& BuildUiElement(Scene& _Scene, const UiElementDesc& _Desc, Transform* _Parent);

/// The object of that name in the branch (the root included, inactive ones too), depth first.
GameObject* FindDescendant(GameObject& _Root, std::string_view _Name);

} // namespace engine
