// The local server's battle lists on the demo file, read back with the
// client's own messages: both sides carry rows, each ending an hour before
// the run's clock; the first side's battles have states; and a challenge
// posted from a row is counted.

#include "tools/localserver/LocalBattleLists.h"

#include <gtest/gtest.h>

#include "game/net/messages/battles/BattleEntryStatesRequest.h"
#include "game/net/messages/battles/BattleLogEntryRequest.h"
#include "game/net/messages/battles/FriendBattleListRequest.h"

namespace localserver {
namespace {

using game::JsonData;

TEST(LocalBattleListsTest, BothSidesCarryRowsOnTheRunsClockWithStatesAndCountedChallenges) {
  int64_t now = 1'000'000;
  LocalBattleLists lists(LOCALSERVER_TEST_CONTENT_DIR, [&now] { return now; });
  game::FriendBattleListRequest friends(nullptr);
  const JsonData payload = lists.Lists();
  ASSERT_TRUE(friends.ReadReply(&payload));
  ASSERT_FALSE(friends.entriesA.empty());
  ASSERT_FALSE(friends.entriesB.empty());
  for (const auto* side : {&friends.entriesA, &friends.entriesB}) {
    for (const game::PlayerBattleData& entry : *side) {
      EXPECT_EQ(entry.battleTime, now - 3600) << entry.battleId;
      EXPECT_FALSE(entry.name.empty()) << entry.battleId;
    }
  }
  EXPECT_FALSE(friends.entriesA[0].unitsUsed.empty()) << "the army panel has units to show";

  game::BattleEntryStatesRequest states(nullptr);
  const JsonData statePayload = lists.States();
  ASSERT_TRUE(states.ReadReply(&statePayload));
  ASSERT_TRUE(states.entryStates.has_value());
  for (const game::PlayerBattleData& entry : friends.entriesA) {
    EXPECT_TRUE(states.entryStates->contains(entry.battleId)) << entry.battleId;
  }

  for (int32_t expected : {1, 2}) {
    game::BattleLogEntryRequest challenge(nullptr);
    const JsonData reply = lists.PostChallenge();
    ASSERT_TRUE(challenge.ReadReply(&reply));
    EXPECT_EQ(challenge.logResult, expected);
  }
}

}  // namespace
}  // namespace localserver
