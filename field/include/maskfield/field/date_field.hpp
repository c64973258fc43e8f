#pragma once
// A field for a date, shown in a layout of its own ("dd.mm.yyyy", "mm/dd/yyyy", "yyyy-mm-dd", see
// maskfield/field/date_format.hpp). Digits fill the positions from the cursor; Left, Right, Home
// and End move it, Backspace blanks the digit before it, Del the one under it, Ctrl-E clears the
// field. "+" and "-" step the part under the cursor (the day, the month or the year; just after
// the last digit, the last part), carrying into the others: 31.01 + 1 day is 01.02, 31.01 + 1
// month is the last day of February; an empty field steps to today. F4 (or Alt+Down) opens the
// month's calendar below the field (maskfield/field/month_calendar.hpp): Left and Right move by a
// day, Up and Down by a week, PgUp and PgDn by a month, Enter takes the date, Esc closes it. Esc
// in the field brings back the date the edit started with.
//
// Text() is the date in ISO 8601 (2027-01-02), "" for an empty field, and the digits as they
// stand (Shown()) while they make no real date, which RealDateIn refuses.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <maskfield/field/date.hpp>
#include <maskfield/field/date_format.hpp>
#include <maskfield/field/exit_keys.hpp>
#include <maskfield/field/field.hpp>
#include <maskfield/field/field_options.hpp>
#include <maskfield/field/internal/date_editor.hpp>
#include <maskfield/field/validators.hpp>

namespace maskfield {

struct DateFieldOptions {
  // Up and Down step the part under the cursor as "+" and "-" do, rather than end the edit: for
  // a field alone, where they have nowhere to go.
  bool arrows_step = false;
  // Whether the first digit typed starts the date afresh.
  bool first_key_clears = true;
  // Shown at the empty positions while the field is edited; U'\0' shows blanks.
  char32_t blank = U'\0';
};

class DateField final : public Field {
 public:
  // `today` is the console's (Console::TodaysDate, DateOfConsoleText): what an empty field steps
  // to and the calendar marks. std::invalid_argument for a layout DateFormat refuses, and a
  // preset or today that is no real date, and a blank that is a control character.
  DateField(std::string_view layout, std::optional<Date> preset, Date today,
            FieldOptions options = {}, DateFieldOptions date_options = {},
            ExitKeys exit_keys = kEditExitKeys);

  // The date the field holds, when its digits make a real one.
  std::optional<Date> date() const { return editor_.date(); }
  const DateFormat& format() const { return editor_.format(); }
  // The calendar while it is open.
  const std::optional<MonthCalendar>& calendar() const { return editor_.calendar(); }

  int width() const override { return editor_.format().width(); }
  void ViewInto(FieldView& view) const override;
  std::vector<FieldView> RowsBelow() const override;
  std::string Text() const override;
  std::string Shown() const override { return editor_.Shown(); }

 private:
  KeyOutcome OnKey(const Key& key) override;
  KeyOutcome OnClick(int offset) override;
  void OnReenter() override;

  DateEditor editor_;
  DateFieldOptions date_options_;
  std::optional<Date> entry_;  // what Esc brings back
  bool fresh_ = true;          // the first key of the first visit clears when the options say so
};

// A date field's check: blank, or a real date (Text() in ISO 8601) from `earliest` to `latest`
// (each when given): "Due must be a real date (dd.mm.yyyy)." or "Due must be a date from
// 01.01.2027 to 31.12.2027.", the dates in `layout`; `message` replaces it when not empty.
// std::invalid_argument for a layout DateFormat refuses or earliest after latest.
Validator RealDateIn(std::string_view layout, std::optional<Date> earliest = std::nullopt,
                     std::optional<Date> latest = std::nullopt, std::string message = "");

}  // namespace maskfield
