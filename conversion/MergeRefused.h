#pragma once

#include <stdexcept>
#include <string>
#include <utility>

namespace quillmere::conversion {

// A file the merge will not write into, for a reason that is no system error: what() says why in
// the user's words ("saved in UTF-16, which the merge does not write"), Path() names the file
// when the refusal is about a file on disk (empty when only bytes were given).
class MergeRefused final : public std::runtime_error {
  public:
    explicit MergeRefused(const std::string& why, std::string path = {})
        : std::runtime_error(why), path_(std::move(path)) {}

    const std::string& Path() const noexcept { return path_; }

  private:
    std::string path_;
};

} // namespace quillmere::conversion
