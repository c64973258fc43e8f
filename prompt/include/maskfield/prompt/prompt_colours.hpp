#pragma once
// The prompt's look: the terminal's own colours with its fields marked by attributes, unless
// --colours or the MASKFIELD_PROMPT_COLOURS variable chooses others; NO_COLOR keeps only the
// attributes.

#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include <maskfield/field/field_colours.hpp>

namespace maskfield::prompt {

// The environment variable that chooses the prompt's colours, as --colours does.
inline constexpr std::string_view kColoursVariable = "MASKFIELD_PROMPT_COLOURS";

struct PromptColours {
  Colours label = kTerminalColours;
  // The field being edited, in reverse video; the others underlined.
  Colours field = {Colour::Default, Colour::Default, {.reverse = true}};
  Colours done = {Colour::Default, Colour::Default, {.underline = true}};
  Colours message = kTerminalColours;
  // A placeholder's look inside the field's marks; none: the field's own dim grey.
  std::optional<Colours> placeholder = std::nullopt;
  // NO_COLOR, and no --colours: nothing but attributes is sent to the terminal.
  bool no_colour = false;
  bool operator==(const PromptColours&) const = default;
};

// `spec` over `base`: ROLE=LOOK items separated by commas, ROLE one of label, field, done and
// message, LOOK a foreground colour, "/" and a background colour, and "+reverse" or
// "+underline", each part optional ("field=15/1", "label=default", "done=+underline"); a colour
// is a PC colour 0-15, its name (black, blue, green, cyan, red, magenta, yellow, white, each also
// as bright-NAME for 8-15) or "default", the terminal's own, as is a colour left out. Each item
// replaces its role's look whole. The message to show when it is wrong.
std::variant<PromptColours, std::string> ParseColours(std::string_view spec,
                                                      PromptColours base = {});

// The same look without a colour: only the terminal's own colours, attributes kept.
PromptColours WithoutColour(PromptColours colours);

}  // namespace maskfield::prompt
