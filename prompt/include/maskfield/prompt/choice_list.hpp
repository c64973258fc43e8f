#pragma once
// A list of choices in one argument, and the chosen ones in one shell value: items cut at each
// ",", a "," inside an item written "\," and a backslash before one "\\".

#include <string>
#include <string_view>
#include <vector>

namespace maskfield::prompt {

std::vector<std::string> SplitChoiceList(std::string_view list);
std::string JoinChoiceList(const std::vector<std::string>& items);

}  // namespace maskfield::prompt
