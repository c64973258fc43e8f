// The key decoder's input that is no key: bracketed pastes and SGR mouse reports.

#include <charconv>
#include <string_view>

#include <maskfield/console/keys.hpp>
#include <maskfield/terminal/internal/key_decoder.hpp>

namespace maskfield {

namespace {

constexpr std::string_view kPasteEnd = "\x1b[201~";

// The numbers of "<b;x;y"; false when there are not three of them.
bool MouseNumbers(std::string_view parameters, int (&numbers)[3]) {
  parameters.remove_prefix(1);  // the '<'
  for (int& number : numbers) {
    const auto [end, error] =
        std::from_chars(parameters.data(), parameters.data() + parameters.size(), number);
    if (error != std::errc()) return false;
    parameters.remove_prefix(std::size_t(end - parameters.data()));
    if (!parameters.empty()) {
      if (parameters.front() != ';') return false;
      parameters.remove_prefix(1);
    }
  }
  return parameters.empty();
}

}  // namespace

void KeyDecoder::StartPaste() {
  state_ = State::Paste;
  paste_.clear();
}

void KeyDecoder::InPaste(unsigned char byte) {
  // Past the limit only the end marker's bytes are still looked for.
  if (paste_.size() >= kMaxPaste + kPasteEnd.size()) paste_.erase(kMaxPaste, 1);
  paste_ += char(byte);
  if (!paste_.ends_with(kPasteEnd)) return;
  paste_.resize(paste_.size() - kPasteEnd.size());
  EndPaste();
}

void KeyDecoder::EndPaste() {
  state_ = State::Ground;
  if (paste_.size() > kMaxPaste) paste_.resize(kMaxPaste);
  if (!paste_.empty()) Emit(key::PasteText(paste_));
  paste_.clear();
}

void KeyDecoder::EmitMouse(unsigned char final_byte) {
  int numbers[3] = {};
  if (!MouseNumbers(parameters_, numbers)) return;
  const auto [button, column, row] = numbers;
  // The first button's press alone: no release, motion, wheel or other button.
  if (final_byte != 'M' || (button & ~(4 | 8 | 16)) != 0) return;
  if (row < 1 || row > 255 || column < 1 || column > 255) return;
  Emit(key::ClickText(row, column));
}

}  // namespace maskfield
