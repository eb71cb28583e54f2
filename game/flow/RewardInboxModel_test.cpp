// The reward inbox end to end against the test server: the states request,
// purchases that unlock a pending reward, and claims with their reply.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/base/PlayerDataLoader.h"
#include "game/core/ClientSession.h"
#include "game/data/AssetBundleManager.h"
#include "game/data/GameDataRegistry.h"
#include "game/flow/RewardInboxModel.h"
#include "game/json/JsonCodec.h"
#include "game/api/NetTestFixture_test.h"
#include "game/net/keys/StoreKeys.h"
#include "game/scene/MainSceneController.h"

namespace game {
namespace {

std::vector<std::string> Package(int id, const std::string& product, int group) {
  std::vector<std::string> row(19, "0");
  row[0] = std::to_string(id);
  row[1] = "1";
  row[7] = product;
  row[18] = std::to_string(group);
  return row;
}

class RewardInboxTest : public NetTest {
 protected:
  void SetUp() override {
    ClientSession::Restart();
    NetTest::SetUp();
    inbox().Reset();
    inbox().claimInFlight = false;
    // Rewards a and b of group 1, c of group 2 (asking for a refresh), d roster.
    WriteDataTables({TablePacker::Pack(std::string(ResourceNames::kPackageTable),
                                       {Package(1, "pack.one", 1), Package(2, "pack.none", -1)}),
                     TablePacker::Pack(std::string(ResourceNames::kInboxTable), {{"a", "1", "0", "0"},
                                                                                 {"b", "1", "0", "0"},
                                                                                 {"c", "2", "1", "0"},
                                                                                 {"d", "3", "0", "1"}})});
  }
  void TearDown() override {
    inbox().Reset();
    ClientSession::Restart();
    NetTest::TearDown();
  }

  static RewardInboxModel& inbox() { return RewardInboxModel::Instance(); }

  void ReplyStates(const std::string& list) {
    server_->SetReply(250004, [list](const FakeGameServer::Command&) {
      return FakeGameServer::Element(0, JsonCodec::Deserialize(list));
    });
  }
  // Loads the inbox through the server.
  void Load(const std::string& list) {
    ReplyStates(list);
    inbox().RequestInbox();
    Advance(1.0f);  // batched
    ASSERT_TRUE(PumpUntil([] { return inbox().HasEntries(); }));
  }
};

TEST_F(RewardInboxTest, ReplyKeepsPendingAndClaimableEntries) {
  Load(R"([{"package":"a","state":"pending"},{"package":"b","state":"claimable"},
           {"package":"c","state":"gone"}])");
  EXPECT_TRUE(inbox().requested);
  const auto sent = server_->CommandsOf(250004);
  ASSERT_EQ(sent.size(), 1u);
  // Every reward id of the table, in table order.
  EXPECT_EQ(JsonCodec::Serialize(sent[0].params.Get<JsonObject>().at(std::string(ProtocolKeys::kPackage))),
            R"(["a","b","c","d"])");
  EXPECT_EQ(inbox().CountClaimable(), 1);
  EXPECT_EQ(inbox().GetState("a"), RewardInboxModel::StatePending);
  EXPECT_EQ(inbox().GetState("c"), RewardInboxModel::StateNone);

  // Only a pending entry changes.
  inbox().MakeClaimable("zz");
  inbox().MakeClaimable("a");
  EXPECT_EQ(inbox().CountClaimable(), 2);
}

TEST_F(RewardInboxTest, PurchaseUnlocksTheFirstPendingRewardOfItsGroup) {
  struct Case {
    const char* name;
    const char* product;
    std::vector<std::string> claimable;
    bool refreshed;
  };
  const Case cases[] = {
      {"group -1", "pack.none", {}, false},
      {"no package", "pack.other", {}, false},
      // Last: its refresh is still in flight when the case ends.
      {"group 1", "pack.one", {"a"}, true},  // b passed over; c asks for a refresh
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    inbox().Reset();
    Load(R"([{"package":"a","state":"pending"},{"package":"b","state":"pending"},
             {"package":"c","state":"pending"}])");
    const size_t before = server_->CommandsOf(250004).size();
    inbox().OnProductPurchased(c.product);
    std::vector<std::string> claimable;
    for (const auto& [id, state] : inbox().entries) {
      if (state == RewardInboxModel::StateClaimable) claimable.push_back(id);
    }
    EXPECT_EQ(claimable, c.claimable);
    Advance(1.0f);
    if (c.refreshed) {
      EXPECT_TRUE(PumpUntil([&] { return server_->CommandsOf(250004).size() > before; }));
    } else {
      EXPECT_FALSE(PumpUntil([&] { return server_->CommandsOf(250004).size() > before; }, 40));
    }
  }
}

// A claim removes the entry at once; its reply sets resources 1, 2 and
// premium and keeps resource 3. A pending or unknown id sends nothing.
TEST_F(RewardInboxTest, ClaimSendsTheIdAndItsReplySetsTheWallet) {
  Load(R"([{"package":"a","state":"pending"},{"package":"d","state":"claimable"}])");
  EXPECT_FALSE(inbox().Claim("a"));
  EXPECT_FALSE(inbox().Claim("zz"));
  EXPECT_FALSE(inbox().claimInFlight);

  MainSceneController::ReplaceAmounts({1, 2, 3, 4});
  server_->SetReply(250005, [](const FakeGameServer::Command&) {
    return FakeGameServer::Element(0, JsonCodec::Deserialize(R"({"res1":"10","res2":"20","premium":"40"})"));
  });
  ASSERT_TRUE(inbox().Claim("d"));
  EXPECT_TRUE(inbox().claimInFlight);
  EXPECT_EQ(inbox().CountClaimable(), 0);
  // Reward d asks for the roster at once.
  EXPECT_NE(PlayerDataLoader::Instance().GetPendingMask() & PlayerDataLoader::kRosterBit, 0);
  Advance(1.0f);
  ASSERT_TRUE(PumpUntil([] { return !inbox().claimInFlight; }));
  const auto claims = server_->CommandsOf(250005);
  ASSERT_EQ(claims.size(), 1u);
  EXPECT_EQ(claims[0].params.Get<JsonObject>().at(std::string(ProtocolKeys::kPackage)).Get<std::string>(), "d");
  const ResourceBundle& wallet = MainSceneController::GetWallet();
  EXPECT_EQ(wallet.GetResource1(), 10);
  EXPECT_EQ(wallet.GetResource2(), 20);
  EXPECT_EQ(wallet.GetResource3(), 3);
  EXPECT_EQ(wallet.GetPremium(), 40);
}

}  // namespace
}  // namespace game
