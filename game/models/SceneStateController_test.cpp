/*
 * Checks what the reward controller pays, shows and asks, reading the results back from the
 * wallet, the keyed list, the buff model and the commands a scripted server received.
 * ShowFullReward stores a known reward; a test then changes the wallet or the state machine's
 * pending tag and applies or claims it. That order matters: the controller notes the premium at
 * the moment of showing, so a wallet change made afterwards stands for player data that arrived in
 * between.
 */
#include "game/core/ClientSession.h"
#include "game/models/PlayerData.h"
#include "game/models/SceneStateController.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "engine/io/PlayerPrefs.h"
#include "game/api/ApiTestFixture_test.h"
#include "game/json/JsonCodec.h"
#include "game/models/BuffModel.h"
#include "game/models/StateFlowMachine.h"
#include "game/net/messages/buffs/MilestoneChestClaimRequest.h"
#include "game/models/GameItem.h"
#include "game/models/KeyedListRegistry.h"
#include "game/data/DataItemFixture_test.h"
#include "game/data/GameDataRegistry.h"
#include "game/data/rows/DataItemRow.h"
#include "game/models/PlayerWallet.h"
#include "game/base/SoundPlayer.h"
#include "game/models/SceneRefs.h"

namespace game {
namespace {

using Amounts = std::array<int32_t, 4>;

class SceneStateControllerTest : public testing::ApiTest {
 protected:
  // Leaves known amounts for the tests to count from: 1000 of each resource and 50 premium, with
  // the three capacities at 100000 so that small gains are not clamped.
  void SetUp() override {
    ClientSession::Restart();
    ApiTest::SetUp();
    // Whether a claim asks depends on the visitor's current set: none here
    // unless a test sets one (another suite's may still stand).
    StateFlowMachine::Instance().SetCurrentRewardSet(std::nullopt);
    PlayerData::SetCapacity1(100000);
    PlayerData::SetCapacity2(100000);
    PlayerData::SetCapacity3(100000);
    SetWallet(1000, 1000, 1000, 50);
  }
  void TearDown() override {
    ClientSession::Restart();
    StateFlowMachine::Instance().SetCurrentRewardSet(std::nullopt);
    ApiTest::TearDown();
  }
  static SceneStateController& State() { return SceneStateController::Instance(); }
  // Order is the three resources, then the premium. Capped and counter points are not part of the
  // comparison.
  static Amounts Held() {
    const auto& w = PlayerWallet::GetWallet();
    return {w.GetResource1(), w.GetResource2(), w.GetResource3(), w.GetPremium()};
  }
  static std::vector<std::string> Rows() {
    std::vector<std::string> rows;
    for (const auto& row : State().displayRows) rows.push_back(row.iconName + "=" + row.amount);
    return rows;
  }
  // A reward to show with every gain 1..8 (premium 5) and one item reward.
  static void ShowFullReward(int32_t variant) {
    // The capped and counter points stay at zero, so a grid built from this reward has six gain
    // rows and the one for the gem.
    SceneStateController::Gains g;
    g.resource1 = {1, 0};
    g.resource2 = {2, 0};
    g.resource3 = {3, 0};
    g.premium = {5, 55};
    g.seventh = {7, 0};
    g.eighth = {8, 0};
    State().SetAndShow({}, g, 0, 0, {{"gem", 4, 1}}, false, variant, 9);
  }
};

TEST_F(SceneStateControllerTest, SetAndApplyGrantsAtOnceAndDropsTheEarlierRewardsExtras) {
  ShowFullReward(1);
  EXPECT_EQ(State().tier, 4) << "clamped";
  // Resource 1 goes from 1000 to 1010, resource 3 from 1000 to 995 and the premium from 50 to 70.
  // The grid shows just the two positive gains, and variant 4 selects the second premium icon.
  State().SetAndApply({}, {10, 0}, {0, 0}, {-5, 0}, {20, 70}, {0, 0}, {0, 0}, 0, 0, 4);
  EXPECT_EQ(State().amounts.seventh, RewardGain{});
  EXPECT_EQ(State().amounts.eighth, RewardGain{});
  EXPECT_TRUE(State().itemRewards.empty());
  EXPECT_EQ(Rows(), (std::vector<std::string>{"icon_resource1=10", "icon_premium_b=20"}));
  EXPECT_EQ(Held(), (Amounts{1010, 1000, 995, 70}));
}

TEST_F(SceneStateControllerTest, PremiumIsAddedOnlyWhileTheWalletHasNotReachedTheReportedTotal) {
  struct Case {
    const char* what;
    int32_t walletBeforeApply;  // the player data may have brought the total already
    int32_t expected;
  };
  // Each reward is shown at 50 premium with a gain of 5, so 55 is expected. A wallet already at 55
  // stays, while one at 40 still gets the 5, because the rule tests for a difference and not for a
  // lower amount.
  for (const Case& c : std::vector<Case>{{"not yet", 50, 55}, {"already there", 55, 55}, {"spent since", 40, 45}}) {
    SCOPED_TRACE(c.what);
    SetWallet(1000, 1000, 1000, 50);
    ShowFullReward(1);
    SetWallet(1000, 1000, 1000, c.walletBeforeApply);
    State().ApplyRewardKind(5);
    EXPECT_EQ(PlayerWallet::GetWallet().GetPremium(), c.expected);
  }
}

TEST_F(SceneStateControllerTest, EachRewardKindGrantsItsOwnCurrencyOnly) {
  struct Case {
    int32_t kind;
    Amounts after;
  };
  // Kinds 1 and 8 match no case of the switch, so the wallet stays as it was, even though the
  // reward does hold an eighth gain.
  for (const Case& c : std::vector<Case>{{1, {1000, 1000, 1000, 50}},
                                         {2, {1001, 1000, 1000, 50}},
                                         {3, {1000, 1002, 1000, 50}},
                                         {4, {1000, 1000, 1003, 50}},
                                         {5, {1000, 1000, 1000, 55}},
                                         {8, {1000, 1000, 1000, 50}}}) {
    SCOPED_TRACE(c.kind);
    SetWallet(1000, 1000, 1000, 50);
    ShowFullReward(1);
    State().ApplyRewardKind(c.kind);
    EXPECT_EQ(Held(), c.after);
  }
}

TEST_F(SceneStateControllerTest, RewardGridRowsFollowTheGainsAndTheVariant) {
  struct Case {
    int32_t variant;
    const char* premiumIcon;
  };
  // Variants 3 and 4 lie on either side of the premium icon's switch.
  for (const Case& c : std::vector<Case>{{3, "icon_premium_a=5"}, {4, "icon_premium_b=5"}}) {
    SCOPED_TRACE(c.variant);
    ShowFullReward(c.variant);
    // Showing a reward does not build its rows, so the test has to ask for them.
    State().BuildRewardDisplay();
    EXPECT_EQ(Rows(), (std::vector<std::string>{"icon_resource1=1", "icon_resource2=2", "icon_resource3=3",
                                                c.premiumIcon, "icon_seventh=7", "icon_eighth=8", "gem=4"}));
  }
  // Nothing positive: an empty grid, nothing granted.
  State().SetAndApply({}, {0, 0}, {0, 0}, {0, 0}, {0, 50}, {0, 0}, {0, 0}, 0, 0, 1);
  // The premium's reported total of 50 makes no row, since the gain alone decides. With a gain of
  // 0 the expected premium equals the wallet's 50, so nothing is added either.
  EXPECT_TRUE(State().displayRows.empty());
  EXPECT_EQ(Held(), (Amounts{1000, 1000, 1000, 50}));
}

TEST_F(SceneStateControllerTest, GrantedDataItemsJoinTheKeyedListExceptTypeTwentyOne) {
  const auto item = [](const char* key, ItemType type) {
    auto made = std::make_shared<GameItem>(key);
    auto row = std::make_shared<DataItemRow>();
    row->itemType = type;
    made->Row = row;
    return made;
  };
  // The two "a" items are separate objects with one key, so they must merge into a single entry
  // with a count of 2, while "b" is left out for its type.
  State().SetAndApply({item("a", ItemType{5}), item("b", ItemType::NumberedReward), item("a", ItemType{5})}, {}, {}, {}, {}, {}, {}, 0, 0, 1);
  const KeyedListRegistry& registry = KeyedListRegistry::Instance();
  ASSERT_EQ(registry.Entries.size(), 1u);
  EXPECT_EQ((*registry.Entries.find(std::string(KeyedListRegistry::kEntryKeyPrefix) + "a"))->Count, 2);
  EXPECT_TRUE(registry.IsHudMarkerShown());
  // The grid neither merges keys nor filters types, so it keeps all three rows.
  EXPECT_EQ(State().displayRows.size(), 3u) << "one row per data item";
}

TEST_F(SceneStateControllerTest, AnotherAccountClearsTheRewardTheSameAccountKeepsIt) {
  ShowFullReward(2);
  AccountSession::Instance().SetUserId("");
  AccountSession::Instance().SetUserId(userId_);
  EXPECT_EQ(State().variant, 2);
  AccountSession::Instance().SetUserId("someone-else");
  // The clearing happens inside this State() call, where Instance notices the other user; the
  // fields read afterwards are already back at their defaults.
  EXPECT_EQ(State().variant, 0);
  EXPECT_EQ(State().amounts.premium, RewardGain{});
  EXPECT_TRUE(State().itemRewards.empty());
}

// Who asks before the claim: a reward-track tier's reward (source flag
// clear, a buff pending) and the state machine's own reward without one.
TEST_F(SceneStateControllerTest, TheSourceAndThePendingBuffDecideWhetherTheClaimAsksFirst) {
  struct Case {
    bool source;
    int32_t pendingBuff;
    bool asks;
  };
  // No reward set is current in these cases, so the source flag and the tag alone decide the
  // outcome.
  const Case cases[] = {{false, 1, true}, {false, -1, false}, {false, 0, false}, {true, 0, true}, {true, 3, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "source " << c.source << " buff " << c.pendingBuff);
    State().SetAndShow({}, {}, 0, 0, {}, c.source, 1, -1);
    StateFlowMachine::Instance().pendingRewardTag = c.pendingBuff;
    const size_t boxesBefore = boxes().size();
    // DoClaim plays the sound before it pays, so a new sound shows that the claim went through
    // without a question.
    const size_t soundsBefore = SceneRefs::soundPlayer->played().size();
    State().Claim();
    EXPECT_EQ(boxes().size() - boxesBefore, c.asks ? 1u : 0u);
    EXPECT_EQ(SceneRefs::soundPlayer->played().size() - soundsBefore, c.asks ? 0u : 1u) << "the claim's sound";
    if (c.asks) boxes().back().onButton();
  }
  StateFlowMachine::Instance().pendingRewardTag = 0;
}

TEST_F(SceneStateControllerTest, AClaimGrantsOnceAndNothingBeyondTheReportedPremium) {
  ScriptReply(130001, JsonCodec::Deserialize("{}"));
  // Every gain 0: nothing granted, the player data asked for again.
  State().SetAndShow({}, {}, 0, 0, {}, false, 1, -1);
  State().Claim();
  EXPECT_EQ(Held(), (Amounts{1000, 1000, 1000, 50}));
  ASSERT_FALSE(SceneRefs::soundPlayer->played().empty());
  EXPECT_EQ(SceneRefs::soundPlayer->played().back(), SceneStateController::kClaimSound);
  // The request reaches the server some time after Claim returns. DoClaim would confirm a tier
  // before asking for the player data, so the absence check comes after this wait.
  ASSERT_TRUE(PumpUntil([this] { return !server_->CommandsOf(130001).empty(); }));
  EXPECT_TRUE(server_->CommandsOf(MilestoneChestClaimRequest::kCommand).empty()) << "no tier to confirm";

  // The player data brought the reported premium before the claim.
  SetWallet(1000, 1000, 1000, 50);
  ShowFullReward(1);
  // Set after showing, while the controller still remembers 50. The expected 55 is already there,
  // so the claim adds the three resources and no premium.
  SetWallet(1000, 1000, 1000, 55);
  State().Claim();
  EXPECT_EQ(Held(), (Amounts{1001, 1002, 1003, 55}));
}

TEST_F(SceneStateControllerTest, ATiersClaimIsConfirmedWithItsBuffNumberOnceThePlayerAgrees) {
  ScriptReply(130001, JsonCodec::Deserialize("{}"));
  // Starts the tier's mark at 1 so that its fall to 0 on the claim can be seen.
  engine::PlayerPrefs::SetInt("reward_scene_opened_2", 1);
  ShowFullReward(1);
  StateFlowMachine::Instance().pendingRewardTag = 2;
  State().Claim();
  ASSERT_EQ(boxes().size(), 1u) << "a tier's reward may not fit: the player is asked";
  EXPECT_EQ(Held(), (Amounts{1000, 1000, 1000, 50})) << "nothing before the answer";

  State().ConfirmClaim();
  EXPECT_EQ(Held(), (Amounts{1001, 1002, 1003, 55}));
  EXPECT_EQ(engine::PlayerPrefs::GetInt("reward_scene_opened_2", -1), 0);
  // The buff model's index is one below the tag: tag 2 is index 1, while the request's step stays
  // 2.
  EXPECT_EQ(BuffModel::Instance().GetRewardState(1), BuffModel::kClaimed);
  ASSERT_TRUE(PumpUntil([this] { return !server_->CommandsOf(MilestoneChestClaimRequest::kCommand).empty(); }));
  ASSERT_EQ(server_->CommandsOf(MilestoneChestClaimRequest::kCommand).size(), 1u);
  EXPECT_EQ(Params(MilestoneChestClaimRequest::kCommand), R"({"step":2})");
  // Settled: the next reward of another source (a clan gift's summary)
  // confirms no tier a second time.
  EXPECT_EQ(StateFlowMachine::Instance().pendingRewardTag, 0);
  // The tag is 0 now and the source flag clear, so this claim pays but takes neither settling
  // branch.
  ShowFullReward(1);
  State().Claim();
  ASSERT_TRUE(Settle());
  EXPECT_EQ(server_->CommandsOf(MilestoneChestClaimRequest::kCommand).size(), 1u);

  // Cancelled: the presentation goes, nothing is granted, and the tier no
  // longer waits on this reward.
  SetWallet(1000, 1000, 1000, 50);
  ShowFullReward(1);
  StateFlowMachine::Instance().pendingRewardTag = 2;
  State().CancelClaim();
  EXPECT_FALSE(State().presentationObject);
  EXPECT_EQ(Held(), (Amounts{1000, 1000, 1000, 50}));
  EXPECT_EQ(StateFlowMachine::Instance().pendingRewardTag, 0);
}

// A reward that may ask asks only when the state machine's set does not
// fit the storage.
TEST_F(SceneStateControllerTest, AClaimThatMayAskAsksOnlyWhenTheRewardsDoNotFit) {
  ClientSession::ReloadContent();
  WriteDataItemBundle({DataItemFixtureRow("wood", 13)});
  ScriptReply(130001, JsonCodec::Deserialize("{}"));
  StateFlowMachine& machine = StateFlowMachine::Instance();
  const struct {
    int32_t wood;
    bool asks;
  } cases[] = {{98999, false}, {99000, true}};  // 1000 held, room for 100000
  // In the first case 98999 and the 1000 held make 99999, which fits. That claim then pays 1, 2
  // and 3 of the resources, so in the second case 99000 comes on top of at least 1001 and passes
  // 100000.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.wood);
    machine.pendingRewardTag = 2;  // each a tier's claim (a claim settles its tier)
    RewardSet set;
    set.Entries = {{"wood", c.wood, 1}};
    machine.SetCurrentRewardSet(set);
    ShowFullReward(1);
    const size_t boxesBefore = boxes().size();
    State().Claim();
    EXPECT_EQ(boxes().size() - boxesBefore, c.asks ? 1u : 0u);
  }
  machine.SetCurrentRewardSet(std::nullopt);
  // The second case leaves its question unanswered, so its tag of 2 is still pending and is taken
  // back here.
  machine.pendingRewardTag = 0;
}

}  // namespace
}  // namespace game
