// Reward grants: what each type adds, when a grant no longer fits, and the
// report every applied grant queues.

#include "game/models/RewardGrant.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "engine/io/FileIO.h"
#include "engine/assets/AssetsTestFixture_test.h"
#include "game/core/ClientSession.h"
#include "game/net/NetworkManager.h"
#include "game/data/AssetBundleManager.h"
#include "game/data/GameDataRegistry.h"
#include "game/data/ResourceNames.h"
#include "game/data/TablePacker.h"
#include "game/net/keys/ConfirmationKeys.h"
#include "game/net/messages/items/RewardCollectRequest.h"
#include "game/models/PlayerWallet.h"
#include "game/models/PlayerData.h"

namespace game {
namespace {


// A data item row with the key in column 0 and a description key in column 4; the other columns
// are the same for all rows.
std::vector<std::string> ItemRow(const std::string& key) {
  return {key, "0", "", "name", "desc_" + key, "icon", "0", "0", "", "0", "0", "0", "0", "0", "0", "0", "0", "0", "0"};
}

// Writes a data bundle of five item rows to the built-in bundle path, so that Create finds real
// rows. The mystery row is there for a key that has a row but no reward type.
class RewardGrantTest : public engine::AssetsTest {
 protected:
  void SetUp() override {
    AssetsTest::SetUp();
    ClientSession::Restart();
    const std::string path = AssetBundleManager::GetBuiltInBundlePath(ResourceNames::kBundleFileNames[0]);
    // The folder must exist before the bundle is written. A failed ASSERT here makes the test body
    // be skipped, so no test runs without its rows.
    ASSERT_TRUE(engine::FileIO::CreateDirectories(std::filesystem::path(path).parent_path().string()));
    ASSERT_TRUE(engine::FileIO::WriteAllBytes(
        path, TablePacker::BuildDataBundle({TablePacker::Pack(std::string(ResourceNames::kDataItemTable),
                                                              {ItemRow("reward_resource1"), ItemRow("reward_premium"),
                                                               ItemRow("reward_token3"), ItemRow("reward_kind22"),
                                                               ItemRow("mystery")})},
                                           1)));
  }
  void TearDown() override {
    // Drops wallet amounts, player values and queued commands, so that the next test counts from a
    // fresh session.
    ClientSession::Restart();
    AssetsTest::TearDown();
  }
  static void SetWallet(int32_t r1, int32_t r2, int32_t r3, int32_t premium) {
    PlayerWallet::ReplaceAmounts({r1, r2, r3, premium});
  }
  // The reference texts of the queued grant reports, in order.
  static std::vector<std::string> Reported() {
    std::vector<std::string> refs;
    for (const auto& message : NetworkManager::Instance().commands()) {
      // The queue may hold other commands as well; these are passed over.
      if (message->command != RewardCollectRequest::kCommand) continue;
      const JsonData params = *message->GetParams();
      // The reference text travels under this key, whatever the key's name suggests.
      refs.push_back(params.Get<JsonObject>().at(ProtocolKeys::kLobbyStageNumber).Get<std::string>());
    }
    return refs;
  }
};

// The sum must stay below the capacity of 1000: 900 + 100 = 1000 is blocked, while 900 + 99 = 999
// fits and is what the wallet holds after Apply.
TEST_F(RewardGrantTest, ResourceGrantFitsOnlyStrictlyBelowTheCapacity) {
  PlayerData::SetCapacity1(1000);
  SetWallet(900, 0, 0, 0);
  auto grant = RewardGrant::Create("reward_resource1", "g1", 100);
  ASSERT_TRUE(grant);
  EXPECT_EQ(grant->rewardType, RewardGrant::kResource1);
  EXPECT_EQ(grant->GetBlockReason(), RewardGrant::kBlockedNoRoom) << "900 + 100 reaches 1000 exactly";
  // The amount is changed on the same grant, which shows that the block reason is worked out at
  // each call.
  grant->amount = 99;
  EXPECT_EQ(grant->GetBlockReason(), 0);
  EXPECT_TRUE(grant->Apply());
  EXPECT_EQ(PlayerWallet::GetWallet().GetResource1(), 999);
  EXPECT_FALSE(RewardGrant::Create("no_such_row", "g", 1)) << "a key without a row makes no grant";
}

// The four keys cover a wallet change, a token without local effect, a key of no known type and a
// player value. Each must leave one report, in the order applied.
TEST_F(RewardGrantTest, EveryGrantIsReportedEvenWithoutALocalEffect) {
  SetWallet(0, 0, 0, 10);
  struct Case {
    const char* key;
    const char* ref;
    ItemType type;
  };
  const Case cases[] = {
      {"reward_premium", "p", RewardGrant::kPremium},
      {"reward_token3", "t", RewardGrant::kNoLocalEffect},
      {"mystery", "m", ItemType{}},
      {"reward_kind22", "k", RewardGrant::kKind22},
  };
  // Each grant is destroyed at the end of its turn; the reports outlive it because they wait in
  // the network manager's queue.
  for (const Case& c : cases) {
    auto grant = RewardGrant::Create(c.key, c.ref, 5);
    ASSERT_TRUE(grant) << c.key;
    EXPECT_EQ(grant->rewardType, c.type) << c.key;
    EXPECT_EQ(grant->GetBlockReason(), 0) << c.key;
    EXPECT_TRUE(grant->Apply()) << c.key;
  }
  EXPECT_EQ(Reported(), (std::vector<std::string>{"p", "t", "m", "k"}));
  // The wallet began with 10 premium and one grant of 5 was premium. The other three grants had
  // the same amount, so a wrongly routed one would show here.
  EXPECT_EQ(PlayerWallet::GetWallet().GetPremium(), 15) << "only the premium grant changed the wallet";
  // The kind-22 amount starts at 0 in the restarted session, so one grant of 5 leaves 5.
  EXPECT_EQ(PlayerData::GetKind22Amount(), 5);
}

}  // namespace
}  // namespace game
