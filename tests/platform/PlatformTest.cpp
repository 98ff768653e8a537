/*
 * Checks the platform layer: the tick count across a sleep, which thread is the main one, folding
 * to best-fit ASCII, decoding the ANSI code page, and the fixed 1252 and 437 tables.
 */
#include "platform/Platform.h"

#include <gtest/gtest.h>

#include <thread>

#include "platform/CodePages.h"
#include "platform/Unicode.h"
#include "support/U16.h"

namespace lw {
namespace {

TEST(Platform, TickCountAdvancesWithSleep) {
  const uint64_t a = platform::TickCount64();
  platform::SleepMs(60);
  const uint64_t b = platform::TickCount64();
  // The floor of 45 leaves room below the 60 ms asked for, and the ceiling of 5000 only catches a
  // sleep that hangs.
  EXPECT_GE(b - a, 45u);  // Windows ticks come in steps of about 16 ms
  EXPECT_LT(b - a, 5000u);
  // The yield and the zero sleep only have to return.
  platform::YieldThread();
  platform::SleepMs(0);
}

TEST(Platform, KnowsTheMainThread) {
  EXPECT_TRUE(platform::IsMainThread());  // the test main marks it
  bool onWorker = true;
  std::thread t([&] { onWorker = platform::IsMainThread(); });
  t.join();
  // The worker sets the flag from its own thread, and join makes the write visible here before the
  // check.
  EXPECT_FALSE(onWorker);
}

TEST(Unicode, BestFitAsciiFoldsAccentsAndMarksTheRest) {
  std::u16string out;
  ASSERT_TRUE(platform::BestFitAscii(test::U("café Ärger 中"), out));
  // Accented Latin letters lose their accent, and a character with no ASCII base becomes '?'.
  EXPECT_EQ(out, u"cafe Arger ?");
  ASSERT_TRUE(platform::BestFitAscii(test::U("Ñandú çà ü"), out));
  EXPECT_EQ(out, u"Nandu ca u");
  ASSERT_TRUE(platform::BestFitAscii(u"", out));
  EXPECT_EQ(out, u"");
}

TEST(Unicode, AnsiCodePageDecodesWestern) {
  // The test machines run with a Western ANSI code page (1252); Windows-1252 in the native build.
  const uint8_t bytes[] = {'M', 0xE4, 'r', 'z', ' ', 0x80, ' ', 0x93, 'x', 0x94};
  EXPECT_EQ(platform::DecodeAnsi(bytes), u"März € “x”");
  // Empty input decodes to an empty string.
  EXPECT_EQ(platform::DecodeAnsi({}), u"");
}

TEST(CodePages, FixedTablesDecodeTheSameEverywhere) {
  const uint8_t cp1252[] = {0x80, 0x81, 0x8A, 0x9F, 0xA0, 0xE9, 0xFF};
  // 0x81 has no character in the table and decodes to U+0081, the code with the same number.
  EXPECT_EQ(DecodeCp1252(cp1252), u"€\u0081Š\u0178\u00A0éÿ");
  const uint8_t cp437[] = {'A', 0x81, 0x84, 0x94, 0xE1, 0xDB, 0x9C};
  EXPECT_EQ(DecodeCp437(cp437), u"Aüäöß█£");
  EXPECT_EQ(Cp437ToUnicode(0x7F), 0x7F);
}

}  // namespace
}  // namespace lw
