#pragma once
// What is written from a table of options (options.hpp): the --help text, the manual page's
// SYNOPSIS and OPTIONS, and the bash and zsh completions. Each takes the table, so that a test
// can show a row it adds appearing in all of them.

#include <span>
#include <string>
#include <string_view>

#include <maskfield/prompt/options.hpp>

namespace maskfield::prompt {

// The usage, each option with its help line, and a summary of the masks, rules, colours, keys and
// exit statuses; each line at most 80 characters long.
std::string HelpText(std::span<const Option> table);

// The roff text of the manual page's SYNOPSIS and OPTIONS sections, without their .SH lines.
std::string ManualSynopsis(std::span<const Option> table);
std::string ManualOptions(std::span<const Option> table);

// `page` (the manual page's source) with the lines between `.\" BEGIN synopsis` and
// `.\" END synopsis`, and between the same two for `options`, replaced by the table's text.
// std::invalid_argument when a mark is missing.
std::string ManualPage(std::string_view page, std::span<const Option> table);

// The completion for bash (complete -F) and the completion function for zsh (_arguments).
std::string BashCompletion(std::span<const Option> table, std::span<const std::string_view> rules);
std::string ZshCompletion(std::span<const Option> table, std::span<const std::string_view> rules);

}  // namespace maskfield::prompt
