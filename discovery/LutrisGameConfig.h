#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace quillmere::discovery {

// The longest value kept from a Lutris game file; a longer one is not taken.
constexpr std::size_t kMaxLutrisValue = 4096;

// The Wine prefix a Lutris game file (games/<slug>-<time>.yml, YAML as PyYAML writes it) names:
// the "prefix" key of the top-level "game" mapping of its first document, read by libyaml (the
// parser PyYAML itself is built on): a plain, single-quoted or double-quoted scalar, with YAML's
// folding and escapes. Nothing when the file has no such key, or its value is empty, longer than
// kMaxLutrisValue, or not such a scalar (a collection, a block scalar, an alias), and nothing for
// text that is not well-formed YAML up to the end of that document. Never fails.
std::optional<std::string> LutrisGamePrefix(std::string_view yamlText);

} // namespace quillmere::discovery
