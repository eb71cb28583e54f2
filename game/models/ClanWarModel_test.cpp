// The clan war model: slot numbers, the war reply's participants and
// summaries, the leading side, the notice flag and the live updates.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/models/ClanModel.h"
#include "game/models/ClanWarModel.h"
#include "game/models/ClanWarState.h"
#include "game/core/ClientSession.h"
#include "game/models/FriendListService.h"
#include "game/net/messages/clan_war/ClanWarProgressRequest.h"
#include "game/platform/AccountSession.h"

namespace game {
namespace {

// The points argument goes into attacksUsed, the field that SumPoints and the summary counts add
// up. No clanId is given here.
std::shared_ptr<ClanWarOwnParticipant> Own(const std::string& userId, int32_t slot, int32_t points = 0) {
  auto p = std::make_shared<ClanWarOwnParticipant>();
  p->userId = userId;
  p->name = "n-" + userId;
  p->mapPosition = slot;
  p->attacksUsed = points;
  return p;
}

std::shared_ptr<ClanWarOpponentParticipant> Opponent(const std::string& userId, int32_t slot, int32_t points = 0) {
  auto p = std::make_shared<ClanWarOpponentParticipant>();
  p->userId = userId;
  p->mapPosition = slot;
  p->attacksUsed = points;
  return p;
}

// The models under test are singletons that outlive a single test, so they are cleared both before
// and after each one. A test then neither starts from an earlier war nor leaves its own behind.
class ClanWarModelTest : public ::testing::Test {
 protected:
  void SetUp() override { Clear(); }
  void TearDown() override { Clear(); }
  static void Clear() {
    ClanWarModel& m = Model();
    m.Reset();
    // Reset() keeps the war's participants, so empty lists are applied to replace them. The
    // summaries and the first opponent are dropped by hand for the same reason.
    m.ApplyParticipants({}, {});
    m.ownSummary.reset();
    m.opponentSummary.reset();
    m.firstOpponent.reset();
    ClanWarState::Instance().Reset();
    ClientSession::Restart();
    ClanModel::Instance().Reset();
  }
  static ClanWarModel& Model() { return ClanWarModel::Instance(); }
};

TEST_F(ClanWarModelTest, TheSlotNumbersAlternateBetweenTheClans) {
  std::vector<int32_t> odd, even;
  for (int32_t n = 1; n <= 59; n += 2) odd.push_back(n);
  for (int32_t n = 2; n <= 60; n += 2) even.push_back(n);
  EXPECT_EQ(Model().oddSlotNumbers, odd);
  EXPECT_EQ(Model().evenSlotNumbers, even);
  // Index 30 is the first one past the 30 stored entries, and 2 * 30 + 2 gives 62.
  EXPECT_EQ(Model().OwnSlotNumber(30), 62) << "past the list the rule goes on";
}

TEST_F(ClanWarModelTest, TheLeadingSideComparesScoresThenTieBreaks) {
  struct Case {
    int32_t ownScore, ownTie, otherScore, otherTie;
    bool opponentKnown;
    int32_t expected;
  };
  // The second and third rows give the losing side the far higher tie-break (99 against 1), which
  // proves that the tie-break counts only when the scores are equal. The last row repeats the
  // values of the draw but withholds the opposing summary, so -1 must win over 3.
  const Case cases[] = {
      {5, 10, 5, 10, true, 3}, {5, 1, 4, 99, true, 1}, {4, 99, 5, 1, true, 2},
      {5, 11, 5, 10, true, 1}, {5, 9, 5, 10, true, 2}, {5, 10, 5, 10, false, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.ownScore << ":" << c.otherScore << " " << c.ownTie << ":" << c.otherTie);
    Model().ownSummary = std::make_shared<ClanWarSideSummary>();
    Model().ownSummary->stars = c.ownScore;
    Model().ownSummary->tieBreakValue = c.ownTie;
    // The model keeps its summaries from one row to the next, so the opposing one has to go before
    // each row. Otherwise the last row would still see the summary of the row before it.
    Model().opponentSummary.reset();
    if (c.opponentKnown) {
      Model().opponentSummary = std::make_shared<ClanWarSideSummary>();
      Model().opponentSummary->stars = c.otherScore;
      Model().opponentSummary->tieBreakValue = c.otherTie;
    }
    EXPECT_EQ(Model().GetLeadingSide(), c.expected);
  }
}

TEST_F(ClanWarModelTest, TheWarReplyFillsTheDictionariesAndCountsTheSummaries) {
  EXPECT_EQ(Model().FindParticipant("a"), nullptr);
  AccountSession::Instance().SetUserId("me");
  ClanInfo& clan = ClanModel::Instance().ownClan;
  clan.id = 7;
  clan.emblem = 3;
  clan.name = "Ours";
  std::vector<std::shared_ptr<ClanWarOwnParticipant>> own;
  std::vector<std::shared_ptr<ClanWarOpponentParticipant>> opponents;
  for (int32_t i = 0; i < 7; ++i) {
    // The player sits in the middle at i = 3, with slot 8 and 3 points, so the own entry has to be
    // found by user id and not by being first. Own slots run 2 to 14 and opposing slots 1 to 13,
    // so none collide.
    own.push_back(Own(i == 3 ? "me" : "o" + std::to_string(i), 2 * i + 2, i));
    opponents.push_back(Opponent("p" + std::to_string(i), 2 * i + 1, 1));
  }
  Model().ApplyParticipants(own, opponents);
  // This source carries no clan id, emblem or name. The values expected below can therefore only
  // come from ClanModel's ownClan, while stars and the tie-break come from the source.
  ClanWarSideSummary ownSource;
  ownSource.stars = 12;
  ownSource.sideValueA = 4;
  ownSource.tieBreakValue = 9;
  ClanWarSideSummary opponentSource;
  opponentSource.clanId = 8;
  opponentSource.clanName = "Theirs";
  opponentSource.stars = 10;
  opponentSource.sideValueB = 6;
  Model().ApplySummaries(&ownSource, &opponentSource);

  const ClanWarSideSummary& o = *Model().GetOwnSummary();
  EXPECT_EQ(o.clanId, 7);
  EXPECT_EQ(o.emblem, 3);
  EXPECT_EQ(o.clanName, "Ours");
  // Both limits follow from the number of participants: 7 * 3 = 21 stars and 7 * 2 = 14 attacks.
  EXPECT_EQ(o.maxStars, 21);
  EXPECT_EQ(o.maxAttacks, 14);
  EXPECT_EQ(o.attacksUsed, 0 + 1 + 2 + 3 + 4 + 5 + 6);
  EXPECT_EQ(o.stars, 12);
  EXPECT_EQ(o.tieBreakValue, 9);
  const ClanWarSideSummary& p = *Model().GetOpponentSummary();
  EXPECT_EQ(p.clanName, "Theirs");
  EXPECT_EQ(p.maxStars, 21);
  EXPECT_EQ(p.maxAttacks, 14);
  EXPECT_EQ(p.attacksUsed, 7);

  EXPECT_EQ(Model().participantsBySlot->size(), 14u);
  // These compare pointers: the model holds the very records the reply's lists hold, which is why
  // changing own[3] further down reaches the model.
  EXPECT_EQ(Model().GetFirstOpponent(), opponents[0]);
  EXPECT_EQ(Model().GetOwnParticipant(), own[3]);
  EXPECT_FALSE(Model().IsOwnPlayerAbsent());
  EXPECT_EQ(Model().FindParticipant(""), nullptr);

  // The battle values: the clan's and the participant's own, the opponent
  // being the player the friends list has selected.
  own[3]->memberValueA = 5;
  // The side value 4 of the own summary plus the member value 5 gives 9.
  EXPECT_EQ(Model().GetOwnBattleValue(), 9);
  opponents[2]->memberValueB = 4;
  FriendListService::Instance().selectedPlayer.reset();
  EXPECT_EQ(Model().GetOpponentBattleValue(), 0);
  FriendListService::Instance().selectedPlayer = PlayerSummary{};
  FriendListService::Instance().selectedPlayer->userId = "p2";
  // The B values count for the opponent: 6 from the opposing summary plus 4 from p2 gives 10.
  EXPECT_EQ(Model().GetOpponentBattleValue(), 10);
  FriendListService::Instance().selectedPlayer->userId = "stranger";
  // An id outside the war gives 0, not the side value 6 alone.
  EXPECT_EQ(Model().GetOpponentBattleValue(), 0);
  FriendListService::Instance().selectedPlayer.reset();
}

TEST_F(ClanWarModelTest, ARepeatedUserIdKeepsTheFirstEntryAndAStaleOwnEntryStaysUntilReset) {
  AccountSession::Instance().SetUserId("me");
  // The same user id in two slots makes the dictionaries disagree: by user id only the first entry
  // remains, by slot both do, and the player's own entry is the later one.
  const auto first = Own("me", 2);
  const auto second = Own("me", 4);
  Model().ApplyParticipants({first, second}, {});
  EXPECT_EQ(Model().FindParticipant("me"), first);
  EXPECT_EQ(Model().GetOwnBySlot()->size(), 2u);

  // A later list without the player keeps the earlier entry.
  Model().ApplyParticipants({Own("mate", 2)}, {});
  EXPECT_EQ(Model().GetOwnParticipant(), second) << "the last listed entry of the player";
  // Absence is judged by the current participants, so it is true even while the stale own entry is
  // still held.
  EXPECT_TRUE(Model().IsOwnPlayerAbsent());
  Model().Reset();
  EXPECT_EQ(Model().GetOwnParticipant(), nullptr);
  EXPECT_NE(Model().FindParticipant("mate"), nullptr) << "the war stays";
}

TEST_F(ClanWarModelTest, TheNoticeIsDroppedBelowAMinuteOfPhaseTime) {
  struct Case {
    int32_t phaseSeconds;
    bool expected;
  };
  // The rows depend on their order. The flag is set once before the loop, 60 seconds keeps it, 59
  // drops it, and 3600 still gives false because a longer phase does not bring it back.
  const Case cases[] = {{60, true}, {59, false}, {3600, false}};
  Model().SetNoticePending(true);
  for (const Case& c : cases) {
    ClanWarState::Instance().phaseSeconds = c.phaseSeconds;
    EXPECT_EQ(Model().IsNoticePending(), c.expected) << c.phaseSeconds;
  }
}

TEST_F(ClanWarModelTest, LiveUpdatesReachOnlyEntriesOfTheirKind) {
  const auto own = Own("a", 2);
  const auto other = Opponent("b", 1);
  Model().ApplyParticipants({own}, {other});

  ClanWarOwnUpdate ownUpdate;
  ownUpdate.userId = "a";
  ownUpdate.attacksUsed = 2;
  ownUpdate.attack2ValueC = 7;
  ownUpdate.defenceTextA = "not an attack value";
  Model().ApplyOwnUpdate(ownUpdate);
  EXPECT_EQ(own->attacksUsed, 2);
  EXPECT_EQ(own->attack2ValueC, 7);
  EXPECT_EQ(own->defenceTextA, "") << "only the attack values";
  // The same update, still with attacksUsed 2, now names an opposing entry. The lookup finds "b",
  // but its kind does not match, so its count stays 0.
  ownUpdate.userId = "b";
  Model().ApplyOwnUpdate(ownUpdate);
  EXPECT_EQ(other->attacksUsed, 0) << "an opposing entry takes no own update";

  ClanWarOpponentUpdate opponentUpdate;
  opponentUpdate.userId = "b";
  opponentUpdate.attacksUsed = 1;
  opponentUpdate.starsLost = 3;
  Model().ApplyOpponentUpdate(opponentUpdate);
  EXPECT_EQ(other->attacksUsed, 1);
  EXPECT_EQ(other->starsLost, 3);
  EXPECT_EQ(ClanWarModel::SumPoints(Model().GetOpponentsBySlot()), 1);
  EXPECT_EQ(ClanWarModel::SumPoints(std::nullopt), 0);

  Model().SetBattleValues("b", 4, 5);
  // An id no participant has must pass without effect.
  Model().SetBattleValues("ghost", 1, 1);
  EXPECT_EQ(other->memberValueA, 4);
  EXPECT_EQ(other->memberValueB, 5);

  Model().SetSideValueA("b", 3);
  EXPECT_EQ(Model().GetSideValueA("b"), 3);
  // The A and B values are kept apart, and an id with no stored value reads as 0.
  EXPECT_EQ(Model().GetSideValueB("b"), 0);
}

}  // namespace
}  // namespace game
