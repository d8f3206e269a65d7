#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <memory>
#include <vector>

namespace engine {

class Component;
struct TypeList;

/// A small number for every class that lookups ask for, the same in every scene of the program.
int NextTypeQueryId();
template <class T>
int TypeQueryId() {
    static const int id = NextTypeQueryId();
    return id;
}

/// A small number for every concrete component class that is created, so a scene finds what it knows of
/// a new component's class by indexing instead of hashing its type's name.
int NextConcreteClassId();
template <class T>
int ConcreteClassId() {
    static const int id = NextConcreteClassId();
    return id;
}

/// What a scene has learnt about one concrete component class: which asked-for classes it is (found by
/// one dynamic cast per pair, then kept), which per-type lists its components go to, and which frame
/// steps it leaves to the base class.
class ComponentClass {
public:
    /// Whether components of this class are a T; _Sample is one of them.
    template <class T>
    bool Is(const Component& _Sample) {
        const auto id = static_cast<std::size_t>(TypeQueryId<T>());
        if (id >= m_Matches.size()) {
            m_Matches.resize(id + 1, c_Unknown);
        }
        if (m_Matches[id] == c_Unknown) {
            m_Matches[id] = dynamic_cast<const T*>(&_Sample) != nullptr ? c_Yes : c_No;
        }
        return m_Matches[id] == c_Yes;
    }

    /// The per-type lists of the scene that hold components of this class.
    std::vector<TypeList*> lists;
    /// How many of the scene's lists, in creation order, have been tested against this class.
    std::size_t testedLists = 0;
    /// The class leaves Update or LateUpdate to the base class, which does nothing.
    bool lacksUpdate = false;
    bool lacksLateUpdate = false;

private:
    static constexpr std::int8_t c_Unknown = -1;
    static constexpr std::int8_t c_No = 0;
    static constexpr std::int8_t c_Yes = 1;
    std::vector<std::int8_t> m_Matches;
};

/// Layers an object can be on (a layer mask has one bit for each).
inline constexpr int c_LayerCount = 32;

/// The members of a type list split by their objects' layers, each layer in creation order, and the
/// versions of the list and of the scene's layers they were made from.
struct LayerLists {
    std::array<std::vector<Component*>, c_LayerCount> layers;
    std::uint64_t membersVersion = 0;
    std::uint64_t layersVersion = 0;
};

/// Every live component of one asked-for class, in creation order.
struct TypeList {
    /// Whether a component belongs to the list.
    bool (*matches)(Component&);
    std::vector<Component*> members;
    /// Some members were destroyed and wait to be dropped.
    bool hasDead = false;
    /// Counts the changes of the members.
    std::uint64_t version = 0;
    /// Made on the first search by layer.
    std::unique_ptr<LayerLists> byLayer;
};

} // namespace engine
