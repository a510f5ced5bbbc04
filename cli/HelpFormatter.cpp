/*
 * Builds the --help text out of what the app and its options hold. make_help puts the parts in
 * order and calls make_option for each listed option, which wraps names and description separately
 * so that each gets its own indent.
 */
#include "cli/HelpFormatter.h"

#include "cli/WordWrap.h"

namespace quillmere::cli {

namespace {

constexpr std::size_t kOptionIndent = 2;
constexpr std::size_t kDescriptionIndent = 6;

} // namespace

std::string HelpFormatter::make_help(const CLI::App* app, std::string name,
                                     CLI::AppFormatMode /*mode*/) const {
    std::string out = "Usage: " + name + " [OPTIONS]\n";
    out += WrapWords(app->get_description(), kWidth, 0);
    out += "\nOptions:\n";
    for (const CLI::Option* option :
         app->get_options([](const CLI::Option* o) { return o->nonpositional(); }))
        out += make_option(option, false);
    // The footer is not passed through WrapWords, which would keep its line breaks but drop the
    // leading spaces of the examples.
    if (!app->get_footer().empty())
        out += '\n' + app->get_footer() + '\n';
    return out;
}

std::string HelpFormatter::make_option(const CLI::Option* option, bool isPositional) const {
    std::string names = make_option_name(option, isPositional);
    if (option->get_type_size() != 0 && !option->get_type_name().empty())
        names += ' ' + option->get_type_name();
    return WrapWords(names, kWidth, kOptionIndent) +
           WrapWords(make_option_desc(option), kWidth, kDescriptionIndent);
}

} // namespace quillmere::cli
