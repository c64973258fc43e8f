#pragma once
// A list of choices in one text, as a command line gives them and a multiple choice returns them:
// items cut at each
// ",", a "," inside an item written "\," and a backslash before one "\\".

#include <string>
#include <string_view>
#include <vector>

namespace maskfield {

std::vector<std::string> SplitChoiceList(std::string_view list);
std::string JoinChoiceList(const std::vector<std::string>& items);

}  // namespace maskfield
