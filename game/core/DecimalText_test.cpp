// Decimal texts of statistics: the float taken as its seven-digit decimal,
// exact differences, and the two-decimal cut.

#include "game/core/DecimalText.h"

#include <gtest/gtest.h>

#include <string>

namespace game {
namespace {

TEST(DecimalTextTest, FormatDecimalCutsToTwoDecimalsWithoutTrailingZeros) {
  const struct {
    const char* text;
    const char* shown;
  } cases[] = {{"2.50", "2.5"}, {"3.00", "3"},   {"0.125", "0.12"}, {"7", "7"},     {"1.996", "1.99"},
               {"0.05", "0.05"}, {"0.004", "0"}, {"10.0", "10"},    {"-2.50", "-2.5"}, {".5", ".5"}};
  for (const auto& c : cases) EXPECT_EQ(DecimalText::FormatDecimal(std::string(c.text)), c.shown) << c.text;
}

TEST(DecimalTextTest, AFloatReadsAsItsSevenDigitDecimal) {
  const struct {
    float value;
    const char* text;
  } cases[] = {{12.5f, "12.5"},       {3.0f, "3"},          {0.3f, "0.3"},         {2.3000002f, "2.3"},
               {-0.125f, "-0.125"},   {1234567.0f, "1234567"}, {0.0001f, "0.0001"}, {123456789.0f, "123456800"},
               {0.0f, "0"}};
  for (const auto& c : cases) EXPECT_EQ(DecimalText::FromFloat(c.value), c.text) << c.value;
}

TEST(DecimalTextTest, DifferencesAreTakenBetweenTheDecimals) {
  // The binary difference of these floats prints 2.1999998 and would cut
  // to 2.19.
  EXPECT_EQ(DecimalText::Difference(12.3f, 10.1f), "2.2");
  EXPECT_EQ(DecimalText::Difference(12.5f, 10.0f), "2.5");
  EXPECT_EQ(DecimalText::Difference(10.0f, 12.5f), "-2.5");
  EXPECT_EQ(DecimalText::FormatDecimal(DecimalText::Difference(0.35f, 0.1f)), "0.25");
}

}  // namespace
}  // namespace game
