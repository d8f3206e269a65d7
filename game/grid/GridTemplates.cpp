#include "game/grid/GridTemplates.h"

#include "engine/core/EngineContext.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/WorldLabel.h"
#include "engine/templates/TemplateRegistry.h"
#include "game/grid/ChoiceBoard.h"
#include "game/grid/ChoiceItem.h"
#include "game/grid/GridGP.h"
#include "game/grid/GridGPBlock.h"
#include "game/grid/GridGPNewSlot.h"
#include "game/grid/GridGPNewSlotData.h"
#include "game/grid/GridGPObjectHealRaft.h"
#include "game/grid/GridGPObjectHealRaftData.h"
#include "game/grid/GridGPObjectStatUpAround.h"
#include "game/grid/GridGPObjectUnit.h"
#include "game/grid/GridGPSlot.h"

#include <algorithm>
#include <set>
#include <string>
#include <vector>

namespace game {

namespace {

/// Thickness of the grid's colliders along z.
constexpr float c_ColliderDepth = 0.2f;
/// A block's sprite leaves a small gap to its neighbours.
constexpr float c_BlockSpriteShare = 0.9f;

engine::GameObject& CreateChild(engine::GameObject& _Parent, const char* _Name) {
    return _Parent.GetScene().CreateGameObject(_Name, &_Parent.GetTransform());
}

constexpr float c_SlotSpriteShare = 0.92f;
constexpr glm::vec4 c_OverlayColor{1.f, 1.f, 1.f, 0.55f};
constexpr glm::vec2 c_OverlaySize{1.f, 1.f};

engine::SpriteRenderer& AddSprite(engine::GameObject& _Object, const std::string& _Sprite,
                                  const glm::vec4& _Color, const glm::vec2& _Size) {
    engine::SpriteRenderer& sprite = _Object.AddComponent<engine::SpriteRenderer>();
    sprite.SetSprite(_Sprite);
    sprite.SetColor(_Color);
    sprite.SetSize(_Size);
    return sprite;
}

/// A marker drawn over its parent (a selector, a highlight), hidden until asked for; its sprite is its name.
engine::GameObject& CreateOverlay(engine::GameObject& _Parent, const char* _Name) {
    engine::GameObject& overlay = CreateChild(_Parent, _Name);
    overlay.GetTransform().SetLocalPosition({0.f, 0.f, -0.01f});
    AddSprite(overlay, _Name, c_OverlayColor, c_OverlaySize);
    overlay.SetActive(false);
    return overlay;
}

void AddCollider(engine::GameObject& _Object, const glm::vec2& _Size, const char* _Layer) {
    _Object.SetLayer(engine::CurrentContext().layers.NameToLayer(_Layer));
    _Object.AddComponent<engine::BoxCollider>().SetSize({_Size.x, _Size.y, c_ColliderDepth});
}

engine::Component& BuildSlot(engine::GameObject& _Root, const GridGPValues& _Values) {
    GridGPSlot& slot = _Root.AddComponent<GridGPSlot>();
    // A little smaller than the pitch, so neighbouring planks show a seam.
    slot.SetRenderer(
        &AddSprite(_Root, _Values.m_SlotSprite, _Values.m_SlotColor, _Values.m_SlotSize * c_SlotSpriteShare));
    slot.SetSelector(CreateOverlay(_Root, c_GridSelectorSprite));
    slot.SetTutoHighlight(CreateOverlay(_Root, c_GridTutoHighlightSprite));
    AddCollider(_Root, _Values.m_SlotSize, c_GridSlotLayer);
    return slot;
}

engine::Component& BuildGrid(engine::GameObject& _Root, const GridGPValues& _Values) {
    GridGP& grid = _Root.AddComponent<GridGP>();
    grid.Configure(_Values);
    engine::GameObject& corner = CreateChild(_Root, "TopLeftCorner");
    corner.GetTransform().SetLocalPosition(_Values.m_TopLeftCorner);
    grid.SetTopLeftCorner(corner.GetTransform());
    grid.SetSlotContainer(CreateChild(_Root, "Slots").GetTransform());
    return grid;
}

} // namespace

void BuildEntityBlocks(GridGPEntity& _Entity, const std::vector<glm::ivec2>& _Shape, const glm::vec2& _Pitch,
                       const char* _Layer) {
    if (_Shape.empty()) {
        return;
    }
    engine::GameObject& root = _Entity.GetGameObject();
    std::vector<engine::Ref<GridGPBlock>> blocks;
    for (const glm::ivec2 cell : _Shape) {
        engine::GameObject& object = CreateChild(root, "Block");
        object.GetTransform().SetLocalPosition(
            {_Pitch.x * static_cast<float>(cell.x), -_Pitch.y * static_cast<float>(cell.y), 0.f});
        GridGPBlock& block = object.AddComponent<GridGPBlock>();
        block.SetRenderer(&AddSprite(object, c_GridBlockSprite, glm::vec4(1.f), _Pitch * c_BlockSpriteShare));
        AddCollider(object, _Pitch, _Layer);
        blocks.emplace_back(&block);
    }
    for (std::size_t index = 0; index < _Shape.size(); ++index) {
        for (const GridSide side : c_GridSides) {
            const auto next = std::find(_Shape.begin(), _Shape.end(), _Shape[index] + GridSideOffset(side));
            if (next != _Shape.end()) {
                blocks[index]->SetNeighbour(side,
                                            blocks[static_cast<std::size_t>(next - _Shape.begin())].Get());
            }
        }
    }
    GridGPBlock& main = *blocks.front();
    _Entity.SetBlocks(main, std::move(blocks));
}

namespace {

/// Height of a grid object's level number, as a share of the screen's height.
constexpr float c_LevelTextHeight = 0.024f;
/// The kind's icon: its size as a share of the pitch, and its place, a little up and left of the centre
/// so that the level badge in the bottom right corner leaves it whole.
constexpr float c_IconShare = 0.66f;
constexpr glm::vec3 c_IconPlace{-0.07f, 0.07f, -0.03f};
/// The level badge: a dark disc under the number in the bottom right corner.
constexpr float c_LevelBadgeShare = 0.44f;
constexpr glm::vec3 c_LevelPlace{0.27f, -0.27f, -0.05f};
constexpr glm::vec4 c_LevelBadgeColor{0.08f, 0.1f, 0.14f, 0.85f};
constexpr const char* c_LevelBadgeSprite = "circle";

/// The shape's centre, relative to the main block.
glm::vec3 ShapeCenter(const std::vector<glm::ivec2>& _Shape, const glm::vec2& _Pitch) {
    glm::vec2 sum{0.f};
    for (const glm::ivec2 cell : _Shape) {
        sum += glm::vec2(cell);
    }
    const glm::vec2 mean = sum / static_cast<float>(_Shape.size());
    return {mean.x * _Pitch.x, -mean.y * _Pitch.y, 0.f};
}

engine::Component& BuildNewSlot(engine::GameObject& _Root, const std::vector<glm::ivec2>& _Shape,
                                const glm::vec2& _Pitch) {
    GridGPNewSlot& piece = _Root.AddComponent<GridGPNewSlot>();
    BuildEntityBlocks(piece, _Shape, _Pitch, c_GridNewSlotLayer);
    engine::GameObject& center = CreateChild(_Root, "Center");
    center.GetTransform().SetLocalPosition(ShapeCenter(_Shape, _Pitch));
    piece.SetCenter(center.GetTransform());
    _Root.AddComponent<ChoiceItem>();
    return piece;
}

/// Size of the upgrade marker (a share of the pitch) and where it sits: the object's top right corner,
/// just in front of the level number.
constexpr float c_UpgradeMarkerShare = 0.3f;
constexpr glm::vec3 c_UpgradeMarkerPlace{0.3f, 0.3f, -0.06f};
constexpr glm::vec4 c_UpgradeMarkerColor{0.35f, 0.95f, 0.4f, 1.f};
constexpr const char* c_UpgradeMarkerSprite = "GridUpgradeMarker";

/// A built grid object and its centre, where its markers go.
template <class T>
struct BuiltObject {
    T& object;
    engine::GameObject& center;
};

/// A grid object of class T: its blocks, its centre with the glow and the level number, and its board
/// handle.
template <class T>
BuiltObject<T> BuildGridObject(engine::GameObject& _Root, const std::vector<glm::ivec2>& _Shape,
                               const glm::vec2& _Pitch) {
    T& object = _Root.AddComponent<T>();
    BuildEntityBlocks(object, _Shape, _Pitch, c_GridObjectLayer);
    engine::GameObject& center = CreateChild(_Root, "Center");
    center.GetTransform().SetLocalPosition(ShapeCenter(_Shape, _Pitch));
    object.SetCenter(center.GetTransform());
    object.SetGlowContainer(CreateChild(center, "Glow"));
    // The kind's icon over the blocks; its sprite and colour come with the kind.
    const int objectLayer = engine::CurrentContext().layers.NameToLayer(c_GridObjectLayer);
    engine::GameObject& icon = CreateChild(center, "Icon");
    icon.SetLayer(objectLayer);
    icon.GetTransform().SetLocalPosition({c_IconPlace.x * _Pitch.x, c_IconPlace.y * _Pitch.y, c_IconPlace.z});
    object.SetIconRenderer(&AddSprite(icon, "", glm::vec4(1.f), _Pitch * c_IconShare));
    // The merge level, written on its badge where the grid camera sees it.
    const glm::vec3 levelPlace{c_LevelPlace.x * _Pitch.x, c_LevelPlace.y * _Pitch.y, c_LevelPlace.z};
    engine::GameObject& badge = CreateChild(center, "LevelBadge");
    badge.SetLayer(objectLayer);
    badge.GetTransform().SetLocalPosition(levelPlace + glm::vec3(0.f, 0.f, 0.01f));
    AddSprite(badge, c_LevelBadgeSprite, c_LevelBadgeColor, _Pitch * c_LevelBadgeShare);
    engine::GameObject& level = CreateChild(center, "Level");
    level.SetLayer(objectLayer);
    level.GetTransform().SetLocalPosition(levelPlace);
    engine::WorldLabel& label = level.AddComponent<engine::WorldLabel>();
    label.SetScreenHeight(c_LevelTextHeight);
    object.SetLevelLabel(&label);
    _Root.AddComponent<ChoiceItem>();
    return {object, center};
}

engine::Component& BuildObjectUnit(engine::GameObject& _Root, const std::vector<glm::ivec2>& _Shape,
                                   const glm::vec2& _Pitch) {
    const BuiltObject<GridGPObjectUnit> built = BuildGridObject<GridGPObjectUnit>(_Root, _Shape, _Pitch);
    // The marker that a stat bonus held next to the object would raise its units.
    engine::GameObject& upgrade = CreateChild(built.center, "Upgrade");
    upgrade.GetTransform().SetLocalPosition(
        {c_UpgradeMarkerPlace.x * _Pitch.x, c_UpgradeMarkerPlace.y * _Pitch.y, c_UpgradeMarkerPlace.z});
    AddSprite(upgrade, c_UpgradeMarkerSprite, c_UpgradeMarkerColor, _Pitch * c_UpgradeMarkerShare);
    built.object.SetUpgradeContainer(upgrade);
    return built.object;
}

/// Registers the kinds' templates; a name taken by another grid template is recorded against the field
/// that named it.
class TemplateAdder {
public:
    TemplateAdder(engine::TemplateRegistry& _Templates, engine::ContentErrors& _Errors,
                  std::set<std::string> _Taken)
        : m_Templates(_Templates), m_Errors(_Errors), m_Taken(std::move(_Taken)) {}

    void Add(const GridGPEntityData& _Data, engine::TemplateRegistry::Factory _Factory) {
        if (_Data.m_Shape.empty()) {
            return; // the shape was refused when the file was read
        }
        if (!m_Taken.insert(_Data.m_EntityPrefab).second) {
            m_Errors.Add({_Data.m_SourceFile, _Data.m_SourcePointer + "/m_EntityPrefab",
                          "a template name no other kind uses", "\"" + _Data.m_EntityPrefab + "\""});
            return;
        }
        m_Templates.Register(_Data.m_EntityPrefab, std::move(_Factory));
    }

private:
    engine::TemplateRegistry& m_Templates;
    engine::ContentErrors& m_Errors;
    std::set<std::string> m_Taken;
};

} // namespace

void RegisterGridTemplates(engine::TemplateRegistry& _Templates, const GridTemplateContent& _Content,
                           engine::ContentErrors& _Errors) {
    const GridGPValues grid = _Content.grid;
    _Templates.Register(grid.m_SlotPrefab, [grid](engine::GameObject& _Root) -> engine::Component& {
        return BuildSlot(_Root, grid);
    });
    _Templates.Register(_Content.gridPrefab, [grid](engine::GameObject& _Root) -> engine::Component& {
        return BuildGrid(_Root, grid);
    });
    const ChoiceValues choice = _Content.choice;
    _Templates.Register(choice.m_ChoiceBoardPrefab,
                        [choice](engine::GameObject& _Root) -> engine::Component& {
                            ChoiceBoard& board = _Root.AddComponent<ChoiceBoard>();
                            board.Configure(choice.m_Width, choice.m_MoveDuration, choice.m_MoveCurve);
                            return board;
                        });
    const glm::vec2 pitch = grid.m_SlotSize;
    TemplateAdder adder(_Templates, _Errors,
                        {grid.m_SlotPrefab, _Content.gridPrefab, choice.m_ChoiceBoardPrefab});
    for (const GridGPNewSlotData* piece : _Content.newSlots) {
        adder.Add(*piece, [shape = piece->m_Shape, pitch](engine::GameObject& _Root) -> engine::Component& {
            return BuildNewSlot(_Root, shape, pitch);
        });
    }
    for (const GridGPObjectData* unitObject : _Content.unitObjects) {
        const GridGPObjectData& object = *unitObject;
        adder.Add(object, [shape = object.m_Shape, pitch](engine::GameObject& _Root) -> engine::Component& {
            return BuildObjectUnit(_Root, shape, pitch);
        });
    }
    for (const GridGPObjectData* bonus : _Content.bonusObjects) {
        const GridGPObjectData& data = *bonus;
        const bool heals = dynamic_cast<const GridGPObjectHealRaftData*>(&data) != nullptr;
        adder.Add(data,
                  [shape = data.m_Shape, pitch, heals](engine::GameObject& _Root) -> engine::Component& {
                      if (heals) {
                          return BuildGridObject<GridGPObjectHealRaft>(_Root, shape, pitch).object;
                      }
                      return BuildGridObject<GridGPObjectStatUpAround>(_Root, shape, pitch).object;
                  });
    }
}

} // namespace game
