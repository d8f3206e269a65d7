#pragma once

#include <glm/glm.hpp>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

namespace game {

/// The units of one team as numbered points on the horizontal plane (x and z), for the combat registry's
/// searches. Points sit in the leaves of a tree of bounding boxes; a search opens only the boxes that
/// could hold something nearer than the best so far, and measures every point it looks at exactly as a
/// scan over every point would, so the answers are the scan's, ties included (the lowest number wins).
///
/// It follows crowds of any density: moves only widen the boxes they leave, the tree is rebuilt around
/// the points when it has loosened, and a handful of points is simply scanned. Points at no finite
/// place are kept aside and looked at by every search.
class UnitBoxTree {
public:
    static constexpr std::uint32_t c_None = ~std::uint32_t{0};

    /// The distance the searches measure: heights ignored.
    static float HorizontalDistance(float _X, float _Z, const glm::vec3& _From) {
        const float dx = _X - _From.x;
        const float dz = _Z - _From.z;
        return std::sqrt(dx * dx + dz * dz);
    }

    /// Puts the entry at a place, or moves it there.
    void Place(std::uint32_t _Entry, const glm::vec3& _Position);
    void Remove(std::uint32_t _Entry);
    bool Contains(std::uint32_t _Entry) const {
        return _Entry < m_Where.size() && m_Where[_Entry].node != c_Nowhere;
    }
    std::size_t Count() const { return m_Count; }

    /// The entry nearest to _From that _Accept(entry) takes; among equally near ones the lowest number.
    /// _Accept is asked only about entries that would beat the best so far. An entry is never returned
    /// unless its distance is below the largest float. c_None when there is none.
    template <class Accept>
    std::uint32_t FindNearest(const glm::vec3& _From, Accept&& _Accept) const;

    /// Shows _Visit every entry strictly closer than _Radius to _From, each once, in no set order.
    template <class Visit>
    void VisitWithin(const glm::vec3& _From, float _Radius, Visit&& _Visit) const;

private:
    /// Where an entry is: the leaf node that holds it (or one of the marks), and its place there.
    static constexpr std::uint32_t c_Nowhere = ~std::uint32_t{0};
    static constexpr std::uint32_t c_Loose = c_Nowhere - 1;
    /// A leaf holds at most this many points.
    static constexpr std::uint32_t c_LeafSize = 8;
    /// A stack deep enough for any tree: each level of the tree halves its points.
    static constexpr int c_StackDepth = 64;
    /// A rebuilt tree may loosen by its own spread again and this much per leaf (in metres) before it is
    /// rebuilt: crowds that start on one spot still get a few moves of slack.
    static constexpr double c_SpreadSlackPerLeaf = 1.0;

    struct Point {
        float x = 0.f;
        float z = 0.f;
        std::uint32_t entry = c_None;
    };
    struct Spot {
        std::uint32_t node = c_Nowhere;
        std::uint32_t index = 0;
    };
    /// A box and either two children (the first right after it, the second at `second`) or a leaf's
    /// points: `count` of them from `first` in m_Points.
    struct Node {
        float minX = FLT_MAX;
        float minZ = FLT_MAX;
        float maxX = -FLT_MAX;
        float maxZ = -FLT_MAX;
        std::uint32_t second = 0;
        std::uint32_t first = 0;
        std::uint32_t count = 0;
        bool IsLeaf() const { return second == 0; }
    };

    /// The square of the least distance from _From to the box, in doubles; farther than anything for an
    /// empty box.
    static double SquaredReach(const Node& _Node, const glm::vec3& _From);
    /// A box whose squared reach is this cannot hold a point that is not farther than _Best, as floats
    /// round.
    static bool Beyond(double _SquaredReach, double _Best) {
        const double bound = _Best * (1.0 + 1e-5) + 1e-5;
        return _SquaredReach > bound * bound;
    }
    static bool IsFinite(const glm::vec3& _Position) {
        return std::isfinite(_Position.x) && std::isfinite(_Position.z);
    }
    static bool Inside(const Node& _Leaf, float _X, float _Z) {
        return _X >= _Leaf.minX && _X <= _Leaf.maxX && _Z >= _Leaf.minZ && _Z <= _Leaf.maxZ;
    }

    void AddLoose(std::uint32_t _Entry, float _X, float _Z);
    void RemoveLoose(std::uint32_t _Index);
    /// Rebuilds or refits the boxes when moves, arrivals or departures have made it worth it.
    void Prepare() const;
    void Rebuild() const;
    std::uint32_t Build(std::uint32_t _First, std::uint32_t _Count) const;
    /// Sets every box to the points below it again; gives the summed spread of the leaves.
    double Refit() const;

    // The tree follows the points lazily, when a search comes.
    mutable std::vector<Node> m_Nodes;
    mutable std::vector<Point> m_Points;
    /// Arrivals since the last rebuild, and the points at no finite place.
    mutable std::vector<Point> m_Loose;
    mutable std::vector<Spot> m_Where;
    std::size_t m_Count = 0;
    /// Points in the tree's leaves.
    mutable std::size_t m_InTree = 0;
    /// Loose points at no finite place, which no rebuild takes in.
    mutable std::size_t m_Unplaceable = 0;
    /// A point left its leaf's box.
    mutable bool m_Loosened = false;
    /// The leaves' summed spread when last rebuilt.
    mutable double m_BuiltSpread = 0.0;
};

inline double UnitBoxTree::SquaredReach(const Node& _Node, const glm::vec3& _From) {
    if (_Node.minX > _Node.maxX) {
        return HUGE_VAL;
    }
    const double x = _From.x;
    const double z = _From.z;
    const double gapX =
        std::max({0.0, static_cast<double>(_Node.minX) - x, x - static_cast<double>(_Node.maxX)});
    const double gapZ =
        std::max({0.0, static_cast<double>(_Node.minZ) - z, z - static_cast<double>(_Node.maxZ)});
    return gapX * gapX + gapZ * gapZ;
}

template <class Accept>
std::uint32_t UnitBoxTree::FindNearest(const glm::vec3& _From, Accept&& _Accept) const {
    Prepare();
    std::uint32_t best = c_None;
    float bestDistance = FLT_MAX;
    const auto consider = [&](const Point& _Point) {
        const float distance = HorizontalDistance(_Point.x, _Point.z, _From);
        const bool nearer = distance < bestDistance;
        if ((nearer || (best != c_None && distance == bestDistance && _Point.entry < best)) &&
            _Accept(_Point.entry)) {
            best = _Point.entry;
            bestDistance = distance;
        }
    };
    for (const Point& point : m_Loose) {
        consider(point);
    }
    if (m_Nodes.empty()) {
        return best;
    }
    if (!IsFinite(_From)) {
        // No box can be measured from there: every point is looked at.
        for (const Point& point : m_Points) {
            if (point.entry != c_None) {
                consider(point);
            }
        }
        return best;
    }
    struct Pending {
        std::uint32_t node;
        double reach;
    };
    Pending stack[c_StackDepth];
    int depth = 0;
    stack[depth++] = {0, SquaredReach(m_Nodes[0], _From)};
    while (depth > 0) {
        const Pending pending = stack[--depth];
        if (Beyond(pending.reach, bestDistance)) {
            continue;
        }
        const Node& node = m_Nodes[pending.node];
        if (node.IsLeaf()) {
            for (std::uint32_t index = node.first; index < node.first + node.count; ++index) {
                consider(m_Points[index]);
            }
            continue;
        }
        // The nearer child is opened first, so that the best so far shuts out more of the farther one.
        Pending near{pending.node + 1, SquaredReach(m_Nodes[pending.node + 1], _From)};
        Pending far{node.second, SquaredReach(m_Nodes[node.second], _From)};
        if (far.reach < near.reach) {
            std::swap(near, far);
        }
        stack[depth++] = far;
        stack[depth++] = near;
    }
    return best;
}

template <class Visit>
void UnitBoxTree::VisitWithin(const glm::vec3& _From, float _Radius, Visit&& _Visit) const {
    Prepare();
    const auto consider = [&](const Point& _Point) {
        if (HorizontalDistance(_Point.x, _Point.z, _From) < _Radius) {
            _Visit(_Point.entry);
        }
    };
    for (const Point& point : m_Loose) {
        consider(point);
    }
    if (m_Nodes.empty()) {
        return;
    }
    if (!IsFinite(_From)) {
        for (const Point& point : m_Points) {
            if (point.entry != c_None) {
                consider(point);
            }
        }
        return;
    }
    std::uint32_t stack[c_StackDepth];
    int depth = 0;
    stack[depth++] = 0;
    while (depth > 0) {
        const std::uint32_t index = stack[--depth];
        const Node& node = m_Nodes[index];
        if (Beyond(SquaredReach(node, _From), _Radius)) {
            continue;
        }
        if (node.IsLeaf()) {
            for (std::uint32_t point = node.first; point < node.first + node.count; ++point) {
                consider(m_Points[point]);
            }
            continue;
        }
        stack[depth++] = node.second;
        stack[depth++] = index + 1;
    }
}

} // namespace game
