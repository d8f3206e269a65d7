/*
 * Keeps the offered items in an ordered list whose order is the row from left to right, and turns
 * list places into world positions. Attaching and detaching change only the list and the item's
 * flag and scale, so the caller has to follow them with ReorganizeItems to close or open the gap.
 */
#include "game/grid/ChoiceBoard.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "game/grid/ChoiceItem.h"

#include <algorithm>

namespace game {

void ChoiceBoard::Configure(float _Width, float _MoveDuration, engine::Curve _MoveCurve) {
    m_Width = _Width;
    m_MoveDuration = _MoveDuration;
    m_MoveCurve = std::move(_MoveCurve);
}

void ChoiceBoard::Clear() {
    for (const engine::Ref<ChoiceItem>& item : m_Items) {
        if (item) {
            GetScene().Destroy(item->GetGameObject());
        }
    }
    m_Items.clear();
}

void ChoiceBoard::RegisterItem(ChoiceItem& _Item) {
    _Item.SetAttachedToBoard(true);
    m_Items.emplace_back(&_Item);
    ReorganizeItems(true);
}

void ChoiceBoard::AttachItem(ChoiceItem& _Item, float _XPos) {
    _Item.SetAttachedToBoard(true);
    const int count = static_cast<int>(m_Items.size());
    const float left = GetTransform().GetPosition().x - m_Width / 2.f;
    // Measured with the items now in the row, before the new one joins. On a board of width 9 at x
    // 0 with two items, the slots are at -1.5 and 1.5, so an item let go at 0 gets index 1,
    // between them.
    const float spacing = m_Width / static_cast<float>(count + 1);
    int index = 0;
    // An item let go exactly on a slot goes after the item there.
    while (index < count && !(_XPos < left + spacing * static_cast<float>(index + 1))) {
        ++index;
    }
    m_Items.insert(m_Items.begin() + index, engine::Ref<ChoiceItem>(&_Item));
}

void ChoiceBoard::DetachItem(ChoiceItem& _Item) {
    const auto found = std::find(m_Items.begin(), m_Items.end(), engine::Ref<ChoiceItem>(&_Item));
    if (found != m_Items.end()) {
        _Item.SetAttachedToBoard(false);
        m_Items.erase(found);
    }
}

// Three items on a width of 9 are 2.25 apart and stand at -2.25, 0 and 2.25 from the board's
// centre.
float ChoiceBoard::SlotX(int _Index, int _Count) const {
    return GetTransform().GetPosition().x +
           m_Width / static_cast<float>(_Count + 1) * static_cast<float>(_Index + 1) - m_Width / 2.f;
}

void ChoiceBoard::ReorganizeItems(bool _Immediatly) {
    // Items destroyed by others (a merge of a board item) leave the row.
    std::erase_if(m_Items, [](const engine::Ref<ChoiceItem>& _Item) {
        return !_Item || _Item->GetGameObject().IsPendingDestroy();
    });
    // Counted after the removal, so the remaining items spread over the whole row and every ref
    // below can be dereferenced.
    const int count = static_cast<int>(m_Items.size());
    const glm::vec3 origin = GetTransform().GetPosition();
    for (int index = 0; index < count; ++index) {
        ChoiceItem& item = *m_Items[static_cast<size_t>(index)];
        const glm::vec3 target{SlotX(index, count), origin.y, origin.z};
        if (_Immediatly) {
            item.GetTransform().SetPosition(target);
        } else {
            item.MoveTo(target, m_MoveDuration, m_MoveCurve);
        }
    }
}

} // namespace game
