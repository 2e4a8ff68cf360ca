/*
 * Checks that FormatC writes numbers with a point even while the C library's LC_NUMERIC uses a
 * comma, and that its output is never cut short at a fixed length.
 */
#include "platform/c_number_format.h"

#include <gtest/gtest.h>

#include "support/comma_locale.h"

namespace {

TEST(CNumberFormatTest, NumbersKeepTheirPointUnderALocaleWithADecimalComma) {
  CommaLocale comma;
  SKIP_WITHOUT_COMMA_LOCALE(comma);
  char direct[32];
  std::snprintf(direct, sizeof direct, "%.2f", 0.77);
  ASSERT_EQ(std::string(direct), "0,77");  // the locale is really in force
  EXPECT_EQ(FormatC("%f,%f", 40.72028, -73.993912), "40.720280,-73.993912");
  EXPECT_EQ(FormatC(" (%.0fm / %.2fmiles)", 1234.0, 0.7668), " (1234m / 0.77miles)");
}

TEST(CNumberFormatTest, LongTextsComeOutWhole) {
  // A 1000-character argument: the expected text is the whole word plus " 7", so any truncation of
  // the result fails the check.
  const std::string word(1000, 'w');
  EXPECT_EQ(FormatC("%s %d", word.c_str(), 7), word + " 7");
  EXPECT_EQ(FormatC("%s", ""), "");
}

}  // namespace
