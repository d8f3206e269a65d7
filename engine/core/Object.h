#pragma once

#include "engine/core/LivenessPool.h"

#include <cstddef>
#include <cstdint>

namespace engine {

/// Base of everything that lives in a scene: game objects and their components. Each one has a unique
/// integer instance id for the lifetime of its engine context.
class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    int GetInstanceID() const { return m_InstanceId; }
    /// Read from the object itself: the frame loops ask it of every component they visit.
    bool IsAlive() const { return m_Alive; }
    /// A hold on the flag handles share. Most objects are never handed out, so it is made on the first
    /// request, from the current engine's pool.
    LivenessHandle LivenessToken() const;
    /// The bytes of the block its scene's memory gave it; 0 for an object made some other way.
    std::size_t GetFootprint() const { return std::size_t{m_FootprintBlocks} * c_FootprintUnit; }

protected:
    /// Marks the object as destroyed: every handle to it tests false from now on.
    void MarkDestroyed();

private:
    friend class Scene;
    friend class SceneMemory;

    /// Footprints are counted in units of this many bytes, so a small number holds them.
    static constexpr std::size_t c_FootprintUnit = 16;

    int m_InstanceId;
    bool m_Alive = true;
    /// Gathered into the destructions its scene is running: its end steps have run or are about to.
    bool m_InDestroyBatch = false;
    std::uint16_t m_FootprintBlocks = 0;
    /// The object's own hold on its flag, once one was asked for.
    mutable LivenessHandle m_Liveness;
};

} // namespace engine
