/*
 * Builds the board as a table of slots indexed by column, then row, and answers queries on it.
 * Generate relies on the sizes and ranges set by Configure: it sizes the table, creates and
 * unlocks the slots, and links them in a second pass. A slot whose template fails leaves an empty
 * entry, which linking, selector clearing and the random draw skip.
 */
#include "game/grid/GridGP.h"

#include "engine/core/EngineContext.h"
#include "engine/core/Scene.h"
#include "engine/log/Log.h"
#include "game/grid/GridGPSlot.h"
#include "game/grid/Raft.h"

namespace game {

void GridGP::Configure(const GridGPValues& _Values) {
    m_Size = _Values.m_Size;
    m_SlotPrefab = _Values.m_SlotPrefab;
    m_SlotSize = _Values.m_SlotSize;
    m_UnlockedXRange = _Values.m_UnlockedXRange;
    m_UnlockedYRange = _Values.m_UnlockedYRange;
}

// Both ends of a range count, so {1, 3} covers columns 1, 2 and 3. The default {0, -1} holds no
// number, so a board without configured ranges starts fully locked.
bool GridGP::IsUnlockedAtStart(glm::ivec2 _Coords) const {
    return m_UnlockedXRange.x <= _Coords.x && _Coords.x <= m_UnlockedXRange.y &&
           m_UnlockedYRange.x <= _Coords.y && _Coords.y <= m_UnlockedYRange.y;
}

void GridGP::Generate() {
    // The table must have its full size before CreateSlot writes into it by index. A negative size
    // is raised to 0 because the cast would otherwise turn it into a huge count.
    m_Slots.assign(static_cast<std::size_t>(std::max(m_Size.x, 0)),
                   std::vector<engine::Ref<GridGPSlot>>(static_cast<std::size_t>(std::max(m_Size.y, 0))));
    for (int x = 0; x < m_Size.x; ++x) {
        for (int y = 0; y < m_Size.y; ++y) {
            GridGPSlot* slot = CreateSlot({x, y});
            if (slot == nullptr) {
                continue;
            }
            const bool unlocked = IsUnlockedAtStart({x, y});
            if (unlocked) {
                if (Raft* raft = Raft::Instance()) {
                    raft->CreateSlot({x, y});
                }
            }
            slot->SetLocked(!unlocked);
        }
    }
    // Linking waits until the whole table is filled: during creation the next column and the next
    // row would still be empty.
    LinkSlots();
}

GridGPSlot* GridGP::CreateSlot(glm::ivec2 _Coords) {
    engine::Transform* container = m_SlotContainer.Get();
    if (container == nullptr) {
        container = &GetTransform();
    }
    GridGPSlot* slot =
        engine::CurrentContext().templates.Instantiate<GridGPSlot>(GetScene(), m_SlotPrefab, container);
    if (slot == nullptr) {
        return nullptr; // the registry logged the unknown template
    }
    const glm::vec3 corner = m_TopLeftCorner ? m_TopLeftCorner->GetPosition() : GetTransform().GetPosition();
    slot->SetCoords(_Coords);
    // Rows run downwards, so y is subtracted: with the corner at (-2, 3) and slots of 1 x 1, cell
    // (2, 1) lands at (0, 2). z is 0 whatever the corner's own depth.
    slot->GetTransform().SetPosition({corner.x + m_SlotSize.x * static_cast<float>(_Coords.x),
                                      corner.y - m_SlotSize.y * static_cast<float>(_Coords.y), 0.f});
    slot->GetTransform().SetRotation(glm::identity<glm::quat>());
    m_Slots[static_cast<std::size_t>(_Coords.x)][static_cast<std::size_t>(_Coords.y)] = slot;
    return slot;
}

void GridGP::LinkSlots() {
    for (int x = 0; x < m_Size.x; ++x) {
        for (int y = 0; y < m_Size.y; ++y) {
            GridGPSlot* slot = m_Slots[static_cast<std::size_t>(x)][static_cast<std::size_t>(y)].Get();
            if (slot == nullptr) {
                continue;
            }
            for (const GridSide side : c_GridSides) {
                const glm::ivec2 next = glm::ivec2(x, y) + GridSideOffset(side);
                // Checked before indexing the table. A side off the board gets a null link, which
                // the blocks' fit test takes as the edge.
                const bool onBoard = next.x >= 0 && next.x < m_Size.x && next.y >= 0 && next.y < m_Size.y;
                slot->SetLink(
                    side,
                    onBoard
                        ? m_Slots[static_cast<std::size_t>(next.x)][static_cast<std::size_t>(next.y)].Get()
                        : nullptr);
            }
        }
    }
}

// at() throws std::out_of_range for coordinates off the table, negative ones included, as they
// become huge indices.
GridGPSlot& GridGP::GetSlot(glm::ivec2 _Coords) const {
    return *m_Slots.at(static_cast<std::size_t>(_Coords.x)).at(static_cast<std::size_t>(_Coords.y));
}

void GridGP::ClearSelectors() const {
    for (const auto& column : m_Slots) {
        for (const engine::Ref<GridGPSlot>& slot : column) {
            if (slot) {
                slot->EnableSelector(false);
            }
        }
    }
}

GridGPSlot* GridGP::GetRandomFreeSlot() const {
    std::vector<GridGPSlot*> free;
    for (const auto& column : m_Slots) {
        for (const engine::Ref<GridGPSlot>& slot : column) {
            if (slot && !slot->IsBusy()) {
                free.push_back(slot.Get());
            }
        }
    }
    if (free.empty()) {
        return nullptr;
    }
    const int index = engine::CurrentContext().random.Range(0, static_cast<int>(free.size()));
    return free[static_cast<std::size_t>(index)];
}

} // namespace game
