#pragma once
// The order form's screen: its frame and its five fields with their checks. The example program
// (order_form.cpp) runs it in the terminal; the README's picture of it is taken from the same
// form on a headless console.
#include <maskfield/console/console.hpp>
#include <maskfield/field/form.hpp>
#include <maskfield/screen/frame.hpp>

namespace order_form {

inline constexpr int kMessageRow = 15;

inline void DrawFrame(maskfield::Console& console) {
  console.SetColours(15, 1);  // bright white on blue
  console.ClearScreen();
  maskfield::DrawDoubleBox(console, 15, 4, 66, 19);
  console.PlaceCursor(5, 36);
  console.WriteText("Order form");
  console.PlaceCursor(17, 17);
  console.WriteText("Enter: next  Up: back  PgDn: submit  Esc: cancel");
}

// From top to bottom: customer, phone, date, quantity, amount; labels from column 20, the
// fields lined up three columns after the longest, messages in yellow inside the frame.
inline maskfield::Form MakeForm() {
  using namespace maskfield;
  Form form({.first_row = 8,
             .label_column = 20,
             .label_gap = 3,
             .message_row = kMessageRow,
             .message_column = 17,
             .message_width = 48,
             .message_colours = Colours{14, 1}});
  // A refused key or a value that fails its check sounds the bell, once.
  const FieldOptions beeps{.bell_on_refusal = true};
  form.Add({.name = "customer",
            .label = "Customer",
            .field = std::make_unique<StringField>("@@@@@@@@@@@@@@@@@@@@", "", StringFieldOptions{},
                                                   beeps),
            .validator = Required()});
  form.Add(
      {.name = "phone",
       .label = "Phone",
       .field = std::make_unique<StringField>("(999) 999-9999", "", StringFieldOptions{}, beeps),
       .validator = Complete()});
  form.Add({.name = "date",
            .label = "Date",
            .field = std::make_unique<StringField>("19/39/99", "", StringFieldOptions{}, beeps),
            .validator = RealDate(DateOrder::MonthDayYear)});
  form.Add({.name = "quantity",
            .label = "Quantity",
            .field = std::make_unique<NumericField>("9999", "", NumericFieldOptions{}, beeps),
            .validator = InRange("1", "500")});
  form.Add({.name = "amount",
            .label = "Amount",
            .field = std::make_unique<NumericField>("99999.99", "", NumericFieldOptions{}, beeps)});
  return form;
}

}  // namespace order_form
