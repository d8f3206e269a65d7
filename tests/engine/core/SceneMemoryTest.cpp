// The scene's own memory: a freed block serves the next piece of its size and no other, pieces never
// overlap, and a component whose engine base is not its first base is given back whole.
#include "SceneTest.h"

#include "engine/core/PageBlock.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneMemory.h"

#include <gtest/gtest.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace enginetest {
namespace {

using SceneMemoryTest = SceneTest;

/// A component with a payload of its own size, to tell whether another piece was made over it.
template <std::size_t Bytes>
class Payload : public engine::Component {
public:
    Payload(engine::GameObject& _Owner, std::uint8_t _Mark) : Component(_Owner) { m_Bytes.fill(_Mark); }
    bool IsIntact(std::uint8_t _Mark) const {
        for (const std::uint8_t byte : m_Bytes) {
            if (byte != _Mark) {
                return false;
            }
        }
        return true;
    }

private:
    std::array<std::uint8_t, Bytes> m_Bytes{};
};

/// Something a class may derive from before the engine's base, so that the component does not start
/// where the whole object does.
struct Tally {
    virtual ~Tally() = default;
    int* destroyed = nullptr;
};

class SecondBase : public Tally, public engine::Component {
public:
    SecondBase(engine::GameObject& _Owner, int& _Destroyed) : Component(_Owner) { destroyed = &_Destroyed; }
    ~SecondBase() override { ++*destroyed; }
};

#if !defined(__SANITIZE_ADDRESS__)
TEST(SceneMemoryBlocks, AFreedBlockServesTheNextPieceOfItsSizeOnly) {
    engine::SceneMemory memory;
    void* small = memory.Allocate(40);
    void* large = memory.Allocate(200);
    memory.Free(small, 40);
    // Another size is cut fresh; the same size (rounded alike) takes the freed block.
    void* other = memory.Allocate(200);
    EXPECT_NE(other, small);
    EXPECT_NE(other, large);
    EXPECT_EQ(memory.Allocate(33), small);
    EXPECT_NE(memory.Allocate(40), small);
}

// A block too large to share a buffer gets one of its own, every byte of it usable, and the pieces cut
// before and after it lie side by side in the buffer they share. The sizes reach past a whole buffer and
// the bound at which a block stops sharing one.
TEST(SceneMemoryBlocks, ALargeBlockHasABufferOfItsOwnAndTheSmallOnesGoOnSideBySide) {
    engine::SceneMemory memory;
    constexpr std::size_t c_Piece = 64;
    for (const std::size_t large : {engine::PageBlock::c_Granule / 8 + 16, engine::PageBlock::c_Granule + 16,
                                    3 * engine::PageBlock::c_Granule}) {
        auto* before = static_cast<std::byte*>(memory.Allocate(c_Piece));
        auto* block = static_cast<std::byte*>(memory.Allocate(large));
        auto* after = static_cast<std::byte*>(memory.Allocate(c_Piece));
        EXPECT_EQ(after, before + c_Piece) << large;
        block[0] = std::byte{1};
        block[large - 1] = std::byte{2};
        EXPECT_EQ(block[large - 1], std::byte{2});
        EXPECT_EQ(reinterpret_cast<std::uintptr_t>(block) % engine::SceneMemory::c_Alignment, 0u);
        memory.Free(block, large);
        EXPECT_EQ(memory.Allocate(large), block) << "a freed large block serves the next of its size";
    }
}

TEST_F(SceneMemoryTest, AComponentWhoseEngineBaseComesSecondIsGivenBackWhole) {
    int destroyed = 0;
    engine::GameObject& object = Create("Holder");
    SecondBase& component = object.AddComponent<SecondBase>(destroyed);
    void* whole = dynamic_cast<void*>(&component);
    ASSERT_NE(whole, static_cast<void*>(static_cast<engine::Component*>(&component)));
    const std::size_t footprint = component.GetFootprint();
    GetScene().DestroyAll();
    EXPECT_EQ(destroyed, 1);
    EXPECT_EQ(GetScene().Memory().Allocate(footprint), whole);
}
#endif

TEST_F(SceneMemoryTest, PiecesMadeAndDestroyedOverManyFramesNeverOverlap) {
    // Objects and components of three sizes come and go; every live one keeps its own bytes.
    struct Live {
        engine::Ref<engine::GameObject> object;
        std::uint8_t mark;
    };
    std::vector<Live> live;
    std::uint8_t nextMark = 1;
    for (int frame = 0; frame < 40; ++frame) {
        for (int i = 0; i < 30; ++i) {
            engine::GameObject& object = Create("Piece");
            const std::uint8_t mark = nextMark++;
            object.AddComponent<Payload<24>>(mark);
            object.AddComponent<Payload<200>>(mark);
            if (i % 3 == 0) {
                object.AddComponent<Payload<1000>>(mark);
                Create("Child", &object).AddComponent<Payload<24>>(mark);
            }
            live.push_back({engine::Ref<engine::GameObject>(object), mark});
        }
        // Every other one made so far goes, in the order they were made.
        for (std::size_t i = static_cast<std::size_t>(frame) % 2; i < live.size(); i += 2) {
            GetScene().Destroy(*live[i].object);
        }
        m_Engine.Step(1.f / 60.f);
        std::erase_if(live, [](const Live& _Live) { return !_Live.object; });
        for (const Live& piece : live) {
            ASSERT_TRUE(piece.object);
            const engine::GameObject& object = *piece.object;
            EXPECT_TRUE(object.GetComponent<Payload<24>>()->IsIntact(piece.mark));
            EXPECT_TRUE(object.GetComponent<Payload<200>>()->IsIntact(piece.mark));
            if (const auto* big = object.GetComponent<Payload<1000>>()) {
                EXPECT_TRUE(big->IsIntact(piece.mark));
            }
        }
    }
    EXPECT_FALSE(live.empty());
}

} // namespace
} // namespace enginetest
