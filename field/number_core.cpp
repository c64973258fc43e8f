#include <maskfield/field/internal/number_core.hpp>

#include <algorithm>

#include <maskfield/console/code_page.hpp>
#include <maskfield/console/keys.hpp>
#include <maskfield/field/internal/field_text.hpp>
#include <maskfield/field/number_format.hpp>

namespace maskfield {
namespace {

char Code(char32_t c) {
  if (c == U'\0') return 0;
  return static_cast<char>(Cp437FromUnicode(c).value_or('?'));
}

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

// `digits` with `group` between each three from the right.
std::string Grouped(std::string_view digits, char group) {
  if (group == 0 || !std::all_of(digits.begin(), digits.end(), IsDigit)) {
    return std::string(digits);
  }
  std::string out;
  for (std::size_t i = 0; i < digits.size(); ++i) {
    if (i > 0 && (digits.size() - i) % 3 == 0) out += group;
    out += digits[i];
  }
  return out;
}

FieldOptions EditorOptions(FieldOptions options, bool plain) {
  if (!plain) options.blank = U'\0';  // the blank is shown on the field's own look
  return options;
}

}  // namespace

std::string PlainNumericMask(std::string_view mask, const NumberFormat& format) {
  const char point = Code(format.decimal_point), group = Code(format.group_separator);
  const bool own_point = point != '.' && mask.find(point) != mask.npos;
  const char mask_point = own_point ? point : '.';
  std::string plain;
  bool point_seen = false;
  for (char c : mask) {
    if (c == mask_point && !point_seen) {
      plain += '.';
      point_seen = true;
    } else if ((group != 0 && c == group) || (own_point && c == '.')) {
      continue;  // where groups go is the format's rule; a "." beside a point of its own too
    } else {
      plain += c;
    }
  }
  return plain;
}

NumberCore::NumberCore(std::string_view mask, std::string_view preset, const FieldOptions& options,
                       ExitKeys exit_keys)
    : FieldCore(exit_keys),
      editor_(PlainNumericMask(mask, options.number_format), preset,
              EditorOptions(options, options.number_format == NumberFormat{}), exit_keys),
      plain_(options.number_format == NumberFormat{}),
      format_(options.number_format),
      point_(Code(options.number_format.decimal_point)),
      group_(Code(options.number_format.group_separator)),
      bell_on_refusal_(options.bell_on_refusal),
      colours_(options.colours),
      done_colours_(options.done_colours),
      blank_(BlankCode(options.blank)) {
  if (plain_) {
    shown_mask_ = std::string(mask);
  } else {
    const NumericMask& places = editor_.numeric_mask();
    shown_mask_ = Grouped(std::string(std::size_t(places.int_places()), '9'), group_);
    if (places.has_point()) {
      shown_mask_ += point_ + std::string(std::size_t(places.dec_places()), '9');
    }
  }
  Refresh();
}

KeyOutcome NumberCore::HandleKey(std::string_view key) {
  if (ended()) return {};
  const std::string before = shown_;
  KeyOutcome outcome;
  outcome.effect = HandleAny(key, outcome);
  if (outcome.effect == KeyEffect::Refused && bell_on_refusal_) outcome.bell = true;
  exit_key_ = editor_.exit_key();
  Refresh();
  outcome.changed = shown_ != before;
  return outcome;
}

KeyOutcome NumberCore::Paste(std::string_view text) {
  if (ended()) return {};
  const std::string before = shown_;
  const KeyOutcome pasted = editor_.Paste(plain_ ? std::string(text) : NumberInput(text, format_));
  if (pasted.effect == KeyEffect::Taken) in_decimals_ = false;
  Refresh();
  KeyOutcome outcome = pasted;
  outcome.changed = shown_ != before;
  return outcome;
}

KeyEffect NumberCore::HandleAny(std::string_view key, KeyOutcome& outcome) {
  const bool point_key = key.size() == 1 && (key[0] == point_ || (key[0] == '.' && point_ == ','));
  if (point_key) return PointKey();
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
  if (!editor_.starts_afresh()) {
    std::string digits = editor_.Digits();
    const bool negative = !digits.empty() && digits[0] == '-';
    if (negative) digits.erase(0, 1);
    if (!std::all_of(digits.begin(), digits.end(), IsDigit)) return KeyEffect::Refused;
    digits.erase(0, std::min(digits.find_first_not_of('0'), digits.size()));
    integer = (negative ? "-" : "") + digits;
  }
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

void NumberCore::LayDecimals() {
  const std::size_t places = std::size_t(editor_.numeric_mask().dec_places());
  std::string digits = integer_ + decimals_;
  digits.append(places - decimals_.size(), '0');
  editor_.SetDigits(std::move(digits));
}

// The field as people read it: the sign, the integer digits in their groups, the point and the
// decimals, against the right end.
void NumberCore::Refresh() {
  if (plain_) {
    shown_ = editor_.Shown();
    return;
  }
  const NumericMask& places = editor_.numeric_mask();
  std::string digits = editor_.Digits();
  const std::string sign = !digits.empty() && digits[0] == '-' ? "-" : "";
  digits.erase(0, sign.size());
  std::string number;
  if (places.has_point()) {
    const auto decimals = std::size_t(places.dec_places());
    if (digits.size() < decimals) digits.insert(0, decimals - digits.size(), '0');
    const std::size_t split = digits.size() - decimals;
    std::string whole = digits.substr(0, split);
    // A "0" before the point where there is room for it, as people write "0,50".
    if (whole.empty() && int(sign.size()) < places.int_places()) whole = "0";
    number = sign + Grouped(whole, group_) + point_ + digits.substr(split);
  } else {
    number = sign + Grouped(digits, group_);
  }
  const std::size_t width = shown_mask_.size();
  if (number.size() > width) number.erase(0, number.size() - width);
  shown_ = std::string(width - number.size(), ' ') + number;
}

void NumberCore::ViewInto(FieldView& view) const {
  if (plain_) {
    editor_.ViewInto(view);
    view.ended = ended();
    if (view.ended) view.colours = done_colours_;
    return;
  }
  const std::size_t lead = std::min(shown_.find_first_not_of(' '), shown_.size());
  const auto is_blank_place = [lead](std::size_t i) { return i < lead; };
  if (!StartView(view, shown_, ended(), colours_, done_colours_, blank_, true, is_blank_place)) {
    return;
  }
  view.cursor = {std::max(int(shown_.size()) - 1, 0), true, CursorShape::Line};
}

std::string NumberCore::Text() const {
  return CanonicalNumber(editor_.Text(), editor_.numeric_mask().dec_places());
}

void NumberCore::Resume() {
  editor_.Resume();
  exit_key_.reset();
}

void NumberCore::Reenter() {
  editor_.Reenter();
  exit_key_.reset();
  in_decimals_ = false;
}

}  // namespace maskfield
