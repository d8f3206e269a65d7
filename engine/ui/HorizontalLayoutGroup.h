#pragma once

#include "engine/ui/LayoutGroup.h"

namespace engine {

/// Lines up its children in one horizontal row, from the left.
class HorizontalLayoutGroup : public LayoutGroup {
public:
    explicit HorizontalLayoutGroup(GameObject& _Owner) : LayoutGroup(_Owner, Axis::Horizontal) {}
};

} // namespace engine
