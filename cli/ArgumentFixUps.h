#pragma once

#include <array>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace quillmere::cli {

// The options that take a value, and the others: an argument that is one of these is never the
// value of the option before it.
inline constexpr std::array<std::string_view, 4> kValueOptions = {"--ut2004", "--ut99", "--q3",
                                                                  "--merge"};
inline constexpr std::array<std::string_view, 6> kOtherOptions = {
    "--help", "-h", "--version", "--dry-run", "--find", "--all"};

// The arguments after the program's name, made ready for the parser: in reverse order, as it
// takes them, and with each "--q3=" (a value option glued to an empty value, as "--q3 ''" is)
// spelled out as the option followed by an empty argument, which the parser would otherwise take
// for a missing value. Every other argument, "--q3=x" included, is kept as it is.
std::vector<std::string> WithEmptyValuesSpelledOut(std::span<const std::string> arguments);

// The parser's check of a value option's value: a value that is the name of an option means the
// value before it was left out ("--ut2004 --q3"). The reason to show, or empty for a real value.
std::string NotAnOptionName(const std::string& value);

} // namespace quillmere::cli
