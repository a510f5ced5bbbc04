#include "TextScanning.h"

namespace quillmere::conversion {

std::int64_t FirstPos(std::string_view needle, std::string_view text) noexcept {
    if (needle.empty() || text.empty())
        return 0;
    const auto found = text.find(needle);
    return found == std::string_view::npos ? 0 : static_cast<std::int64_t>(found) + 1;
}

std::string_view Slice(std::string_view text, std::int64_t start, std::int64_t count) noexcept {
    if (start < 1)
        start = 1;
    const auto size = static_cast<std::int64_t>(text.size());
    if (count <= 0 || start > size)
        return {};
    const std::int64_t available = size - start + 1;
    return text.substr(static_cast<std::size_t>(start - 1),
                       static_cast<std::size_t>(count < available ? count : available));
}

bool BeginsWith(std::string_view line, std::string_view prefix) noexcept {
    return line.substr(0, prefix.size()) == prefix;
}

} // namespace quillmere::conversion
