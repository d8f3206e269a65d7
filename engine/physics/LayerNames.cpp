/*
 * Numbers layers on first use, so merely asking for an unknown name takes a slot for good.
 */
#include "engine/physics/LayerNames.h"

namespace engine {

int LayerNames::NameToLayer(const std::string& _Name) {
    for (int layer = 0; layer < m_Count; ++layer) {
        if (m_Names[static_cast<size_t>(layer)] == _Name) {
            return layer;
        }
    }
    if (m_Count == static_cast<int>(m_Names.size())) {
        return -1;
    }
    m_Names[static_cast<size_t>(m_Count)] = _Name;
    return m_Count++;
}

unsigned LayerNames::Mask(std::initializer_list<std::string> _Names) {
    unsigned mask = 0;
    for (const std::string& name : _Names) {
        const int layer = NameToLayer(name);
        if (layer >= 0) {
            // Layers 0 and 2 give 0b101; a name that finds no free slot adds no bit.
            mask |= 1u << layer;
        }
    }
    return mask;
}

} // namespace engine
