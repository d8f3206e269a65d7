// The box tree against a plain scan over every point: through arrivals, moves, departures and points at
// no finite place, its nearest and within-radius answers are the scan's, ties included.
#include "game/combat/UnitBoxTree.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <cfloat>
#include <cstdint>
#include <limits>
#include <map>
#include <vector>

namespace game {
namespace {

/// The points as a scan sees them, by entry number.
class Scan {
public:
    void Place(std::uint32_t _Entry, const glm::vec3& _Position) { m_Points[_Entry] = _Position; }
    void Remove(std::uint32_t _Entry) { m_Points.erase(_Entry); }

    std::uint32_t Nearest(const glm::vec3& _From, std::uint32_t _Refused) const {
        std::uint32_t best = UnitBoxTree::c_None;
        float bestDistance = FLT_MAX;
        // Entries in number order: a later one wins only when strictly nearer.
        for (const auto& [entry, position] : m_Points) {
            const float distance = UnitBoxTree::HorizontalDistance(position.x, position.z, _From);
            if (entry != _Refused && distance < bestDistance) {
                best = entry;
                bestDistance = distance;
            }
        }
        return best;
    }
    std::vector<std::uint32_t> Within(const glm::vec3& _From, float _Radius) const {
        std::vector<std::uint32_t> found;
        for (const auto& [entry, position] : m_Points) {
            if (UnitBoxTree::HorizontalDistance(position.x, position.z, _From) < _Radius) {
                found.push_back(entry);
            }
        }
        return found;
    }
    std::size_t Count() const { return m_Points.size(); }

private:
    std::map<std::uint32_t, glm::vec3> m_Points;
};

class Both {
public:
    void Place(std::uint32_t _Entry, const glm::vec3& _Position) {
        tree.Place(_Entry, _Position);
        scan.Place(_Entry, _Position);
    }
    void Remove(std::uint32_t _Entry) {
        tree.Remove(_Entry);
        scan.Remove(_Entry);
    }
    /// The tree's nearest with one entry refused, as the registry refuses dead or excluded units.
    std::uint32_t Nearest(const glm::vec3& _From, std::uint32_t _Refused = UnitBoxTree::c_None) const {
        return tree.FindNearest(_From, [_Refused](std::uint32_t _Entry) { return _Entry != _Refused; });
    }
    std::vector<std::uint32_t> Within(const glm::vec3& _From, float _Radius) const {
        std::vector<std::uint32_t> found;
        tree.VisitWithin(_From, _Radius, [&found](std::uint32_t _Entry) { found.push_back(_Entry); });
        std::sort(found.begin(), found.end());
        return found;
    }

    UnitBoxTree tree;
    Scan scan;
};

/// A small generator of its own, so the cases are the same on every machine.
struct Draws {
    std::uint32_t state = 12345u;
    int Next(int _Bound) {
        state = state * 1664525u + 1013904223u;
        return static_cast<int>((state >> 8U) % static_cast<std::uint32_t>(_Bound));
    }
    /// On a lattice, so many points are equally near any query.
    glm::vec3 Lattice(int _Half, float _Step) {
        return {static_cast<float>(Next(2 * _Half + 1) - _Half) * _Step, static_cast<float>(Next(3)),
                static_cast<float>(Next(2 * _Half + 1) - _Half) * _Step};
    }
};

void ExpectSameAnswers(const Both& _Both, Draws& _Draws, float _QuerySpread) {
    for (int query = 0; query < 40; ++query) {
        const glm::vec3 from = _Draws.Lattice(20, 0.5f) * _QuerySpread;
        const auto refused = static_cast<std::uint32_t>(_Draws.Next(600));
        ASSERT_EQ(_Both.Nearest(from), _Both.scan.Nearest(from, UnitBoxTree::c_None))
            << from.x << "," << from.z;
        ASSERT_EQ(_Both.Nearest(from, refused), _Both.scan.Nearest(from, refused)) << from.x << "," << from.z;
        // Radii that fall exactly on lattice distances: a point on the circle is not within.
        const float radius = static_cast<float>(_Draws.Next(9)) * 0.5f;
        ASSERT_EQ(_Both.Within(from, radius), _Both.scan.Within(from, radius))
            << from.x << "," << from.z << " radius " << radius;
    }
}

TEST(UnitBoxTreeTest, AnEmptyTreeFindsNothing) {
    const UnitBoxTree tree;
    EXPECT_EQ(tree.FindNearest({0, 0, 0}, [](std::uint32_t) { return true; }), UnitBoxTree::c_None);
    int visited = 0;
    tree.VisitWithin({0, 0, 0}, 1e9f, [&visited](std::uint32_t) { ++visited; });
    EXPECT_EQ(visited, 0);
}

// From a few points (scanned as they are) to crowds packed tight and spread wide, queried from inside,
// beside and far outside them, while points arrive, move a little (inside their boxes) and far (out of
// them), leave and come back.
TEST(UnitBoxTreeTest, AnswersAsAScanThroughArrivalsMovesAndDepartures) {
    struct Case {
        int points;
        int half;
        float step;
        float querySpread;
    };
    for (const Case& setup : {Case{5, 4, 1.f, 1.f}, Case{9, 2, 1.f, 4.f}, Case{200, 3, 0.5f, 1.f},
                              Case{200, 3, 0.5f, 60.f}, Case{600, 40, 1.f, 1.f}, Case{600, 40, 1.f, 8.f}}) {
        SCOPED_TRACE(testing::Message() << setup.points << " points");
        Draws draws;
        Both both;
        for (int entry = 0; entry < setup.points; ++entry) {
            both.Place(static_cast<std::uint32_t>(entry), draws.Lattice(setup.half, setup.step));
        }
        ExpectSameAnswers(both, draws, setup.querySpread);
        for (int round = 0; round < 30; ++round) {
            for (int change = 0; change < setup.points / 10 + 1; ++change) {
                const auto entry = static_cast<std::uint32_t>(draws.Next(setup.points));
                switch (draws.Next(4)) {
                case 0:
                    both.Remove(entry);
                    break;
                case 1:
                    both.Place(entry, draws.Lattice(setup.half * 3, setup.step));
                    break;
                default:
                    both.Place(entry, draws.Lattice(setup.half, setup.step) +
                                          glm::vec3(0.25f * static_cast<float>(draws.Next(3) - 1), 0, 0));
                    break;
                }
            }
            ASSERT_EQ(both.tree.Count(), both.scan.Count());
            ExpectSameAnswers(both, draws, setup.querySpread);
        }
    }
}

// Most points leave a built tree, then new ones arrive: the gaps and the arrivals are taken in again.
TEST(UnitBoxTreeTest, AWaveLeavingAndTheNextArrivingKeepsTheScansAnswers) {
    Draws draws;
    Both both;
    for (std::uint32_t entry = 0; entry < 500; ++entry) {
        both.Place(entry, draws.Lattice(30, 1.f));
    }
    ExpectSameAnswers(both, draws, 2.f);
    for (std::uint32_t entry = 0; entry < 490; ++entry) {
        both.Remove(entry);
    }
    ExpectSameAnswers(both, draws, 2.f);
    for (std::uint32_t entry = 500; entry < 900; ++entry) {
        both.Place(entry, draws.Lattice(10, 1.f) + glm::vec3(40.f, 0.f, 0.f));
    }
    ExpectSameAnswers(both, draws, 2.f);
    EXPECT_EQ(both.tree.Count(), 410u);
}

// Points at no finite place are never nearest (their distance is not below the largest float) but stay
// counted; a query from no finite place measures every point as the scan does; a point that comes back
// to a finite place is found again.
TEST(UnitBoxTreeTest, PointsAndQueriesAtNoFinitePlace) {
    const float inf = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    Draws draws;
    Both both;
    for (std::uint32_t entry = 0; entry < 100; ++entry) {
        both.Place(entry, draws.Lattice(10, 1.f));
    }
    both.Place(3, {nan, 0, 0});
    both.Place(4, {inf, 0, 0});
    both.Place(100, {0, 0, -inf});
    both.Place(101, {3e38f, 0, 3e38f});
    ExpectSameAnswers(both, draws, 1.f);
    for (const glm::vec3 from : {glm::vec3(inf, 0, 0), glm::vec3(nan, 0, 1), glm::vec3(3e38f, 0, 3e38f)}) {
        EXPECT_EQ(both.Nearest(from), both.scan.Nearest(from, UnitBoxTree::c_None)) << from.x;
        EXPECT_EQ(both.Within(from, inf), both.scan.Within(from, inf)) << from.x;
    }
    EXPECT_EQ(both.tree.Count(), 102u);
    both.Place(3, {0.25f, 0, 0.25f});
    EXPECT_EQ(both.Nearest({0.25f, 0, 0.25f}), 3u);
    both.Remove(4);
    both.Remove(100);
    ExpectSameAnswers(both, draws, 1.f);
    EXPECT_EQ(both.tree.Count(), 100u);
}

} // namespace
} // namespace game
