#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/WorldLabel.h"
#include "game/grid/GridGPEntity.h"
#include "game/grid/GridGPObjectData.h"

#include <string>
#include <vector>

namespace game {

/// A grid object: it stays on the grid, can be picked up again, and merges with an object of the same
/// kind and merge level into one object of the next level. It shows its level as a number from 1 and
/// glows while it is a merge candidate for the object the player holds. Every grid object is known to the
/// grid manager from its creation to its destruction.
class GridGPObject : public GridGPEntity {
public:
    using GridGPEntity::GridGPEntity;

    void SetData(const GridGPEntityData* _Data) override;
    const GridGPObjectData* GetObjectData() const { return m_ObjectData; }

    /// Colours every block, and the icon in a deep shade of the same colour.
    void SetColor(const glm::vec4& _Color);
    void EnableColliders(bool _Enable);
    /// Objects stay active whatever the caller asks.
    void SetActive(bool /*_Active*/) {}
    /// A candidate stands forward (only when on the grid) and shows its glow.
    void EnableGlow(bool _Enable);
    bool IsGlowing() const;

    int GetMergeLevel() const { return m_MergeLevel; }
    /// Stores the level and shows it plus 1. _IsMerge tells that it comes from a merge.
    virtual void SetMergeLevel(bool _IsMerge, int _MergeLevel);
    /// Whether this object could absorb _Held: another object of the same key (exact text) and level.
    bool IsMergeCandidateFor(const GridGPObject& _Held) const;
    /// Absorbs a candidate dropped on it: the dropped object is destroyed and this one goes up a level.
    void MergeWith(GridGPObject& _Dropped);
    /// Leaves the grid and destroys the object.
    void SelfDestroy();
    /// Whether the object raises the stats of the unit objects next to it (a stat bonus), so that
    /// dragging it shows their upgrade markers. The stat bonus answers true.
    virtual bool IsStatBonus() const { return false; }
    /// Whether the object is a bonus object (heal or stat), which carries no unit.
    virtual bool IsBonus() const { return false; }

    /// Covers the cells; the first time a bonus object lands on the grid, the grid manager counts it.
    void Attach(GridGPSlot* _Slot, bool _Immediate) override;

    const std::string& GetIcon() const { return m_Icon; }
    /// The level label's text.
    const std::string& GetLevelText() const { return m_LevelText; }
    /// The label that shows the level text (set by the template; may be none).
    void SetLevelLabel(engine::WorldLabel* _Label) { m_LevelLabel = _Label; }
    /// The sprite that shows the icon over the blocks (set by the template; may be none).
    void SetIconRenderer(engine::SpriteRenderer* _Renderer) { m_IconRenderer = _Renderer; }
    engine::SpriteRenderer* GetIconRenderer() const { return m_IconRenderer.Get(); }

    // Set by the template.
    void SetCenter(engine::Transform& _Center) { m_CenterTr = _Center; }
    void SetGlowContainer(engine::GameObject& _Glow) { m_GlowContainer = _Glow; }

protected:
    /// The icon's sprite name, which the icon sprite shows.
    void SetIcon(std::string _Icon);
    /// Registers with the grid manager, hides the glow and gathers the colliders.
    void Awake() override;
    /// Leaves the grid manager's list while the manager exists.
    void OnDestroy() override;

private:
    engine::Ref<engine::Transform> m_CenterTr;
    engine::Ref<engine::GameObject> m_GlowContainer;
    std::string m_Icon;
    std::string m_LevelText;
    engine::Ref<engine::WorldLabel> m_LevelLabel;
    engine::Ref<engine::SpriteRenderer> m_IconRenderer;
    const GridGPObjectData* m_ObjectData = nullptr;
    std::vector<engine::Ref<engine::BoxCollider>> m_Colliders;
    int m_MergeLevel = 0;
    bool m_WasPlaced = false;
};

} // namespace game
