/*
 * Checks the cast plan's parser, its queries and the replay verdict. One test reads a mixed plan
 * and follows its values into the casts, touches and filtered copies, then loads the demo plan
 * from the source tree. The other two run tables of inputs against the expected message or
 * verdict, so a new case is usually one more row.
 */
#include "app/AbilityCastPlan.h"

#include <gtest/gtest.h>

#include "engine/io/Paths.h"
#include "engine/io/SourceTree.h"

namespace app {
namespace {

TEST(AbilityCastPlanTest, ReadsCastsWithTheirCastersTargetsAndTouches) {
  std::string error;
  // The first cast has spaces after its commas and a CRLF ending, so it covers the trimming and
  // the carriage return; its closing comma is the empty target. The two casts of type 131 differ
  // in mode and in having a note.
  const auto plan = AbilityCastPlan::Parse(
      "# frame,type,level,mode,caster,x,z,target\n"
      "cast, 20, 106, 2, 1, troop:21, 16, 38.5,\r\n"
      "cast,40,132,1,7,commander:3,17,17,defence:2\n"
      "touch,42,aim,16,30\n"
      "touch,44,steer,19,24\n"
      "tilt,45,0.1,-0.2,-0.9\n"
      "touch,46,fire,19,24\n"
      "cast,60,154,1,1,shot:bolt,19,19,\n"
      "cast,61,131,1,1,none,1,2,,no effect here\n"
      "cast,62,131,1,7,none,1,2,\n",
      error);
  // The plan is dereferenced from here on, so a failed parse has to end the test.
  ASSERT_TRUE(plan) << error;
  ASSERT_EQ(plan->casts.size(), 5u);
  const AbilityCast& first = plan->casts[0];
  EXPECT_EQ(first.frame, 20);
  EXPECT_EQ(first.level, 2);
  EXPECT_EQ(first.caster, CasterKind::Troop);
  EXPECT_EQ(first.casterId, 21);
  EXPECT_FLOAT_EQ(first.z, 38.5f);
  EXPECT_EQ(first.targetDefence, -1);
  EXPECT_EQ(plan->casts[1].caster, CasterKind::Commander);
  EXPECT_EQ(plan->casts[1].targetDefence, 2);
  EXPECT_EQ(plan->casts[2].casterShot, "bolt");
  EXPECT_EQ(plan->casts[3].caster, CasterKind::None);
  EXPECT_EQ(plan->NoteOf(131, 1), "no effect here");
  EXPECT_EQ(plan->NoteOf(131, 7), "") << "a note belongs to its mode";
  EXPECT_EQ(plan->NoteOf(106, 1), "");
  ASSERT_EQ(plan->touches.size(), 4u);
  EXPECT_EQ(plan->touches[0].action, TouchAction::Aim);
  EXPECT_EQ(plan->touches[2].action, TouchAction::Tilt);
  EXPECT_FLOAT_EQ(plan->touches[2].y, -0.2f);
  // A touch belongs to the cast before it: its mode and type.
  EXPECT_EQ(plan->touches[3].mode, 7);
  // The fire touch comes after a tilt, yet its owner is still the commander's cast of type 132 in
  // mode 7.
  EXPECT_EQ(plan->touches[3].type, 132);
  EXPECT_EQ(plan->Modes(), (std::vector<int32_t>{1, 7}));
  // Type 131 is cast twice but listed once, and it stays last because the order is that of first
  // casts, not of numbers.
  EXPECT_EQ(plan->Types(), (std::vector<int32_t>{106, 132, 154, 131}));
  const AbilityCastPlan only = plan->Only({132});
  EXPECT_EQ(only.casts.size(), 1u);
  // The tilt counts as a touch: aim, steer, tilt and fire all follow the cast of type 132.
  EXPECT_EQ(only.touches.size(), 4u);
  EXPECT_TRUE(plan->Only({999}).casts.empty());

  // The demo plan reads whole.
  EXPECT_TRUE(AbilityCastPlan::Load(engine::SourceTreePath("content/battle/ability_casts.csv"), error)) << error;
}

TEST(AbilityCastPlanTest, RefusesABadLineNamingItsNumberAndValue) {
  const struct {
    const char* text;
    const char* names;
  } cases[] = {
      {"cast,1,106,1,1,none,1,1\n", "line 1: cast needs 9 cells, found 8"},
      {"cast,1,106,1,1,none,1,1,,a,b\n", "line 1: cast needs 9 cells, found 11"},
      {"cast,1,106,1,1,none,1,1,\ntouch,2,aim,1,1,x\n", "line 2: touch needs 5 cells, found 6"},
      {"launch,1,2\n", "a record is cast, touch or tilt, not \"launch\""},
      {"touch,1,aim,1,1\n", "touch before the first cast"},
      {"cast,-1,106,1,1,none,1,1,\n", "a frame from 0 to 18000, not \"-1\""},
      {"cast,1,x,1,1,none,1,1,\n", "an ability type, not \"x\""},
      {"cast,1,106,0,1,none,1,1,\n", "a level from 1 to 100, not \"0\""},
      {"cast,1,106,1,3,none,1,1,\n", "a game mode 1 or 7, not \"3\""},
      {"cast,1,106,1,1,troop:,1,1,\n", "not \"troop:\""},
      {"cast,1,106,1,1,shot:../x,1,1,\n", "not \"shot:../x\""},
      {"cast,1,106,1,1,hero,1,1,\n", "not \"hero\""},
      {"cast,1,106,1,1,none,nan,1,\n", "a map cell X Z from 0 to 1000, not \"nan 1\""},
      {"cast,1,106,1,1,none,1,1,defence:-1\n", "a target defence:N or nothing, not \"defence:-1\""},
      {"cast,1,106,1,1,none,1,1,\ntouch,2,press,1,1\n", "line 2: a touch aim, steer, hold, fire or stop"},
      {"cast,1,106,1,1,none,1,1,\ntilt,2,0,9,0\n", "line 2: a tilt X Y Z from -8 to 8, not \"0 9 0\""},
      {"# nothing\n", "no cast"},
  };
  for (const auto& c : cases) {
    std::string error;
    // Each row starts with an empty error, so a message left by an earlier row cannot satisfy the
    // search below.
    EXPECT_FALSE(AbilityCastPlan::Parse(c.text, error)) << c.text;
    EXPECT_NE(error.find(c.names), std::string::npos) << c.text << " -> " << error;
  }
}

TEST(AbilityCastPlanTest, TheReplayVerdictNamesTheFirstDifferingTick) {
  // The last two rows end one run early on either side. Both share two ticks, so the first tick
  // without a partner is 3.
  const struct {
    std::vector<uint64_t> recorded;
    std::vector<uint64_t> replayed;
    const char* verdict;
  } cases[] = {
      {{1, 2, 3}, {1, 2, 3}, "replay ok"},
      {{1, 2, 3}, {1, 9, 3}, "first differing tick 2"},
      {{1, 2, 3}, {7, 2, 3}, "first differing tick 1"},
      {{1, 2, 3}, {1, 2}, "first differing tick 3"},
      {{1, 2}, {1, 2, 3}, "first differing tick 3"},
  };
  for (const auto& c : cases) EXPECT_EQ(ReplayVerdict(c.recorded, c.replayed), c.verdict);
}

}  // namespace
}  // namespace app
