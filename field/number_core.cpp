#include <maskfield/field/internal/number_core.hpp>

#include <algorithm>
#include <stdexcept>

#include <maskfield/console/keys.hpp>
#include <maskfield/console/text.hpp>
#include <maskfield/console/utf8.hpp>
#include <maskfield/field/internal/field_text.hpp>
#include <maskfield/field/internal/text_limit.hpp>
#include <maskfield/field/mask.hpp>
#include <maskfield/field/number_format.hpp>

namespace maskfield {
namespace {

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

// `digits` with `group` between each three from the right.
Symbols Grouped(std::string_view digits, char32_t group) {
  Symbols out;
  const bool groups = group != U'\0' && std::all_of(digits.begin(), digits.end(), IsDigit);
  for (std::size_t i = 0; i < digits.size(); ++i) {
    if (groups && i > 0 && (digits.size() - i) % 3 == 0) out += group;
    out += Symbol(static_cast<unsigned char>(digits[i]));
  }
  return out;
}

CoreOptions EditorOptions(CoreOptions options) {
  options.blank = U'\0';  // the core shows the blank itself
  return options;
}

// The mask the rules read, one byte per column, from the symbols of `mask` under `format`: its
// point (the decimal point character, or else its first ".") as ".", its placeholders and ASCII
// literals as they are, every other column kLiteralColumn; group separators left out. `literals`
// gets the mask's symbol of each column kept.
std::string EditorMask(const Symbols& mask, const NumberFormat& format, Symbols& literals) {
  const char32_t point = format.decimal_point, group = format.group_separator;
  const bool own_point = point != U'.' && mask.find(point) != mask.npos;
  const char32_t mask_point = own_point ? point : U'.';
  std::string plain;
  bool point_seen = false;
  for (const Symbol c : mask) {
    if (c == mask_point && !point_seen) {
      plain += '.';
      point_seen = true;
    } else if ((group != U'\0' && c == group) || (own_point && c == U'.')) {
      continue;  // where groups go is the format's rule; a "." beside a point of its own too
    } else if (c < 0x80) {
      plain += static_cast<char>(c);
    } else {
      plain += kLiteralColumn;
    }
    literals += c;
  }
  return plain;
}

// The preset in the field's own writing; a character beyond ASCII has no place in a number.
std::string PresetNumber(std::string_view preset, const NumberFormat& format) {
  CheckTextLength<std::invalid_argument>(preset, "value", "");
  std::string number = NumberInput(preset, format);
  if (std::any_of(number.begin(), number.end(),
                  [](char c) { return static_cast<unsigned char>(c) >= 0x80; })) {
    throw std::invalid_argument("the preset \"" + VisibleText(preset) + "\" is not a number");
  }
  return number;
}

// Why `number` (in the field's own writing, blanks around it allowed) does not fit a field of
// `places` without losing a part of it, or "" when it fits: it must be a number, its sign and
// integer digits (leading zeros aside) must have integer places, and its decimals (trailing zeros
// aside) decimal places.
std::string PresetFault(std::string_view number, const NumericMask& places) {
  const std::string trimmed = Trim(number);
  std::string_view rest = trimmed;
  if (rest.empty()) return "";
  const bool negative = rest.front() == '-';
  if (negative) rest.remove_prefix(1);
  const std::size_t point = rest.find('.');
  std::string_view whole = rest.substr(0, point);
  std::string_view fraction = point == rest.npos ? std::string_view() : rest.substr(point + 1);
  const auto digits = [](std::string_view t) { return std::all_of(t.begin(), t.end(), IsDigit); };
  if (!digits(whole) || !digits(fraction) || whole.size() + fraction.size() == 0) {
    return "it is not a number";
  }
  whole.remove_prefix(std::min(whole.find_first_not_of('0'), whole.size()));
  if (negative && places.int_places() == 0) return "its sign has no place before the point";
  const std::size_t needed = whole.size() + (negative ? 1 : 0);
  if (needed > std::size_t(places.int_places())) {
    return std::string(negative ? "its sign and " : "") + std::to_string(whole.size()) +
           " integer digits need " + std::to_string(needed) + " places; the mask has " +
           std::to_string(places.int_places());
  }
  // Zeros after the last decimal lose nothing ("123.4500" is 123.45).
  fraction.remove_suffix(fraction.size() -
                         std::min(fraction.find_last_not_of('0') + 1, fraction.size()));
  if (fraction.size() > std::size_t(places.dec_places())) {
    return std::to_string(fraction.size()) + " decimals; the mask has " +
           std::to_string(places.dec_places());
  }
  return "";
}

}  // namespace

NumberCore::NumberCore(std::string_view mask, std::string_view preset, const CoreOptions& options,
                       ExitKeys exit_keys)
    : FieldCore(exit_keys),
      editor_(EditorMask(symbols_.OfText(mask), options.number_format, literals_),
              PresetNumber(preset, options.number_format), EditorOptions(options), exit_keys),
      plain_(options.number_format == NumberFormat{}),
      format_(options.number_format),
      point_key_(Utf8(options.number_format.decimal_point)),
      colours_(options.colours),
      done_colours_(options.done_colours),
      blank_(Utf8(options.blank == U'\0'
                      ? U' '
                      : OneColumnCharacter(options.blank, "the blank character"))),
      classic_(options.editing == Editing::Classic) {
  if (!classic_) {
    const std::string number = PresetNumber(preset, options.number_format);
    if (const std::string fault = PresetFault(number, editor_.numeric_mask()); !fault.empty()) {
      throw std::invalid_argument("the preset \"" + VisibleText(preset) +
                                  "\" does not fit the mask \"" + VisibleText(mask) +
                                  "\": " + fault);
    }
    empty_ = entry_empty_ = Trim(number).empty();
  }
  if (plain_) {
    shown_mask_ = std::string(mask);
    width_ = int(literals_.size());
  } else {
    const Symbols columns = symbols_.OfText(mask);
    const auto is_place = [](Symbol c) { return c < 0x80 && IsPlaceholder(char(c)); };
    const auto first = std::find_if(columns.begin(), columns.end(), is_place);
    const auto last = std::find_if(columns.rbegin(), columns.rend(), is_place).base();
    prefix_.assign(columns.begin(), first);
    suffix_.assign(last, columns.end());
    const NumericMask& places = editor_.numeric_mask();
    Symbols shown = prefix_;
    shown += Grouped(std::string(std::size_t(places.int_places()), '9'), format_.group_separator);
    if (places.has_point()) {
      shown += format_.decimal_point;
      shown.append(std::size_t(places.dec_places()), U'9');
    }
    shown += suffix_;
    shown_mask_ = symbols_.Utf8(shown);
    width_ = int(shown.size());
  }
  Refresh();
}

KeyOutcome NumberCore::HandleKey(std::string_view key) {
  if (ended()) return {};
  const std::string before = shown_;
  KeyOutcome outcome;
  outcome.effect = HandleAny(key, outcome);
  exit_key_ = editor_.exit_key();
  TrackEmpty(key, outcome.effect);
  Refresh();
  outcome.changed = shown_ != before;
  return outcome;
}

// A number nothing was typed into is empty, not zero: a digit, the point or "-" makes it a
// number; Ctrl-E empties it, Esc brings back whether it was empty when the edit began.
void NumberCore::TrackEmpty(std::string_view key, KeyEffect effect) {
  if (key == key::Esc) {
    empty_ = entry_empty_;
  } else if (key == key::CtrlE) {
    empty_ = true;
  } else if (effect == KeyEffect::Taken && (key == "-" || key == point_key_ || key == "." ||
                                            (key.size() == 1 && IsDigit(key[0])))) {
    empty_ = false;
  }
}

KeyOutcome NumberCore::Paste(std::string_view text) {
  if (ended()) return {};
  const std::string before = shown_;
  const KeyOutcome pasted = editor_.Paste(plain_ ? std::string(text) : NumberInput(text, format_));
  if (pasted.effect == KeyEffect::Taken) {
    in_decimals_ = false;
    empty_ = false;
  }
  Refresh();
  KeyOutcome outcome = pasted;
  outcome.changed = shown_ != before;
  return outcome;
}

KeyEffect NumberCore::HandleAny(std::string_view key, KeyOutcome& outcome) {
  if (key == point_key_ || (key == "." && format_.decimal_point == U',')) return PointKey();
  if (in_decimals_ && key.size() == 1 && IsDigit(key[0])) return DecimalDigit(key[0]);
  if (in_decimals_ && key == key::Del) {
    if (!decimals_.empty()) {
      decimals_.pop_back();
      LayDecimals();
    } else {
      // Back before the point: the integer digits are typed right to left again.
      in_decimals_ = false;
      editor_.SetDigits(integer_);
    }
    return KeyEffect::Taken;
  }
  // A character beyond ASCII has no place in a number; the rules take the ASCII ones.
  if (key.size() > 1 && !key::IsExtended(key)) {
    editor_.HandleKey(" ");  // the key counts as a key, as a refused space does
    return KeyEffect::Refused;
  }
  // A new number, a cleared or restored field, starts right to left again.
  if (key == "-" || key == key::CtrlE || key == key::Esc) in_decimals_ = false;
  const KeyOutcome editor = editor_.HandleKey(key);
  outcome.exit_key = editor.exit_key;
  outcome.bell = editor.bell;
  return editor.effect;
}

// The digits typed so far become the integer, and digits go on after the point. A field without
// decimals, or one whose integer places the digits would overflow, refuses the point.
KeyEffect NumberCore::PointKey() {
  const NumericMask& places = editor_.numeric_mask();
  if (in_decimals_ || places.dec_places() == 0) return KeyEffect::Refused;
  std::string integer;
  // When the editor is about to start a new number, the old digits are not taken over and the
  // integer stays empty.
  if (!editor_.starts_afresh()) {
    std::string digits = editor_.Digits();
    const bool negative = !digits.empty() && digits[0] == '-';
    if (negative) digits.erase(0, 1);
    if (!std::all_of(digits.begin(), digits.end(), IsDigit)) return KeyEffect::Refused;
    // With nothing but zeros the search gives npos, and the min turns that into erasing the whole
    // text.
    digits.erase(0, std::min(digits.find_first_not_of('0'), digits.size()));
    integer = (negative ? "-" : "") + digits;
  }
  // The sign takes a place as well, so "-123" needs four. State changes only below this check, so
  // a refused point leaves the field untouched.
  if (int(integer.size()) > places.int_places()) return KeyEffect::Refused;
  integer_ = std::move(integer);
  decimals_.clear();
  in_decimals_ = true;
  LayDecimals();
  return KeyEffect::Taken;
}

KeyEffect NumberCore::DecimalDigit(char digit) {
  if (int(decimals_.size()) >= editor_.numeric_mask().dec_places()) return KeyEffect::Refused;
  decimals_ += digit;
  LayDecimals();
  return KeyEffect::Taken;
}

// Writes integer and decimals as one run, filled with zeros to the full decimal places: "12" and
// "5" with two places give "1250", that is 12.50. The subtraction relies on DecimalDigit refusing
// digits beyond those places, or it would wrap.
void NumberCore::LayDecimals() {
  const std::size_t places = std::size_t(editor_.numeric_mask().dec_places());
  std::string digits = integer_ + decimals_;
  digits.append(places - decimals_.size(), '0');
  editor_.SetDigits(std::move(digits));
}

void NumberCore::WithLiteralsInto(std::string_view field, Symbols& columns) const {
  columns.clear();
  const std::string& mask = editor_.numeric_mask().text();
  for (std::size_t i = 0; i < field.size(); ++i) {
    const bool own = i < mask.size() && mask[i] == kLiteralColumn && field[i] == kLiteralColumn;
    columns += own ? literals_[i] : Symbol(static_cast<unsigned char>(field[i]));
  }
}

void NumberCore::ShowSymbols(const Symbols& symbols) {
  shown_ascii_ = false;
  shown_symbols_ = symbols;
  symbols_.Utf8Into(shown_symbols_, shown_);
}

// Every key refreshes the field, so the mask's own look reuses the storage of what it shows, and
// a field of ASCII alone, each byte its own column and its own UTF-8, is shown as it is.
void NumberCore::ShowPlain(bool blank) {
  const std::string& field = editor_.Shown();
  const std::string& mask = editor_.numeric_mask().text();
  const std::size_t places = std::min(field.size(), mask.size());
  const bool ascii = std::all_of(field.begin(), field.end(), [](char c) {
    return c != kLiteralColumn && static_cast<unsigned char>(c) < 0x80;
  });
  shown_ascii_ = ascii;
  if (ascii) {
    shown_.assign(field);
    for (std::size_t i = 0; blank && i < places; ++i) {
      if (IsPlaceholder(mask[i])) shown_[i] = ' ';
    }
    return;
  }
  WithLiteralsInto(field, shown_symbols_);
  for (std::size_t i = 0; blank && i < places; ++i) {
    if (IsPlaceholder(mask[i])) shown_symbols_[i] = U' ';
  }
  symbols_.Utf8Into(shown_symbols_, shown_);
}

// The field as people read it: under the mask's own look the editor's field with the mask's
// literals; under a format of its own the sign, the integer digits in their groups, the point and
// the decimals, against the right end. A number that is empty shows no digit, only the point and
// the mask's literals.
void NumberCore::Refresh() {
  const NumericMask& places = editor_.numeric_mask();
  const bool blank = !classic_ && empty_;
  if (plain_) {
    ShowPlain(blank);
    return;
  }
  const std::size_t room = std::size_t(width_) - prefix_.size() - suffix_.size();
  if (blank) {
    Symbols number(room, U' ');
    if (places.has_point())
      number[room - std::size_t(places.dec_places()) - 1] = format_.decimal_point;
    lead_ = int(prefix_.size() + room);  // every digit place is before the number: blank
    ShowSymbols(prefix_ + number + suffix_);
    return;
  }
  std::string digits = editor_.Digits();
  const std::string sign = !digits.empty() && digits[0] == '-' ? "-" : "";
  digits.erase(0, sign.size());
  Symbols number(sign.begin(), sign.end());
  if (places.has_point()) {
    const auto decimals = std::size_t(places.dec_places());
    if (digits.size() < decimals) digits.insert(0, decimals - digits.size(), '0');
    const std::size_t split = digits.size() - decimals;
    std::string whole = digits.substr(0, split);
    // A "0" before the point where there is room for it, as people write "0,50".
    if (whole.empty() && int(sign.size()) < places.int_places()) whole = "0";
    number += Grouped(whole, format_.group_separator);
    number += format_.decimal_point;
    number += Grouped(digits.substr(split), U'\0');
  } else {
    number += Grouped(digits, format_.group_separator);
  }
  if (number.size() > room) number.erase(0, number.size() - room);
  lead_ = int(prefix_.size() + room - number.size());
  ShowSymbols(prefix_ + Symbols(room - number.size(), U' ') + number + suffix_);
}

void NumberCore::ViewInto(FieldView& view) const {
  view.cursor = {};
  view.keeps_right_end = true;
  view.ended = ended();
  view.colours = view.ended ? done_colours_ : colours_;
  if (view.ended || blank_ == " ") {
    view.text.assign(shown_);
  } else {
    // The blank at every empty digit place, or before the number under a format of its own.
    const std::string& mask = editor_.numeric_mask().text();
    const std::size_t columns = shown_ascii_ ? shown_.size() : shown_symbols_.size();
    view.text.clear();
    for (std::size_t i = 0; i < columns; ++i) {
      const Symbol shown = shown_ascii_ ? Symbol(shown_[i]) : shown_symbols_[i];
      const bool blank_place =
          plain_ ? IsPlaceholder(mask[i]) : i >= prefix_.size() && int(i) < lead_;
      if (shown == U' ' && blank_place) {
        view.text += blank_;
      } else {
        symbols_.AppendUtf8(shown, view.text);
      }
    }
  }
  // The cursor stands on the field's last column, or the number's when a literal follows it.
  const int last = width_ - 1 - int(suffix_.size());
  if (!view.ended) view.cursor = {std::max(last, 0), true, CursorShape::Line};
}

std::string NumberCore::Text() const {
  if (!classic_ && empty_) return "";
  return CanonicalNumber(editor_.Text(), editor_.numeric_mask().dec_places());
}

std::string NumberCore::ValueArgument() const {
  if (editor_.numeric_mask().has_point()) return !classic_ && empty_ ? "" : editor_.Text();
  Symbols columns;
  WithLiteralsInto(editor_.Shown(), columns);
  return symbols_.Utf8(columns);
}

// Leaves in_decimals_ alone, so typing goes on after the point where it stopped; Reenter ends that
// mode.
void NumberCore::Resume() {
  editor_.Resume();
  exit_key_.reset();
}

void NumberCore::Reenter() {
  editor_.Reenter();
  entry_empty_ = empty_;
  exit_key_.reset();
  in_decimals_ = false;
}

}  // namespace maskfield
