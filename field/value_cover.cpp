/*
 * Replaces what a field shows when its value is secret, or when it is empty and has a placeholder.
 * The constructor measures the mask once into literal_, one flag per screen column, checks the
 * secret character and fits the placeholder to that width. Apply then walks the shown text column
 * by column against those flags, so the text must be laid out by the same mask. With neither a
 * secret nor a placeholder the view stays as it was.
 */
#include <maskfield/field/internal/value_cover.hpp>

#include <cstdio>
#include <stdexcept>

#include <maskfield/console/graphemes.hpp>
#include <maskfield/console/utf8.hpp>
#include <maskfield/field/internal/symbols.hpp>
#include <maskfield/field/internal/text_limit.hpp>
#include <maskfield/field/mask.hpp>

namespace maskfield {

namespace {

constexpr int kDarkGrey = 8;

// Calls `each` with every grapheme cluster of `text` and its columns; a byte of no character
// counts as one column of its own.
template <typename Each>
void EachCluster(std::string_view text, Each each) {
  while (!text.empty()) {
    const Grapheme grapheme = FirstGrapheme(text);
    // A length of zero would leave `text` as long as before and the loop would not end, so such a
    // byte is stepped over singly.
    const std::size_t length = grapheme.length == 0 ? 1 : grapheme.length;
    each(text.substr(0, length), grapheme.length == 0 ? 1 : grapheme.width);
    text.remove_prefix(length);
  }
}

std::string SecretText(char32_t secret, std::string_view place) {
  // The empty text tells Apply to show blanks and hold the cursor still.
  if (secret == U'\0') return "";
  SymbolTable table;
  int width = 0;
  const bool code_point = secret <= 0x10FFFF && (secret < 0xD800 || secret > 0xDFFF);
  const std::optional<Symbol> symbol =
      code_point ? table.OfCluster(maskfield::Utf8(secret), width) : std::nullopt;
  // The character must come back from the table as itself and one column wide, since Apply writes
  // one for each covered column.
  if (!symbol || width != 1 || *symbol != secret) {
    char hex[16];
    std::snprintf(hex, sizeof hex, "U+%04X", unsigned(secret));
    throw std::invalid_argument(std::string(place) + ": the secret character " + hex +
                                " is not one that takes one column of the screen");
  }
  return maskfield::Utf8(secret);
}

}  // namespace

ValueCover::ValueCover(const CoreOptions& options, std::string_view mask, std::string_view place)
    : secret_(options.secret.has_value()), placeholder_colours_(options.placeholder_colours) {
  if (secret_) secret_text_ = SecretText(*options.secret, place);
  EachCluster(mask, [this](std::string_view cluster, int width) {
    const bool data = cluster.size() == 1 && IsPlaceholder(cluster[0]);
    // A literal two columns wide adds two flags, so indexes into literal_ are columns, not bytes
    // or characters.
    literal_.insert(literal_.end(), std::size_t(width), !data);
  });
  // Stops at the mask's width when it has no data column.
  while (std::size_t(first_data_) < literal_.size() && literal_[std::size_t(first_data_)]) {
    ++first_data_;
  }
  if (options.placeholder.empty()) return;
  if (const std::optional<std::string> fault = ShowableTextFault(options.placeholder)) {
    throw std::invalid_argument(std::string(place) + ": the placeholder " + *fault);
  }
  CheckTextLength<std::invalid_argument>(options.placeholder, "placeholder", place);
  // As much of it as the field's columns hold, a wide character that would stand half outside
  // left out.
  const int columns = int(literal_.size());
  int used = 0;
  bool full = false;
  EachCluster(options.placeholder, [&](std::string_view cluster, int width) {
    // `full` stays set: with 4 of 5 columns used, a wide character is left out, a narrow one after
    // it too, and a space fills the fifth.
    full = full || used + width > columns;
    if (full) return;
    placeholder_ += cluster;
    used += width;
  });
  placeholder_.append(std::size_t(columns - used), ' ');
}

// Literals and columns past the mask do not count, so a value of nothing but its mask's
// punctuation is empty.
bool ValueCover::IsEmpty(std::string_view shown) const {
  bool empty = true;
  std::size_t column = 0;
  EachCluster(shown, [&](std::string_view cluster, int width) {
    if (column < literal_.size() && !literal_[column] && cluster != " ") empty = false;
    column += std::size_t(width);
  });
  return empty;
}

void ValueCover::Apply(FieldView& view, std::string_view shown, char32_t blank) const {
  if (!secret_ && placeholder_.empty()) return;
  if (!placeholder_.empty() && IsEmpty(shown)) {
    view.text = placeholder_;
    Colours colours = placeholder_colours_.value_or(Colours{kDarkGrey, view.colours.back});
    // The field's own marks stay, so that its width shows while the placeholder does.
    colours.attributes.reverse = colours.attributes.reverse || view.colours.attributes.reverse;
    colours.attributes.underline =
        colours.attributes.underline || view.colours.attributes.underline;
    // Assigned last, because the lines above still read the field's own marks from view.colours.
    view.colours = colours;
  } else if (secret_) {
    const std::string blank_text = maskfield::Utf8(blank);
    std::string text;
    std::size_t column = 0;
    EachCluster(shown, [&](std::string_view cluster, int width) {
      if (column >= literal_.size() || literal_[column]) {
        text += cluster;
      } else {
        // Nothing at all (not even how many characters it holds), or a stand-in in each column.
        const std::string& cover =
            secret_text_.empty() || cluster == " " ? blank_text : secret_text_;
        // One cover for each column keeps what follows a wide character in its place.
        for (int i = 0; i < width; ++i) text += cover;
      }
      column += std::size_t(width);
    });
    view.text = std::move(text);
  }
  // A moving cursor would tell how many characters were typed, so it stays at the first data
  // column, over a placeholder as well.
  if (secret_ && secret_text_.empty() && view.cursor.visible) view.cursor.offset = first_data_;
}

}  // namespace maskfield
