#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace quillmere::discovery {

// The longest value kept from a Lutris game file; a longer one is not taken.
constexpr std::size_t kMaxLutrisValue = 4096;

// The Wine prefix a Lutris game file (games/<slug>-<time>.yml, block-style YAML) names: the
// "prefix" key of its top-level "game" block. The value is a plain, single-quoted or
// double-quoted scalar, folded over several lines when long; double-quoted ones have YAML's
// escapes undone (\\, \", \/, \t, \n, \ , \xHH, \uHHHH, \UHHHHHHHH written as UTF-8, an escaped
// line break, and the rest of the set). Nothing when the file has no such key, or its value is
// empty, longer than kMaxLutrisValue, or not such a scalar (a flow collection, a block scalar, an
// unknown escape, an unclosed quote). Damaged text never fails.
std::optional<std::string> LutrisGamePrefix(std::string_view yamlText);

} // namespace quillmere::discovery
