/*
 * Adapts utf8proc's category and case lookups to char32_t, turning away values past U+10FFFF
 * before the cast to its signed type.
 */
#include <maskfield/console/letters.hpp>

#include <utf8proc.h>

namespace maskfield {

bool IsUnicodeLetter(char32_t c) {
  if (c > 0x10FFFF) return false;
  const utf8proc_category_t category = utf8proc_category(static_cast<utf8proc_int32_t>(c));
  // utf8proc numbers the five letter categories consecutively, so one range covers them.
  return category >= UTF8PROC_CATEGORY_LU && category <= UTF8PROC_CATEGORY_LO;
}

char32_t UpperCaseOf(char32_t c) {
  if (c > 0x10FFFF) return c;
  return static_cast<char32_t>(utf8proc_toupper(static_cast<utf8proc_int32_t>(c)));
}

char32_t LowerCaseOf(char32_t c) {
  if (c > 0x10FFFF) return c;
  return static_cast<char32_t>(utf8proc_tolower(static_cast<utf8proc_int32_t>(c)));
}

}  // namespace maskfield
