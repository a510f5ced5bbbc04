#pragma once

#include <CLI/CLI.hpp>

#include <cstddef>
#include <string>

namespace quillmere::cli {

// --help as a terminal of 80 columns shows it whole: the usage line, the program's description,
// then each option on lines of its own (its names and value, then its description indented
// beneath it), then the app's footer (the examples) as it is written. Every text is wrapped
// between words (WrapWords) to kWidth columns. The options' relations (excludes, needs) are not
// listed: the descriptions say what matters, and a parse error names the conflict.
class HelpFormatter : public CLI::Formatter {
  public:
    static constexpr std::size_t kWidth = 80;

    std::string make_help(const CLI::App* app, std::string name,
                          CLI::AppFormatMode mode) const override;
    std::string make_option(const CLI::Option* option, bool isPositional) const override;
};

} // namespace quillmere::cli
