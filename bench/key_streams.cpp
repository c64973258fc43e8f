#include "key_streams.hpp"

#include <random>
#include <string_view>

#include <maskfield/console/keys.hpp>

namespace maskfield::bench {
namespace {

// Draws keys from a pool of typed characters and a pool of other keys, so that about three keys
// in four are typed; the engine's output is fixed by the standard, so the stream is the same on
// every machine.
std::vector<std::string> Draw(std::size_t count, std::uint32_t seed, std::string_view typed,
                              const std::vector<std::string>& others) {
  std::mt19937 engine(seed);
  std::vector<std::string> keys;
  keys.reserve(count);
  while (keys.size() + 1 < count) {
    if (engine() % 4 != 0) {
      keys.emplace_back(1, typed[engine() % typed.size()]);
    } else {
      keys.push_back(others[engine() % others.size()]);
    }
  }
  keys.push_back(key::Enter);
  return keys;
}

}  // namespace

std::vector<std::string> StringEditorKeys(std::size_t count, std::uint32_t seed) {
  // Digits and letters in both cases, so that every placeholder accepts some of them; Esc and
  // Ctrl-E are rare, as in real typing. Up, Down and Tab are exit keys left disabled.
  static const std::vector<std::string> others = {
      key::Left, key::Right, key::Left, key::Right,     key::Home,      key::End,
      key::Ins,  key::Del,   key::Del,  key::Backspace, key::Backspace, std::string("\x7f"),
      key::Up,   key::Down,  key::Tab,  key::CtrlE,     key::Esc};
  return Draw(count, seed, "0123456789012345678901234567890123456789abcdefYNMFymfz -/", others);
}

std::vector<std::string> NumericEditorKeys(std::size_t count, std::uint32_t seed) {
  static const std::vector<std::string> others = {
      key::Del, key::Del, key::Del,         key::CtrlE,       key::Esc,       key::Left,
      key::Up,  key::Tab, std::string("-"), std::string("."), key::Backspace, std::string("x")};
  return Draw(count, seed, "0123456789", others);
}

}  // namespace maskfield::bench
