// The war windows' requests: battle lists linked to their participants, the
// pending flag of a list in flight, and side details named after their
// participants.

#include <gtest/gtest.h>

#include "game/models/ClanWarModel.h"
#include "game/models/ClanWarRequests.h"
#include "game/core/ClientSession.h"
#include "game/net/NetworkManager.h"
#include "game/net/messages/clan_war/ClanWarBattleLogRequest.h"

namespace game {
namespace {

// Starts each test with one participant on either side, "a" attacking and "d" defending, and no
// battles cached. The tests hold the same shared pointers as the model, so they can compare links
// by identity and see the levels that applying a list writes.
class ClanWarRequestsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ClientSession::Restart();
    Requests().Reset();
    // Reset clears only the pending flags, so the cached list has to be dropped separately.
    Requests().ownBattles.reset();
    attacker_ = std::make_shared<ClanWarOwnParticipant>();
    attacker_->userId = "a";
    attacker_->name = "Ann";
    attacker_->avatar = "pic";
    attacker_->mapPosition = 2;
    defender_ = std::make_shared<ClanWarOpponentParticipant>();
    defender_->userId = "d";
    defender_->mapPosition = 1;
    defender_->level = 9;
    ClanWarModel::Instance().ApplyParticipants({attacker_}, {defender_});
  }
  void TearDown() override {
    ClanWarModel::Instance().ApplyParticipants({}, {});
    Requests().Reset();
    Requests().ownBattles.reset();
    Requests().ownSideDetails.reset();
    Requests().opponentSideDetails.reset();
    ClientSession::Restart();
  }
  static ClanWarRequests& Requests() { return ClanWarRequests::Instance(); }
  // userId holds the defender's id and level the defender's value, the two fields ApplyBattles
  // reads for that side.
  static ClanWarBattleLogEntry Battle(const std::string& attacker, const std::string& defender, int32_t attackerValue,
                                      int32_t defenderValue) {
    ClanWarBattleLogEntry e;
    e.attackerUserId = attacker;
    e.userId = defender;
    e.attackerValue = attackerValue;
    e.level = defenderValue;
    return e;
  }
  static size_t Sent() { return NetworkManager::Instance().commands().size(); }

  std::shared_ptr<ClanWarOwnParticipant> attacker_;
  std::shared_ptr<ClanWarOpponentParticipant> defender_;
};

TEST_F(ClanWarRequestsTest, BattlesWithAnUnknownSideAreLeftOut) {
  // The valid battle stands between one with an unknown defender and one with an unknown attacker.
  // Had the last entry written its levels before being skipped, "d" would end at 5 instead of 2.
  Requests().ApplyOwnBattles({Battle("a", "ghost", 1, 1), Battle("a", "d", 3, 2), Battle("ghost", "d", 5, 5)});
  ASSERT_EQ(Requests().ownBattles->size(), 1u);
  const ClanWarBattleLogEntry& kept = Requests().ownBattles->front();
  EXPECT_EQ(kept.attacker, attacker_);
  EXPECT_EQ(kept.defender, defender_);
  EXPECT_EQ(attacker_->level, 3);
  EXPECT_EQ(defender_->level, 2) << "the skipped battles wrote nothing";
}

TEST_F(ClanWarRequestsTest, AListInFlightIsAskedForOnceAndACachedOneIsAppliedAgain) {
  // Nothing is pending yet, so the first call sends the request and raises the flag.
  Requests().ShowOwnBattles();
  EXPECT_EQ(Sent(), 1u);
  EXPECT_EQ(NetworkManager::Instance().commands().back()->command, ClanWarBattleLogRequest::kCommand);
  EXPECT_TRUE(Requests().ownBattlesPending);

  // Pending and nothing cached: nothing until the reply.
  Requests().ShowOwnBattles();
  EXPECT_EQ(Sent(), 1u);
  EXPECT_TRUE(Requests().ownBattlesPending);
  EXPECT_FALSE(Requests().ownBattles.has_value());

  Requests().ApplyOwnBattles({Battle("a", "d", 1, 0)});
  EXPECT_FALSE(Requests().ownBattlesPending);

  // With a cached list the second call applies it again and clears the flag.
  Requests().ShowOwnBattles();
  // A cached list alone does not stop a request: the reply lowered the flag, so this call asks
  // again.
  EXPECT_EQ(Sent(), 2u);
  Requests().ShowOwnBattles();
  // Now the flag is up and a list is cached, so the list is applied again, the count stays at 2
  // and the flag falls.
  EXPECT_EQ(Sent(), 2u);
  EXPECT_FALSE(Requests().ownBattlesPending);
  EXPECT_EQ(Requests().ownBattles->size(), 1u);
}

TEST_F(ClanWarRequestsTest, SideDetailsNameTheirRowsAndNeedBothLists) {
  // A real summary is needed here; without one the comparison of summaries below could pass on two
  // null pointers.
  ClanWarModel::Instance().ownSummary = std::make_shared<ClanWarSideSummary>();
  ClanWarMemberStats details;
  details.ranking.emplace(2);
  details.ranking->at(0).userId = "a";
  details.ranking->at(1).userId = "x";
  // The ranking is set but the member list is absent, which is enough to reject the details.
  Requests().ApplySideDetails(&details, true);
  EXPECT_EQ(Requests().GetSideDetails(true), nullptr) << "no member list";

  // An empty member list suffices, as only its presence is checked.
  details.members.emplace();
  Requests().ApplySideDetails(&details, true);
  const auto& kept = Requests().GetSideDetails(true);
  ASSERT_NE(kept, nullptr);
  EXPECT_EQ(kept->ranking->at(0).name, "Ann");
  EXPECT_EQ(kept->ranking->at(0).avatar, "pic");
  // "x" is no participant, so its row keeps the empty name it came with.
  EXPECT_EQ(kept->ranking->at(1).name, "");
  EXPECT_EQ(kept->summary, ClanWarModel::Instance().GetOwnSummary());
  // Applying one side's details must leave the other side's untouched.
  EXPECT_EQ(Requests().GetSideDetails(false), nullptr);
  ClanWarModel::Instance().ownSummary.reset();
}

}  // namespace
}  // namespace game
