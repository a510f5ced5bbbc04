#include "conversion/LargePages.h"

#include <sys/mman.h>

namespace quillmere::conversion {

void AskForLargePages(void* start, std::size_t size) noexcept {
#ifdef MADV_HUGEPAGE
    // Refused where transparent huge pages are off: the memory keeps its 4 KiB pages then.
    (void)madvise(start, size, MADV_HUGEPAGE);
#else
    (void)start;
    (void)size;
#endif
}

void TakePagesNow(void* start, std::size_t size) noexcept {
#ifdef __linux__
    // Not in every C library's headers yet; older kernels refuse it with EINVAL, and the pages
    // are then taken as they are written.
    constexpr int kPopulateWrite = 23; // MADV_POPULATE_WRITE
    (void)madvise(start, size, kPopulateWrite);
#else
    (void)start;
    (void)size;
#endif
}

} // namespace quillmere::conversion
