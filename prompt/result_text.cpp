/*
 * Writes the prompt's answers as text in the format asked for. ResultText picks the layout and
 * takes the values in their given order; ShellQuoted and JsonString quote a value for their
 * format, and IsJsonNumber decides whether a numeric answer can stand unquoted in JSON.
 */
#include <maskfield/prompt/result_text.hpp>

#include <algorithm>
#include <cstdio>

#include <maskfield/console/utf8.hpp>

namespace maskfield::prompt {

std::string ShellQuoted(std::string_view text) {
  std::string out = "'";
  for (char c : text) {
    if (c == '\'') {
      // Nothing can be escaped inside single quotes, so the quote closes, an escaped one follows
      // and a new one opens: it's becomes 'it'\''s'.
      out += "'\\''";
    } else {
      out += c;
    }
  }
  out += '\'';
  return out;
}

std::string JsonString(std::string_view text) {
  std::string out = "\"";
  while (!text.empty()) {
    char32_t code_point = 0;
    const std::size_t length = Utf8CharacterLength(text, code_point);
    if (length == 0) {
      out += "\\ufffd";  // a byte outside valid UTF-8
      // Dropping one byte, not the rest, lets reading resume right after it; three bytes refused
      // in a row give three replacements.
      text.remove_prefix(1);
      continue;
    }
    switch (code_point) {
      case '"':
        out += "\\\"";
        break;
      case '\\':
        out += "\\\\";
        break;
      case '\b':
        out += "\\b";
        break;
      case '\f':
        out += "\\f";
        break;
      case '\n':
        out += "\\n";
        break;
      case '\r':
        out += "\\r";
        break;
      case '\t':
        out += "\\t";
        break;
      default:
        if (code_point < 0x20) {
          char hex[7];
          std::snprintf(hex, sizeof hex, "\\u%04x", static_cast<unsigned>(code_point));
          out += hex;
        } else {
          out.append(text.substr(0, length));
        }
    }
    text.remove_prefix(length);
  }
  out += '"';
  return out;
}

// Whether `text` is a number as JSON writes one: -?(0|[1-9][0-9]*)(.[0-9]+)?
bool IsJsonNumber(std::string_view text) {
  if (text.starts_with('-')) text.remove_prefix(1);
  const std::size_t point = text.find('.');
  const std::string_view whole = text.substr(0, point);
  const auto digits = [](std::string_view part) {
    return !part.empty() &&
           std::all_of(part.begin(), part.end(), [](char c) { return c >= '0' && c <= '9'; });
  };
  // Leading zeros are refused, so 007 fails while 0 and 0.5 pass; .5 and 5. fail because a part is
  // empty.
  if (!digits(whole) || (whole.size() > 1 && whole[0] == '0')) return false;
  return point == std::string_view::npos || digits(text.substr(point + 1));
}

std::string ResultText(OutputFormat format, const std::vector<NamedValue>& values) {
  std::string out;
  switch (format) {
    case OutputFormat::kText:
      // This format writes the first value alone, and no values means no output at all, not an
      // empty line.
      if (values.empty()) break;
      if (const auto& items = values.front().items) {
        for (const std::string& item : *items) out += item + "\n";
      } else {
        out = values.front().value + "\n";
      }
      break;
    case OutputFormat::kLines:
      for (const NamedValue& v : values) out += v.name + "=" + v.value + "\n";
      break;
    case OutputFormat::kShell:
      for (const NamedValue& v : values) out += v.name + "=" + ShellQuoted(v.value) + "\n";
      break;
    case OutputFormat::kJson:
      out = "{";
      for (std::size_t i = 0; i < values.size(); ++i) {
        if (i > 0) out += ",";
        const NamedValue& v = values[i];
        if (v.items) {
          out += JsonString(v.name) + ":[";
          for (std::size_t k = 0; k < v.items->size(); ++k) {
            out += (k > 0 ? "," : "") + JsonString((*v.items)[k]);
          }
          out += "]";
          continue;
        }
        // The order matters: a toggle is settled before number is looked at, and an empty number
        // becomes null before the JSON test would turn it into a quoted string. A number written
        // as 1,234.5 fails that test and is quoted.
        const std::string value = v.toggle                ? (v.value == "1" ? "true" : "false")
                                  : !v.number             ? JsonString(v.value)
                                  : v.value.empty()       ? "null"
                                  : IsJsonNumber(v.value) ? v.value
                                                          : JsonString(v.value);
        out += JsonString(v.name) + ":" + value;
      }
      out += "}\n";
      break;
  }
  return out;
}

}  // namespace maskfield::prompt
