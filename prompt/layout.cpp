#include <maskfield/prompt/layout.hpp>

#include <algorithm>

#include <maskfield/console/code_page.hpp>

namespace maskfield::prompt {

namespace {

// Columns on screen: one per code page character.
int Columns(const std::string& utf8) {
  return static_cast<int>(Cp437FromUtf8(utf8).text.size());
}

}  // namespace

Layout LayOut(const std::vector<FieldRequest>& fields) {
  Layout layout;
  int label_width = 0;
  bool checked = false;
  for (const FieldRequest& field : fields) {
    label_width = std::max(label_width, Columns(field.label));
    checked = checked || !field.rules.empty();
  }
  // One blank between the labels and the fields; none when there is no label at all.
  const int field_column = label_width == 0 ? 1 : label_width + 2;
  int row = 0;
  for (const FieldRequest& field : fields) {
    layout.places.push_back({.row = ++row, .field_column = field_column});
    layout.width = std::max(layout.width, field_column - 1 + Columns(field.mask));
  }
  if (checked) layout.message_row = ++row;
  layout.rows = row;
  return layout;
}

}  // namespace maskfield::prompt
