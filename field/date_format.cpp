/*
 * Splits a date layout such as "dd.mm.yyyy" into pieces, then writes and reads dates by them. The
 * constructor does the parsing and refuses a bad layout by throwing; Write and Read walk the same
 * pieces in the same order. An accepted layout has year, month and day exactly once, so Read
 * always fills a whole Date before checking it.
 */
#include <maskfield/field/date_format.hpp>

#include <algorithm>
#include <array>
#include <charconv>
#include <stdexcept>

#include <maskfield/console/graphemes.hpp>
#include <maskfield/console/utf8.hpp>

namespace maskfield {

namespace {

struct PartName {
  std::string_view name;
  DatePart part;
};
// Also the order in which missing parts are reported: a layout of just "mm" is refused for its
// lack of yyyy, not of dd.
constexpr std::array<PartName, 3> kPartNames{
    {{"yyyy", DatePart::Year}, {"dd", DatePart::Day}, {"mm", DatePart::Month}}};

[[noreturn]] void Refuse(std::string_view layout, std::string_view why) {
  throw std::invalid_argument("the date layout \"" + VisibleText(layout) + "\" " +
                              std::string(why));
}

}  // namespace

int DigitsOf(DatePart part) {
  return part == DatePart::Year ? 4 : 2;
}

DateFormat::DateFormat(std::string_view layout) : layout_(layout) {
  std::array<int, 3> seen{};
  std::size_t at = 0;
  while (at < layout.size()) {
    // Near the end substr gives fewer characters than the name, which then cannot match. In
    // "dd.mm.yy" the last "yy" therefore joins the separator, and the layout is refused as having
    // no yyyy.
    const auto named = std::find_if(kPartNames.begin(), kPartNames.end(), [&](const PartName& p) {
      return layout.substr(at, p.name.size()) == p.name;
    });
    if (named != kPartNames.end()) {
      ++seen[std::size_t(named->part)];
      pieces_.push_back({.part = named->part, .width = DigitsOf(named->part)});
      at += named->name.size();
      continue;
    }
    // A separator starts only at the front or after a part, so neighbouring bytes gather in one
    // piece. A character of several UTF-8 bytes is whole again by the time the next loop measures
    // it.
    if (pieces_.empty() || pieces_.back().part) pieces_.push_back({});
    pieces_.back().separator += layout[at++];
  }
  for (Piece& piece : pieces_) {
    if (piece.part) continue;
    const auto columns = TextColumns(piece.separator);
    if (!columns) Refuse(layout, "holds a control character or is not UTF-8");
    if (std::any_of(piece.separator.begin(), piece.separator.end(),
                    [](char c) { return c >= '0' && c <= '9'; })) {
      Refuse(layout, "holds a digit outside dd, mm and yyyy");
    }
  }
  // The columns again, now that each separator's width is known.
  for (Piece& piece : pieces_) {
    // For "dd.mm.yyyy" the columns are 0, 2, 3, 5 and 6, and width_ ends at 10.
    piece.column = width_;
    if (!piece.part) piece.width = *TextColumns(piece.separator);
    width_ += piece.width;
  }
  for (const PartName& name : kPartNames) {
    const int count = seen[std::size_t(name.part)];
    if (count == 0) Refuse(layout, "has no " + std::string(name.name));
    if (count > 1) Refuse(layout, "has " + std::string(name.name) + " more than once");
  }
}

std::string DateFormat::Write(const Date& date) const {
  std::string text;
  for (const Piece& piece : pieces_) {
    if (!piece.part) {
      text += piece.separator;
      continue;
    }
    const int value = *piece.part == DatePart::Day     ? date.day
                      : *piece.part == DatePart::Month ? date.month
                                                       : date.year;
    std::string digits = std::to_string(value);
    // Day 5 in a width of 2 gets one zero, "05". The max keeps the count from going negative when
    // a number is longer than its piece, which is then written in full.
    text += std::string(std::size_t(std::max(0, piece.width - int(digits.size()))), '0') + digits;
  }
  return text;
}

std::optional<Date> DateFormat::Read(std::string_view text) const {
  Date date;
  for (const Piece& piece : pieces_) {
    if (!piece.part) {
      if (text.substr(0, piece.separator.size()) != piece.separator) return std::nullopt;
      text.remove_prefix(piece.separator.size());
      continue;
    }
    const std::size_t size = std::size_t(piece.width);
    if (text.size() < size) return std::nullopt;
    int value = 0;
    for (char c : text.substr(0, size)) {
      if (c < '0' || c > '9') return std::nullopt;
      value = value * 10 + (c - '0');
    }
    text.remove_prefix(size);
    (*piece.part == DatePart::Day     ? date.day
     : *piece.part == DatePart::Month ? date.month
                                      : date.year) = value;
  }
  // Text left over refuses the whole: "05.03.20241" fails in "dd.mm.yyyy", as does "31.02.2024",
  // whose digits are fine but whose day does not exist.
  if (!text.empty() || !IsRealDate(date)) return std::nullopt;
  return date;
}

}  // namespace maskfield
