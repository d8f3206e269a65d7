#include "engine/core/SceneMemory.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

namespace engine {

namespace {

static_assert(PageBlock::c_Granule % SceneMemory::c_Alignment == 0,
              "a buffer starts aligned for every block cut from it");

/// Destroys the object and gives its block back to the memory it came from.
template <class T>
void DestroyAndFree(T* _Object, SceneMemory& _Memory) {
    // A class may put the engine base after another one: the block starts at the whole object.
    void* block = dynamic_cast<void*>(_Object);
    const std::size_t bytes = _Object->GetFootprint();
    std::destroy_at(_Object);
    _Memory.Free(block, bytes);
}

} // namespace

SceneMemory::SceneMemory() = default;

void* SceneMemory::CutFromNewBuffer(std::size_t _Bytes) {
    // A large block gets a buffer of its own, so the current one is not left half used for it.
    if (_Bytes > c_OwnBufferBytes) {
        return m_Buffers.emplace_back(_Bytes).Data();
    }
    const PageBlock& buffer = m_Buffers.emplace_back(PageBlock::c_Granule);
    m_Next = buffer.Data();
    m_End = m_Next + buffer.Size();
    void* block = m_Next;
    m_Next += _Bytes;
    return block;
}

void* SceneMemory::do_allocate(std::size_t _Bytes, std::size_t _Alignment) {
    if (_Alignment > c_Alignment) {
        return std::pmr::new_delete_resource()->allocate(_Bytes, _Alignment);
    }
    return Allocate(_Bytes);
}

void SceneMemory::do_deallocate(void* _Block, std::size_t _Bytes, std::size_t _Alignment) {
    if (_Alignment > c_Alignment) {
        std::pmr::new_delete_resource()->deallocate(_Block, _Bytes, _Alignment);
        return;
    }
    Free(_Block, _Bytes);
}

void SceneMemoryDeleter::operator()(GameObject* _Object) const {
    DestroyAndFree(_Object, _Object->GetScene().Memory());
}

void SceneMemoryDeleter::operator()(Component* _Component) const {
    // The owner outlives its components: it frees them, or the scene frees them before it.
    DestroyAndFree(_Component, _Component->GetScene().Memory());
}

} // namespace engine
