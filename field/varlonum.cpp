#include <maskfield/field/varlonum.hpp>

#include <algorithm>
#include <cstddef>
#include <optional>

#include <maskfield/console/keys.hpp>
#include <maskfield/console/text.hpp>
#include <maskfield/field/exit_keys.hpp>
#include <maskfield/field/field_colours.hpp>
#include <maskfield/field/mask.hpp>

namespace maskfield {

void CountPlaces(const std::string& text, std::int16_t& before, std::int16_t& after) {
  const std::size_t point = text.find('.');
  if (point == std::string::npos) {
    before = static_cast<std::int16_t>(text.size());
    after = 0;
  } else {
    before = static_cast<std::int16_t>(point);
    after = static_cast<std::int16_t>(text.size() - point - 1);
  }
}

namespace {

constexpr int kCursorLine = 7;  // the cursor shape while waiting: one line at the cell's foot
constexpr int kDoneFore = 15;
constexpr int kDoneBack = 1;

std::string Zeros(int n) {
  return std::string(static_cast<std::size_t>(std::max(n, 0)), '0');
}

// `text` in `width` places against the right: its last `width` characters, or blanks on its left.
std::string RightAligned(const std::string& text, int width) {
  const auto places = static_cast<std::size_t>(width);
  if (text.size() >= places) return text.substr(text.size() - places);
  return std::string(places - text.size(), ' ') + text;
}

// `text` in `width` places against the left: its first `width` characters, or "0"s on its right.
std::string LeftAlignedWithZeros(const std::string& text, int width) {
  const auto places = static_cast<std::size_t>(width);
  if (text.size() >= places) return text.substr(0, places);
  return text + std::string(places - text.size(), '0');
}

// What the editor reads from its mask once at entry. The digit places are the mask's placeholder
// positions and the point is its first "."; any other character (a second "." included) is a
// literal that stays where the mask has it and never becomes part of the number. For a mask made
// of placeholders and one "." every character but the point is a digit place.
struct NumericMask {
  explicit NumericMask(const std::string& text) : text(text), length(int(text.size())) {
    has_point = text.find('.') != std::string::npos;
    // Counting places on the placeholders and the point alone keeps literals out of the count.
    std::string places;
    bool point_seen = false;
    for (char c : text) {
      if (IsPlaceholder(c) || (c == '.' && !point_seen)) places += c;
      if (c == '.') point_seen = true;
    }
    std::int16_t before = 0, after = 0;
    CountPlaces(places, before, after);
    int_places = before;
    dec_places = after;
  }

  int digit_places() const { return int_places + dec_places; }

  // The characters that the field shows at its digit places, in order.
  std::string DigitsShown(const std::string& field) const {
    std::string digits;
    for (int i = 0; i < length && i < int(field.size()); ++i) {
      if (IsPlaceholder(text[i])) digits += field[i];
    }
    return digits;
  }

  // The digit string of the field: what its digit places show, with every blank marker left out.
  std::string TakeDigits(const std::string& field) const {
    return StripChar(DigitsShown(field), std::string(1, kBlankMarker));
  }

  // The formatted value that shows `digits`, right-aligned against the field's last digit place.
  // A digit string longer than the digit places loses its last characters.
  std::string LayDigits(std::string digits) const {
    // A negative number keeps its decimal places filled, so that the sign stays before the point:
    // Del on "-.05" leaves "-.00", not a sign among the decimals.
    if (!digits.empty() && digits[0] == '-' && int(digits.size()) - 1 < dec_places) {
      digits.insert(1, Zeros(dec_places - (int(digits.size()) - 1)));
    }
    if (int(digits.size()) < digit_places()) digits = RightAligned(digits, digit_places());
    return ApplyFormat(digits, text);
  }

  // The preset laid into the field: integer text right-aligned before the point, decimal text
  // left-aligned after it and padded with "0"s. The preset is not checked for being a number.
  std::string AlignPreset(const std::string& preset) const {
    const std::string kept =
        int(preset.size()) > length ? preset.substr(preset.size() - std::size_t(length)) : preset;
    const std::size_t point = kept.find('.');
    const std::string integer_text = kept.substr(0, point);
    const std::string decimal_text = point == std::string::npos ? "" : kept.substr(point + 1);
    std::string digits = has_point ? RightAligned(integer_text, int_places) +
                                         LeftAlignedWithZeros(decimal_text, dec_places)
                                   : RightAligned(integer_text, digit_places());
    return ApplyFormat(digits, text);
  }

  std::string text;
  int length;  // the field's width in columns
  int int_places = 0;
  int dec_places = 0;
  bool has_point = false;
};

// One call of the editor: the field, where it stands and what the keys have done so far.
class NumberEdit {
 public:
  NumberEdit(Console& console, const NumericMask& mask, const ExitKeyFlags& flags,
             std::string& field)
      : console_(console),
        mask_(mask),
        flags_(flags),
        field_(field),
        start_row_(console.CursorRow()),
        start_col_(console.CursorColumn()) {}

  // Runs the edit loop until an enabled exit key; returns its code.
  std::int16_t Run() {
    entry_value_ = field_;
    console_.SetColours(FieldFore, FieldBack);
    Draw();
    std::int16_t exit_code = 0;
    while (exit_code == 0) {
      check_pos_ = std::clamp(check_pos_, 1, std::max(mask_.length, 1));
      Draw();
      console_.PlaceCursor(start_row_, CursorColumn(), 1, kCursorLine, kCursorLine);
      const std::string key = console_.WaitForKey();
      console_.PlaceCursor(std::nullopt, std::nullopt, 0);
      exit_code = HandleKey(key);
      first_key_ = false;
    }
    console_.SetColours(kDoneFore, kDoneBack);
    console_.PlaceCursor(start_row_, start_col_, 0);
    console_.WriteText(Visible());
    return exit_code;
  }

 private:
  // A field that runs past column 80 shows its right end, where the digits are typed, from its
  // start column to column 80: writing it whole would wrap it onto the next row, and the cursor
  // cannot be placed beyond column 80.
  int Room() const { return kColumns + 1 - start_col_; }
  std::string Visible() const {
    if (mask_.length <= Room()) return field_;
    return field_.substr(field_.size() - std::size_t(Room()));
  }
  int CursorColumn() const {
    return start_col_ + std::clamp(std::min(mask_.length, Room()) - 1, 0, Room() - 1);
  }
  void Draw() {
    console_.PlaceCursor(start_row_, start_col_);
    console_.WriteText(Visible());
  }

  std::int16_t HandleKey(const std::string& key) {
    if (key == key::Esc) {
      // Esc restores whether or not it also ends the edit.
      field_ = entry_value_;
      check_pos_ = 1;
    }
    if (const std::int16_t code = EnabledExitCode(key, flags_); code != 0) return code;
    if (key::IsExtended(key)) {
      if (key::ScanCode(key) == key::scan::kDel) DelStep();
      return 0;
    }
    if (key.size() != 1) return 0;
    const char k = key[0];
    if (key == key::CtrlE) {
      field_ = mask_.LayDigits(Zeros(mask_.dec_places));
    } else if (k == '-') {
      MinusStep();
    } else if (k >= '0' && k <= '9' && !RefusedByDigitLimit(k)) {
      DigitStep(k);
    }
    return 0;
  }

  // The mask character at CheckPos limits the digit: the first digit taken is checked against
  // the mask's first character, the second against its second, whatever place they end up in.
  bool RefusedByDigitLimit(char k) const {
    if (check_pos_ > mask_.length) return false;
    const char limit = mask_.text[std::size_t(check_pos_ - 1)];
    return limit >= '0' && limit <= '9' && static_cast<unsigned char>(k) > limit;
  }

  // The digit enters at the right and the others move one place left. A digit typed as the very
  // first key starts a new number instead. One leading zero goes per digit, so that a number
  // below 1 shows no zero before the point.
  void DigitStep(char k) {
    std::string digits =
        first_key_ ? Zeros(mask_.dec_places) + k : Trim(mask_.TakeDigits(field_)) + k;
    const auto dec = std::size_t(mask_.dec_places);
    if (dec > 0) {
      if (digits.size() >= dec && digits[0] == '0') digits.erase(0, 1);
      if (digits.size() >= dec + 1 && digits[0] == '-' && digits[1] == '0') digits.erase(1, 1);
    }
    // On a full field the laying in drops the digit just typed; CheckPos moves on regardless.
    field_ = mask_.LayDigits(digits);
    ++check_pos_;
  }

  // "-" starts a new negative number at zero, whatever the field held. Without an integer place
  // there is nowhere before the point for the sign, and the field starts over at a plain zero.
  void MinusStep() {
    const std::string zeros = Zeros(mask_.dec_places);
    field_ = mask_.LayDigits(mask_.int_places > 0 ? "-" + zeros : zeros);
  }

  // Removes the rightmost digit; the others move one place right and a "0" moves in so that the
  // decimal places stay filled.
  void DelStep() {
    std::string digits = Trim(mask_.TakeDigits(field_));
    if (mask_.dec_places > 0 && int(digits.size()) <= mask_.dec_places) digits.insert(0, "0");
    if (!digits.empty()) digits.pop_back();
    field_ = mask_.LayDigits(digits);
    --check_pos_;
  }

  Console& console_;
  const NumericMask& mask_;
  const ExitKeyFlags flags_;
  std::string& field_;
  const int start_row_;
  const int start_col_;
  std::string entry_value_;
  bool first_key_ = true;
  int check_pos_ = 1;
};

// The number as text from the field under a mask with a point: its digits, trimmed, with "."
// before the last DecPlaces of them.
std::string NumberWithPoint(const NumericMask& mask, const std::string& field) {
  if (mask.digit_places() == 0) return "";  // a field without digit places holds no number
  std::string r = Trim(mask.TakeDigits(field));
  const int dec = mask.dec_places;
  if (!r.empty() && r[0] == '-' && int(r.size()) - 1 < dec) {
    r.insert(1, Zeros(dec - (int(r.size()) - 1)));
  }
  // A lone digit gains a "0" in front; a lone sign gains it behind, so that it stays a sign.
  if (r == "-") {
    r = "-0";
  } else if (r.size() < 2) {
    r.insert(0, "0");
  }
  const std::size_t split = r.size() >= std::size_t(dec) ? r.size() - std::size_t(dec) : 0;
  return Trim(r.substr(0, split) + "." + r.substr(split));
}

}  // namespace

std::string VARLONUM(Console& console, std::string& value, const std::string& mask,
                     std::int16_t& ExitCode, const std::int16_t& ExitOnUp,
                     const std::int16_t& ExitOnPgUp, const std::int16_t& ExitOnDown,
                     const std::int16_t& ExitOnPgDn, const std::int16_t& ExitOnEnter,
                     const std::int16_t& ExitOnTab, const std::int16_t& ExitOnEsc) {
  const NumericMask numeric(mask);
  const ExitKeyFlags flags{ExitOnUp,    ExitOnPgUp, ExitOnDown, ExitOnPgDn,
                           ExitOnEnter, ExitOnTab,  ExitOnEsc};
  ExitCode = 0;
  // The editor works on the caller's value variable itself, from the aligned preset on.
  value = numeric.AlignPreset(value);
  NumberEdit edit(console, numeric, flags, value);
  ExitCode = edit.Run();

  if (!numeric.has_point) return Trim(numeric.DigitsShown(value));
  value = NumberWithPoint(numeric, value);
  return value;
}

}  // namespace maskfield
