/*
 * Prepares command-line arguments for a parser that takes them from the back of a vector, and
 * tells it when an option's name stands where a value belongs.
 */
#include "cli/ArgumentFixUps.h"

#include <algorithm>

namespace quillmere::cli {

std::vector<std::string> WithEmptyValuesSpelledOut(std::span<const std::string> arguments) {
    std::vector<std::string> reversed;
    for (auto it = arguments.rbegin(); it != arguments.rend(); ++it) {
        const std::string_view argument = *it;
        bool split = false;
        for (const std::string_view option : kValueOptions) {
            if (argument.size() == option.size() + 1 && argument.starts_with(option) &&
                argument.back() == '=') {
                // The value goes in before its option because the list is reversed: "--q3=" "x"
                // becomes "x", "", "--q3", read from the back.
                reversed.emplace_back("");
                reversed.emplace_back(option);
                split = true;
            }
        }
        if (!split)
            reversed.emplace_back(argument);
    }
    return reversed;
}

std::string NotAnOptionName(const std::string& value) {
    // Only whole names match, so "--q3=x" passes as a value.
    const bool isOption =
        std::find(kValueOptions.begin(), kValueOptions.end(), value) != kValueOptions.end() ||
        std::find(kOtherOptions.begin(), kOtherOptions.end(), value) != kOtherOptions.end();
    return isOption ? "the value is missing (" + value + " is an option)" : std::string();
}

} // namespace quillmere::cli
