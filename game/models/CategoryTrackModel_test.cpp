// The ranking lists model: what a ranking reply puts into which list, the
// positions, the header's reward slots and the request state.

#include "game/core/ClientSession.h"
#include "game/models/CategoryTrackModel.h"

#include <gtest/gtest.h>

#include "engine/runtime/WallClock.h"
#include "game/models/ClanModel.h"
#include "game/net/messages/MessageTestSupport_test.h"
#include "game/net/messages/rank/RankingListRequest.h"
#include "game/platform/AccountSession.h"

namespace game {
namespace {

using Category = CategoryTrackModel::Category;
using ClaimKind = CategoryTrackModel::ClaimKind;

// The model is a singleton that the tests share, so it is cleaned before and after each of them.
class CategoryTrackModelTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ClientSession::Restart();
    Fresh();
  }
  void TearDown() override {
    Fresh();
    ClientSession::Restart();
    // The season test fixes the wall clock; without this, later tests in the process would run on
    // the fixed time.
    engine::WallClock::Reset();
  }
  // Reset leaves category 5's clan lists, the own positions, the variant and the rewards alone, so
  // those are cleared by hand. Reward A is not cleared; the test that checks it sends both of its
  // values in each reply.
  static void Fresh() {
    CategoryTrackModel& m = Model();
    m.Reset();
    m.ClanListsA[4].clear();
    m.ClanListsB[4].clear();
    m.ownPositions = {};
    m.variant = 0;
    m.rewardBId = m.rewardBState = m.rewardCId = m.rewardCState = m.rewardDId = m.rewardDState = 0;
  }
  static CategoryTrackModel& Model() { return CategoryTrackModel::Instance(); }

  // Reads a reply as a request for the category reads it and applies it as
  // far as it was read; false when it was refused.
  static bool Apply(int32_t category, bool fullView, const char* json) {
    // ApplyCategoryReply takes category and view from the message; the model's copies are set to
    // what RequestCategory would have left.
    Model().requestedCategory = Category{category};
    Model().fullView = fullView;
    RankingListRequest message(nullptr);
    message.category = category;
    message.fullView = fullView;
    Answer(message, OrderedJson::parse(json));
    Model().ApplyCategoryReply(message);
    return message.answered;
  }
  template <class Entry>
  static std::vector<int32_t> Positions(const std::vector<Entry>& list) {
    std::vector<int32_t> out;
    for (const Entry& e : list) out.push_back(e.position);
    return out;
  }
};

// Seven elements give four rows. The empty id, the placeholder and the bare 7 take places 3, 5 and
// 6 without making a row, so the positions read 1, 2, 4, 7: places in the server's list, not in
// the stored one.
TEST_F(CategoryTrackModelTest, AGoneClanIsSkippedInTheFirstListButItsIndexCounts) {
  ASSERT_TRUE(Apply(2, true, R"({
      "clans1":[{"clan_id":"11","clan_name":"A","extra_value":"9"},{"clan_id":"12"},{"clan_id":""},{"clan_id":"14"},
                {"clan_id":"none"},7,{"clan_id":"16"}],
      "clans2":[{"clan_id":"21"},{"clan_id":"22"}]})"));
  const auto& first = Model().GetClanListA(Category::Second);
  EXPECT_EQ(Positions(first), (std::vector<int32_t>{1, 2, 4, 7}));
  EXPECT_EQ(first[0].name, "A");
  EXPECT_EQ(first[0].extraValue, 9);
  EXPECT_EQ(first[0].category, Category::Second);
  EXPECT_EQ(Positions(Model().GetClanListB(Category::Second)), (std::vector<int32_t>{1, 2}));
  // The second list has no gone clans: a placeholder there is no number.
  EXPECT_FALSE(Apply(2, true, R"({"clans2":[{"clan_id":"none"}]})"));
  EXPECT_TRUE(Model().GetClanListA(Category::First).empty());
}

// The five header positions all differ, so a mixed-up slot shows at once: 40 and 41 for the clan
// lists, 50, 51 and 52 for the player lists.
TEST_F(CategoryTrackModelTest, OwnRowsTakeTheHeadersPositionsInTheFullView) {
  ClanModel::Instance().SetClanId(12);
  AccountSession::Instance().SetUserId("me");
  const char* reply = R"({"own_clan_pos1":"40","own_clan_pos2":"41","own_player_pos1":"50",
      "own_player_pos2":"51","own_player_pos3":"52",
      "clans1":[{"clan_id":"11"},{"clan_id":"12"}],"clans2":[{"clan_id":"12"}],
      "players1":[{"user_id":"x"},{"user_id":"me","clan_id":"12","clan_name":"C","clan_badge":"3"}],
      "players2":[{"user_id":"me"}],"players3":[{"user_id":"me","clan_id":"0","clan_name":"ignored"}]})";
  ASSERT_TRUE(Apply(1, true, reply));
  EXPECT_EQ(Positions(Model().GetClanListA(Category::First)), (std::vector<int32_t>{1, 40}));
  EXPECT_EQ(Positions(Model().GetClanListB(Category::First)), (std::vector<int32_t>{41}));
  EXPECT_EQ(Positions(Model().GetPlayerListA(Category::First)), (std::vector<int32_t>{1, 50}));
  EXPECT_EQ(Positions(Model().GetPlayerListB(Category::First)), (std::vector<int32_t>{51}));
  EXPECT_EQ(Positions(Model().GetPlayerListC(Category::First)), (std::vector<int32_t>{52}));
  EXPECT_EQ(Model().GetPlayerListA(Category::First)[1].clanName, "C");
  EXPECT_EQ(Model().GetPlayerListA(Category::First)[1].clanEmblemId, 3);
  EXPECT_EQ(Model().GetPlayerListC(Category::First)[0].clanName, "");  // no clan: its keys are not read

  // Outside the full view the header is not read and indices count.
  Fresh();
  // The same reply without the full view: the own clan's row keeps its place 2 instead of taking
  // 40.
  ASSERT_TRUE(Apply(1, false, reply));
  EXPECT_EQ(Positions(Model().GetClanListA(Category::First)), (std::vector<int32_t>{1, 2}));
  // Each present player list key replaced the general list.
  ASSERT_EQ(Model().GetPlayerList().size(), 1u);
  // A single row at position 1 is what the last list leaves; the first list alone would have left
  // two.
  EXPECT_EQ(Model().GetPlayerList()[0].position, 1);
  EXPECT_TRUE(Model().GetPlayerListA(Category::First).empty());
}

TEST_F(CategoryTrackModelTest, CategoriesFourAndFiveKeepNoPlayerLists) {
  // This planted row catches a wrong fallback: the getter maps category 4 to category 1, but a
  // reply for category 4 must not write there.
  Model().GetPlayerListA(Category::First).push_back({});
  ASSERT_TRUE(Apply(4, true, R"({"clans1":[{"clan_id":"1"}],"players1":[{"user_id":"a"}]})"));
  EXPECT_EQ(Model().GetClanListA(Category::Fourth).size(), 1u);
  EXPECT_EQ(Model().GetPlayerListA(Category::First).size(), 1u);  // neither emptied nor filled
  EXPECT_TRUE(Model().GetPlayerList().empty());
  // A category outside 1 to 5 stores nothing.
  ASSERT_TRUE(Apply(6, true, R"({"clans1":[{"clan_id":"1"}]})"));
  // Category 1 is where a getter would look for category 6, so its empty list shows that the reply
  // was dropped and not redirected.
  EXPECT_EQ(Model().GetClanListA(Category::First).size(), 0u);
}

TEST_F(CategoryTrackModelTest, TheVariantChoosesTheSecondRewardSlot) {
  // Pointers to members let one loop check the same reply against each pair of id and state.
  const struct {
    const char* variant;
    int32_t CategoryTrackModel::*id;
    int32_t CategoryTrackModel::*state;
  } cases[] = {{"4", &CategoryTrackModel::rewardCId, &CategoryTrackModel::rewardCState},
               {"5", &CategoryTrackModel::rewardDId, &CategoryTrackModel::rewardDState},
               {"3", &CategoryTrackModel::rewardBId, &CategoryTrackModel::rewardBState}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.variant);
    // Cleared in each round, so that a value left by the previous case cannot make this one pass.
    Fresh();
    const std::string reply = std::string(R"({"variant":")") + c.variant +
                              R"(","reward_state":"2","reward_other_id":"77","reward_a_id":"5","reward_a_state":"1"})";
    ASSERT_TRUE(Apply(1, true, reply.c_str()));
    EXPECT_EQ(Model().*c.id, 77);
    EXPECT_EQ(Model().*c.state, 2);
    EXPECT_TRUE(Model().HasRewardA());
  }
  // The last case was variant 3, so B alone is filled; Fresh has emptied the C slot that the first
  // case set.
  EXPECT_TRUE(Model().HasRewardB());
  EXPECT_FALSE(Model().HasRewardC());
}

TEST_F(CategoryTrackModelTest, ANumberThatIsNoDecimalTextRefusesTheReply) {
  Model().PendingFlags = CategoryTrackModel::kFlagListPending;
  // The score is a JSON number and not decimal text, so reading stops at the second clan with the
  // first already taken.
  EXPECT_FALSE(Apply(1, true, R"({"clans1":[{"clan_id":"1"},{"clan_id":"2","score":3}]})"));
  EXPECT_EQ(Model().GetClanListA(Category::First).size(), 1u);  // what was read before stays
  // The pending bit set above survives the refused reply, hence 1. The empty object below is read
  // to its end, which lowers the bit and gives 0.
  EXPECT_EQ(Model().PollState(), 1);
  EXPECT_TRUE(Apply(1, true, "{}"));
  EXPECT_EQ(Model().PollState(), 0);
}

// Addresses are compared, not contents: the lists are all empty here and would be equal in any
// case.
TEST_F(CategoryTrackModelTest, ListGettersFallBackToCategoryOne) {
  for (int32_t category : {0, 6, -1}) {
    EXPECT_EQ(&Model().GetClanListA(Category{category}), &Model().ClanListsA[0]);
    EXPECT_EQ(&Model().GetClanListB(Category{category}), &Model().ClanListsB[0]);
  }
  EXPECT_EQ(&Model().GetClanListA(Category::Fifth), &Model().ClanListsA[4]);
  // Player lists exist for three categories, so the fourth already falls back, while the clan
  // getter still gives the fifth its own list at index 4.
  EXPECT_EQ(&Model().GetPlayerListC(Category::Fourth), &Model().PlayerLists[0][2]);
  EXPECT_EQ(&Model().GetPlayerListB(Category::Third), &Model().PlayerLists[2][1]);
}

TEST_F(CategoryTrackModelTest, ClaimValuesAndTheFailedClaimReportedOnce) {
  // Kinds 7 and 9 have no enumerator; they show that the kind matters only for Clan together with
  // the first category.
  const struct {
    ClaimKind claim;
    Category category;
    int32_t value;
  } cases[] = {{ClaimKind::Clan, Category::First, 4},   {ClaimKind::Player, Category::First, 1},
               {ClaimKind{7}, Category::Third, 3},      {ClaimKind::Clan, Category::Fifth, 6},
               {ClaimKind{9}, Category::Fourth, 5},     {ClaimKind::Clan, Category::Fourth, 5}};
  for (const auto& c : cases) EXPECT_EQ(CategoryTrackModel::ClaimValue(c.claim, c.category), c.value);

  // The null reply turns flags 4 into 5. The first poll reports the failure and clears both bits,
  // so the second finds nothing.
  Model().PendingFlags = CategoryTrackModel::kFlagClaimPending;
  Model().ApplyRewardClaimReply(nullptr);
  EXPECT_EQ(Model().PollState(), 2);
  EXPECT_EQ(Model().PollState(), 0);
}

// Closed is meant as for an interval: both end seconds still belong to the season.
TEST_F(CategoryTrackModelTest, ResetKeepsCategoryFiveAndTheSeasonIsClosedAtBothEnds) {
  Model().ClanListsA[4].push_back({});
  Model().ClanListsA[3].push_back({});
  Model().loaded = {true, true, true, true, true};
  Model().Reset();
  EXPECT_EQ(Model().ClanListsA[4].size(), 1u);
  EXPECT_TRUE(Model().ClanListsA[3].empty());
  EXPECT_EQ(Model().loaded, (std::array<bool, 5>{false, false, false, false, true}));

  // 1,000,000 ms is second 1000, the season's first. Ten seconds later is 1010, its last, still
  // open; one more gives 1011, which is past it.
  engine::WallClock::SetFixedUtcMillis(int64_t{1000} * 1000);
  Model().seasonStart = 1000;
  Model().seasonEnd = 1010;
  EXPECT_TRUE(Model().IsSeasonOpen());
  engine::WallClock::AdvanceMillis(10000);
  EXPECT_TRUE(Model().IsSeasonOpen());
  engine::WallClock::AdvanceMillis(1000);
  EXPECT_FALSE(Model().IsSeasonOpen());
}

}  // namespace
}  // namespace game
