#pragma once

#include "engine/ui/LayoutGroup.h"

namespace engine {

/// Lines up its children in one vertical column, from the top.
class VerticalLayoutGroup : public LayoutGroup {
public:
    explicit VerticalLayoutGroup(GameObject& _Owner) : LayoutGroup(_Owner, Axis::Vertical) {}
};

} // namespace engine
