/*
 * Keeps each team's points in one array grouped by leaf, under nodes stored parent first, with
 * m_Where leading from an entry to its slot. Place and Remove do only cheap local work: newcomers
 * go to the loose list, and a point leaving its box just sets a flag. The next search calls
 * Prepare, which refits or rebuilds before any box is trusted. Searches are const yet may rewrite
 * the tree, so their callbacks must not place or remove entries, and searches must not overlap on
 * several threads.
 */
#include "game/combat/UnitBoxTree.h"

#include <algorithm>

namespace game {

void UnitBoxTree::Place(std::uint32_t _Entry, const glm::vec3& _Position) {
    if (_Entry >= m_Where.size()) {
        // New slots start as nowhere, so numbers skipped over do not count as contained.
        m_Where.resize(static_cast<std::size_t>(_Entry) + 1);
    }
    const Spot spot = m_Where[_Entry];
    if (spot.node == c_Nowhere) {
        AddLoose(_Entry, _Position.x, _Position.z);
        ++m_Count;
        return;
    }
    if (spot.node == c_Loose) {
        Point& point = m_Loose[spot.index];
        const bool wasPlaceable = std::isfinite(point.x) && std::isfinite(point.z);
        point.x = _Position.x;
        point.z = _Position.z;
        // Only a change between finite and not finite moves the counter; Prepare subtracts it from
        // the loose points to count real arrivals.
        if (wasPlaceable != IsFinite(_Position)) {
            m_Unplaceable = wasPlaceable ? m_Unplaceable + 1 : m_Unplaceable - 1;
        }
        return;
    }
    const Node& leaf = m_Nodes[spot.node];
    // Tree points must stay finite for the boxes and the sorting. Remove marks the entry as
    // nowhere, so the second Place adds it to the loose list and goes no deeper.
    if (!IsFinite(_Position)) {
        Remove(_Entry);
        Place(_Entry, _Position);
        return;
    }
    Point& point = m_Points[spot.index];
    point.x = _Position.x;
    point.z = _Position.z;
    // The point keeps its slot in the old leaf; the box is widened by Refit at the next search.
    if (!Inside(leaf, point.x, point.z)) {
        m_Loosened = true;
    }
}

void UnitBoxTree::Remove(std::uint32_t _Entry) {
    if (!Contains(_Entry)) {
        return;
    }
    const Spot spot = m_Where[_Entry];
    m_Where[_Entry] = Spot{};
    --m_Count;
    if (spot.node == c_Loose) {
        RemoveLoose(spot.index);
        return;
    }
    // The leaf's last point takes the place; the box still holds every point left, so it stays valid.
    Node& leaf = m_Nodes[spot.node];
    // With first 8 and count 5 the last slot is 12; removing slot 9 moves the point of 12 there
    // and tells m_Where.
    const std::uint32_t last = leaf.first + leaf.count - 1;
    if (spot.index != last) {
        m_Points[spot.index] = m_Points[last];
        m_Where[m_Points[spot.index].entry].index = spot.index;
    }
    // The blank entry number marks a gap, which Rebuild and the scan over all points skip.
    m_Points[last] = Point{};
    --leaf.count;
    --m_InTree;
}

void UnitBoxTree::AddLoose(std::uint32_t _Entry, float _X, float _Z) {
    m_Where[_Entry] = Spot{c_Loose, static_cast<std::uint32_t>(m_Loose.size())};
    m_Loose.push_back(Point{_X, _Z, _Entry});
    if (!std::isfinite(_X) || !std::isfinite(_Z)) {
        ++m_Unplaceable;
    }
}

void UnitBoxTree::RemoveLoose(std::uint32_t _Index) {
    // Counted before the swap below overwrites this slot with the last loose point.
    const Point& point = m_Loose[_Index];
    if (!std::isfinite(point.x) || !std::isfinite(point.z)) {
        --m_Unplaceable;
    }
    if (_Index + 1 != m_Loose.size()) {
        m_Loose[_Index] = m_Loose.back();
        m_Where[m_Loose[_Index].entry].index = _Index;
    }
    m_Loose.pop_back();
}

void UnitBoxTree::Prepare() const {
    const std::size_t arrivals = m_Loose.size() - m_Unplaceable;
    // With 100 points in the tree, 26 arrivals trigger a rebuild and 25 do not. Points at no
    // finite place are left out, or they could force a rebuild at every search.
    const bool manyArrivals = arrivals > std::max<std::size_t>(c_LeafSize, m_InTree / 4);
    // Gaps count once they outnumber the points left: of 100 slots, 50 in use are still accepted,
    // 49 are not.
    const bool manyGaps = m_Points.size() > 2 * std::max<std::size_t>(c_LeafSize, m_InTree);
    if (manyArrivals || manyGaps) {
        Rebuild();
        return;
    }
    if (!m_Loosened) {
        return;
    }
    m_Loosened = false;
    const double spread = Refit();
    // Every inner node has two children, so 7 nodes mean 4 leaves. With a built spread of 30 the
    // limit is then 64.
    const double leaves = static_cast<double>(m_Nodes.size() + 1) / 2.0;
    if (spread > 2.0 * m_BuiltSpread + leaves * c_SpreadSlackPerLeaf) {
        Rebuild();
    }
}

void UnitBoxTree::Rebuild() const {
    std::vector<Point> points;
    points.reserve(m_InTree + m_Loose.size());
    for (const Point& point : m_Points) {
        if (point.entry != c_None) {
            points.push_back(point);
        }
    }
    std::vector<Point> unplaceable;
    for (const Point& point : m_Loose) {
        if (std::isfinite(point.x) && std::isfinite(point.z)) {
            points.push_back(point);
        } else {
            unplaceable.push_back(point);
        }
    }
    m_Points = std::move(points);
    m_Loose = std::move(unplaceable);
    // Their places in the list have shifted, so m_Where is set again; for the tree's points Build
    // does this at the leaves.
    for (std::uint32_t index = 0; index < m_Loose.size(); ++index) {
        m_Where[m_Loose[index].entry] = Spot{c_Loose, index};
    }
    m_InTree = m_Points.size();
    m_Nodes.clear();
    m_Loosened = false;
    // No nodes are left, which tells the searches to look at the loose points only.
    if (m_Points.empty()) {
        m_BuiltSpread = 0.0;
        return;
    }
    m_Nodes.reserve(2 * (m_Points.size() / c_LeafSize + 1));
    Build(0, static_cast<std::uint32_t>(m_Points.size()));
    m_BuiltSpread = Refit();
}

std::uint32_t UnitBoxTree::Build(std::uint32_t _First, std::uint32_t _Count) const {
    // The node is reached by index throughout, since the recursive calls may grow m_Nodes and
    // leave a reference dangling.
    const auto index = static_cast<std::uint32_t>(m_Nodes.size());
    m_Nodes.emplace_back();
    if (_Count <= c_LeafSize) {
        m_Nodes[index].first = _First;
        m_Nodes[index].count = _Count;
        for (std::uint32_t point = _First; point < _First + _Count; ++point) {
            // Set only at the leaves, because the partitioning above them still moves points
            // around.
            m_Where[m_Points[point].entry] = Spot{index, point};
        }
        return index;
    }
    float minX = FLT_MAX;
    float maxX = -FLT_MAX;
    float minZ = FLT_MAX;
    float maxZ = -FLT_MAX;
    const auto begin = m_Points.begin() + _First;
    const auto end = begin + _Count;
    for (auto point = begin; point != end; ++point) {
        minX = std::min(minX, point->x);
        maxX = std::max(maxX, point->x);
        minZ = std::min(minZ, point->z);
        maxZ = std::max(maxZ, point->z);
    }
    // Halves along the longer side of the box.
    const bool alongX = maxX - minX >= maxZ - minZ;
    const std::uint32_t half = _Count / 2;
    // A full sort is not needed: it is enough that no point of the first half lies beyond one of
    // the second. 9 points split into 4 and 5.
    std::nth_element(begin, begin + half, end, [alongX](const Point& _A, const Point& _B) {
        return alongX ? _A.x < _B.x : _A.z < _B.z;
    });
    // Built straight away, so the first child lands at index + 1, where the searches expect it;
    // only the second needs storing.
    Build(_First, half);
    const std::uint32_t second = Build(_First + half, _Count - half);
    m_Nodes[index].second = second;
    return index;
}

double UnitBoxTree::Refit() const {
    double spread = 0.0;
    // Children come after their parent, so going backwards sets them first.
    for (std::size_t index = m_Nodes.size(); index-- > 0;) {
        Node& node = m_Nodes[index];
        if (node.IsLeaf()) {
            // An emptied leaf keeps this inverted box, which leaves its parent's box to the
            // sibling and is skipped by searches.
            node.minX = node.minZ = FLT_MAX;
            node.maxX = node.maxZ = -FLT_MAX;
            for (std::uint32_t point = node.first; point < node.first + node.count; ++point) {
                node.minX = std::min(node.minX, m_Points[point].x);
                node.maxX = std::max(node.maxX, m_Points[point].x);
                node.minZ = std::min(node.minZ, m_Points[point].z);
                node.maxZ = std::max(node.maxZ, m_Points[point].z);
            }
            if (node.count > 0) {
                // Width plus depth: a box of 3 by 2 adds 5.
                spread +=
                    static_cast<double>(node.maxX) - node.minX + static_cast<double>(node.maxZ) - node.minZ;
            }
            continue;
        }
        const Node& first = m_Nodes[index + 1];
        const Node& second = m_Nodes[node.second];
        node.minX = std::min(first.minX, second.minX);
        node.maxX = std::max(first.maxX, second.maxX);
        node.minZ = std::min(first.minZ, second.minZ);
        node.maxZ = std::max(first.maxZ, second.maxZ);
    }
    return spread;
}

} // namespace game
