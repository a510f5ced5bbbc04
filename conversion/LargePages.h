#pragma once

#include <cstddef>

namespace quillmere::conversion {

// The size of the large pages AskForLargePages works with.
inline constexpr std::size_t kLargePageSize = std::size_t{2} << 20;

// Asks the system to back the memory [start, start + size) with large pages where it offers them
// (Linux's transparent huge pages), so that memory filled front to back costs one page fault per
// 2 MiB rather than one per 4 KiB. start and size are multiples of kLargePageSize. Only advice:
// where the system has no such pages, or declines, nothing changes, and the memory works the same
// either way.
void AskForLargePages(void* start, std::size_t size) noexcept;

// Has the system give the memory [start, start + size), which is about to be written front to
// back, its pages now and in one call, rather than one page fault per 4 KiB as the writes reach
// them: where large pages are off, those faults are a good part of the cost of holding a million
// favourites, and each one costs far more under a hypervisor. start and size are multiples of
// kLargePageSize. Only advice, as above (Linux 5.14 and later do it).
void TakePagesNow(void* start, std::size_t size) noexcept;

} // namespace quillmere::conversion
