/*
 * Converts between a list of strings and one comma-separated line, with a backslash before each
 * comma or backslash inside an item; an empty line splits into one empty item.
 */
#include <maskfield/field/choice_list.hpp>

namespace maskfield {

std::vector<std::string> SplitChoiceList(std::string_view list) {
  std::vector<std::string> items(1);
  for (std::size_t i = 0; i < list.size(); ++i) {
    const char c = list[i];
    if (c == '\\' && i + 1 < list.size() && (list[i + 1] == ',' || list[i + 1] == '\\')) {
      items.back() += list[++i];
    } else if (c == ',') {
      items.emplace_back();
    } else {
      items.back() += c;
    }
  }
  return items;
}

std::string JoinChoiceList(const std::vector<std::string>& items) {
  std::string list;
  for (const std::string& item : items) {
    // The address test keeps the comma after an empty first item.
    if (!list.empty() || &item != &items.front()) list += ',';
    for (char c : item) {
      if (c == ',' || c == '\\') list += '\\';
      list += c;
    }
  }
  return list;
}

}  // namespace maskfield
