// The run fails on a legibility count above its window's baseline: a count
// that rises, or any count on a window the baseline does not list.
#include "app/MainJobLegibility.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace app {
namespace {

Legibility Counts(std::array<int, 6> counts) {
  Legibility l;
  l.counts = counts;
  return l;
}

TEST(MainJobLegibilityTest, ACountAboveItsBaselineIsReportedAndOneAtOrBelowIsNot) {
  // A listed window, or one measured clean where the table is empty.
  const std::string name = LegibilityBaseline().empty() ? "a window" : LegibilityBaseline().begin()->first;
  const std::array<int, 6> allowed =
      LegibilityBaseline().empty() ? std::array<int, 6>{} : LegibilityBaseline().begin()->second;
  ResetLegibilityTally();
  TallyLegibility(name, Counts(allowed));
  TallyLegibility("a window measured clean", Counts({}));
  EXPECT_EQ(LegibilityRises(), "") << "at the baseline";

  std::array<int, 6> risen = allowed;
  risen[1] += std::max(4, allowed[1] / 4);
  ResetLegibilityTally();
  TallyLegibility(name, Counts(risen));
  EXPECT_EQ(LegibilityRises(), "") << "within the slack of the replies' timing";
  risen[1] += 1;
  ResetLegibilityTally();
  TallyLegibility(name, Counts(risen));
  EXPECT_EQ(LegibilityRises(), name + " L2 " + std::to_string(risen[1]) + " > " + std::to_string(allowed[1]));

  ResetLegibilityTally();
  TallyLegibility("a window the baseline does not list", Counts({0, 4, 0, 0, 0, 1}));
  EXPECT_EQ(LegibilityRises(), "a window the baseline does not list L6 1 > 0");
  ResetLegibilityTally();
}

}  // namespace
}  // namespace app
