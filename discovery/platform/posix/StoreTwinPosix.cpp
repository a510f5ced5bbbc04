#include "discovery/VirtualStore.h"

namespace quillmere::discovery {

std::optional<StoreTwin> StoreTwinOf(Game /*game*/, const std::string& /*named*/) {
    return std::nullopt;
}

} // namespace quillmere::discovery
