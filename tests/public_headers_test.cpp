// Every installed header at once (the build lists them): a file that includes them all compiles,
// and the field's cursor speaks of the console's one CursorShape.
#include "all_public_headers.hpp"

#include <type_traits>

#include <gtest/gtest.h>

namespace maskfield {
namespace {

TEST(PublicHeaders, CompileTogetherWithOneCursorShape) {
  static_assert(std::is_same_v<decltype(FieldCursor::shape)::value_type, CursorShape>);
  FieldCursor cursor{.shape = CursorShape::Block};
  HeadlessBackend keys;
  Console console(keys);
  console.SetCursorShape(*cursor.shape);
  EXPECT_EQ(console.screen().cursor.start, 0);
}

}  // namespace
}  // namespace maskfield
