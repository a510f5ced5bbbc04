#include "conversion/LargePages.h"

namespace quillmere::conversion {

// Windows gives large pages only to programs that hold the "Lock pages in memory" privilege, and
// only as memory taken whole at once: the memory keeps its normal pages.
void AskForLargePages(void* /*start*/, std::size_t /*size*/) noexcept {}

// Windows takes the pages of fresh memory as they are written, and has no call that takes them
// all at once for memory in use.
void TakePagesNow(void* /*start*/, std::size_t /*size*/) noexcept {}

} // namespace quillmere::conversion
