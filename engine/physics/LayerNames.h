#pragma once

#include <array>
#include <string>

namespace engine {

/// The named collision layers of the game: at most 32, numbered in the order they are first named.
/// Layer 0 is "Default".
class LayerNames {
public:
    LayerNames() { m_Names[0] = "Default"; }

    /// The layer's number, naming a new layer when it is unknown; -1 when all 32 are taken.
    int NameToLayer(const std::string& _Name);
    const std::string& LayerToName(int _Layer) const { return m_Names.at(static_cast<size_t>(_Layer)); }
    /// The bit mask of the named layers.
    unsigned Mask(std::initializer_list<std::string> _Names);

private:
    std::array<std::string, 32> m_Names;
    int m_Count = 1;
};

} // namespace engine
