#pragma once

#include <cstddef>

namespace engine {

/// A block of memory taken straight from the system, in whole huge pages where the system offers them,
/// and given back when the block goes. Fresh memory costs a fault on its first touch of every page: a
/// scene filling tens of megabytes with objects takes one fault per 2 MB instead of one per 4 KB.
class PageBlock {
public:
    /// The size blocks are rounded up to, and their alignment: one huge page.
    static constexpr std::size_t c_Granule = std::size_t{2} << 20;

    PageBlock() = default;
    /// At least _Bytes, rounded up to whole granules; throws std::bad_alloc when the system has none.
    explicit PageBlock(std::size_t _Bytes);
    ~PageBlock();
    PageBlock(PageBlock&& _Other) noexcept;
    PageBlock& operator=(PageBlock&& _Other) noexcept;
    PageBlock(const PageBlock&) = delete;
    PageBlock& operator=(const PageBlock&) = delete;

    std::byte* Data() const { return m_Data; }
    std::size_t Size() const { return m_Size; }

private:
    void Release();

    std::byte* m_Data = nullptr;
    std::size_t m_Size = 0;
};

} // namespace engine
