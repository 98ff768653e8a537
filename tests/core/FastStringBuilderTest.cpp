/*
 * Tests a fixed-capacity UTF-16 string builder that throws std::out_of_range, naming its capacity,
 * once full, and keeps its contents after the throw. Its AppendIfLastNot skips a character equal
 * to the last one but still checks for room.
 */
#include "core/FastStringBuilder.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "support/U16.h"

namespace lw {
namespace {

TEST(FastStringBuilder, AppendsUpToItsCapacity) {
  TFastStringBuilder b(2);
  EXPECT_EQ(b.ToString(), u"");
  b.Append(u'a');
  b.Append(u'b');
  try {
    b.Append(u'c');
    FAIL() << "expected a range error";
  } catch (const std::out_of_range& e) {
    EXPECT_STREQ(e.what(), "TFastStringBuilder capacity exceeded (MaxLen=2)");
  }
  EXPECT_EQ(b.ToString(), u"ab");
}

TEST(FastStringBuilder, AppendIfLastNotSkipsRepeatsButStillChecksRoom) {
  TFastStringBuilder b(3);
  b.AppendIfLastNot(u' ', u' ');
  b.AppendIfLastNot(u' ', u' ');
  b.Append(u'x');
  b.AppendIfLastNot(u' ', u' ');
  EXPECT_EQ(b.ToString(), u" x ");
  EXPECT_THROW(b.AppendIfLastNot(u' ', u' '), std::out_of_range);  // nothing to add, still full
  TFastStringBuilder zero(0);
  EXPECT_THROW(zero.Append(u'a'), std::out_of_range);
}

}  // namespace
}  // namespace lw
