#pragma once
// The layout of a date as text: the parts "dd", "mm" and "yyyy", each once, in any order, with
// any other characters between and around them as separators ("dd.mm.yyyy", "mm/dd/yyyy",
// "yyyy-mm-dd"). A date field shows its date so, and a program writes its result so.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <maskfield/field/date.hpp>

namespace maskfield {

enum class DatePart : std::uint8_t { Day, Month, Year };

class DateFormat {
 public:
  // One part of the layout: a date part, or a run of separator characters.
  struct Piece {
    std::optional<DatePart> part = std::nullopt;
    std::string separator = "";  // UTF-8, when the piece is no date part
    int column = 0;              // columns from the layout's first column
    int width = 0;               // its digits, or the columns of its separator
  };

  // std::invalid_argument, naming the layout, when a part is missing or given twice, or a
  // separator holds a digit, a control character or text that is not UTF-8.
  explicit DateFormat(std::string_view layout);

  const std::string& layout() const { return layout_; }
  const std::vector<Piece>& pieces() const { return pieces_; }
  int width() const { return width_; }  // columns
  // The date laid out, its parts padded with zeros.
  std::string Write(const Date& date) const;
  // The date `text` holds when laid out so, parts with all their digits, or nothing (also for a
  // day that does not exist).
  std::optional<Date> Read(std::string_view text) const;

 private:
  std::string layout_;
  std::vector<Piece> pieces_;
  int width_ = 0;
};

// The digits each part takes: 2, or 4 for the year.
int DigitsOf(DatePart part);

}  // namespace maskfield
