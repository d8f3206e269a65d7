#pragma once

#include "engine/math/Curve.h"
#include "engine/resources/ContentErrors.h"
#include "engine/ui/UiElementDesc.h"

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace game {

/// A small animation helper that content puts on an element: "PulseAnimUI", "Rotate", "SelfDestroy" or
/// "CanvasGroupTint", with the helper's authored values (unused ones keep their defaults).
struct UiHelperDesc {
    std::string kind;
    std::string element;
    bool playOnEnable = true;
    bool loop = true;
    bool exeOnUpdate = false;
    float scaleFactor = 1.1f;
    float duration = 1.f;
    engine::Curve curve = engine::Curve::Bell();
    float speed = 90.f;
    float delay = 1.f;
};

/// One button of a bar of panel buttons: the panel it opens ("UPGRADE", "COMBAT", "SKILL_TREE", or
/// "FAKE" for a locked placeholder), its icon's sprite and its label.
struct UiBarButtonDesc {
    std::string panel;
    std::string icon;
    std::string label;
};

/// One file of content/ui: the element tree of a screen or a part of one, and the values and element
/// names its component reads ("m_WaveFill": "WaveFill" names the element that is the wave's fill bar).
struct UiPanelLayout {
    std::string name;
    std::filesystem::path file;
    std::optional<engine::UiElementDesc> root;
    std::map<std::string, std::string, std::less<>> elements;
    std::map<std::string, float, std::less<>> numbers;
    std::map<std::string, engine::Curve, std::less<>> curves;
    std::map<std::string, std::string, std::less<>> templates;
    /// Sprite names by field: one, or a list (the tutorial character's stances).
    std::map<std::string, std::vector<std::string>, std::less<>> sprites;
    std::map<std::string, std::string, std::less<>> strings;
    std::map<std::string, glm::vec2, std::less<>> vectors;
    std::map<std::string, glm::vec4, std::less<>> colors;
    std::vector<UiBarButtonDesc> barButtons;
    std::vector<UiHelperDesc> helpers;
    /// Fields that name several elements, in order ("m_ShardableSlots": ["Slot0", "Slot1"]).
    std::map<std::string, std::vector<std::string>, std::less<>> elementLists;

    /// The values below were checked when the file loaded; asking for one the file's kind does not
    /// have is a programming error.
    const std::string& Element(std::string_view _Field) const { return elements.find(_Field)->second; }
    float Number(std::string_view _Field) const { return numbers.find(_Field)->second; }
    const engine::Curve& CurveOf(std::string_view _Field) const { return curves.find(_Field)->second; }
    const std::string& Template(std::string_view _Field) const { return templates.find(_Field)->second; }
    const std::vector<std::string>& Sprites(std::string_view _Field) const {
        return sprites.find(_Field)->second;
    }
    const std::string& String(std::string_view _Field) const { return strings.find(_Field)->second; }
    const glm::vec2& Vector(std::string_view _Field) const { return vectors.find(_Field)->second; }
    const glm::vec4& Color(std::string_view _Field) const { return colors.find(_Field)->second; }
    const std::vector<std::string>& ElementList(std::string_view _Field) const {
        return elementLists.find(_Field)->second;
    }
};

/// content/ui/UICanvas.json: how the interface is scaled and which screens it holds, bottom to top.
struct UiCanvasLayout {
    glm::vec2 referenceResolution{1080.f, 1920.f};
    float matchWidthOrHeight = 0.5f;
    int sortOrder = 0;
    std::vector<std::string> views;
};

/// Every interface layout of the game.
struct UiLayouts {
    UiCanvasLayout canvas;
    std::map<std::string, UiPanelLayout, std::less<>> panels;

    const UiPanelLayout& Panel(std::string_view _Name) const { return panels.find(_Name)->second; }
};

struct UiPanel;

/// Reads the canvas file and the file of every panel of _Panels (named after the panel, in content/ui
/// under the content root) into _Layouts. Returns every problem found, each naming its file and field;
/// the layouts must not be used when there is any.
engine::ContentErrors LoadUiLayouts(const std::filesystem::path& _ContentRoot,
                                    const std::vector<UiPanel>& _Panels, UiLayouts& _Layouts);

} // namespace game
