/*
 * Turns a colour specification such as label=blue,field=white/blue+underline into looks for the
 * prompt's parts. ParseColours splits it at commas and finds the role, ReadLook reads what follows
 * the equals sign, and ColourOf reads one colour. A fault travels back up as a message, with the
 * offending item put in front. WithoutColour works on a finished set and takes its colours out.
 */
#include <maskfield/prompt/prompt_colours.hpp>

#include <array>
#include <charconv>

#include <maskfield/console/errors.hpp>
#include <maskfield/console/utf8.hpp>

namespace maskfield::prompt {
namespace {

// The colours by name, at their PC colour numbers: 0 black to 7 white, 8 bright-black to 15
// bright-white.
constexpr std::array<std::string_view, 8> kColourNames = {"black", "blue",    "green",  "cyan",
                                                          "red",   "magenta", "yellow", "white"};

std::optional<Colour> ColourOf(std::string_view text) {
  if (text == "default") return Colour::Default;
  const bool bright = text.starts_with("bright-");
  // The prefix goes with names alone: bright-red is 4 + 8 = 12, while bright-12 and bright-default
  // match no name and then fail as numbers.
  const std::string_view name = bright ? text.substr(7) : text;
  for (std::size_t i = 0; i < kColourNames.size(); ++i) {
    if (kColourNames[i] == name) return int(i) + (bright ? 8 : 0);
  }
  int colour = -1;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), colour);
  // The number must use up the whole text, so 7x is refused, and so is an empty text.
  if (error != std::errc() || end != text.data() + text.size() || colour < 0 || colour > 15) {
    return std::nullopt;
  }
  return colour;
}

// One LOOK into `colours`, which it replaces whole, or the message naming what is wrong.
std::optional<std::string> ReadLook(std::string_view look, Colours& colours) {
  // Starting from the terminal's colours means that parts left out are reset, not inherited: /blue
  // sets the background alone, and an empty look is valid.
  colours = kTerminalColours;
  const std::size_t plus = look.find('+');
  std::string_view colour_part = look.substr(0, plus);
  std::string_view attributes = plus == look.npos ? "" : look.substr(plus);
  if (!colour_part.empty()) {
    const std::size_t slash = colour_part.find('/');
    const std::string_view fore = colour_part.substr(0, slash);
    if (!fore.empty()) {
      const auto colour = ColourOf(fore);
      if (!colour)
        return "the colour " + QuotedArgument(fore) +
               " is not a colour (0-15, a name such as blue or bright-white, or default)";
      colours.fore = *colour;
    }
    if (slash != colour_part.npos) {
      const std::string_view back = colour_part.substr(slash + 1);
      const auto colour = ColourOf(back);
      if (!colour)
        return "the colour " + QuotedArgument(back) +
               " is not a colour (0-15, a name such as blue or bright-white, or default)";
      colours.back = *colour;
    }
  }
  while (!attributes.empty()) {
    // What remains starts with a plus sign on every pass, since a name ends at the next plus or at
    // the end. A trailing plus therefore leaves an empty name, which is refused.
    attributes.remove_prefix(1);
    const std::string_view name = attributes.substr(0, attributes.find('+'));
    if (name == "reverse") {
      colours.attributes.reverse = true;
    } else if (name == "underline") {
      colours.attributes.underline = true;
    } else {
      return "the attribute " + QuotedArgument(name) + " is not reverse or underline";
    }
    attributes.remove_prefix(name.size());
  }
  return std::nullopt;
}

}  // namespace

std::variant<PromptColours, std::string> ParseColours(std::string_view spec, PromptColours base) {
  while (!spec.empty()) {
    const std::string_view item = spec.substr(0, spec.find(','));
    // The extra one skips the comma; the last item may have none, hence the min. A trailing comma
    // is accepted, but an empty item between two commas is refused below.
    spec.remove_prefix(std::min(spec.size(), item.size() + 1));
    const std::size_t equals = item.find('=');
    const std::string_view role = item.substr(0, equals);
    Colours* colours = role == "label"     ? &base.label
                       : role == "field"   ? &base.field
                       : role == "done"    ? &base.done
                       : role == "message" ? &base.message
                                           : nullptr;
    // Tested before the look is cut out: with no equals sign, equals + 1 would wrap to 0 and take
    // the whole item as the look.
    if (colours == nullptr || equals == item.npos) {
      return QuotedArgument(item) + ": write ROLE=LOOK, ROLE one of label, field, done, message";
    }
    if (auto wrong = ReadLook(item.substr(equals + 1), *colours)) {
      return QuotedArgument(item) + ": " + *wrong;
    }
  }
  return base;
}

PromptColours WithoutColour(PromptColours colours) {
  for (Colours* c : {&colours.label, &colours.field, &colours.done, &colours.message}) {
    c->fore = c->back = Colour::Default;
  }
  // Fields that colours alone set apart keep their marks.
  const PromptColours marked;
  // With no attributes the look is wholly default after the loop, so the one from a default-made
  // PromptColours replaces it; a field given +underline keeps its own.
  if (colours.field.attributes == CellAttributes{}) colours.field = marked.field;
  if (colours.done.attributes == CellAttributes{}) colours.done = marked.done;
  // A placeholder too is in the terminal's own colours, inside the field's marks, dimmed in
  // place of the grey that sets it apart from a value.
  Colours placeholder = kTerminalColours;
  placeholder.attributes.dim = true;
  colours.placeholder = placeholder;
  colours.no_colour = true;
  return colours;
}

}  // namespace maskfield::prompt
