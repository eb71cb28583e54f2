// The clan war state: the tiers, the tier look-ups, the running phase of a
// timing record, the search countdown and who may start a search.

#include <gtest/gtest.h>

#include <optional>

#include "engine/runtime/WallClock.h"
#include "game/models/ClanModel.h"
#include "game/models/ClanWarModel.h"
#include "game/models/ClanWarState.h"
#include "game/core/ClientSession.h"
#include "game/core/GameClock.h"
#include "game/net/NetworkManager.h"
#include "game/net/messages/clan_war/ClanWarSearchRequest.h"

namespace game {
namespace {

// Fixture for a state that lives in a process-wide singleton. SetUp installs a known tier list and
// TearDown puts the old one back, so a test may change any field without touching the tests after
// it.
class ClanWarStateTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The clock stands still unless a test advances it, which makes the countdown values exact.
    engine::WallClock::SetFixedUtcMillis(1'700'000'000'000);
    ClientSession::Restart();
    State().Reset();
    savedTiers_ = State().tiers;
    // Five tiers at indexes 0 to 4. The expected indexes in the tests count on this order, for
    // example 20 at index 2.
    State().tiers = {10, 15, 20, 25, 30};
    State().status.reset();
  }
  void TearDown() override {
    State().tiers = savedTiers_;
    State().Reset();
    State().status.reset();
    State().lastPhaseFlag = false;
    ClientSession::Restart();
    engine::WallClock::Reset();
  }
  static ClanWarState& State() { return ClanWarState::Instance(); }
  // With participating left at 1, applying the record keeps the war model's own participant; the
  // phase test passes 0 to see it dropped.
  static std::shared_ptr<ClanWarTiming> Timing(int32_t p1, int32_t p2, int32_t p3, int32_t participating = 1) {
    auto t = std::make_shared<ClanWarTiming>();
    t->phase1Seconds = p1;
    t->phase2Seconds = p2;
    t->phase3Seconds = p3;
    t->participating = participating;
    return t;
  }

  std::vector<int32_t> savedTiers_;
};

TEST_F(ClanWarStateTest, TheTiersAreTheConfiguredEntriesAboveZero) {
  // Entries of zero or less are dropped wherever they stand and the others keep their order, so
  // nine entries become five.
  EXPECT_EQ(ClanWarState::TiersFrom({10, 0, 15, 20, -1, 25, 0, 30, 0}), (std::vector<int32_t>{10, 15, 20, 25, 30}));
}

TEST_F(ClanWarStateTest, FindTierTakesTheHighestTierTheRoomReaches) {
  struct Case {
    std::optional<int32_t> roomValue;
    int32_t tier;
    int32_t index;  // 7: left alone
  };
  // 22 lies between 20 and 25 and takes 20 at index 2. 9 is below the lowest tier and, like a
  // missing room, answers -1 without writing the index.
  const Case cases[] = {{22, 20, 2}, {30, 30, 4}, {10, 10, 0}, {9, -1, 7}, {std::nullopt, -1, 7}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.roomValue.value_or(-99));
    // 7 is outside the five tiers, so finding it unchanged afterwards proves that FindTier left
    // the index alone.
    State().tierIndex = 7;
    State().roomInfo.reset();
    if (c.roomValue) State().ApplyRoomInfo(std::make_shared<ClanWarRoomInfo>(ClanWarRoomInfo{*c.roomValue, true}));
    EXPECT_EQ(State().FindTier(), c.tier);
    EXPECT_EQ(State().tierIndex, c.index);
  }
  State().tierIndex = 7;
  EXPECT_EQ(State().GetCurrentTier(), -1) << "an index past the list";
  State().SetTierIndexOf(25);
  EXPECT_EQ(State().GetCurrentTier(), 25);
  // The look-up by value is exact: 26 is no tier, so the index becomes -1 instead of falling back
  // to 25.
  State().SetTierIndexOf(26);
  EXPECT_EQ(State().tierIndex, -1);
}

TEST_F(ClanWarStateTest, TheFirstPositivePhaseTimeRuns) {
  struct Case {
    int32_t p1, p2, p3, participating;
    int32_t phaseSeconds;
    bool lastPhase;
  };
  // Each case starts from phase time 100 and the flag clear.
  const Case cases[] = {
      {0, 3600, 7200, 1, 3600, false}, {0, 0, 5, 1, 5, true},     {900, 3600, 7200, 1, 900, false},
      {0, 0, 0, 1, 100, false},        {0, 3600, 0, 0, 3600, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.p1 << "/" << c.p2 << "/" << c.p3 << " " << c.participating);
    // Put back for each case because all-zero times leave the phase time as it was; otherwise that
    // case would show the 900 of the case before it.
    State().phaseSeconds = 100;
    State().lastPhaseFlag = false;
    // A fresh participant per case shows whether ApplyTiming reset the war model: it survives
    // participating 1 and is gone after 0.
    auto own = std::make_shared<ClanWarOwnParticipant>();
    ClanWarModel::Instance().ownParticipant = own;
    State().ApplyTiming(Timing(c.p1, c.p2, c.p3, c.participating));
    EXPECT_EQ(State().phaseSeconds, c.phaseSeconds);
    EXPECT_EQ(State().IsLastPhase(), c.lastPhase);
    EXPECT_EQ(ClanWarModel::Instance().GetOwnParticipant() == nullptr, c.participating != 1)
        << "a clan not taking part resets the war model";
  }
  EXPECT_TRUE(State().IsPhaseStarted());
  State().Reset();
  EXPECT_FALSE(State().IsPhaseStarted());
  EXPECT_TRUE(State().IsIdle());
}

TEST_F(ClanWarStateTest, TheSearchCountdownStopsTenSecondsPastItsEnd) {
  struct Case {
    int64_t after;
    std::optional<int32_t> shown;
  };
  // From 5 seconds, 12 seconds later shows 5 - 12 = -7. After 15 seconds the count would be -10,
  // and no value is shown any more.
  const Case cases[] = {{15'000, std::nullopt}, {12'000, -7}, {0, 5}};
  for (const Case& c : cases) {
    auto t = Timing(0, 0, 0);
    t->searchSeconds = 5;
    // Applying the timing again restarts the count at the clock's present time, so the advances of
    // earlier cases do not add up.
    State().ApplyTiming(t);
    EXPECT_TRUE(State().IsSearching());
    engine::WallClock::AdvanceMillis(c.after);
    EXPECT_EQ(State().TickSearchCountdown(), c.shown) << c.after;
  }
}

TEST_F(ClanWarStateTest, OnlyLeadersAndOfficersSendASearch) {
  struct Case {
    int32_t rank;
    bool sent;
  };
  const Case cases[] = {{1, true}, {2, true}, {3, false}};
  for (const Case& c : cases) {
    ClientSession::Restart();  // nothing queued by an earlier case
    ClanModel::Instance().ownMember.rank = c.rank;
    State().StartSearch(20);
    const auto& sent = NetworkManager::Instance().commands();
    // This must stop the test on a mismatch, since back() on an empty queue is undefined.
    ASSERT_EQ(sent.size(), c.sent ? 1u : 0u) << c.rank;
    if (c.sent) {
      const auto& m = dynamic_cast<const ClanWarSearchRequest&>(*sent.back());
      EXPECT_EQ(m.warSize, 20);
      EXPECT_EQ(m.searchOption, 1);
    }
  }
}

TEST_F(ClanWarStateTest, ANoOpponentAnswerOffersTheNextLowerTierWhenThereIsOne) {
  struct Case {
    int32_t tier;
    bool offered;
    int32_t index;
  };
  // The expected index is one below the tier's own: 20 at index 2 gives 1, 10 at index 0 gives -1,
  // and 12, which is no tier and so has index -1, gives -2. Only an index inside the list is
  // offered.
  const Case cases[] = {{20, true, 1}, {10, false, -1}, {12, false, -2}};
  for (const Case& c : cases) {
    auto s = std::make_shared<ClanWarSearchStatus>();
    s->code = -1;
    s->tier = c.tier;
    s->retryAllowed = true;
    State().ApplySearchStatus(s);
    EXPECT_EQ(State().IsLowerTierOffered(), c.offered) << c.tier;
    EXPECT_EQ(State().tierIndex, c.index) << c.tier;
  }
}

}  // namespace
}  // namespace game
