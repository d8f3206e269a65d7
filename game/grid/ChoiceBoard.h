#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Curve.h"

#include <vector>

namespace game {

class ChoiceItem;

/// The row of offered items under the merge grid. It owns the items in its list, lays them out left to
/// right at equal spacing with one spacing of margin at both ends, and takes back items that were let
/// go elsewhere at the place that matches where they were let go.
class ChoiceBoard : public engine::Component {
public:
    using ItemList = std::vector<engine::Ref<ChoiceItem>>;

    using engine::Component::Component;

    /// Set by the template: the row's width (world units, centred on the board) and the glide of items
    /// to their places (seconds of real time, progress-to-weight curve).
    void Configure(float _Width, float _MoveDuration, engine::Curve _MoveCurve);

    /// Destroys the object of every item in the list and empties it.
    void Clear();
    /// Marks the item attached, appends it and lays the row out at once.
    void RegisterItem(ChoiceItem& _Item);
    /// Marks the item attached and inserts it before the first item whose slot lies right of world x
    /// _XPos (appends when there is none); the row is not laid out.
    void AttachItem(ChoiceItem& _Item, float _XPos);
    /// When the item is in the list: marks it detached and removes it.
    void DetachItem(ChoiceItem& _Item);
    /// Puts every item on its slot: at once, or gliding there.
    void ReorganizeItems(bool _Immediatly);
    const ItemList& GetItems() const { return m_Items; }

    /// The world x of slot _Index in a row of _Count items.
    float SlotX(int _Index, int _Count) const;
    float GetWidth() const { return m_Width; }

private:
    float m_Width = 9.f;
    float m_MoveDuration = 0.25f;
    engine::Curve m_MoveCurve = engine::Curve::Linear();
    ItemList m_Items;
};

} // namespace game
