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

} // namespace quillmere::conversion
