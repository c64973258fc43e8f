#pragma once
// How the checks word their messages: the field named by its label, and a message of the
// caller's own in place of the check's.

#include <string>
#include <string_view>
#include <utility>

#include <maskfield/console/text.hpp>

namespace maskfield {

// How a message names the field: its label without a closing colon, or "This field".
inline std::string Named(std::string_view label) {
  std::string name = Trim(label);
  while (!name.empty() && (name.back() == ':' || name.back() == ' ')) name.pop_back();
  return name.empty() ? "This field" : name;
}

inline std::string MessageOr(const std::string& own, std::string default_message) {
  return own.empty() ? std::move(default_message) : own;
}

}  // namespace maskfield
